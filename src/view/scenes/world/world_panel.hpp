#pragma once

#include "game/core/events/world.hpp"
#include "view/windows/panel.hpp"

namespace qm {

class CompositeLoad;
class MapView;

/// The world map's controller: it loads the world atlas on first use, starts the map view on the position it was
/// opened with, carries out the opening's pop-up or march once, follows the requests to look elsewhere, and runs the
/// fire check while the map is open. The atlas stays in the cache, so a later opening starts at once.
class World : public Object {
public:
    /// The map goes on `layer`: the world layer, or a test's stage.
    World(WorldTarget target, Weak<Sprite> layer) : _target(std::move(target)), _layer(std::move(layer)) {}

    void initialize();
    void finalize();
    void updateSize(int /*width*/, int /*height*/) {}
    void updateLanguage() {}

    /// Null until the atlas is in.
    MapView* view() const { return _viewStarted ? _view.get() : nullptr; }

protected:
    void onDispose() override { finalize(); }

private:
    void startView();
    void onLookAt(const WorldTarget& target);

    WorldTarget _target;
    Weak<Sprite> _layer;
    bool _initialized = false;
    bool _viewStarted = false;
    bool _holdsAtlas = false;
    bool _waitShown = false; ///< the wait overlay, until the first frame of the map
    Ref<MapView> _view;
    Ref<CompositeLoad> _loader;
};

/// Shows nothing itself: the world map exists, on the world layer, while this panel is open.
class WorldPanel : public Panel {
public:
    World* world() const { return _world.get(); }

protected:
    void open() override;
    void close() override;
    void updatePosition(int width, int height) override;
    void updateLanguage() override;
    void onDispose() override;

private:
    Ref<World> _world;
};

} // namespace qm
