#pragma once

#include "game/model/city_info.hpp"
#include "view/graphics/animation/scene_skins.hpp"
#include "view/graphics/animation/timeline_container.hpp"
#include "view/graphics/sprite_sex.hpp"
#include "view/scenes/city/building_interactions.hpp"
#include "view/scenes/city/building_label.hpp"

namespace qm {

/// One building of the city scene: the model of its level with its animations and effects, and its badge. Its origin
/// is its slot, and its name is "@" and its type. It reads its record and never writes it.
class Building : public GameModeCursorSpriteSEXHIT {
public:
    // The types of effect, to each of which a model may give a timeline.
    static constexpr std::string_view EFFECTS_UPGRADE_START = "upgradeStart";
    static constexpr std::string_view EFFECTS_UPGRADE_STOP = "upgradeStop";
    static constexpr std::string_view EFFECTS_MOVE_START = "moveStart";
    static constexpr std::string_view EFFECTS_MOVE_STOP = "moveStop";

    /// A model's picture is in place.
    static constexpr LocalEvent<> BUILDING_LOADED{"buildingLoaded"};
    /// A touch began on it.
    static constexpr LocalEvent<> BUILDING_MOUSE_DOWN{"buildingMouseDown"};
    /// A model's file or picture cannot be had.
    static constexpr LocalEvent<> LOAD_ERROR{"loadError"};

    /// Of the class for the building's type. It shows nothing until `loadSkin`.
    static Ref<Building> create(std::shared_ptr<model::BuildingInfo> info);

    explicit Building(std::shared_ptr<model::BuildingInfo> info) : _info(std::move(info)) {}

    const std::shared_ptr<model::BuildingInfo>& info() const { return _info; }
    /// Its owner puts it in the layer of badges.
    const Ref<BuildingLabelIphone>& buildingLabel() const { return _label; }
    bool isTextureLoaded() const { return bool(_imageModel); }
    /// Of the model of its present level, once its file has been read.
    std::vector<std::string> modelPictures() const {
        return _skin ? _skin->texturePaths() : std::vector<std::string>();
    }
    /// The level whose model was asked for last.
    int lastLevel() const { return _lastLevel; }

    /// Loads the model of the present level. The former picture stays until the new one is in.
    void loadSkin();
    /// Starts loading the model of the building's present level into the shared skins, with no view yet to show it:
    /// the building that is made later takes the load under way, or the model that it brought.
    static void loadModelAhead(const model::BuildingInfo& info, SkinUse<ObjectSkin>& use);
    /// Brings the badge up to date.
    void checkUpgrade();
    /// Hiding is refused during a construction.
    void setLabelShown(bool shown);
    /// A construction has begun or goes on; or it has ended, which reloads the model.
    void changeTask(bool underConstruction);
    bool mouseOver() const { return _interactions && _interactions->mouseOver(); }
    /// A panel opened: the label closes, unless a construction runs.
    void hideHint();

    /// An effect that is asked for before the model is known starts when the picture arrives.
    void addEffects(std::string_view type);
    void removeEffects(std::string_view type);
    void visibleEffects(bool visible);
    bool hasEffect(std::string_view type) const { return _effects.contains(type); }
    /// The tutorial points at it.
    bool showsArrow() const { return bool(_arrow); }

    /// Greyed and untouchable, while another building is placed.
    void setLocked(bool locked);

    /// A pin floats over the academy or the training camp; other types take none.
    void showPinEffect(int animationId);
    void hidePinEffect() { _pin.reset(); }

protected:
    void onCreate() override;
    void onDispose() override;

    virtual bool canUpgrade() const;
    virtual bool canOpenBuldingWnd() const;
    virtual void openBuildingWnd();

private:
    struct Effect {
        int id;
        Ref<TimelineContainer> timeline;
    };

    void onModelLoaded();
    void removeAnimations();
    void addAnimations();
    void stackAnimations();
    void addStillPicture();
    /// Flattened while animations are off and no effect runs; every change to the children unflattens it first.
    void applyFlattenRule();
    void placeLabel();
    /// The construction's time on the label: the whole, or a step of it.
    void showProgress(bool start);
    void lift(double from, double to, double seconds, std::function<void()> then = {});
    void addArrow();

    std::shared_ptr<model::BuildingInfo> _info;
    int _lastLevel = 0;
    bool _underConstruction = false;
    bool _lifting = false; ///< the moving flag: a touch that leaves does not close the label
    Ref<BuildingLabelIphone> _label;
    Ref<BuildingInteractions> _interactions;

    SkinUse<ObjectSkin> _skin;
    std::shared_ptr<const ObjectModel> _model; ///< of the picture on show
    Ref<Image> _imageModel;
    Ref<Image> _animDummy;
    Token _dummyRequest;
    Token _taskClock; ///< the progress of a construction, every game second
    Ref<TimelineContainer> _placeholder;
    std::vector<Ref<AnimationConteiner>> _animations;
    std::vector<Ref<TimelineContainer>> _timelines;

    std::map<std::string, Effect, std::less<>> _effects;
    std::set<std::string> _pendingEffects;
    bool _wantsArrow = false;
    Ref<AnimationConteiner> _arrow;
    Ref<AnimationConteiner> _pin;
};

} // namespace qm
