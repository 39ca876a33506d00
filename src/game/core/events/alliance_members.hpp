/*
 * Declares the events about an alliance's members and about requests to join, which run both ways:
 * a player applies to an alliance, or an alliance invites a player. The interface raises the
 * actions on the user-action bus, and the manager bus tells of changed lists and of success. Some
 * list notices carry the changed records and others carry nothing, so a listener must check the
 * payload type before choosing how to refresh.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

// Carries the alliance's shared record and not an id, so a sender needs that record at hand.
struct AllianceApply {
    std::shared_ptr<model::AllianceInfo> info;
};

// `key` tells which request is declined, and `text` goes with the refusal. Accepting needs no text
// and uses `ByKey`.
struct AllianceDecline {
    std::string text;
    std::string key;
};

struct AllianceInvite {
    std::string text;
    int userId = 0;
};

// Takes the alliance's id besides the key, unlike `ALLIANCE_REQUEST_RECIEVED_APPLY`, which gets by
// with the key alone.
struct AllianceAcceptInvitation {
    std::string key;
    int id = 0; ///< The inviting alliance.
};

// Role and specialization travel together in one action, although the manager bus has a separate
// success notice for each.
struct AllianceUpdateRole {
    std::shared_ptr<UserDataObject> user;
    int role = 0;
    std::string specialization;
};

namespace ManagerStream {

// Without a payload, unlike the insert below: a listener has to read the members anew.
inline constexpr Event<Bus> ALLIANCE_MEMBER_ADD{"allianceMemberAdd"};
// The inserts, updates and removals of a list each tell of the records that one push changed, in their order in the
// list, in one notice however many they are.
inline constexpr Event<Bus, std::vector<std::shared_ptr<UserDataObject>>> ALLIANCE_MEMBER_INSERT{
    "allianceMemberInsert"};
inline constexpr Event<Bus, std::vector<std::shared_ptr<UserDataObject>>> ALLIANCE_MEMBER_UPDATE{
    "allianceMemberUpdate"};
// The shared pointers keep the removed records alive while the notice is handled, so a listener
// can still read them after they have left the list.
inline constexpr Event<Bus, std::vector<std::shared_ptr<UserDataObject>>> ALLIANCE_MEMBER_REMOVE{
    "allianceMemberRemove"};
/// The member's user id.
inline constexpr Event<Bus, int> ALLIANCE_MEMBER_ONLINE{"allianceMemberOnline"};
// Carries the user id too, and not the record, so a listener has to find the member itself.
inline constexpr Event<Bus, int> ALLIANCE_MEMBER_OFFLINE{"allianceMemberOffline"};

// The alliances that the player has applied to.
inline constexpr Event<Bus> ALLIANCE_MY_LIST_SEND_REQUEST_ADD{"allianceMyListSendRequestAdd"};
// Unlike the inserts and removals of the two request lists below, this one and the next do not say
// which records changed.
inline constexpr Event<Bus> ALLIANCE_MY_LIST_SEND_REQUEST_INSERT{"allianceMyListSendRequestInsert"};
inline constexpr Event<Bus> ALLIANCE_MY_LIST_SEND_REQUEST_REMOVE{"allianceMyListSendRequestRemove"};

inline constexpr Event<Bus> ALLIANCE_LIST_RECIEVED_REQUEST_ADD{"allianceListRecievedRequestAdd"};
// Received and sent requests share one record type, so only the event tells a listener which of
// the two lists changed.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::AllianceRequest>>> ALLIANCE_LIST_RECIEVED_REQUEST_INSERT{
    "allianceListRecievedRequestInsert"};
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::AllianceRequest>>> ALLIANCE_LIST_RECIEVED_REQUEST_REMOVE{
    "allianceListRecievedRequestRemove"};
inline constexpr Event<Bus> ALLIANCE_LIST_SEND_REQUEST_ADD{"allianceListSendRequestAdd"};
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::AllianceRequest>>> ALLIANCE_LIST_SEND_REQUEST_INSERT{
    "allianceListSendRequestInsert"};
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::AllianceRequest>>> ALLIANCE_LIST_SEND_REQUEST_REMOVE{
    "allianceListSendRequestRemove"};

// The success notices from here on have no payload. With several requests under way, the notice
// alone does not tell which of them succeeded.
inline constexpr Event<Bus> ALLIANCE_SUCCESS_SEND_REQUEST{"allianceSuccesssendRequest"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_LIST_RECIEVED_REQUEST{"allianceSuccessGetListRecievedRequest"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_LIST_SEND_REQUEST{"allianceSuccessGetListSendRequest"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_REQUEST_RECIEVED_APPLY{"allianceSuccessRequestRecievedApply"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_REQUEST_RECIEVED_CANCEL{"allianceSuccessRequestRecievedCancel"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_REQUEST_SEND_CANCEL{"allianceSuccessRequestSendCancel"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_LEADER_SEND_REQUEST{"allianceSuccessLeaderSendRequest"};
// The user-action bus has `ALLIANCE_START_ALLIANCE_TO_REQUEST`, with the words in another order,
// so a search for one name does not find the other.
inline constexpr Event<Bus> ALLIANCE_SUCCESS_START_REQUEST_TO_ALLIANCE{"allianceSuccessStartRequestToAlliance"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_UPDATE_MEMBER_ROLE{"allianceSuccessUpdateMemberRole"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_UPDATE_MEMBER_SPECIALIZATION{"allianceSuccessUpdateMemberSpecialization"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_CHANGE_LEADER{"allianceSuccessChangeLeader"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, AllianceApply> ALLIANCE_SEND_REQUEST{"allianceSendRequest"};
inline constexpr Event<Bus> ALLIANCE_GET_LIST_RECIEVED_REQUEST{"allianceGetListRecievedRequest"};
inline constexpr Event<Bus> ALLIANCE_GET_LIST_SEND_REQUEST{"allianceGetListSendRequest"};
// The key alone picks the request, here and in `ALLIANCE_REQUEST_SEND_CANCEL`, so a sender has to
// keep the key of each request it shows.
inline constexpr Event<Bus, ByKey> ALLIANCE_REQUEST_RECIEVED_APPLY{"allianceRequestRecievedApply"};
inline constexpr Event<Bus, AllianceDecline> ALLIANCE_REQUEST_RECIEVED_CANCEL{"allianceRequestRecievedCancel"};
inline constexpr Event<Bus, ByKey> ALLIANCE_REQUEST_SEND_CANCEL{"allianceRequestSendCancel"};
// The invited player is named by user id, so no user record is needed. The default id 0 has to be
// replaced by the sender.
inline constexpr Event<Bus, AllianceInvite> ALLIANCE_LEADER_SEND_REQUEST{"allianceLeaderSendRequest"};
inline constexpr Event<Bus, AllianceAcceptInvitation> ALLIANCE_START_ALLIANCE_TO_REQUEST{
    "allianceStartAllianceToRequest"};
inline constexpr Event<Bus, AllianceUpdateRole> ALLIANCE_UPDATE_ROLE{"allianceUpdateRole"};

} // namespace UserActionStream

} // namespace qm
