/*
 * Keeps the tiles in step with the camera: checkSector turns a scale and a scene position into a
 * range of columns and rows, makes the tiles that entered it and disposes those that left. The
 * grid, the layer and the making of a tile are virtual, so the same loop also serves the hexes.
 * The tile cache and the last range belong together, and finalise resets both.
 */
#include "view/scenes/alliance/background_map.hpp"

#include "game/model/game_utils.hpp"
#include "platform/display/stage.hpp"
#include "view/scenes/alliance/alliance_ground.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/view_background.hpp"

#include <set>

namespace qm {

using GameUtils::getKeyXY;

void BackgroundMap::onCreate() {
    Object::onCreate();
    // Its tiles change only as they come into view and leave it, so that a pan draws them from one kept batch.
    if (auto* surface = scene()) surface->getLayer(sceneLayer())->flatten();
    // The hexes' constructor leaves the root empty, so they skip this step.
    if (auto* root = _root.get()) {
        _background =
            root->addChildAt(make<ViewBackground>(AllianceWorld::getTexture(AllianceMapConstants::SCREEN_GROUND)), 0);
    }
}

TileGrid BackgroundMap::grid() const {
    return {.tile = {TILE_WIDTH, TILE_HEIGHT}, .margin = {}, .clamp = std::nullopt};
}

int BackgroundMap::sceneLayer() const {
    return BaseScene::LAYER_BACKGROUND;
}

Ref<DisplayObject> BackgroundMap::createTile(int column, int row) {
    const int index = AllianceGround::groundIndex(AllianceMapConstants::bitBuffer.get(), column, row);
    auto tile = make<allianceWorld::ImageBackground>(
        AllianceWorld::getTexture(AllianceMapConstants::NAME_GROUND[index]), column, row);
    // Tile (2, 1) lands at (1020, 368).
    tile->setPosition(column * TILE_WIDTH, row * TILE_HEIGHT);
    return tile;
}

void BackgroundMap::checkSector(bool, double scale, double x, double y) {
    auto* surface = scene();
    if (!surface) return;
    const auto screen = surface->stage() ? surface->stage()->size() : Size();
    const auto range = visibleTileRange(grid(), scale, {x, y}, screen);
    if (range == _range) return;
    _range = range;

    std::set<std::string> shown;
    for (int column = range.firstColumn; column < range.endColumn; ++column) {
        for (int row = range.firstRow; row < range.endRow; ++row) {
            auto key = getKeyXY(column, row);
            // A new key gets a null entry here, which the next line fills; a tile already in view
            // is kept.
            auto& tile = _tiles[key];
            if (!tile) tile = surface->addToLayer(createTile(column, row), sceneLayer());
            shown.insert(std::move(key));
        }
    }
    // Runs once `shown` holds every key of the new range, so a tile missing from it has left the
    // view.
    std::erase_if(_tiles, [&](auto& entry) {
        if (shown.contains(entry.first)) return false;
        entry.second->dispose();
        return true;
    });
    // Comes last, so that an override finds the tiles and the range already agreeing.
    onRangeChanged();
}

void BackgroundMap::updateSise(double width, double height, double scale) {
    if (_background) _background->updateSise(width, height, scale);
}

void BackgroundMap::finalise() {
    if (_background) {
        _background->finalise();
        discard(_background);
    }
    for (auto& [key, tile] : _tiles) tile->dispose();
    _tiles.clear();
    _range = {};
}

DisplayObject* BackgroundMap::tileAt(int column, int row) const {
    const auto found = _tiles.find(getKeyXY(column, row));
    return found == _tiles.end() ? nullptr : found->second.get();
}

} // namespace qm
