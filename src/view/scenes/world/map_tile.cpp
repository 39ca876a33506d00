/*
 * Converts map coordinates to sectors and pixels, and fills one sector with decor and locations.
 * `initialize` builds what the proxy already knows; `onCells` builds the rest when records arrive,
 * or queues newer ones, which `applyPending` hands out within a frame's budget. `_cells`,
 * `_locations` and the keys of `_pending` share one index, so they must keep the same order until
 * `finalize` empties them.
 */
#include "view/scenes/world/map_tile.hpp"

#include "game/core/events/world.hpp"
#include "game/model/world_proxy.hpp"
#include "platform/base/numbers.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/location_city.hpp"
#include "view/scenes/world/map_atlas.hpp"
#include "view/scenes/world/world_constants_2d.hpp"
#include "view/scenes/world/world_dictionary.hpp"
#include "view/scenes/world/world_fire_manager.hpp"

namespace qm {
namespace {

constexpr std::string_view TEXTURE_NOT_FOUND = "texture not found, name = ";

// Compared with 0 rather than 1, because the remainder of a negative odd number is -1.
bool isOdd(int value) {
    return value % 2 != 0;
}

} // namespace

// A server may send any coordinate at all: these hold for the whole range of `int`, and so are reckoned wider.
int MapTile::sectorOf(int coordinate) {
    const std::int64_t wide = coordinate;
    // Division truncates towards zero, so the step away from zero centres sector 0: 1 gives 2 / 3
    // = 0, 2 gives 3 / 3 = 1, and -4 gives -5 / 3 = -1.
    return static_cast<int>(wide >= 0 ? (wide + 1) / SECTOR_SIZE : (wide - 1) / SECTOR_SIZE);
}

int MapTile::placeInSector(int coordinate) {
    // Subtracts the sector's first coordinate, 3 * sector - 1: for 4 that is 4 - 2 = 2, for -4 it
    // is -4 - (-4) = 0.
    return static_cast<int>(coordinate - (std::int64_t{SECTOR_SIZE} * sectorOf(coordinate) - 1));
}

Point MapTile::getPositionInSector(int x, int y) {
    return {placeInSector(x), placeInSector(y)};
}

Point MapTile::getTilePosition(Point location) {
    const int x = toInt(location.x);
    const int y = toInt(location.y);
    const int sectorX = sectorOf(x);
    const int sectorY = sectorOf(y);
    const auto& anchors = WorldDictionary::locations(isOdd(sectorX), isOdd(sectorY));
    // Row by row: location (4, -4) has place (2, 0), hence index 0 * 3 + 2 = 2, and is then moved
    // by sector (1, -1), that is by (670, -670). The product is taken in double, since a far
    // sector times 670 exceeds `int`.
    const auto anchor = anchors[placeInSector(y) * SECTOR_SIZE + placeInSector(x)];
    return anchor + Point(toInt(sectorX * double(WIDTH_SIZE)), toInt(sectorY * double(HEIGHT_SIZE)));
}

Texture MapTile::getTexture(std::string_view name) {
    return atlasTexture(WorldConstants2D::worldAtlasTexture, name, TEXTURE_NOT_FOUND);
}

Ref<Image> MapTile::getImage(std::string_view name) {
    return make<Image>(getTexture(name));
}

void MapTile::onCreate() {
    Sprite::onCreate();
    setName("sector " + std::to_string(_sectorX) + "#" + std::to_string(_sectorY));
    addImage(getTexture(WorldConstants2D::MAP_GROUND));
}

void MapTile::initialize() {
    // `MapView` calls this again whenever it goes over the visible sectors, so repeats must do
    // nothing.
    if (std::exchange(_initialized, true) || _finalized) return;
    addDecor();
    listen(ManagerStream::WORLD_UPDATE_LOCATION, &MapTile::onCells);
    _cells = WorldProxy::getSector(_sectorX, _sectorY);
    createLocations();
}

void MapTile::addDecor() {
    auto* scene = _scene.get();
    if (!scene) return;
    const bool oddColumn = isOdd(_sectorX);
    const bool oddRow = isOdd(_sectorY);
    const Point corner(toInt(_sectorX * double(WIDTH_SIZE)), toInt(_sectorY * double(HEIGHT_SIZE)));
    // Decor goes into the scene's layer, not under this sprite. So it needs the sector's corner
    // added here, and `finalize` has to dispose of it.
    const auto add = [&](const WorldDictionary::Decor& entry) {
        auto image = getImage(entry.n);
        double x = entry.x;
        if (entry.f) {
            x += image->naturalSize().width;
            image->setScaleX(-1);
        }
        image->setPosition(corner + Point(x, entry.y));
        image->setTouchable(false);
        _decor.push_back(scene->addToLayer(image, BaseScene::LAYER_GRID));
    };
    if (_sectorX % 3 == 0 && _sectorY % 3 == 0) {
        for (const auto& entry : WorldDictionary::bottom(oddColumn, oddRow)) add(entry);
    }
    const auto middle = WorldDictionary::middle(oddColumn, oddRow);
    for (std::size_t i = 0; i < middle.size(); ++i) {
        // Odd columns and rows use the odd divider, since an odd number is no multiple of 4 or 6.
        // In sector (9, 4) entry 0 tests 9 % 3 and 4 % 4 and is added; entry 1 tests 9 % 5 and 4 %
        // 6 and is not.
        const int a = i % 2 == 1 ? 5 : 3;
        const int b = i % 2 == 1 ? 6 : 4;
        const int dividerX = oddColumn ? a : b;
        const int dividerY = oddRow ? a : b;
        if (_sectorX % dividerX == 0 && _sectorY % dividerY == 0) add(middle[i]);
    }
}

void MapTile::createLocations() {
    auto* scene = _scene.get();
    if (!scene || _cells.empty()) return;
    for (const auto& cell : _cells) {
        auto location = makeLocationCity(cell, Callback<>(scope(), [this] { viewReady.emit(); }));
        const auto point = getTilePosition(location->locPosition());
        location->setPosition(toInt(point.x), toInt(point.y));
        location->initialize();
        scene->addToLayer(location, BaseScene::LAYER_MAIN);
        WorldFireManager::addLocation(*location);
        _locations.push_back(std::move(location));
    }
    dispatch(ManagerStream::MAP_TILE_UPDATED);
}

void MapTile::onCells(const std::map<std::string, std::shared_ptr<model::WorldLocation>>& cells) {
    // No locations yet means that the sector had no records when it was initialized, so it is
    // built now instead of being updated.
    if (_locations.empty()) {
        if (_cells.empty()) _cells = WorldProxy::getSector(_sectorX, _sectorY);
        createLocations();
        return;
    }
    for (std::size_t i = 0; i < _cells.size() && i < _locations.size(); ++i) {
        const auto found = cells.find(_cells[i]->keyXY);
        if (found == cells.end() || !found->second) continue;
        _cells[i] = found->second;
        // A later record for the same index replaces one still waiting, so the location is updated
        // just with the newest.
        if (_locations[i]->keyXY() == found->first) _pending[i] = found->second;
    }
    // Set even when no cell matched, so the next `applyPending` still sends `MAP_TILE_UPDATED`.
    _pendingTouched = true;
}

int MapTile::applyPending(int budget) {
    while (budget > 0 && !_pending.empty()) {
        const auto next = _pending.begin();
        // Copied out, because the erase invalidates `next`.
        const auto [index, cell] = *next;
        _pending.erase(next);
        _locations[index]->update(cell);
        --budget;
    }
    // Sent once the queue is empty, not for each part: with 9 waiting and a budget of 4 a call,
    // the third call sends it and returns 3.
    if (_pending.empty() && std::exchange(_pendingTouched, false)) dispatch(ManagerStream::MAP_TILE_UPDATED);
    return budget;
}

void MapTile::hintsHide() {
    for (const auto& location : _locations) location->hintHide();
}

void MapTile::finalize() {
    if (std::exchange(_finalized, true)) return;
    // Stops notices first, as one arriving after the lists are emptied would build the locations
    // anew.
    unlisten(ManagerStream::WORLD_UPDATE_LOCATION, &MapTile::onCells);
    for (const auto& location : std::exchange(_locations, {})) {
        WorldFireManager::removeLocation(*location);
        location->finalise();
    }
    for (const auto& image : std::exchange(_decor, {})) image->dispose();
    _cells.clear();
    _pending.clear();
}

void MapTile::onDispose() {
    // Does nothing if the owner has already finalized the sector; otherwise it removes the
    // locations and decor, which live in the scene's layers.
    finalize();
    Sprite::onDispose();
}

} // namespace qm
