#pragma once

#include "view/graphics/animation/timeline_container.hpp"
#include "view/graphics/sprite_sex.hpp"
#include "view/scenes/world/march_line.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"

namespace qm {

namespace model {
class Task;
}

class ButtonSkin2D;
class LoaderBaseEX;

/// The button over a walking army with its marshal's portrait; a tap opens the march's details.
class MarshTile : public SpriteSEX {
public:
    static constexpr Point CONTAINER_AT{-43, -130};
    static constexpr Point PORTRAIT_AT{6, 6};
    static constexpr int PORTRAIT_SIDE = 62;

    MarshTile(std::shared_ptr<model::QueueMarch> march, std::shared_ptr<model::Task> task)
        : _march(std::move(march)), _task(std::move(task)) {}

    void update() {}
    void finalize() { dispose(); }
    bool hasPortrait() const { return bool(_portrait); }
    /// The marshal's portrait, cut round; null until it is in, and for a march without a marshal.
    const Image* portrait() const { return _portrait.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    /// Where the portrait cut round for the marker is kept, beside the portrait itself.
    static std::string framedAlias(const std::string& portraitPath);
    void loadPortrait();
    void frameAndShow(const Texture& portrait);
    void showPortrait(const Texture& texture);
    void onTap();

    std::shared_ptr<model::QueueMarch> _march;
    std::shared_ptr<model::Task> _task;
    std::string _portraitPath;
    Ref<Sprite> _container;
    Ref<ButtonSkin2D> _button;
    Ref<Image> _portrait;
    Ref<LoaderBaseEX> _loader;
};

/// The walking troop of a march, facing one of eight directions in one of five clips, mirrored for the other three.
class MarshAnimation : public Sprite {
public:
    static constexpr int DIRECTION_TOP = 55;
    static constexpr int DIRECTION_TOP_LEFT = 54;
    static constexpr int DIRECTION_LEFT = 52;
    static constexpr int DIRECTION_BOTOM_LEFT = 53;
    static constexpr int DIRECTION_BOTTOM = 51;

    struct Choice {
        int sector = 0; ///< 1 up, then clockwise to 8
        int clip = 0;
        bool mirrored = false;
        bool operator==(const Choice&) const = default;
    };
    /// For a line at `angle` radians; an army not going out faces home.
    static Choice choose(double angle, int direction);

    void update(double angle, int direction);
    void finalize() { dispose(); }
    const Choice& choice() const { return _choice; }

protected:
    void onCreate() override;

private:
    Ref<Sprite> _container;
    Ref<TimelineContainerNotStoped> _clip;
    Choice _choice;
};

/// A march on the world map: a line of arrows from home to the target, and on it the walking army under its marker,
/// which moves with the march's countdown every game second and glides between, for a second, at an even pace.
class WorldMarsh : public MarchFigure {
public:
    static constexpr MarchLineMetrics METRICS{
        .tileLength = 60, .tileOffset = -6, .clipMargin = 180, .endTolerance = 10};
    static constexpr double PULL_IN = 70;
    /// A city's anchor is its gate, this much above where the line should meet it.
    static constexpr double CITY_SHIFT = 18;

    /// The maker that `WorldMarshManager` takes. None for a march from a city the player no longer has.
    static Ref<MarchFigure> create(std::shared_ptr<model::QueueMarch> march, const MarchLayers& layers);

    WorldMarsh(std::shared_ptr<model::QueueMarch> march, MarchLayers layers, Point home, Point target)
        : _march(std::move(march)), _layers(std::move(layers)), _home(home), _target(target) {}

    const std::string& key() const override;
    void update() override;
    void updateLine(const Rect& visible) override;
    void finalise() override;

    const std::optional<MarchLineEnds>& ends() const { return _ends; }
    MarchLine* line() const { return _line.get(); }
    /// Where the army stands, or is gliding to.
    Point armyPoint() const { return _armyPoint; }
    MarshTile* marker() const { return _marker.get(); }
    MarshAnimation* clip() const { return _clip.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    /// Where the marker and the army glide from and to, and for how long they have.
    struct Glide {
        Point from;
        Point to;
        double elapsed = 0;
    };

    void createLine();
    void moveArmy(bool first);
    void glide(double seconds);
    /// Puts them where the glide leads.
    void endGlide();
    void place(Point at);

    std::shared_ptr<model::QueueMarch> _march;
    MarchLayers _layers;
    Point _home;
    Point _target;
    std::shared_ptr<model::Task> _task;
    std::optional<MarchLineEnds> _ends;
    Ref<MarchLine> _line;
    Ref<MarshTile> _marker;
    Ref<MarshAnimation> _clip;
    Point _armyPoint;
    std::optional<Glide> _glide;
    int _lastOutwardLeft = -1;
    bool _finalised = false;
};

} // namespace qm
