/*
 * Declares the unit events and the payloads of the player's unit requests. ManagerStream events
 * are bare, so listeners must fetch the current state themselves. UserActionStream carries the
 * requests with their data, then bare events for the server's acceptance.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <map>

namespace qm {

// The two flags are adjacent and default to false, so UnitsBuy{7, 20} means id 7, count 20 and
// neither flag; swapping them in a positional initializer still compiles.
struct UnitsBuy {
    int id = 0;
    int count = 0;
    bool real = false;
    bool eventMoney = false;
};

struct UnitsRecovery {
    int cityId = 0;
    // Each id occurs once: inserting an id that is already there leaves the old count in place.
    std::map<int, int> listUnits; ///< Counts by unit id.
};

namespace ManagerStream {

inline constexpr Event<Bus> UNITS_UPDATE{"unitsUpdate"};
inline constexpr Event<Bus> UNITS_DELETE{"unitsDelete"};
inline constexpr Event<Bus> UNITS_ACCESS_UPDATE{"unitsAccessUpdate"};
inline constexpr Event<Bus> UNITS_WALL_UPDATE{"unitsWallUpdate"};
inline constexpr Event<Bus> UNITS_WALL_DELETE{"unitsWallDelete"};
inline constexpr Event<Bus> UNITS_RECOVERY_ADD{"unitsRecoveryAdd"};
inline constexpr Event<Bus> UNITS_RECOVERY_UPDATE{"unitsRecoveryUpdate"};
inline constexpr Event<Bus> UNITS_RECOVERY_REMOVE{"unitsRecoveryRemove"};
inline constexpr Event<Bus> UNITS_RECOVERY_SUCCESS{"unitsRecoverySuccess"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, UnitsBuy> UNITS_BUY{"unitsBuy"};
inline constexpr Event<Bus, ByKey> UNITS_DELETE_QUEUE{"unitsDeleteQueue"};
// The click and the speed-up itself are separate events with different payloads: ByTask here,
// TaskSpeedUp below.
inline constexpr Event<Bus, ByTask> UNITS_CLICK_SPEED_UP_QUEUE{"unitsClickSpeedUpQueue"};
inline constexpr Event<Bus, TaskSpeedUp> UNITS_SPEED_UP_QUEUE{"unitsSpeedUpQueue"};
/// Counts above 0 by unit id.
inline constexpr Event<Bus, std::map<int, int>> UNITS_ADD_WALL{"unitsAddWall"};
inline constexpr Event<Bus, std::map<int, int>> UNITS_DELETE_WALL{"unitsDeleteWall"};
inline constexpr Event<Bus, UnitsRecovery> UNITS_RECOVERY{"unitsRecovery"};

// The server accepted the request.
inline constexpr Event<Bus> UNITS_SUCCESS_BUY{"unitsSuccessBuy"};
inline constexpr Event<Bus> UNITS_SUCCESS_DELETE_QUEUE{"unitsSuccessDeleteQueue"};
inline constexpr Event<Bus> UNITS_SUCCESS_SPEED_UP_QUEUE{"unitsSuccessSpeedUpQueue"};
// ManagerStream has an event with the same name and text, so qualify the constant with its stream.
inline constexpr Event<Bus> UNITS_RECOVERY_SUCCESS{"unitsRecoverySuccess"};

} // namespace UserActionStream

} // namespace qm
