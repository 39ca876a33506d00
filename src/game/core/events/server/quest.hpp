/*
 * Names the events for three kinds of quest: ordinary, social and alliance. Each kind has its own
 * add, update and remove, so hearing one kind does not bring the others, and its own payload-less
 * confirmations of activating a quest and getting the award.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct QuestDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, QuestDataPlugin> QUEST_PLUGIN_ADD{"questPluginAdd"};
inline constexpr Event<Bus, QuestDataPlugin> QUEST_PLUGIN_UPDATE{"questPluginUpdate"};
inline constexpr Event<Bus, QuestDataPlugin> QUEST_PLUGIN_REMOVE{"questPluginRemove"};
inline constexpr Event<Bus, QuestDataPlugin> QUEST_PLUGIN_SOCIAL_ADD{"questPluginSocialAdd"};
inline constexpr Event<Bus, QuestDataPlugin> QUEST_PLUGIN_SOCIAL_UPDATE{"questPluginSocialUpdate"};
// No data comes with it, unlike QUEST_PLUGIN_REMOVE, so a listener is not told which social quest
// went; the alliance remove below works the same way.
inline constexpr Event<Bus> QUEST_PLUGIN_SOCIAL_REMOVE{"questPluginSocialRemove"};
inline constexpr Event<Bus, QuestDataPlugin> QUEST_PLUGIN_ALLIANCE_ADD{"questPluginAllianceAdd"};
inline constexpr Event<Bus, QuestDataPlugin> QUEST_PLUGIN_ALLIANCE_UPDATE{"questPluginAllianceUpdate"};
inline constexpr Event<Bus> QUEST_PLUGIN_ALLIANCE_REMOVE{"questPluginAllianceRemove"};

inline constexpr Event<Bus> QUEST_PLUGIN_SUCCESS_GET_AWARD{"questPluginSuccessGetAward"};
inline constexpr Event<Bus> QUEST_PLUGIN_SUCCESS_UPDATE{"questPluginSuccessUpdate"};
inline constexpr Event<Bus> QUEST_PLUGIN_SUCCESS_ACTIVATE{"questPluginSuccessActivate"};
inline constexpr Event<Bus> QUEST_PLUGIN_SOCIAL_SUCCESS_PROGRESS{"questPluginSocialSuccessProgress"};
// Spelled Avard in the constant and the text, here and for alliance quests, but Award for ordinary
// ones.
inline constexpr Event<Bus> QUEST_PLUGIN_SOCIAL_SUCCESS_GET_AVARD{"questPluginSocialSuccessGetAvard"};
inline constexpr Event<Bus> QUEST_PLUGIN_SOCIAL_SUCCESS_ACTIVATE{"questPluginSocialSuccessActivate"};
inline constexpr Event<Bus> QUEST_PLUGIN_ALLIANCE_SUCCESS_ACTIVATE{"questPluginAllianceSuccessActivate"};
inline constexpr Event<Bus> QUEST_PLUGIN_ALLIANCE_SUCCESS_GET_AVARD{"questPluginAllianceSuccessGetAvard"};

} // namespace ServerStream

} // namespace qm
