#pragma once

#include "game/core/fwd.hpp"
#include "view/graphics/animation/animation_conteiner.hpp"
#include "view/graphics/animation/timeline_container.hpp"
#include "view/graphics/sprite_sex.hpp"

#include <memory>
#include <optional>

namespace qm {

class LocationSkin;
class LocationLevelIcon;
class LocationLevelHint;

/// One cell of the world map, on the point where its sector puts it: the picture of its type and level, the flags of
/// the player's own place and of a bookmark, the alliance titles, the level badge with the alliance status icon, the
/// shield, the location's own animation, a restoring camp's fire and the tutorial's arrow. A tap blinks it and then
/// opens the pop-up of its type; requests for its cell on the manager bus do the same, or start a march, or show the
/// arrow, and wait for the cell's data when it is still loading.
///
/// This is the variant of phones and tablets, the only one the game has: no hover, and the sector hears of its picture.
class LocationCity : public SpriteSEX {
public:
    static constexpr int BOOST_PACT_ANIM_ID = 42;
    static constexpr int BOOST_PEACE = 7;
    /// Each half of the blink after a tap; the pop-up opens at its end.
    static constexpr double BLINK_SECONDS = 0.15;
    /// Where the brightness stands between the halves: 0.05 a frame for a half.
    static constexpr double BLINK_PEAK = 0.2;

    /// `onViewReady` is called whenever its picture becomes ready.
    LocationCity(std::shared_ptr<model::WorldLocation> cell, Callback<> onViewReady)
        : _cell(std::move(cell)), _onViewReady(std::move(onViewReady)) {}

    void initialize();
    /// A newer record of the same cell.
    void update(std::shared_ptr<model::WorldLocation> cell);
    void finalise();
    /// Closes an open info hint at once.
    void hintHide();
    void addFire();
    void removeFire();

    const std::string& keyXY() const { return _key; }
    Point locPosition() const { return _position; }
    int locationX() const;
    int locationY() const;
    int restore() const;
    int locationType() const;
    bool isViewReady() const { return _pictureReady; }
    const std::shared_ptr<model::WorldLocation>& cell() const { return _cell; }

    // What it shows, for tests and the driver.
    const std::string& pictureName() const { return _pictureName; }
    LocationSkin* picture() const { return _picture.get(); }
    LocationLevelIcon* badge() const { return _badge.get(); }
    const std::string& allianceStatusName() const { return _allianceName; }
    const std::vector<Ref<Image>>& flags() const { return _flags; }
    const std::vector<Ref<Image>>& titleIcons() const { return _titles; }
    std::optional<Point> shieldPosition() const;
    bool burns() const { return bool(_fire); }
    bool hasArrow() const { return bool(_arrow); }
    const AnimationConteiner* arrow() const { return _arrow.get(); }
    bool hasAnimation() const { return bool(_animation); }
    bool blinking() const { return _blinking; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    const LocationDataObject& record() const;
    void build();
    void updateImage();
    void updateTouth();
    void updateFlags();
    void updateLevel();
    void updateAnimation();
    void updateAlliance();
    void openePanel();
    void completeCallback();
    void touchClickHandler();
    void blinkTo(double brightness, std::function<void()> then);
    void showArrow();
    void removeArrow();
    void openAttackPanel();
    void checkState();
    void listenToTicks();
    void closeInfoHint();
    void keepStill();

    std::shared_ptr<model::WorldLocation> _cell;
    Callback<> _onViewReady;
    std::string _key;
    Point _position;
    bool _initialized = false;
    bool _finalised = false;

    Ref<Sprite> _pictureContainer;
    Ref<LocationSkin> _picture;
    std::string _pictureName;
    bool _pictureReady = false;
    Ref<Sprite> _animationContainer;
    Ref<TimelineContainer> _animation;
    const LocationSkin* _animationPicture = nullptr; ///< whose clip `_animation` is
    std::vector<Ref<Image>> _flags;
    std::vector<Ref<Image>> _titles;
    Ref<LocationLevelIcon> _badge;
    std::string _allianceName;
    Ref<TimelineContainer> _shield;
    Point _shieldAt;
    Ref<TimelineContainer> _fire;
    Ref<AnimationConteiner> _arrow;
    Ref<LocationLevelHint> _infoHint;

    bool _openInfo = false;
    bool _showArrow = false;
    int _marchType = 0; ///< above 0: a march to start
    bool _ticking = false;
    bool _touchWired = false;
    bool _blinking = false;
    double _brightness = 0;
};

/// A location of the world map as the game makes it.
Ref<LocationCity> makeLocationCity(std::shared_ptr<model::WorldLocation> cell, Callback<> onViewReady);

} // namespace qm
