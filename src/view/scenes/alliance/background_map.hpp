#pragma once

#include "platform/display/image.hpp"
#include "view/scenes/world/tile_range.hpp"

#include <map>
#include <string>

namespace qm {

class BaseScene;
class ViewBackground;

namespace allianceWorld {

/// One tile of the alliance map's ground.
class ImageBackground : public Image {
public:
    ImageBackground(Texture texture, int column, int row) : Image(std::move(texture)), _column(column), _row(row) {}

    int sectorX() const { return _column; }
    int sectorY() const { return _row; }

private:
    int _column;
    int _row;
};

} // namespace allianceWorld

/// The ground of the alliance map: large tiles whose pictures follow the ground bitmap, made and dropped as they come
/// into view and leave it, over the fixed parchment behind the scene.
class BackgroundMap : public Object {
public:
    static constexpr int TILE_WIDTH = 510;
    static constexpr int TILE_HEIGHT = 368;

    /// The parchment goes on `root`, the tiles on the scene.
    BackgroundMap(Weak<Sprite> root, Weak<BaseScene> scene) : _root(std::move(root)), _scene(std::move(scene)) {}

    /// Brings the tiles in line with what a screen shows at that scale with the scene's sprite at (x, y). It changes
    /// nothing while the range stays the same. The flag has no effect.
    void checkSector(bool update, double scale, double x, double y);
    /// Covers the screen with the parchment at that scale.
    void updateSise(double width, double height, double scale);
    virtual void finalise();

    const TileRange& range() const { return _range; }
    std::size_t tileCount() const { return _tiles.size(); }
    /// Null when that tile is not in view.
    DisplayObject* tileAt(int column, int row) const;

protected:
    /// For the hexes, which have no parchment.
    explicit BackgroundMap(Weak<BaseScene> scene) : _scene(std::move(scene)) {}

    void onCreate() override;
    void onDispose() override { finalise(); }

    BaseScene* scene() const { return _scene.get(); }
    virtual TileGrid grid() const;
    virtual int sceneLayer() const;
    virtual Ref<DisplayObject> createTile(int column, int row);
    virtual void onRangeChanged() {}

private:
    Weak<Sprite> _root;
    Weak<BaseScene> _scene;
    Ref<ViewBackground> _background;
    TileRange _range;
    std::map<std::string, Ref<DisplayObject>> _tiles;
};

} // namespace qm
