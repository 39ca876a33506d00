/*
 * Declares the requests for the rating lists and the notices that answer them. No notice carries
 * any rows, so a listener reads the list elsewhere once it is told of a change. The daily quest's
 * ratings have their own requests, confirmations and updates, for the current and the previous
 * list.
 */
#pragma once

#include "game/core/events/payloads.hpp"

namespace qm {

// Used by the tournament, winners and total requests; the alliance and daily quest requests take
// no category.
struct RatingCategory {
    int category = 0;
};

namespace ManagerStream {

inline constexpr Event<Bus> GAME_UPDATE_RAITING{"gameUpdateRaiting"};
// One confirmation stands beside four list updates and does not say which list it belongs to.
// Listen to the update of the list in question to know that.
inline constexpr Event<Bus> GAME_GET_LIST_RAITING_SUCCESS{"gameGetListRaitingSuccess"};
inline constexpr Event<Bus> GAME_UPDATE_LIST_RAITING_TOURNAMENT{"gameUpdateListRaitingTournament"};
inline constexpr Event<Bus> GAME_UPDATE_LIST_RAITING_WINNERS{"gameUpdateListRaitingwinners"};
inline constexpr Event<Bus> GAME_UPDATE_LIST_RAITING_TOTAL{"gameUpdateListRaitingTotal"};
inline constexpr Event<Bus> GAME_UPDATE_LIST_RAITING_ALLIANCE{"gameUpdateListRaitingAlliance"};

inline constexpr Event<Bus> DAILY_QUEST_GET_LIST_RAITING_SUCCESS{"dailyQuestGetListRaitingSuccess"};
inline constexpr Event<Bus> DAILY_QUEST_UPDATE_LIST_RAITING{"dailyQuestUpdateListRaiting"};
inline constexpr Event<Bus> DAILY_QUEST_GET_PREVOIS_LIST_RAITING_SUCCESS{"dailyQuestGetPrevoisListRaitingSuccess"};
inline constexpr Event<Bus> DAILY_QUEST_UPDATE_LIST_PREVOIS_RAITING{"dailyQuestUpdateListPrevoisRaiting"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, RatingCategory> GET_LIST_RATING_TOURNAMENT{"getListRatingTournament"};
inline constexpr Event<Bus, RatingCategory> GET_LIST_RATING_WINNERS{"getListRatingWinners"};
inline constexpr Event<Bus, RatingCategory> GET_LIST_RATING_TOTAL{"getListRatingTotal"};
inline constexpr Event<Bus> GET_LIST_RATING_ALLIANCE{"getListRatingAlliance"};
inline constexpr Event<Bus> GET_LIST_RATING_DAILY_QUEST{"getListRatingDailyQuest"};
inline constexpr Event<Bus> GET_LIST_RATING_PREVIOS_DAILY_QUEST{"getListRatingPreviosDailyQuest"};

} // namespace UserActionStream

} // namespace qm
