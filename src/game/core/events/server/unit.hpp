/*
 * Declares the server-stream events for units, their queues, wall, recovery and access. The first
 * group carries UnitDataPlugin, so a handler receives the data with the event; the second group
 * only confirms and has no payload.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct UnitDataPlugin;

namespace ServerStream {

// The unit and wall events that carry data come as update and delete only; the queue and recovery
// sets also have an add.
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_UPDATE{"unitsPluginUpdate"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_DELETE{"unitsPluginDelete"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_ADD_QUEUE{"unitsPluginAddQueue"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_UPDATE_QUEUE{"unitsPluginUpdateQueue"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_DELETE_QUEUE{"unitsPluginDeleteQueue"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_WALL_UPDATE{"unitsPluginWallUpdate"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_WALL_DELETE{"unitsPluginWallDelete"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_RECOVERY_ADD{"unitsPluginRecoveryAdd"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_RECOVERY_UPDATE{"unitsPluginRecoveryUpdate"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_RECOVERY_REMOVE{"unitsPluginRecoveryRemove"};
inline constexpr Event<Bus, UnitDataPlugin> UNITS_PLUGIN_ACCESS_UPDATE{"unitsPluginAccessUpdate"};

// Unlike the three recovery events above, this one has no payload, so a handler cannot learn from
// it which units are meant.
inline constexpr Event<Bus> UNITS_PLUGIN_RECOVERY_SUCCESS{"unitsPluginRecoverySuccess"};
inline constexpr Event<Bus> UNITS_PLUGIN_SUCCESS_BUY{"unitsPluginSuccessBuy"};
inline constexpr Event<Bus> UNITS_PLUGIN_SUCCESS_DELETE_QUEUE{"unitsPluginSuccessDeleteQueue"};
inline constexpr Event<Bus> UNITS_PLUGIN_SUCCESS_SPEED_UP_QUEUE{"unitsPluginSuccessSpeedUpQueue"};
inline constexpr Event<Bus> UNITS_PLUGIN_SUCCESS_ADD_WALL{"unitsPluginSuccessAddWall"};
inline constexpr Event<Bus> UNITS_PLUGIN_SUCCESS_DELETE_WALL{"unitsPluginSuccessDeleteWall"};

} // namespace ServerStream

} // namespace qm
