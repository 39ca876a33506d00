/*
 * Declares what the client hears from the server about alliances. The first group brings data:
 * nearly all of it travels as AllianceDataPlugin, so the event, and not the payload type, tells
 * what the data is about. The second group confirms requests and, apart from the two checks for a
 * free name or tag, carries nothing. Data and confirmation are therefore separate events, and a
 * screen that needs both has to listen to both. Nothing declared here fixes the order in which
 * they arrive.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

// Only declared, which is enough to name it in the events below and keeps this header light. Code
// that builds or reads the payload has to include the full definition.
struct AllianceDataPlugin;

/// The outermost columns and rows of the alliance map.
struct AllianceMapBounds {
    // Both ends belong to the map, so a count needs one more than the difference: x1 = 2 and x2 =
    // 5 mean columns 2, 3, 4 and 5, which is 5 - 2 + 1 = 4. For the same reason the default of all
    // zeros describes a single cell and not an empty map.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

namespace ServerStream {

// These share one payload type, so a handler attached to the wrong event still compiles. Check the
// constant itself when adding or moving a subscription.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_ADD{"alliancePluginAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_UPDATE{"alliancePluginUpdate"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REMOVE{"alliancePluginRemove"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_INSERT_LIST_ALLIANCE{
    "alliancePluginInsertListAlliance"};
// There are three families of request lists: MY_LIST_SEND, LIST_RECIEVED and LIST_SEND. The first
// and the last differ by "MY" alone, in the constant and in the text, and are easily mistaken for
// each other.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_ADD{
    "alliancePluginMyListSendRequestAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_INSERT{
    "alliancePluginMyListSendRequestInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_REMOVE{
    "alliancePluginMyListSendRequestRemove"};
// The spelling "Recieved" is part of the event's text as well as of the constant, so any code that
// writes the text out has to match it letter for letter.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_ADD{
    "alliancePluginListRecievedRequestAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_INSERT{
    "alliancePluginListRecievedRequestInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_REMOVE{
    "alliancePluginListRecievedRequestRemove"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LIST_SEND_REQUEST_ADD{
    "alliancePluginListSendRequestAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LIST_SEND_REQUEST_INSERT{
    "alliancePluginListSendRequestInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LIST_SEND_REQUEST_REMOVE{
    "alliancePluginListSendRequestRemove"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MEMBER_ADD{"alliancePluginMemberAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MEMBER_UPDATE{"alliancePluginMemberUpdate"};
// Insert is an event apart from add, with the same payload type. A listener that keeps the member
// list current has to handle both, along with update and remove.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MEMBER_INSERT{"alliancePluginMemberInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MEMBER_REMOVE{"alliancePluginMemberRemove"};
// Coming online and going offline are two events and not one with a flag, so a view that shows
// presence needs both.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MEMBER_ONLINE{"alliancePluginMemberOnline"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_MEMBER_OFFLINE{"alliancePluginMemberOffline"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_WALL_MESSAGE_ADD{"alliancePluginWallMessageAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_WALL_MESSAGE_INSERT{"alliancePluginWallMessageInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_WALL_MESSAGE_REMOVE{"alliancePluginWallMessageRemove"};
// Attack and defence reports are kept apart, each with its own add, insert and remove. A handler
// for one side hears nothing of the other.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REPORTS_ATTACK_ADD{"alliancePluginReportsAttackAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REPORTS_ATTACK_INSERT{
    "alliancePluginReportsAttackInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REPORTS_ATTACK_REMOVE{
    "alliancePluginReportsAttackRemove"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REPORTS_DEFENCE_ADD{"alliancePluginReportsDefenceAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REPORTS_DEFENCE_INSERT{
    "alliancePluginReportsDefenceInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REPORTS_DEFENCE_REMOVE{
    "alliancePluginReportsDefenceRemove"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_ALLIANCE_INFO{"alliancePluginAllianceInfo"};
/// The rating of the player's alliance.
inline constexpr Event<Bus, int> ALLIANCE_PLUGIN_ALLIANCE_RATING{"alliancePluginAllianceRating"};
// Names neither attack nor defence, unlike the report events above, so the listener has to find
// out from the payload which report it concerns.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_REPORTS_UPDATE_CONTENT{
    "alliancePluginReportsUpdateContent"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_UPDATE_LOCATIONS{"alliancePluginUpdateLocations"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LIST_TITLES_ADD{"alliancePluginListTitlesAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_WANTS_ADD{"alliancePluginWantsAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_WANTS_INSERT{"alliancePluginWantsInsert"};
// The wants say "delete" where the other lists say "remove".
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_WANTS_DELETE{"alliancePluginWantsDelete"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_HISTORY_ADD{"alliancePluginHistoryAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_HISTORY_INSERT{"alliancePluginHistoryInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_UPDATE_MONEY{"alliancePluginUpdateMoney"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATION_INFO_ADD{"alliancePluginLocationInfoAdd"};
// A location's history comes in two parts, money and upgrades, each with an add and an insert.
// Showing the whole history takes all four events.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATION_HISTORY_MONEY_ADD{
    "alliancePluginLocationHistoryMoneyAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATION_HISTORY_UPGRADE_ADD{
    "alliancePluginLocationHistoryUpgradeAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATION_HISTORY_MONEY_INSERT{
    "alliancePluginLocationHistoryMoneyInsert"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATION_HISTORY_UPGRADE_INSERT{
    "alliancePluginLocationHistoryUpgradeInsert"};
// The prefecture locations have the full set of add, update, remove and insert, apart from
// ALLIANCE_PLUGIN_UPDATE_LOCATIONS.
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_ADD{
    "alliancePluginLocationsPrefectureAdd"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_UPDATE{
    "alliancePluginLocationsPrefectureUpdate"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_REMOVE{
    "alliancePluginLocationsPrefectureRemove"};
inline constexpr Event<Bus, AllianceDataPlugin> ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_INSERT{
    "alliancePluginLocationsPrefectureInsert"};
// Has its own small payload, so it can be handled without the definition of AllianceDataPlugin.
inline constexpr Event<Bus, AllianceMapBounds> ALLIANCE_PLUGIN_MAP_SIZE_UPDATE{"alliancePluginMapSizeUpdate"};

/// Whether the name is free.
inline constexpr Event<Bus, bool> ALLIANCE_PLUGIN_SUCCESS_UNIQUE_NAME{"alliancePluginSuccessUniqueName"};
/// Whether the tag is free.
inline constexpr Event<Bus, bool> ALLIANCE_PLUGIN_SUCCESS_UNIQUE_TAG{"alliancePluginSuccessUniqueTag"};
// From here on the confirmations are empty. The two checks above are different: their "success"
// means that the question was answered, and the answer may still be false, for a name or tag that
// is taken.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_CREATE{"alliancePluginSuccessCreate"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_REMOVE{"alliancePluginSuccessRemove"};
/// Confirms the random list too.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ALLIANCE{"alliancePluginSuccessGetListAlliance"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_SEND_REQUEST{"alliancePluginSuccessSendRequest"};
// Confirms the request only; the entries themselves come through the LIST_RECIEVED_REQUEST events.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_RECIEVED_REQUEST_UPDATE{
    "alliancePluginSuccessGetRecievedRequestUpdate"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_SEND_REQUEST_UPDATE{
    "alliancePluginSuccessGetSendRequestUpdate"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_REQUEST_RECIEVED_APPLY{"alliancePluginSuccessRequestRecievedApply"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_REQUEST_RECIEVED_CANCEL{
    "alliancePluginSuccessRequestRecievedCancel"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_REQUEST_SEND_CANCEL{"alliancePluginSuccessRequestSendCancel"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_SEND_WALL_MESSAGE{"alliancePluginSuccessSendWallMessage"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_LIST_WALL_MESSAGE{"alliancePluginSuccessGetListWallMessage"};
// Fetching reports is confirmed separately for attack and defence, matching the two families of
// report events.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ATTACK_REPORT{"alliancePluginSuccessGetListAttackReport"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_LIST_DEFENCE_REPORT{
    "alliancePluginSuccessGetListDefenceReport"};
// Leaving, being removed from the alliance and the removal confirmed by
// ALLIANCE_PLUGIN_SUCCESS_REMOVE are three separate confirmations. Code that has to react to each
// of them needs three subscriptions.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_LEAVE{"alliancePluginSuccessLeave"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_REMOVE_FROM_ALLIANCE{"alliancePluginSuccessRemoveFromAlliance"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_UPDATE_DESCRIPTION{"alliancePluginSuccessUpdateDescription"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_UPDATE_ARMS{"alliancePluginSuccessUpdateArms"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_UPDATE_MEMBER_ROLE{"alliancePluginSuccessUpdateMemberRole"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_UPDATE_MEMBER_SPECIALIZATION{
    "alliancePluginSuccessUpdateMemberSpecialization"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_CHANGE_LEADER{"alliancePluginSuccessChangeLeader"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_WALL_LEADER_REMOVE_MESSAGE{
    "alliancePluginSuccessWallLeaderRemoveMessage"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_STATUS_CHANGE{"alliancePluginSuccessStatusChange"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_LEADER_SEND_REQUEST{"alliancePluginSuccessLeaderSendRequest"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_START_ALLIANCE_TO_REQUEST{
    "alliancePluginSuccessStartAllianceToRequest"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_FIND_ALLIANCE{"alliancePluginSuccessFindAlliance"};
// The alliance's details are not in here; ALLIANCE_PLUGIN_ALLIANCE_INFO brings them.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_INFO_ALLIANCE{"alliancePluginSuccessGetInfoAlliance"};
// Carries no number. The rating arrives as the int of ALLIANCE_PLUGIN_ALLIANCE_RATING.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_ALLIANCE_RATING{"alliancePluginSuccessGetAllianceRating"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_CHANGE_RELATION{"alliancePluginSuccessChangeRelation"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_REPORT_GET_CONTENT{"alliancePluginSuccessReportGetContent"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_LIST_TITLES{"alliancePluginSuccessListTitles"};
// The texts of this event and the next leave out "Success", although their constants have it and
// the texts of the matching remove events do too. Tracing them by text needs the shorter form.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_DIGNITY_POSITIV_ADD{"alliancePluginDignityPositivAdd"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_DIGNITY_NEGATIVE_ADD{"alliancePluginDignityNegativeAdd"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_ITEM_WANT{"alliancePluginSuccessItemWant"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_WANT_LIST{"alliancePluginSuccessGetWantList"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_ITEM_WANT_COMPLETE{"alliancePluginSuccessItemWantComplete"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_LOCATION_INFO{"alliancePluginSuccessGetLocationInfo"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_LOCATION_MANEY_WITHDRAWAL{
    "alliancePluginSuccessLocationManeyWithdrawal"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_LOCATION_UPGRADE{"alliancePluginSuccessLocationUpgrade"};
// One confirmation covers the history request, while the data is split between the money and the
// upgrade events.
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_LOCATION_GET_HISTORY{"alliancePluginSuccessLocationGetHistory"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_DIGNITY_POSITIV_REMOVE{"alliancePluginSuccessDignityPositivRemove"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_DIGNITY_NEGATIVE_REMOVE{
    "alliancePluginSuccessDignityNegativeRemove"};
inline constexpr Event<Bus> ALLIANCE_PLUGIN_SUCCESS_GET_LOCATIONS_PREFECTURE{
    "alliancePluginSuccessGetLocationsPrefecture"};

} // namespace ServerStream

} // namespace qm
