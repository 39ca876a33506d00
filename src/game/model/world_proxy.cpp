/*
 * Gives static access to the world and alliance map caches and converts between cells and sectors.
 * Each cache must be bound by its `initialize` before lookups reach it; while unbound, they return
 * an empty list or a placeholder. The event camp is kept here, apart from both caches.
 */
#include "game/model/world_proxy.hpp"

#include "game/core/events/world.hpp"
#include "game/model/binding.hpp"
#include "game/model/game_utils.hpp"

namespace qm {

namespace {
model::FaceBinding<model::WorldCache> worldCache;
model::FaceBinding<model::AllianceMapCache> allianceMapCache;
std::shared_ptr<LocationDataObject> eventCamp;
} // namespace

void WorldProxy::initialize(model::WorldCache& cache, Scope& owner) {
    worldCache.bind(cache, owner);
}

void WorldProxy::finalize() {
    worldCache.unbind();
    eventCamp.reset();
}

// Rounding centres a sector on the multiples of its size: with size 3, cells 2, 3 and 4 give 0.67,
// 1 and 1.33, all sector 1.
Point WorldProxy::getSectorPoint(Point cell, int sectorSize) {
    return {roundToInt(cell.x / sectorSize), roundToInt(cell.y / sectorSize)};
}

Point WorldProxy::getLocationPointInSector(int sectorX, int sectorY, int sectorSize) {
    // Integer division: size 3 gives 1, so sector 1 starts at cell 3 - 1 = 2, matching
    // `getSectorPoint`.
    const int half = sectorSize / 2;
    return Point(sectorX, sectorY) * sectorSize - Point(half, half);
}

std::vector<std::string> WorldProxy::getListLocationInSector(int x, int y, int size) {
    constexpr int SIDE = 3;
    const Point corner = getLocationPointInSector(x, y, size);
    std::vector<std::string> keys;
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            keys.push_back(GameUtils::getKeyXY(toInt(corner.x + column), toInt(corner.y + row)));
        }
    }
    return keys;
}

SharedList<model::WorldLocation> WorldProxy::getSector(int x, int y) {
    auto* cache = worldCache.get();
    return cache ? cache->getSector(x, y) : SharedList<model::WorldLocation>();
}

void WorldProxy::eventLocation(std::shared_ptr<LocationDataObject> location) {
    // The new camp is stored before any event goes out, so a listener that asks `getEventLocation`
    // gets it. Both the old and the new cell are reset; a null location just removes the camp.
    const auto former = std::exchange(eventCamp, location);
    for (const auto& camp : {former, location}) {
        if (camp) dispatch(ManagerStream::RESET_WORLD, {.x = camp->x, .y = camp->y, .reset = true});
    }
}

std::shared_ptr<LocationDataObject> WorldProxy::getEventLocation() {
    return eventCamp;
}

void AllianceProxy::initialize(model::AllianceMapCache& cache, Scope& owner) {
    allianceMapCache.bind(cache, owner);
}

void AllianceProxy::finalize() {
    allianceMapCache.unbind();
}

std::shared_ptr<model::AllianceLocation> AllianceProxy::allianceMapGetData(int tileX, int tileY) {
    auto* cache = allianceMapCache.get();
    // The placeholder is new on each call and in no cache, so later updates do not reach it.
    return cache ? cache->allianceMapGetData(tileX, tileY) : std::make_shared<model::AllianceLocation>(tileX, tileY);
}

void AllianceProxy::clearAllianceMapCharche() {
    if (auto* cache = allianceMapCache.get()) cache->clearAllianceMapCharche();
}

} // namespace qm
