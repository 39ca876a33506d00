/*
 * Names the messages through which separate parts of the game exchange news and requests about an
 * alliance's land and its list of wishes. A constant ties an event string to the payload type, if
 * any, that the sender supplies and the listener receives. Requests sit in UserActionStream and
 * carry a struct of arguments; news sits in ManagerStream and carries shared records, plain values
 * or nothing. No state is kept here: the constants are inline constexpr, so the whole program
 * shares one of each.
 */
#pragma once

#include "game/core/events/payloads.hpp"
#include "platform/base/geometry.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace qm {

/// The world key of each changed hexagon, by hexagon key; both are two numbers joined by "#".
using AllianceMapChanges = std::map<std::string, std::string>;

// An empty optional is not the same as a point at 0, 0, which is an ordinary position. A
// default-built value therefore asks for the widest reload.
struct AllianceMapReload {
    std::optional<Point> point; ///< A world position; none reloads every loaded cell.
};

// A brace list fills the fields by position: {3, 10, 20} is type 3 at 10, 20.
struct AllianceSite {
    int locationId = 0; ///< The location's type.
    int x = 0;
    int y = 0;
};

// The level comes before the site's fields, so a list written for AllianceSite still compiles here
// with another meaning: {3, 10, 20} gives level 3, type 10, x 20 and y 0. Level 2 for type 3 at
// 10, 20 is {2, 3, 10, 20}.
struct AllianceSiteUpgrade {
    int level = 0;
    int locationId = 0;
    int x = 0;
    int y = 0;
};

// The place is given by `x` and `y` alone, as there is no location type here. They come after the
// paging fields, the reverse of a site-first order.
struct AllianceHistoryPage {
    int start = 0;
    int count = 0;
    int type = 0;
    int x = 0;
    int y = 0;
};

struct AlliancePrefectures {
    int allianceId = 0;
};

struct AllianceWantItem {
    int id = 0;
    int count = 0;
};

struct AllianceWantsPage {
    int start = 0;
    int count = 0;
    int type = 0;
};

// `want` starts null, so the sender has to set it. The pointer shares the record instead of
// copying it, and a change made through it is seen by all its holders.
struct AllianceWantComplete {
    std::shared_ptr<AllianceWantDataObject> want;
    bool confirm = false;
};

namespace ManagerStream {

inline constexpr Event<Bus> ALLIANCE_WORLD_OPEN{"allianceWorldOpen"};
inline constexpr Event<Bus> ALLIANCE_WORLD_LOADED{"allianceWorldLoaded"};
inline constexpr Event<Bus> ALLIANCE_WORLD_CLOSE{"allianceWorldClose"};
// A hexagon can appear only once in a notice, since it is the map's key. The keys sort as text,
// not as numbers, so "10#2" comes before "9#1" when a listener walks the map.
inline constexpr Event<Bus, AllianceMapChanges> ALLIANCE_UPDATE_LOCATION{"allianceUpdateLocation"};
inline constexpr Event<Bus, AllianceMapReload> RESET_ALLIANCE_MAP{"allianceMapReload"};

inline constexpr Event<Bus, std::shared_ptr<LocationInfoDataObject>> ALLIANCE_LOCATION_INFO_ADD{
    "allianceLocationInfoAdd"};
// Carries no record, unlike the event above, so a listener has to read the current state from
// elsewhere.
inline constexpr Event<Bus> ALLIANCE_LOCATION_INFO_UPDATE{"allianceLocationInfoUpdate"};
inline constexpr Event<Bus> ALLIANCE_LOCATION_LIST_MONEY_HISTORY_ADD{"allianceLocationListMoneyHistoryAdd"};
inline constexpr Event<Bus, std::shared_ptr<LocationHistoryDataObject>> ALLIANCE_LOCATION_LIST_MONEY_HISTORY_INSERT{
    "allianceLocationListMoneyHistoryInsert"};
inline constexpr Event<Bus> ALLIANCE_LOCATION_LIST_UPGRADE_HISTORY_ADD{"allianceLocationListUpgradeHistoryAdd"};
inline constexpr Event<Bus, std::shared_ptr<LocationHistoryDataObject>> ALLIANCE_LOCATION_LIST_UPGRADE_HISTORY_INSERT{
    "allianceLocationListUpgradeHistoryInsert"};
/// The whole message, which may concern another alliance.
inline constexpr Event<Bus, std::shared_ptr<const AllianceDataPlugin>> ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_ADD{
    "allianceLocationLocationsPrefectureAdd"};
inline constexpr Event<Bus, std::shared_ptr<AllianceLocationDataObject>> ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_INSERT{
    "allianceLocationLocationsPrefectureInsert"};
inline constexpr Event<Bus> ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_UPDATE{"allianceLocationLocationsPrefectureUpdate"};
inline constexpr Event<Bus, std::shared_ptr<AllianceLocationDataObject>> ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_REMOVE{
    "allianceLocationLocationsPrefectureRemove"};

// The string says Request where the constant says WANTS, while the delete event below uses Wants
// in both. Search for both words when tracing these events.
inline constexpr Event<Bus> ALLIANCE_LIST_WANTS_ADD{"allianceListRequestAdd"};
inline constexpr Event<Bus, std::shared_ptr<AllianceWantDataObject>> ALLIANCE_LIST_WANTS_INSERT{
    "allianceListRequestInsert"};
/// The wish's key.
inline constexpr Event<Bus, std::string> ALLIANCE_LIST_WANTS_DELETE{"allianceListWantsDelete"};
inline constexpr Event<Bus> ALLIANCE_LIST_HISTORY_ADD{"allianceListHistoryAdd"};
inline constexpr Event<Bus, std::shared_ptr<AllianceWantDataObject>> ALLIANCE_LIST_HISTORY_INSERT{
    "allianceListHistoryInsert"};
inline constexpr Event<Bus> ALLIANCE_SUCCESS_GET_WANT_LIST{"allianceSuccessGetWantList"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, AllianceSite> ALLIANCE_GET_LOCATION_INFO{"allianceGetLocationInfo"};
inline constexpr Event<Bus, AllianceSite> ALLIANCE_LOCATION_MANEY_WITHDRAWAL{"allianceLocationManeyWithdrawal"};
inline constexpr Event<Bus, AllianceSiteUpgrade> ALLIANCE_LOCATION_UPGRADE{"allianceLocationUpgrade"};
inline constexpr Event<Bus, AllianceHistoryPage> ALLIANCE_LOCATION_GET_HISTORY{"allianceLocationGetHistory"};
inline constexpr Event<Bus, AlliancePrefectures> ALLIANCE_GET_LOCATIONS_PREFECTURE{"allianceGetLocationsPrefecture"};

inline constexpr Event<Bus, AllianceWantItem> ALLIANCE_ITEM_WANT_CLICK{"allianceItemWantClick"};
inline constexpr Event<Bus, AllianceWantsPage> ALLIANCE_GET_PAGE_WANTS{"allianceGetPageReqirest"};
inline constexpr Event<Bus, AllianceWantComplete> ALLIANCE_WANTS_COMPLETE{"allianceWantsComplete"};

} // namespace UserActionStream

} // namespace qm
