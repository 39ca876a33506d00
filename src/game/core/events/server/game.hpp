/*
 * Names the events for state that belongs to no single feature: the game start, server time,
 * tutorial, daily bonus, news and the rating lists. Small values travel as a plain int, bool,
 * string or TutorialProgress, and larger ones as a GameDataPlugin. A rating list takes two events,
 * an update that brings the content and a payload-less success that confirms the request for it.
 */
#pragma once

#include "game/core/buses.hpp"

#include <string>

namespace qm {

struct GameDataPlugin;

// Payload of GAME_PLUGIN_TUTORIAL_STEP, defined in full here so that listeners can read it without
// a further include.
struct TutorialProgress {
    int step = 0;
    // Kept apart from step, so a listener need not know the number of the last step.
    bool complete = false;
};

namespace ServerStream {

/// The server's type: 1 development, 2 QA, 3 release.
inline constexpr Event<Bus, int> GAME_PLUGIN_INITIALIZE_PROFILE{"userPluginGameStart"};
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_DAILY_BONUS_ADD{"gamePluginDailyBonusAdd"};
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_DAILY_BONUS_REMOVE{"gamePluginDailyBonusRemove"};
inline constexpr Event<Bus, TutorialProgress> GAME_PLUGIN_TUTORIAL_STEP{"gamePluginTutorialStep"};
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_RAITING_UPDATE_LIST_TOURNAMENT{
    "gamePluginRaitingUpdateListTournament"};
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_RAITING_UPDATE_LIST_WINNERS{
    "gamePluginRaitingUpdateListWinners"};
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_RAITING_UPDATE_LIST_TOTAL{"gamePluginRaitingUpdateListTotal"};
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_RAITING_UPDATE_LIST_ALLIANCE{
    "gamePluginRaitingUpdateListAlliance"};
// Carries data like the list updates, but no success event here pairs with it.
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_RAITING_UPDATE{"gamePluginRaitingUpdate"};
inline constexpr Event<Bus> GAME_PLUGIN_SHOW_NEWS{"gamePluginShowNews"};
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_PARSE_NEWS_IDS{"gamePluginParseNewsIds"};
/// The server's time in seconds.
inline constexpr Event<Bus, int> GAME_PLUGIN_SERVER_TIME{"gamePluginServerTime"};
/// Whether allies may reinforce the player.
inline constexpr Event<Bus, bool> GAME_PLUGIN_ALLOW_REINFORCE_UPDATE{"gamePluginAllowReinforceUpdate"};
// The bus goes by the text, so renaming the constant leaves the event as it is, while respelling
// the text makes it a different event.
inline constexpr Event<Bus, std::string> SESSIN_ID_RECIEVED{"sessionIdRecieved"};

inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_CHANGES{"gamePluginSuccessChanges"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_DAILY_BONUS_GET_AWARD{"gamePluginSuccessDailyBonusGetAward"};
inline constexpr Event<Bus> GAME_PLUGIN_TUTORIAL_STEP_SEND_SUCCESS{"gamePluginTutorialStepSendSuccess"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_CHECK_MONEY{"gamePluginSuccessCheckMoney"};
inline constexpr Event<Bus> GAME_PLUGIN_RAITING_GET_LIST_TOURNAMENT_SUCCESS{
    "gamePluginRaitingGetListTournamentSuccess"};
inline constexpr Event<Bus> GAME_PLUGIN_RAITING_GET_LIST_WINNERS_SUCCESS{"gamePluginRaitingGetListWinnersSuccess"};
inline constexpr Event<Bus> GAME_PLUGIN_RAITING_GET_LIST_TOTAL_SUCCESS{"gamePluginRaitingGetListTotalSuccess"};
// The one confirmation in this group that brings data, so its listeners take a GameDataPlugin.
inline constexpr Event<Bus, GameDataPlugin> GAME_PLUGIN_SUCCESS_READ_NEWS{"gamePluginSuccessReadNews"};
inline constexpr Event<Bus> GAME_PLUGIN_RAITING_GET_LIST_ALLIANCE_SUCCESS{"gamePluginRaitingGetListAllianceSuccess"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_FACEBOOK_SIGNED_REQUEST{"gamePluginSuccessFacebookSignedRequest"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_ALLOW_REINFORCE{"gamePluginSuccessAllowReinforce"};

} // namespace ServerStream

} // namespace qm
