#pragma once

#include "game/core/events/payloads.hpp"
#include "platform/base/geometry.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

/// Where the world map looks, and what it does there; also the world panel's open data.
struct WorldTarget {
    std::optional<Point> position; ///< None: the city on screen.
    bool showInfo = false;
    int marchType = -1; ///< Above 0, a march of this type is started there.
};

struct WorldAttack {
    int marchType = 0;
    Point position;
};

struct ResetWorld {
    int x = 0;
    int y = 0;
    bool reset = false; ///< True asks the server again; false refreshes the cached cell.
    bool march = false;
};

/// Cells by their key, "x#y".
using WorldCells = std::map<std::string, std::shared_ptr<model::WorldLocation>>;

struct TempleWinners {
    std::vector<std::shared_ptr<AllianceDataObject>> winners;
};

namespace ManagerStream {

inline constexpr Event<Bus, WorldTarget> WORLD_OPEN{"worldOpen"};
/// The same request while the map is open.
inline constexpr Event<Bus, WorldTarget> CHANGE_LOOK_AT_WORLD_LOCATON{"changeLookAtWorldLocaton"};
inline constexpr Event<Bus> WORLD_LOADED{"worldLoaded"};
inline constexpr Event<Bus> WORLD_CLOSE{"worldClose"};
/// True hides the panels for a full-screen map.
inline constexpr Event<Bus, bool> UPDATE_WORLD_PANELS{"updateWorldPanels"};

inline constexpr Event<Bus, Point> WORLD_LOCATON_POSITION{"worldLocatonPosition"};
inline constexpr Event<Bus, Point> WORLD_LOCATON_OPEN_INFO{"worldLocatonOpenInfo"};
inline constexpr Event<Bus, WorldAttack> WORLD_LOCATON_OPEN_ATTACK{"worldLocatonOpenAttack"};
inline constexpr Event<Bus> MAP_TILE_UPDATED{"mapTileUpdated"};

inline constexpr Event<Bus, ResetWorld> RESET_WORLD{"resetWorld"};
inline constexpr Event<Bus, WorldCells> WORLD_UPDATE_LOCATION{"worldUpdateLocation"};
inline constexpr Event<Bus, ByUserId> WORLD_UPDATE_PLAYER_INFO{"worldUpdatePlayerInfo"};
inline constexpr Event<Bus> WORLD_SUCCESS_GET_PLAYER_INFO{"worldSuccessGetPlayerInfo"};
inline constexpr Event<Bus, TempleWinners> TEMPLE_WINNERS_UPDATE{"templeWinnersUpdate"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, WorldTarget> WORLD_OPEN{"worldOpen"};
inline constexpr Event<Bus, ByUserId> GET_LOCATION_PLAYER_INFO{"getLocationPlayerInfo"};

} // namespace UserActionStream

} // namespace qm
