#include "game/core/events/alliance_territory.hpp"
#include "game/managers/alliance/alliance_lists.hpp"
#include "game/model/game_utils.hpp"

namespace qm {

using namespace model;
using GameUtils::getKeyXY;

namespace {

/// The margin of hexes before the server's first column and row.
constexpr double ADD_SISE = 1;
/// The map draws no shadows.
constexpr std::string_view NO_SHADOW = "000000";

Rect mapRectangle{-10, -10, 20, 20};

/// The hex at the heart of the larger location that this one is part of.
Point parentOrSelf(const AllianceLocation& hex) {
    return hex.isChild ? Point(hex.parentX, hex.parentY) : Point(hex.locationX, hex.locationY);
}

} // namespace

const Rect& AllianceManager::rectangle() {
    return mapRectangle;
}

void AllianceManager::listenToMap() {
    listen(ServerStream::ALLIANCE_PLUGIN_MAP_SIZE_UPDATE, [](const AllianceMapBounds& bounds) {
        mapRectangle =
            Rect::fromEdges(bounds.x1 - ADD_SISE, bounds.y1 - ADD_SISE, bounds.x2 + ADD_SISE, bounds.y2 + ADD_SISE);
    });
    listen(ServerStream::ALLIANCE_PLUGIN_UPDATE_LOCATIONS, &AllianceManager::onHexes);
    listen(ManagerStream::RESET_ALLIANCE_MAP, &AllianceManager::onMapReload);
}

std::shared_ptr<AllianceLocation> AllianceManager::allianceMapGetData(int tileX, int tileY) {
    const auto key = getKeyXY(tileX, tileY);
    auto& hex = _hexes[key];
    if (!hex) {
        hex = std::make_shared<AllianceLocation>(tileX, tileY);
        _hexOrder.push_back(key);
        if (mapRectangle.contains(Point(tileX, tileY))) fetchHex(tileX, tileY);
    }
    return hex;
}

void AllianceManager::clearAllianceMapCharche() {
    _fetchPause.stop();
    _wanted.reset();
    _hexes.clear();
    _hexOrder.clear();
}

bool AllianceManager::checkShadow(const std::string& key) const {
    const auto hex = valueAt(_hexes, key);
    return !hex || hex->type == 0;
}

void AllianceManager::fetchHex(int x, int y) {
    const auto range = _wanted.value_or(HexRange{x, y, x, y});
    _wanted = {std::min(range.minX, x), std::min(range.minY, y), std::max(range.maxX, x), std::max(range.maxY, y)};
    _fetchPause.restart();
}

void AllianceManager::sendWanted() {
    if (const auto range = std::exchange(_wanted, std::nullopt)) {
        server().alliance().getLocations(range->minX, range->minY, range->maxX, range->maxY);
    }
}

void AllianceManager::onMapReload(const AllianceMapReload& reload) {
    if (!game().openAllianceWorld) return;
    for (const auto& [key, hex] : _hexes) {
        if (!reload.point) {
            fetchHex(hex->locationX, hex->locationY);
        } else if (*reload.point == Point(hex->worldX, hex->worldY)) {
            // A held location colours the six hexes around it too, so they come again with it.
            fetchHex(hex->locationX - 1, hex->locationY - 1);
            fetchHex(hex->locationX + 1, hex->locationY + 1);
        }
    }
}

void AllianceManager::onHexes(const AllianceDataPlugin& data) {
    AllianceMapChanges changes;
    // Of a reply beyond what the cache keeps, the first would go at once: they are not made.
    const auto& records = data.listLocations;
    const std::size_t unstored = records.size() - std::min(records.size(), MAX_HEXES);
    for (auto entry = records.begin() + static_cast<std::ptrdiff_t>(unstored); entry != records.end(); ++entry) {
        const auto& record = *entry;
        const auto key = getKeyXY(record->locationX, record->locationY);
        auto& hex = _hexes[key];
        if (!hex) {
            hex = std::make_shared<AllianceLocation>(record->locationX, record->locationY);
            _hexOrder.push_back(key);
        }
        hex->update(*record);
        changes[key] = getKeyXY(record->worldX, record->worldY);
    }
    std::erase_if(_hexes, [](const auto& entry) {
        const auto& hex = *entry.second;
        return hex.type == 0 && !mapRectangle.contains(Point(hex.locationX, hex.locationY));
    });
    dropBeyondMost(changes, unstored);
    updateBorders(changes);
    dispatch(ManagerStream::ALLIANCE_UPDATE_LOCATION, std::move(changes));
}

void AllianceManager::dropBeyondMost(const AllianceMapChanges& fresh, std::size_t unstored) {
    std::size_t beyond = _hexes.size() - std::min(_hexes.size(), MAX_HEXES);
    const std::size_t lost = beyond + unstored;
    // The order forgets the placeholders that have just gone, and, beyond the size, the first of those before the
    // reply.
    std::erase_if(_hexOrder, [&](const std::string& key) {
        const auto found = _hexes.find(key);
        if (found == _hexes.end()) return true;
        if (beyond == 0 || fresh.contains(key)) return false;
        _hexes.erase(found);
        --beyond;
        return true;
    });
    if (lost > 0)
        Logger::addMsg(fmt::format("{} alliance map hexes beyond the {} kept; the oldest went", lost, MAX_HEXES));
}

void AllianceManager::updateHexStates(const LocationInfoDataObject& info) {
    for (const auto& [key, hex] : _hexes) {
        if (hex->type == 0 || hex->worldX != info.worldX || hex->worldY != info.worldY) continue;
        hex->updateState(info.state);
        hex->time = info.time;
    }
}

void AllianceManager::updateBorders(AllianceMapChanges& changes) {
    for (const auto& [key, hex] : _hexes) {
        if (hex->type == 0) continue;
        std::string border;
        for (const auto& neighbour : GameUtils::getRound(hex->locationX, hex->locationY)) {
            border += checkBorder(neighbour, *hex) ? '1' : '0';
        }
        // A hex that has just arrived keeps its world key, by which an open pop-up finds it.
        if (border != hex->border) changes.try_emplace(key);
        hex->border = std::move(border);
        hex->shadowId = NO_SHADOW;
    }
}

bool AllianceManager::checkBorder(const std::string& neighbourKey, const AllianceLocation& hex) const {
    const auto* found = findValue(_hexes, neighbourKey);
    if (!found) return true;
    const auto& neighbour = **found;
    // Only a real alliance joins two hexes: land of nobody (id 0) is cut at every side, and a location's domain is
    // joined to its heart by the parent alone, not by taking on the heart's alliance.
    const bool oneAlliance =
        hex.alliance && neighbour.alliance && hex.alliance->id > 0 && hex.alliance->id == neighbour.alliance->id;
    return !oneAlliance && parentOrSelf(hex) != parentOrSelf(neighbour);
}

} // namespace qm
