/*
 * Names the events for daily quests that come, change or go, and for two rating lists, one of them
 * the previous one. A list's content travels in its update event with a DailyQuestDataPlugin; the
 * matching success event carries nothing and just confirms the request.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct DailyQuestDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, DailyQuestDataPlugin> DAILY_QUEST_PLUGIN_ADD{"dailyQuestPluginAdd"};
inline constexpr Event<Bus, DailyQuestDataPlugin> DAILY_QUEST_PLUGIN_UPDATE{"dailyQuestPluginUpdate"};
inline constexpr Event<Bus, DailyQuestDataPlugin> DAILY_QUEST_PLUGIN_REMOVE{"dailyQuestPluginRemove"};
inline constexpr Event<Bus, DailyQuestDataPlugin> DAILY_QUEST_PLUGIN_RAITING_UPDATE_LIST{
    "dailyQuestPluginRaitingUpdateList"};
inline constexpr Event<Bus, DailyQuestDataPlugin> DAILY_QUEST_PLUGIN_PREVIOS_RAITING_UPDATE_LIST{
    "dailyQuestPluginPreviosRaitingUpdateList"};

inline constexpr Event<Bus> DAILY_QUEST_PLUGIN_SUCCESS_GET_LIST_RATING{"dailyQuestPluginSuccessGetListRating"};
inline constexpr Event<Bus> DAILY_QUEST_PLUGIN_SUCCESS_GET_PREVIOS_LIST_RATING{
    "dailyQuestPluginSuccessGetPreviosListRating"};

} // namespace ServerStream

} // namespace qm
