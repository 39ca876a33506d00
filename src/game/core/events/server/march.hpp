/*
 * Names the events for marches and their queues, for defence and reinforcement, and for location
 * searches. Changes carry a MarchDataPlugin, whatever they concern, so a listener must go by the
 * event to know which part of the data matters. The payload-less events at the end confirm
 * requests, apart from the last one.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct MarchDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_ADD_QUEUE_MARCH{"marchPluginAddQueueMarch"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_UPDATE_QUEUE_MARCH{"marchPluginUpdateQueueMarch"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_UPDATE_ATTACKED_INFO{"marchPluginAttackedInfo"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_DELETE_QUEUE_MARCH{"marchPluginDeleteQueueMarch"};
// Notes have a queue of their own with the same add, update and delete steps; hearing the march
// queue's events does not bring these.
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_ADD_QUEUE_NOTES{"marchPluginAddQueueNotes"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_UPDATE_QUEUE_NOTES{"marchPluginUpdateQueueNotes"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_DELETE_QUEUE_NOTES{"marchPluginDeleteQueueNotes"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_DEFENCE_ADD{"marchPluginDefenceAdd"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_DEFENCE_UPDATE{"marchPluginDefenceUpdate"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_DEFENCE_REMOVE{"marchPluginDefenceRemove"};
// A change of city name has its own event for defence but none for reinforcement.
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_DEFENCE_CITY_NAME_UPDATE{"marchPluginDefenceCityNameUpdate"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_REINFORCE_ADD{"marchPluginReinforceAdd"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_REINFORCE_UPDATE{"marchPluginReinforceUpdate"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_REINFORCE_REMOVE{"marchPluginReinforceRemove"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_FINDED_LOCATION{"marchPluginFindedLocation"};
// Named apart from MARCH_PLUGIN_REINFORCE_UPDATE, so hearing the general update does not bring
// this one.
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_REINFORCE_UPDATE_LOCATION{
    "marchPluginReinforceUpdateLocation"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_DEFENCE_UPDATE_ALLIANCE{"marchPluginDefenceUpdateLocation"};
inline constexpr Event<Bus, MarchDataPlugin> MARCH_PLUGIN_REINFORCE_UPDATE_ALLIANCE{
    "marchPluginReinforceUpdateAlliance"};

inline constexpr Event<Bus> MARCH_PLUGIN_SUCCESS_SEND_UNITS{"marchPluginSuccessSendUnits"};
inline constexpr Event<Bus> MARCH_PLUGIN_SUCCESS_RECOVERY_MARCH{"marchPluginSuccessRecoveryMarch"};
inline constexpr Event<Bus> MARCH_PLUGIN_SUCCESS_SPEED_UP_MARCH{"marchPluginSuccessSpeedUpMarch"};
inline constexpr Event<Bus> MARCH_PLUGIN_SUCCESS_RETURN_REINFORCE{"marchPluginSuccessReturnReinforce"};
// Confirms the request; the removed defence itself is described by MARCH_PLUGIN_DEFENCE_REMOVE,
// which carries data.
inline constexpr Event<Bus> MARCH_PLUGIN_SUCCESS_DEFENCE_REMOVE{"marchPluginSuccessDefenceRemove"};
inline constexpr Event<Bus> MARCH_PLUGIN_SUCCESS_SEARCH_LOCATION{"marchPluginSuccessSearchLocation"};
inline constexpr Event<Bus> MARCH_PLUGIN_SUCCESS_MARCH_COOPERATIVE_SEND{"marchPluginSuccessMarchCooperativeSend"};
// Reports a removal instead of confirming a request, yet carries nothing, so a listener is not
// told which locations went.
inline constexpr Event<Bus> MARCH_PLUGIN_DEFENCE_ALLIANCE_LOCATIONS_REMOVE{"marchPluginDefenceAllianceLocationsRemove"};

} // namespace ServerStream

} // namespace qm
