/*
 * Answers questions about the map, the alliance, marshals, contacts and events from the client's
 * own model, without changing it. Places are found by their coordinates, first among the player's
 * cities and then among the locations that each city holds. `marchBar` builds on those lookups and
 * on the alliance's member list: it judges the kind of place first and its ownership second. The
 * event functions go through the task manager, and `runningEventType` also feeds the naming of
 * held locations.
 */
#include "game/model/binding.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"
#include "game/model/system_mail.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"

#include <cstdint>

namespace qm::HelperUserInfo {

using namespace model;

namespace {

// A squad without a location stands nowhere, so it matches no coordinates, not even 0, 0.
bool isAt(const std::shared_ptr<const LocationDataObject>& location, int x, int y) {
    return location && location->x == x && location->y == y;
}

template <class Squad>
SharedList<Squad> defendersAt(const SharedList<Squad>& squads, int x, int y) {
    return allWhere(squads, [&](const Squad& squad) { return isAt(squad.locationCurrent, x, y); });
}

std::shared_ptr<LocationInfo> heldBy(const CityInfo& city, int x, int y) {
    return firstWhere(city.listLocations, [&](const LocationInfo& held) { return held.x == x && held.y == y; });
}

// A player without an alliance has role 0, which lets the permission checks below compare roles
// without looking for the alliance first.
int allianceRole() {
    return helperUser().alliance ? helperUser().alliance->role : 0;
}

template <class Entry>
std::shared_ptr<Entry> entryOf(const std::shared_ptr<Task>& task) {
    // Null passes through, so the event getters can hand over the result of a task lookup as it
    // is.
    return task ? task->queueAs<Entry>() : nullptr;
}

} // namespace

int countCitys() {
    return static_cast<int>(helperUser().cities.size());
}

int getCityIdByXY(int x, int y) {
    for (const auto& [id, city] : helperUser().cities) {
        if (city->standsAt(x, y)) return id;
    }
    return -1;
}

std::shared_ptr<CityInfo> getCityInfoById(int id) {
    return helperUser().city(id);
}

std::shared_ptr<LocationInfo> getLocationInfoByXY(int x, int y) {
    for (const auto& [id, city] : helperUser().cities) {
        if (auto held = heldBy(*city, x, y)) return held;
    }
    return nullptr;
}

std::shared_ptr<LocationInfoDataObject> getAllianceLocationInfoByXY(int x, int y) {
    const auto& alliance = helperUser().alliance;
    // Alliance holdings are matched by `worldX` and `worldY`, unlike the cities' own locations,
    // which use `x` and `y`.
    if (!alliance) return nullptr;
    return firstWhere(alliance->listPrefecturelocations,
                      [&](const LocationInfoDataObject& held) { return held.worldX == x && held.worldY == y; });
}

std::string getLocationName(int lx, int ly) {
    for (const auto& [id, city] : helperUser().cities) {
        // Within each city its own position is tried before its held locations. The name of a city
        // is the stored one, while that of a location is worked out from its type and the running
        // event, with 0 for no event.
        if (city->standsAt(lx, ly)) return city->name;
        if (const auto held = heldBy(*city, lx, ly))
            return LocationData::nameStatic(held->type, -1, runningEventType());
    }
    return {};
}

SharedList<ReinforceInfo> getReinforceInLocation(int x, int y) {
    return allWhere(helperUser().listReinforce, [&](const ReinforceInfo& squad) { return isAt(squad.location, x, y); });
}

SharedList<DefenceInfo> getDefenceInLocation(int x, int y) {
    return defendersAt(helperUser().listDefence, x, y);
}

SharedList<DefenceDataObject> getDefenceInAllianceLocation(int x, int y) {
    const auto& alliance = helperUser().alliance;
    // The list of defenders hangs on the alliance's location info, so both the alliance and that
    // info must be present before it can be read.
    if (!alliance || !alliance->locationInfo) return {};
    return defendersAt(alliance->locationInfo->listDefence, x, y);
}

SharedList<DefenceInfo> getCooperativeDefenders() {
    return allWhere(helperUser().listDefence, [](const DefenceInfo& squad) {
        // The player's own squads are left out first, since he may be on the alliance's member
        // list himself.
        return squad.user->id != helperUser().profile.id && isUserInAlliance(squad.user->id);
    });
}

namespace {

constexpr int ATTACK = 1;
constexpr int SPY = 2;
constexpr int REINFORCEMENT = 3;

bool isField(int type) {
    return type >= LocationData::TYPE_FOOD && type <= LocationData::TYPE_STONE;
}

// Differs from `takesHelp` in both directions: enemy and crazy places can be attacked but not
// reinforced, a temple of power the reverse. `marchBar` needs both tests to tell a wrong target
// from an empty one.
bool takesAttacks(int type) {
    return type == LocationData::TYPE_CITY || isField(type) || type == LocationData::TYPE_ENEMY ||
           type == LocationData::TYPE_CRAZY || type == LocationData::TYPE_WONDER || type == LocationData::TYPE_OBELUS;
}

bool takesHelp(int type) {
    return type == LocationData::TYPE_CITY || isField(type) || type == LocationData::TYPE_TEMPLE_POWER ||
           type == LocationData::TYPE_WONDER || type == LocationData::TYPE_OBELUS;
}

/// The player's own city or held place, or one of a member of his alliance, or his alliance's.
bool isFriendly(const LocationDataObject& place) {
    const int self = helperUser().profile.id;
    const auto& owner = place.user;
    // The model's own cities and held locations are asked first, so a place of the player counts
    // as friendly even when the record passed in carries no owner.
    if (getCityIdByXY(place.x, place.y) != -1 || getLocationInfoByXY(place.x, place.y)) return true;
    // An id of 0 stands for no known player here; without the `self > 0` test, an owner with id 0
    // would match a profile that has no id yet.
    if (owner && self > 0 && owner->id == self) return true;
    const auto& own = helperUser().alliance;
    if (!own || own->id <= 0) return false;
    // Where the place names an owning alliance, that alone decides, and the user on the record is
    // no longer looked at. With own alliance 7, a place of alliance 9 is not friendly even if its
    // user is on the member list.
    if (place.allianceOwner) return place.allianceOwner->id == own->id;
    if (!owner) return false;
    // The owner's record may lack his alliance, so the member list serves as a second source.
    return (owner->alliance && owner->alliance->id == own->id) || (owner->id > 0 && isUserInAlliance(owner->id));
}

} // namespace

MarchBar marchBar(const LocationDataObject& place, int marchType) {
    if (marchType == ATTACK || marchType == SPY) {
        if (!takesAttacks(place.type)) return MarchBar::NOTHING_THERE;
        // Kind comes before ownership: a place that takes no attacks gives `NOTHING_THERE` even if
        // it belongs to the player or his alliance.
        return isFriendly(place) ? MarchBar::OWN_OR_ALLY : MarchBar::NONE;
    }
    if (marchType != REINFORCEMENT) return MarchBar::NONE;
    // An enemy camp takes attacks but no help, so reinforcing it gives `NOT_ALLIED`; a place that
    // takes neither gives `NOTHING_THERE`.
    if (!takesHelp(place.type)) return takesAttacks(place.type) ? MarchBar::NOT_ALLIED : MarchBar::NOTHING_THERE;
    return isFriendly(place) ? MarchBar::NONE : MarchBar::NOT_ALLIED;
}

int wonderRatingByLevel(const LocationData& data, int level) {
    return data.allianceLevels.orEmpty(level).rating;
}

// The comparison is strict, so a difference equal to the limit is still within reach. With a limit
// of 5, a castle of level 20 reaches a camp of level 15 (5 > 5 fails) but not one of level 14 (6 >
// 5 holds).
bool campBelowReach(int castleLevel, int campLevel) {
    // Widened, since both levels may lie anywhere in the range of their fields.
    return std::int64_t{castleLevel} - campLevel > DictionaryInfo::minDifferenceLevels();
}

SharedList<MarshalInfo> getFreeMarshals() {
    return allWith(helperUser().listMarshals, &MarshalInfo::state, MarshalInfo::TYPE_STATE_FREE);
}

std::shared_ptr<MarshalInfo> getMashalInfoById(int id) {
    return firstWith(helperUser().listMarshals, &MarshalInfo::id, id);
}

std::shared_ptr<BookmarkInfo> getBoockmarckByPosition(int x, int y) {
    return valueAt(helperUser().listBookmark, GameUtils::getKeyXY(x, y));
}

std::shared_ptr<ContactInfo> getContactByUserId(int userId) {
    return valueAt(helperUser().listContact, userId);
}

bool isFullPermission() {
    return allianceRole() == AllianceInfo::ROLE_MAIN || allianceRole() == AllianceInfo::ROLE_DEPUTY;
}

bool isFullFinancePermission() {
    // Finance rights include those of the main role and the deputy, so a change to
    // `isFullPermission` changes this answer too.
    return isFullPermission() || allianceRole() == AllianceInfo::ROLE_4;
}

bool isAllianceRequestForUser(int userId) {
    // A request may come without its user; it is passed over.
    return std::ranges::any_of(UserProxy::listRequestSend(),
                               [&](const auto& request) { return request->user && request->user->id == userId; });
}

bool isUserInAlliance(int userId) {
    return firstWith(UserProxy::listAllianceMember(), &UserDataObject::id, userId) != nullptr;
}

bool canInviteNewUser() {
    return std::ssize(UserProxy::listAllianceMember()) >= DictionaryInfo::maxMembersAliance();
}

bool isSendRequestAlliances(int allianceId) {
    return valueAt(helperUser().myListSendRequestAliances, allianceId);
}

bool isAllowReinforce() {
    return helperGame().allowReinforce;
}

bool isUserBlackList(int userId) {
    return helperGame().blackList.contains(userId);
}

std::map<int, std::shared_ptr<UserDataObject>> blackList() {
    return helperGame().blackList;
}

bool isAdminMail(int subtype) {
    static constexpr int SINGLE[] = {
        SystemMail::SUBTYPE_SIMPLE,        SystemMail::SUBTYPE_BAN,           SystemMail::SUBTYPE_DAILY_QUEST_WINNER,
        SystemMail::SUBTYPE_RATING_WINNER, SystemMail::SUBTYPE_NEW_LEGENDARY, SystemMail::SUBTYPE_NEW_USER_CAN_TRANSFER,
        SystemMail::SUBTYPE_UPDATE_CHANGES};
    // Two sources make up the answer: the listed single subtypes and one unbroken range with both
    // ends included. A new subtype numbered inside that range counts as admin mail without being
    // listed.
    return contains(SINGLE, subtype) ||
           (subtype >= SystemMail::SUBTYPE_TITLE_NEGATIVE && subtype <= SystemMail::SUBTYPE_TEMPLE_EVENT_WIN_3);
}

bool isGlobalEvent() {
    return helperGame().taskManager->isTaskForType(MAIN_CITY, Task::GLOBAL_EVENT);
}

std::shared_ptr<IBaseGlobalEventInfo> globalEvent() {
    const auto entry =
        entryOf<QueueGlobalEvent>(helperGame().taskManager->getTaskForTypeKey(Task::GLOBAL_EVENT, SINGLE_KEY));
    return entry ? entry->globalEvent : nullptr;
}

std::shared_ptr<IBaseGlobalEventInfo> runningEvent() {
    // Asking `isGlobalEvent` first keeps `globalEvent` from being called when no event runs, which
    // it treats as an error. Code that merely wants to know about an event should come through
    // here.
    return isGlobalEvent() ? globalEvent() : nullptr;
}

int runningEventType() {
    const auto event = runningEvent();
    return event ? event->type : 0;
}

bool isTempleEvent() {
    return helperGame().taskManager->isTaskForType(MAIN_CITY, Task::TEMPLE_EVENT);
}

std::shared_ptr<ITempleEventInfo> templeEvent() {
    const auto entry =
        entryOf<QueueTempleEvent>(helperGame().taskManager->findTask(MAIN_CITY, Task::TEMPLE_EVENT, SINGLE_KEY));
    // A missing task and an entry of another kind both have to end in null, so the entry is tested
    // before its event is read.
    return entry ? entry->event : nullptr;
}

} // namespace qm::HelperUserInfo
