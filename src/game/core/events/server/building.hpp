/*
 * Names the events for changes to buildings and to their queue entries, sent with a
 * BuildingDataPlugin, and the payload-less confirmations of building requests. A building and its
 * queue entry change through separate events, so a listener that shows both has to hear both sets.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct BuildingDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, BuildingDataPlugin> BUILDING_PLUGIN_ADD{"buildingPluginAdd"};
inline constexpr Event<Bus, BuildingDataPlugin> BUILDING_PLUGIN_UPDATE{"buildingPluginUpdate"};
inline constexpr Event<Bus, BuildingDataPlugin> BUILDING_PLUGIN_DELETE{"buildingPluginDelete"};
inline constexpr Event<Bus, BuildingDataPlugin> BUILDING_PLUGIN_ADD_QUEUE{"buildingPluginAddQueue"};
inline constexpr Event<Bus, BuildingDataPlugin> BUILDING_PLUGIN_UPDATE_QUEUE{"buildingPluginUpdateQueue"};
inline constexpr Event<Bus, BuildingDataPlugin> BUILDING_PLUGIN_DELETE_QUEUE{"buildingPluginDeleteQueue"};

inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_ADD{"buildingPluginSuccessAdd"};
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_DELETE{"buildingPluginSuccessDelete"};
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_MOVE{"buildingPluginSuccessMove"};
// This text and the two below are also used by the research events, so a listener here hears
// research upgrades, speed-ups and cancels too and cannot tell them apart, as no payload comes
// along.
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_UPGRACE{"buildingPluginSuccessUpgrace"};
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_SPEED_UP{"buildingPluginSuccessSpeedUp"};
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_CANCEL{"buildingPluginSuccessCancel"};
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_BUY_BUILDER{"buildingPluginSuccessBuyBuilder"};
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_CHENGE_TYPE{"buildingPluginSuccessChangeType"};
inline constexpr Event<Bus> BUILDING_PLUGIN_SUCCESS_COMPLETE{"buildingPluginSuccessComplete"};

} // namespace ServerStream

} // namespace qm
