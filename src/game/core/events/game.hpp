/*
 * Names the messages for daily bonuses, premium money, news, reinforcement permission and bans.
 * Requests mostly go through UserActionStream and their success notices come back through
 * ManagerStream without data. The success notices do not carry the new state, so listeners read it
 * from elsewhere.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>

namespace qm {

struct AddMoney {
    double socialMoney = 0;
    std::string productId;
};

// Starts false, so a default-built request refuses reinforcement; allowing it must be stated.
struct AllowReinforce {
    bool allow = false;
};

struct BanUser {
    int userId = 0;
    int type = 0;
    std::string msg;
};

namespace ManagerStream {

inline constexpr Event<Bus, std::shared_ptr<model::DailyBonusInfo>> GAME_ADD_DAILY_BONUS{"gameAddDailyBonus"};
inline constexpr Event<Bus> GAME_UPDATE_DAILY_BONUS{"gameUpdateDailyBonus"};
// Hands over the removed record itself, so a listener can match it to what it shows, while the
// update event above leaves the listener to find what changed.
inline constexpr Event<Bus, std::shared_ptr<model::DailyBonusInfo>> GAME_REMOVE_DAILY_BONUS{"gameRemoveDailyBonus"};
inline constexpr Event<Bus> GAME_SUCCESS_GET_DAILY_BONUS{"gameSuccessGetDailyBonus"};

/// Asks the server to count the premium money again.
inline constexpr Event<Bus> CHECK_MONEY{"checkMoney"};
// Answers CHECK_MONEY, a request that sits in ManagerStream beside its reply instead of in
// UserActionStream. The new amount is not included.
inline constexpr Event<Bus> GAME_SUCCESS_CHECK_MONEY{"gameSuccessCheckMoney"};

inline constexpr Event<Bus> GAME_NEWS_UPDATE{"gameNewsUpdate"};
inline constexpr Event<Bus> GAME_NEWS_SHOW{"gameNewsShow"};
inline constexpr Event<Bus> GAME_SUCCESS_NEWS_READ{"gameSuccessNewsRead"};

inline constexpr Event<Bus> GAME_ALLOW_REINFORCE_UPDATE{"gameAllowReinforceUpdate"};
inline constexpr Event<Bus> GAME_SUCCESS_ALLOW_REINFORCE{"gameSuccessAllowReinforce"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, std::shared_ptr<model::DailyBonusInfo>> GET_DAILY_AWARD{"getDailyAward"};
inline constexpr Event<Bus, AddMoney> ADD_MONEY{"addMoney"};
inline constexpr Event<Bus, ById> NEWS_READ{"newsRead"};
inline constexpr Event<Bus, AllowReinforce> ALLOW_REINFORCE{"allowReinforce"};
inline constexpr Event<Bus, BanUser> BAN_USER{"banUser"};

} // namespace UserActionStream

} // namespace qm
