/*
 * Serves the world map from cached cells and refreshes them from the server in batches. getSector
 * answers at once with what the cache holds, placeholders included, and passes a missing or old
 * sector to fetchAround. The gathered sectors leave in one request when the batch timer runs out.
 * The reply reaches onCells, which puts new cells in the cache, trims it and dispatches the
 * changed ones. Notices about alliance places patch cached records in between, and players' cards
 * have a bounded store of their own.
 */
#include "game/managers/world/world_manager.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/server/world.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/hud.hpp"
#include "game/managers/action/carries.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_info.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/protocol/records/alliance.hpp"
#include "game/protocol/server.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qm {

using namespace model;
using GameUtils::getKeyXY;

namespace {

/// The views that hear a notice must find the cache already changed.
constexpr int BEFORE_VIEWS = 1;

// A cell of exactly TIME_ACTIVITY still counts as fresh: one updated at 10000 is fresh at 40000
// and old from 40001.
bool isOld(const WorldLocation& cell, std::int64_t now) {
    return cell.lastUpdate + WorldManager::TIME_ACTIVITY < now;
}

} // namespace

void WorldManager::initializeListener() {
    BaseManager::initializeListener();
    listen(ServerStream::WORLD_PLUGIN_SECTOR_UPDATE, &WorldManager::onCells);
    listen(ManagerStream::RESET_WORLD, &WorldManager::onReset);
    listen(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, &WorldManager::onLocationInfo, BEFORE_VIEWS);
    listen(ManagerStream::ALLIANCE_LOCATION_INFO_UPDATE, &WorldManager::onHeldLocations, BEFORE_VIEWS);
    listen(ManagerStream::TEMPLE_WINNERS_UPDATE,
           [this](const TempleWinners& update) { user().templeWinners = update.winners; });

    listen(UserActionStream::GET_LOCATION_PLAYER_INFO, [this](const ByUserId& intent) {
        openReponseDialog();
        server().worldPlugin().getPlayerInfo(intent.userId);
    });
    listen(ServerStream::WORLD_PLUGIN_ADD_PLAYER_INFO, &WorldManager::onPlayerInfo);
    closeOnReply(ServerStream::WORLD_PLUGIN_SUCCESS_GET_PLAYER_INFO, ManagerStream::WORLD_SUCCESS_GET_PLAYER_INFO);
}

void WorldManager::finalize() {
    _gathered.clear();
    _cardOrder.clear();
    BaseManager::finalize();
}

// The returned cells are shared with the cache, but onCells replaces cells instead of filling
// them, so a caller sees new values only by taking the cells of the next WORLD_UPDATE_LOCATION or
// by asking again.
SharedList<WorldLocation> WorldManager::getSector(int x, int y) {
    SharedList<WorldLocation> cells;
    bool incomplete = false;
    for (const auto& key : WorldProxy::getListLocationInSector(x, y, SECTOR_SIZE)) {
        auto& cell = user().listLocation[key];
        if (!cell) {
            // The negative time makes a placeholder old from the start: -30000 + 30000 is below
            // any uptime over 0. It is therefore asked for again if no reply comes, and goes with
            // the old cells when the cache is trimmed.
            cell = std::make_shared<WorldLocation>(WorldLocation{.keyXY = key, .lastUpdate = -TIME_ACTIVITY});
            incomplete = true;
        }
        cells.push_back(cell);
    }
    // A sector's cells arrive together, so one of them tells the age of all.
    if (incomplete || isOld(*cells.front(), uptimeMs())) {
        fetchAround(WorldProxy::getLocationPointInSector(x, y, SECTOR_SIZE));
    }
    return cells;
}

void WorldManager::fetchAround(Point cell) {
    const Point sector = WorldProxy::getSectorPoint(cell, SERVER_SECTOR_SIZE);
    // The set keeps a server sector once, however many of the smaller map tiles inside it are
    // asked for.
    _gathered.emplace(toInt(sector.x), toInt(sector.y));
    // This has to be read before the restart, after which the timer runs in either case; the panel
    // is opened only by the first sector of a batch. Each restart puts the request off again:
    // calls at 0, 200 and 400 ms leave together at 700 ms.
    const bool startsBatch = !_batch.running();
    _batch.restart();
    if (startsBatch) PanelManager::open(Panels::LOADING_MAP_PANEL);
}

void WorldManager::sendGathered() {
    std::vector<WorldPlugin::Sector> sectors;
    // The exchange empties the set as it is read, so a sector asked for later starts the next
    // batch and is not sent twice.
    for (const auto& [x, y] : std::exchange(_gathered, {})) sectors.push_back({x, y});
    server().worldPlugin().loadSectorRect(sectors);
}

void WorldManager::onCells(const WorldDataPlugin& data) {
    const auto now = uptimeMs();
    const auto eventCamp = WorldProxy::getEventLocation();
    auto& cache = user().listLocation;
    WorldCells changed;
    // Of a batch beyond what the cache keeps, the first would go at once: they are not made.
    const auto& entries = data.listLocations;
    // Taking the smaller value first keeps the unsigned subtraction from wrapping: 5 entries give
    // 0, while 30005 give 5, and the loop then starts at index 5.
    const std::size_t unstored = entries.size() - std::min(entries.size(), MAX_CELLS);
    for (auto entry = entries.begin() + static_cast<std::ptrdiff_t>(unstored); entry != entries.end(); ++entry) {
        const auto& decoded = *entry;
        // At the event camp's position the cell gets the camp's own record in place of the decoded
        // one.
        const auto& record = eventCamp && eventCamp->position() == decoded->position() ? eventCamp : decoded;
        const auto cell = std::make_shared<WorldLocation>(
            WorldLocation{.keyXY = getKeyXY(record->x, record->y), .location = record, .lastUpdate = now});
        markOwn(*cell, record->x, record->y);
        // Cache and notice share the same cell. If a batch names a place twice, the later entry
        // wins in both.
        cache[cell->keyXY] = changed[cell->keyXY] = cell;
    }
    if (std::ssize(cache) > MAX_LENGTH) {
        // The cells of this batch carry the current time and so survive; only earlier ones can be
        // old.
        std::erase_if(cache, [now](const auto& entry) { return isOld(*entry.second, now); });
    }
    // The trimming needs the batch's keys, so it comes before the move that gives them away.
    dropBeyondMost(changed, unstored);
    dispatch(ManagerStream::WORLD_UPDATE_LOCATION, std::move(changed));
}

void WorldManager::dropBeyondMost(const WorldCells& fresh, std::size_t unstored) {
    auto& cache = user().listLocation;
    const std::size_t beyond = cache.size() - std::min(cache.size(), MAX_CELLS);
    if (beyond > 0) {
        // The batch holds no more than MAX_CELLS, so the cells before it are enough to make room.
        std::vector<std::pair<std::int64_t, const std::string*>> earlier;
        // Every fresh cell is in the cache by now, so the difference cannot wrap.
        earlier.reserve(cache.size() - fresh.size());
        for (const auto& [key, cell] : cache) {
            if (!fresh.contains(key)) earlier.emplace_back(cell->lastUpdate, &key);
        }
        const auto last = earlier.begin() + static_cast<std::ptrdiff_t>(beyond);
        // A full sort is not needed: with 30010 cells cached, this brings the 10 with the smallest
        // lastUpdate to the front, in no particular order.
        std::ranges::nth_element(earlier, last, {}, &std::pair<std::int64_t, const std::string*>::first);
        // The keys are copied because the pointers lead into the map's own entries, which the
        // erasing destroys.
        std::vector<std::string> gone;
        gone.reserve(beyond);
        for (auto cell = earlier.begin(); cell != last; ++cell) gone.push_back(*cell->second);
        for (const auto& key : gone) cache.erase(key);
    }
    if (const std::size_t lost = beyond + unstored; lost > 0)
        Logger::addMsg(fmt::format("{} world cells beyond the {} kept; the oldest went", lost, MAX_CELLS));
}

// Acts only on a cached cell. Without the reset flag, just its bookmark and ownership are worked
// out again, with no request to the server.
void WorldManager::onReset(const ResetWorld& request) {
    const auto key = getKeyXY(request.x, request.y);
    const auto cell = valueAt(user().listLocation, key);
    if (!cell) return;

    if (!request.reset) {
        markOwn(*cell, request.x, request.y);
        dispatch(ManagerStream::WORLD_UPDATE_LOCATION, {{key, cell}});
        Logger::addMsg("worldResetHandler " + key);
    } else if (game().openWorld) {
        // The cell stays on screen until its successor comes, so there is nothing to wait for.
        fetchAround({request.x, request.y});
        PanelManager::close(Panels::LOADING_MAP_PANEL);
    } else {
        // With the map closed nothing is fetched; the next getSector finds the gap, puts a
        // placeholder there and asks for the sector.
        user().listLocation.erase(key);
    }
}

void WorldManager::onLocationInfo(const std::shared_ptr<LocationInfoDataObject>& info) {
    if (info) copyState(valueAt(user().listLocation, getKeyXY(info->worldX, info->worldY)), *info);
}

// Changes the record in place and leaves lastUpdate alone, so a patched cell grows old as if
// nothing had come.
void WorldManager::copyState(const std::shared_ptr<WorldLocation>& cell, const LocationInfoDataObject& info) {
    // A cell still loading has no record yet; the sector's arrival brings the place's own values.
    if (!cell || !cell->location) return;
    cell->location->level = info.level;
    cell->location->locationState = info.state;
    cell->location->statusTime = info.time;
}

void WorldManager::onHeldLocations() {
    const auto& alliance = user().alliance;
    if (!alliance) return;
    // A place may be listed twice while a change is on its way; the first record is the one that counts.
    std::set<std::string> copied;
    for (const auto& held : alliance->listPrefecturelocations) {
        if (!held) continue;
        const auto key = getKeyXY(held->worldX, held->worldY);
        if (copied.insert(key).second) copyState(valueAt(user().listLocation, key), *held);
    }
}

void WorldManager::onPlayerInfo(const WorldDataPlugin& data) {
    if (!carries(data.playerInfo, "usr")) return;
    const int userId = data.playerInfo->id;
    auto& cards = user().listPlayerInfos;
    auto& card = cards[userId];
    // A renewed card moves to the end of the order, and its id must not stand there twice. With
    // the order 1, 2, 3, a new card for 1 gives 2, 3, 1, and 2 is the next to go.
    if (card) std::erase(_cardOrder, userId);
    card = std::make_shared<LocationUserInfo>(LocationUserInfo{.user = data.playerInfo});
    _cardOrder.push_back(userId);
    // A call adds one card at most, so dropping one is enough to return to the limit, and the
    // newest, at the back, is never the one dropped.
    if (cards.size() > MAX_PLAYER_CARDS) {
        cards.erase(_cardOrder.front());
        _cardOrder.pop_front();
        Logger::addMsg(fmt::format("1 player cards beyond the {} kept; the oldest went", MAX_PLAYER_CARDS));
    }
    dispatch(ManagerStream::WORLD_UPDATE_PLAYER_INFO, {userId});
}

// The cell's keyXY must be set beforehand, as the bookmark is looked up by it, and x and y must
// name the same place.
void WorldManager::markOwn(WorldLocation& cell, int x, int y) const {
    cell.update(valueAt(user().listBookmark, cell.keyXY), HelperUserInfo::getLocationInfoByXY(x, y) != nullptr);
}

} // namespace qm
