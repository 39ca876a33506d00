/*
 * Declares the player's events on two streams, with the payloads they need. ManagerStream reports
 * that something about the player changed, and nearly all its events are bare, so a listener reads
 * the new values elsewhere. UserActionStream carries the player's requests, with a payload where
 * the request needs details.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

// Both pointers are null in a default object. The present is const, so listeners can read the
// shared reward but not change it through this pointer.
struct AchievementLevelUp {
    std::shared_ptr<AchievementsInfo> acv;
    std::shared_ptr<const PresentData> present;
};

// One event serves both signs, so the flag tells which kind the list holds; the server stream has
// a separate event for each sign.
struct OtherUserDignity {
    bool positive = false;
    std::vector<std::shared_ptr<DignityDataObject>> listDignity;
};

// Both names start empty, and nothing in this type checks them.
struct UserChangeName {
    std::string firstname;
    std::string lastname;
};

// Two integers in a row: VipBuy{2, 1} is time id 2 and VIP type 1, and the compiler will not
// notice a swap.
struct VipBuy {
    int timeId = 0;
    int vipType = 0;
};

// Names the location by its key together with a city id, which is 0 unless set.
struct LocationRemove {
    std::string key;
    int cityId = 0;
};

namespace ManagerStream {

inline constexpr Event<Bus> USER_UPDATE_XP{"userUpdateXp"};
inline constexpr Event<Bus> USER_LEVEL_UPDATE{"userLevelUpdate"};
inline constexpr Event<Bus> USER_LEVEL_UP{"userLevelUp"};
inline constexpr Event<Bus> USER_MONEY_UPDATE{"userMoneyUpdate"};
inline constexpr Event<Bus> USER_POWER_UPDATE{"userPowerUpdate"};
inline constexpr Event<Bus> USER_STATISTIC_UPDATE{"userStatisticUpdate"};

inline constexpr Event<Bus> USER_ACHIEVEMENTS_UPDATE{"userAchievementsUpdate"};
// The only achievement event with a payload, since it has to bring the achievement and its
// present.
inline constexpr Event<Bus, AchievementLevelUp> USER_ACHIEVEMENTS_LEVEL_UP{"userAchievementsLevelUp"};
inline constexpr Event<Bus> USER_LEGEND_ACHIEVES_UPDATE{"userLegendAchievesUpdate"};

inline constexpr Event<Bus> USER_BOOST_ADD{"userBoostAdd"};
inline constexpr Event<Bus> USER_BOOST_UPDATE{"userBoostUpdate"};
inline constexpr Event<Bus> USER_BOOST_DELETE{"userBoostDelete"};

// Both location events pass the shared object itself, so on removal a listener can still read what
// was removed.
inline constexpr Event<Bus, std::shared_ptr<model::LocationInfo>> USER_LOCATION_ADD{"userLocationAdd"};
inline constexpr Event<Bus, std::shared_ptr<model::LocationInfo>> USER_LOCATION_REMOVE{"userLocationRemove"};
inline constexpr Event<Bus> USER_SUCCESS_LOCATION_REMOVE{"userSuccessLocationRemove"};

inline constexpr Event<Bus> USER_UPDATE_ROLETE{"userUpdateRolete"};
inline constexpr Event<Bus> USER_ROLETE_AWARD_UPDATE{"userRoleteAwardUpdate"};
// Shares its text with ServerStream::USER_PLUGIN_SUCCESS_ROTETE; the stream is what tells them
// apart.
inline constexpr Event<Bus> USER_SUCCESS_ROLETE_ROTATE{"successRoleteGetAward"};
inline constexpr Event<Bus> ROULETTE_STOP{"rouletteStop"};

inline constexpr Event<Bus> USER_VIP_POINTS_UPDATE{"userVipPointsUpdate"};
inline constexpr Event<Bus> USER_VIP_ADD{"userVipAdd"};
inline constexpr Event<Bus> USER_VIP_UPDATE{"userVipUpdate"};
inline constexpr Event<Bus> USER_VIP_REMOVE{"userVipRemove"};

inline constexpr Event<Bus> USER_PROMOTION_ADD{"userPromotionAdd"};
inline constexpr Event<Bus> USER_PROMOTION_REMOVE{"userPromotionRemove"};
// As on the server stream, the text says BonusQuest, not FirstBonus.
inline constexpr Event<Bus> USER_FIRST_BONUS_ADD{"userBonusQuestAdd"};
inline constexpr Event<Bus> USER_FIRST_BONUS_REMOVE{"userBonusQuestRemove"};
// This text and the next contain Success, which the constants leave out.
inline constexpr Event<Bus> USER_CHECK_FIRST_DEPOSIT{"userSuccessCheckFirstDeposit"};
inline constexpr Event<Bus> USER_CHECK_PAYMANT_ACTIONS{"userSuccessCheckPaymantActions"};

inline constexpr Event<Bus> USER_DIGNITY_POSITIV_ADD{"userDignityPositivAdd"};
inline constexpr Event<Bus> USER_DIGNITY_NEGATIV_ADD{"userDignityNegativAdd"};
inline constexpr Event<Bus> USER_DIGNITY_POSITIV_REMOVE{"userDignityPositivRemove"};
inline constexpr Event<Bus> USER_DIGNITY_NEGATIV_REMOVE{"userDignityNegativRemove"};
// Unlike the four bare dignity events above, this one brings the list with it.
inline constexpr Event<Bus, OtherUserDignity> OTHER_USER_DIGNITY_GET{"otherUserDignityGet"};

inline constexpr Event<Bus> HELP_SHARE_ADD{"helpShareAdd"};
inline constexpr Event<Bus> HELP_SHARE_REMOVE{"helpShareRemove"};
inline constexpr Event<Bus> HELP_SHARE_SUCCESS_CHECK{"helpShareSuccessCheck"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, UserChangeName> USER_CHANGE_NAME{"userChangeName"};
inline constexpr Event<Bus, LocationRemove> LOCATION_REMOVE{"locationRemove"};
// The spelling is the same in the constant and the text and differs from ROLETE above, so search
// for both.
inline constexpr Event<Bus> ROLLETETE_GET_AWARD{"rolleteteGetAward"};
inline constexpr Event<Bus, VipBuy> VIP_BUY{"vipBuy"};
inline constexpr Event<Bus> USER_BUY_FIRST_DEPOSIT{"userBuyFirstDeposit"};
inline constexpr Event<Bus> HELP_SHARE_POST{"helpSharePost"};
inline constexpr Event<Bus> USER_CLICK_REPTY{"userClickRepty"};

} // namespace UserActionStream

} // namespace qm
