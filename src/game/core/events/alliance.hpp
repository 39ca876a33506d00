/*
 * Declares the events about alliances as a whole, with the data they carry. Requests from the
 * interface go out on the user-action bus, and notices and results come back on the manager bus.
 * Listeners are looked up by an event's key text, so a key has to be unique within its bus, while
 * the same key on both buses is harmless.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct AllianceName {
    std::string name;
};

struct AllianceTag {
    std::string tag;
};

// Senders that name the fields, as in `{.name = name, .tag = tag}`, must keep to the order of
// declaration, so reordering them here breaks such code.
struct AllianceCreate {
    std::string name;
    std::string tag;
    std::string description;
    // Shared and const: a listener can keep the picture alive without copying it, but cannot
    // change it through this pointer.
    std::shared_ptr<const Bitmap> arms;
};

struct AllianceDescription {
    std::string text;
};

struct AllianceArms {
    std::shared_ptr<const Bitmap> data;
};

// The default 0 is neither of the two values, so a sender has to set the field.
struct AllianceStatusChange {
    int status = 0; ///< How members are admitted, 1 or 2.
};

// Left at its defaults, this asks for page 0 with both flags off.
struct AllianceListPage {
    int page = 0;
    bool random = false;
    bool iphone = false;
};

struct AllianceFind {
    std::string name;
    int page = 0;
};

// A sender that sets only `id` asks for relation 0, which is none.
struct AllianceRelationChange {
    int id = 0;
    int relation = 0; ///< 0 none, 1 friends, 2 enemies.
};

namespace ManagerStream {

/// True when the name is free.
inline constexpr Event<Bus, bool> ALLIANCE_CHECK_UNIQUE_NAME{"allianceCheckUniqueName"};
inline constexpr Event<Bus, bool> ALLIANCE_CHECK_UNIQUE_TAG{"allianceCheckUniqueTag"};
// Not the same event as `ALLIANCE_SUCCESS_CREATED` below: the keys differ, and a listener to one
// does not hear the other.
inline constexpr Event<Bus> ALLIANCE_CREATED{"allianceCreated"};
inline constexpr Event<Bus> ALLIANCE_UPDATE{"allianceUpdate"};
inline constexpr Event<Bus> ALLIANCE_REMOVED{"allianceRemoved"};
inline constexpr Event<Bus> ALLIANCE_UPDATE_MONEY{"allianceUpdateMoney"};
inline constexpr Event<Bus> ALLIANCE_RATING_UPDATED{"allianceRatingUpdated"};
// The vector holds shared pointers, so copying it copies no records, and a change made through one
// is seen by its other holders.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::AllianceInfo>>> ALLIANCE_UPDATE_LIST_ALL{
    "allianceUpdateListAll"};

// The notices from here to the end of the group carry no data. A listener learns only that
// something happened and has to get the details elsewhere.
inline constexpr Event<Bus> ALLIANCE_SUCCESS_CREATED{"allianceSuccessCreated"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_LEAVE{"allianceSuccessLeave"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_REMOVE_FROM_ALLIANCE{"allianceSuccessRemoveFromAlliance"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_UPDATE_DESCRIPTION{"allianceSuccessUpdateDescription"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_UPDATE_ARMS{"allianceSuccessUpdateArms"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_STATUS_CHANGE{"allianceSuccessStatusChange"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_CHANGE_RELATION{"allianceSuccessChangeRelation"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_LIST_ALLIANCE{"allianceSuccessGetListAlliance"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_FIND_ALLIANCE{"allianceSuccessFindAlliance"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_INFO_ALLIANCE{"allianceSuccessGetInfoAlliance"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_ALLIANCE_RATING{"allianceSuccessGetAllianceRating"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_ALLIANCE_INFO{"allianceSuccessAllianceInfo"};

} // namespace ManagerStream

namespace UserActionStream {

// This name and the next exist on both buses with different payloads: the text to check goes out
// here, and a `bool` comes back on the manager bus.
inline constexpr Event<Bus, AllianceName> ALLIANCE_CHECK_UNIQUE_NAME{"allianceCheckUniqueName"};
inline constexpr Event<Bus, AllianceTag> ALLIANCE_CHECK_UNIQUE_TAG{"allianceCheckUniqueTag"};
inline constexpr Event<Bus, AllianceCreate> ALLIANCE_CREATE{"allianceCreate"};
// Carries nothing, so the event itself does not say which alliance is meant.
inline constexpr Event<Bus> ALLIANCE_REMOVE{"allianceRemove"};
/// The member who leaves or is sent away.
inline constexpr Event<Bus, std::shared_ptr<UserDataObject>> ALLIANCE_LEAVE{"allianceLeave"};
inline constexpr Event<Bus, AllianceDescription> ALLIANCE_UPDATE_DESCRIPTION{"allianceUpdateDescription"};
inline constexpr Event<Bus, AllianceArms> ALLIANCE_UPDATE_ARMS{"allianceUpdateArms"};
inline constexpr Event<Bus, AllianceStatusChange> ALLIANCE_STATUS_CHANGE{"allianceStatusChange"};
inline constexpr Event<Bus, AllianceRelationChange> ALLIANCE_RELATION{"allianceRelation"};
inline constexpr Event<Bus, AllianceListPage> ALLIANCE_GET_LIST_ALL{"allianceGetListAll"};
inline constexpr Event<Bus, AllianceFind> ALLIANCE_FIND_ALLIANCE{"allianceFindAlliance"};
inline constexpr Event<Bus, ById> ALLIANCE_GET_INFO_ALLIANCE{"allianceGetInfoAlliance"};
inline constexpr Event<Bus> ALLIANCE_GET_RATING{"allianceGetRating"};

} // namespace UserActionStream

} // namespace qm
