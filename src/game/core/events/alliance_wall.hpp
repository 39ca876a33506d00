/*
 * Names the messages for an alliance's wall, its attack and defence reports and its titles. A
 * request goes out through UserActionStream; ManagerStream has the news that a list has changed
 * and the notices of success. The two kinds of news are separate events: a success notice carries
 * no data, while an insert or removal carries the records concerned. The constants hold no state,
 * so the records live only in the payloads and wherever the listeners keep them.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct AllianceWallPost {
    std::string msg;
};

/// Gives or takes a title that comes with the location at `x`, `y`.
struct DignityChange {
    // The user comes first and the title second. Both are plain ints, so the compiler accepts them
    // swapped: {7, 2, 10, 20} is user 7 and title 2 at 10, 20.
    int userId = 0;
    int dignityId = 0;
    int x = 0;
    int y = 0;
};

namespace ManagerStream {

inline constexpr Event<Bus> ALLIANCE_WALL_MESSAGE_ADD{"allianceWallMessageAdd"};
// The inserts and removals of a list each tell of the records that one push changed, in their order in the list, in
// one notice however many they are.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::ChatMessageInfo>>> ALLIANCE_WALL_MESSAGE_INSERT{
    "allianceWallMessageInsert"};
// Hands over the removed records themselves, not their keys. The shared pointers keep them alive
// while the notice is handled, so a listener can still read them after the list has dropped them.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::ChatMessageInfo>>> ALLIANCE_WALL_MESSAGE_REMOVE{
    "allianceWallMessageRemove"};
// Has no payload, so it cannot tell which post succeeded. A listener that needs the text must have
// kept it.
inline constexpr Event<Bus> ALLIANCE_SUCCESS_SEND_WALL_MESSAGE{"allianceSuccessSendWallMessage"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_LIST_WALL_MESSAGE{"allianceSuccessGetListWallMessage"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_WALL_LEADER_REMOVE_MESSAGE{"allianceSuccessWallLeaderRemoveMessage"};

inline constexpr Event<Bus> ALLIANCE_REPORTS_ATTACK_ADD{"allianceReportsAttackAdd"};
// The attack and defence events have the same payload type, which makes their constants the same
// C++ type. Subscribing to the wrong one compiles without complaint.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::Mail>>> ALLIANCE_REPORTS_ATTACK_INSERT{
    "allianceReportsAttackInsert"};
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::Mail>>> ALLIANCE_REPORTS_ATTACK_REMOVE{
    "allianceReportsAttackRemove"};
inline constexpr Event<Bus> ALLIANCE_REPORTS_DEFENCE_ADD{"allianceReportsDefenceAdd"};
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::Mail>>> ALLIANCE_REPORTS_DEFENCE_INSERT{
    "allianceReportsDefenceInsert"};
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::Mail>>> ALLIANCE_REPORTS_DEFENCE_REMOVE{
    "allianceReportsDefenceRemove"};
// Serves both kinds of report and names neither a list nor a mail, so a listener showing either
// has to look up for itself what changed.
inline constexpr Event<Bus> ALLIANCE_REPORTS_UPDATEED_CONTENT{"allianceReportsUpdateedContent"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_LIST_ATTACK_REPORTS{"allianceSuccessGetListAttackReports"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_LIST_DEFENCE_REPORTS{"allianceSuccessGetListDefenceReports"};

inline constexpr Event<Bus> ALLIANCE_LIST_TITLES_ADD{"allianceListTitlesAdd"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_LIST_TITLES{"allianceSuccessGetListTitles"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_ADD_POSITIVE_DIGNITY{"allianceSuccessAddPositiveDignity"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_ADD_NEGATIVE_DIGNITY{"allianceSuccessAddNegativeDignity"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_REMOVE_POSITIVE_DIGNITY{"allianceSuccessRemovePositiveDignity"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_REMOVE_NEGATIVE_DIGNITY{"allianceSuccessRemoveNegativeDignity"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, AllianceWallPost> ALLIANCE_SEND_MAIL_WALL{"allianceSendMailWall"};
inline constexpr Event<Bus> ALLIANCE_GET_LIST_WALL_MESSAGE{"allianceGetListWallMessage"};
// The payload is the general ByKey, shared with ALLIANCE_MAIL_GET_CONTENT. Only the choice of
// constant says whether the key is that of a wall message or of a mail.
inline constexpr Event<Bus, ByKey> ALLIANCE_WALL_LEADER_REMOVE_MESSAGE{"allianceWallLeaderRemoveMessage"};

inline constexpr Event<Bus> ALLIANCE_GET_LIST_ATTACK_REPORT{"allianceGetListAttackReport"};
inline constexpr Event<Bus> ALLIANCE_GET_LIST_DEFENCE_REPORT{"allianceGetListDefenceReport"};
inline constexpr Event<Bus, ByKey> ALLIANCE_MAIL_GET_CONTENT{"allianceMailGetContent"};

inline constexpr Event<Bus> ALLIANCE_GET_LIST_TITLES{"allianceListTitles"};
// DignityChange does not say whether the title is positive or negative, nor whether it is given or
// taken. These four constants alone carry that, so the same payload sent through another of them
// means a different action.
inline constexpr Event<Bus, DignityChange> ALLIANCE_DIGNITY_POSITIV_ADD{"allianceDignityPositivAdd"};
inline constexpr Event<Bus, DignityChange> ALLIANCE_DIGNITY_NEGATIVE_ADD{"allianceDignityNegativeAdd"};
inline constexpr Event<Bus, DignityChange> ALLIANCE_DIGNITY_POSITIV_REMOVE{"allianceDignityPositivRemove"};
inline constexpr Event<Bus, DignityChange> ALLIANCE_DIGNITY_NEGATIVE_REMOVE{"allianceDignityNegativeRemove"};

} // namespace UserActionStream

} // namespace qm
