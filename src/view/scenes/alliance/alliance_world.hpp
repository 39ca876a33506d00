#pragma once

#include "platform/base/geometry.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/texture.hpp"

#include <string_view>

namespace qm {

class AllianceView;
class CompositeLoad;

/// The alliance map from its opening to its close: it loads the map's atlas and ground bitmap, once a run while the
/// cache keeps them, and then builds the view. It also holds the rules that every piece of the map places itself by.
///
///     _world = make<AllianceWorld>(CityProxy::position(), ViewManager::world());
///     _world->initialize();
class AllianceWorld : public Object {
public:
    /// Between neighbouring hexes of a row, and between rows; the halves are added to a mapped point.
    static constexpr int GEX_WIDTH = 126;
    static constexpr int GEX_WIDTH_HALF = 63;
    static constexpr int GEX_HEIGHT = 69;
    static constexpr int GEX_HEIGHT_HALF = 35;

    /// The world locations that one hex stands for; set at every opening from the player's network.
    static inline int cellDiametrX = 100;
    static inline int cellDiametrY = 50;
    /// 50 x 25 on the phone networks, 100 x 50 on every other.
    static void setCellSize(std::string_view network);

    /// The point of the unscaled map where a world position lies.
    static Point worldCoordsToPixels(int worldX, int worldY);
    /// The map's extent in pixels, without the shift of the even rows.
    static Rect mapPixels();
    /// Its left and top edges are inside, its right and bottom ones not.
    static bool insideMap(Point pixel);

    /// The picture of that name in the alliance atlas. A name that the atlas lacks is reported and gives a blank 8 x 8
    /// picture, and the map goes on.
    static Texture getTexture(std::string_view name);

    /// The map goes on `root`, the layer of the maps.
    AllianceWorld(Point position, Weak<Sprite> root) : _position(position), _root(std::move(root)) {}

    /// Each does nothing when it is in that state already.
    void initialize();
    void finalize();

    /// Null until the map is built.
    AllianceView* view() const { return _view.get(); }

protected:
    void onDispose() override { finalize(); }

private:
    void onFilesLoaded();
    void onLoadError();
    void buildView();

    Point _position;
    Weak<Sprite> _root;
    bool _initialized = false;
    bool _holdsAtlas = false;
    bool _waiting = false; ///< the wait dialog is open for this map
    bool _failed = false;
    Ref<CompositeLoad> _load;
    Ref<AllianceView> _view;
    Scope _loading; ///< the load and the atlas's making, which a close abandons
};

} // namespace qm
