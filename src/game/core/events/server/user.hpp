/*
 * Declares the server-stream events about the player: experience, money, boosts, bookmarks,
 * contacts, VIP, promotions, dignities and more. Most carry UserDataPlugin, one carries
 * FirstDepositOffer, and the rest are bare signals. The type in each declaration tells a handler
 * what it can read, and an add event may have a payload while its removal has none. The second
 * group is largely confirmations, and several event texts differ from their constants, so look
 * events up by constant.
 */
#pragma once

#include "game/core/buses.hpp"

#include <string>

namespace qm {

// Only declared here, so this header does not pull in the definition; code that reads the fields
// includes it itself.
struct UserDataPlugin;

// Unlike UserDataPlugin this payload is defined in full, so including this header is enough to
// read it. A default offer has 0 seconds left and two empty products.
struct FirstDepositOffer {
    int time = 0;           ///< Seconds left.
    std::string depositNew; ///< The product on offer.
    std::string depositOld; ///< The regular product that it replaces; empty when there is none.
};

namespace ServerStream {

inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_XP_UPDATE{"userPluginXpUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_LEVEL_UPDATE{"userPluginLevelUpdate"};
// Distinct from USER_PLUGIN_LEVEL_UPDATE: code that must react to both needs both constants.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_LEVEL_UP{"userPluginLevelUp"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_MONEY_UPDATE{"userPluginMoneyUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_SETTINGS_UPDATE{"userPluginSettingsUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_ACHIEVEMENTS_UPDATE{"userPluginAchievementsUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_ACHIEVEMENTS_LEVEL_UP{"userPluginAchievementsLevelUp"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_BOOST_ADD{"userPluginBoostAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_BOOST_UPDATE{"userPluginBoostUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_BOOST_DELETE{"userPluginBoostDelete"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_BOOKMARK_ADD{"userPluginBookmarkAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_BOOKMARK_UPDATE{"userPluginBookmarkUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_BOOKMARK_REMOVE{"userPluginBookmarkRemove"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_CONTACT_ADD{"userPluginContactAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_CONTACT_UPDATE{"userPluginContactUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_CONTACT_REMOVE{"userPluginContactRemove"};
// Locations have add and remove but no update, unlike bookmarks and contacts.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_LOCATION_ADD{"userPluginLocationAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_LOCATION_REMOVE{"userPluginLocationRemove"};
// Has no payload, so its arrival is the whole message.
inline constexpr Event<Bus> USER_PLUGIN_ADMIN{"userPluginAdmin"};
inline constexpr Event<Bus, FirstDepositOffer> USER_PLUGIN_FIRST_DEPOSIT_ADD{"userPluginFirstDepositAdd"};
// The add event brings the offer, but this one brings nothing: a handler that needs the ended
// offer must have kept it.
inline constexpr Event<Bus> USER_PLUGIN_FIRST_DEPOSIT_DELETE{"userPluginFirstDepositDelete"};
// The word order differs between constant and text: userPluginUpdateRolete, not
// userPluginRoleteUpdate.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_ROLETE_UPDATE{"userPluginUpdateRolete"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_ROLETE_AWARD_UPDATE{"userPluginRoleteAwardUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_FRIEND_UPDATE{"userPluginFriendUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_PAYMANT_ACTIONS_ADD{"userPluginPaymantActionsAdd"};
// Without a payload it cannot single out one action, unlike the add event, which carries data.
inline constexpr Event<Bus> USER_PLUGIN_PAYMANT_ACTIONS_DELETE{"userPluginPaymantActionsDelete"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_FRIEND_NOT_EXIST{"userPluginFriendNotExist"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_LEGEND_ACHIEVES_UPDATE{"userPluginUserLegendAchievesUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_POWER_UPDATE{"userPluginPowerUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_VIP_ADD{"userPluginVipAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_VIP_UPDATE{"userPluginVipUpdate"};
// The other VIP events in this group carry data; removal does not.
inline constexpr Event<Bus> USER_PLUGIN_VIP_REMOVE{"userPluginVipRemove"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_VIP_POINTS{"userPluginVipPoints"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_PROMOTION_ADD{"userPluginPromotionAdd"};
inline constexpr Event<Bus> USER_PLUGIN_PROMOTION_REMOVE{"userPluginPromotionRemove"};
// The text says BonusQuest where the constant says FIRST_BONUS, for the add and the remove alike.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_FIRST_BONUS_ADD{"userPluginBonusQuestAdd"};
// Carries data, unlike the removals of VIP and promotion, which are bare.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_FIRST_BONUS_REMOVE{"userPluginBonusQuestRemove"};
// Sign and action are both part of the event, so following these dignities fully takes four
// constants.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_DIGNITY_POSITIV_ADD{"userPluginDignityPositivAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_DIGNITY_NEGATIV_ADD{"userPluginDignityNegativAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_DIGNITY_POSITIV_REMOVE{"userPluginDignityPositivRemove"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_DIGNITY_NEGATIV_REMOVE{"userPluginDignityNegativRemove"};
// The OTHER_USER pair has add events only, and it is spelled POSITIVE and NEGATIVE, without the
// shorter endings used above.
inline constexpr Event<Bus, UserDataPlugin> OTHER_USER_DIGNITY_POSITIVE_ADD{"otherUserDignityPositiveAdd"};
inline constexpr Event<Bus, UserDataPlugin> OTHER_USER_DIGNITY_NEGATIVE_ADD{"otherUserDignityNegativeAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_HELP_SHARE_ADD{"userPluginHelpShareAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_HELP_SHARE_REMOVE{"userPluginHelpShareRemove"};

inline constexpr Event<Bus> USER_PLUGIN_SETTINGS_SUCCESS{"userPluginSettingsSuccess"};
// The three bookmark confirmations carry UserDataPlugin, while the contact confirmations below are
// bare.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_SUCCESS_BOOKMARK_ADD{"userPluginSuccessBookmarkAdd"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_SUCCESS_BOOKMARK_UPDATE{"userPluginSuccessBookmarkUpdate"};
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_SUCCESS_BOOKMARK_REMOVE{"userPluginSuccessBookmarkRemove"};
inline constexpr Event<Bus> USER_PLUGIN_SUCCESS_CONTACT_ADD{"userPluginSuccessContactAdd"};
inline constexpr Event<Bus> USER_PLUGIN_SUCCESS_CONTACT_UPDATE{"userPluginSuccessContactUpdate"};
inline constexpr Event<Bus> USER_PLUGIN_SUCCESS_CONTACT_REMOVE{"userPluginSuccessContactRemove"};
// Removing a location has a confirmation; adding one has none here.
inline constexpr Event<Bus> USER_PLUGIN_SUCCESS_LOCATION_REMOVE{"userPluginSuccessLocationRemove"};
inline constexpr Event<Bus> USER_PLUGIN_CHECK_FIRST_DEPOSIT{"userPluginCheckFirstDeposit"};
// The text is the same as that of ManagerStream::USER_SUCCESS_ROLETE_ROTATE in events/user.hpp, so
// in a log the text alone does not tell the two apart.
inline constexpr Event<Bus> USER_PLUGIN_SUCCESS_ROTETE{"successRoleteGetAward"};
inline constexpr Event<Bus> USER_PLUGIN_SUCCESS_GET_FRIEND{"userPluginSuccessGetFriend"};
inline constexpr Event<Bus> USER_PLUGIN_SUCCSESS_PAYMANT_ACTIONS_CHECK{"userPluginSuccsessPaymantActionsCheck"};
inline constexpr Event<Bus> USER_PLUGIN_SUCCESS_VIP_BUY{"userPluginSuccessVipBuy"};
// The constant is spelled SUCCSESS but the text Success, whereas the payment check above has
// SUCCSESS in both. This one also carries data.
inline constexpr Event<Bus, UserDataPlugin> USER_PLUGIN_SUCCSESS_HELP_SHARE_CHECK{"userPluginSuccessHelpShareCheck"};

} // namespace ServerStream

} // namespace qm
