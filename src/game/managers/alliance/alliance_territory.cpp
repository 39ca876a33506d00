/*
 * Keeps the player's own alliance up to date on its locations, their money and upgrade histories,
 * and its wants, and passes the player's requests about them to the server. An action event
 * becomes a request; data comes back as a plugin push, whose handler changes AllianceInfo and then
 * dispatches an event. The change comes before the dispatch, so a listener that reads the alliance
 * finds the new state. Full pushes replace a stored list, while single inserts into the location
 * and want lists are skipped as long as the list is absent.
 */
#include "game/core/events/alliance_territory.hpp"

#include "game/core/events/alliance.hpp"
#include "game/core/events/world.hpp"
#include "game/managers/action/carries.hpp"
#include "game/managers/alliance/alliance_lists.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"

namespace qm {

using namespace model;
using namespace ManagerStream;
using namespace ServerStream;
using namespace UserActionStream;

namespace {

constexpr std::size_t WANTS_PER_PAGE = 9;

// The key by which this file matches locations: two records with the same world x and y count as
// one location, whatever their other fields say.
Point worldPosition(const AllianceLocationDataObject& location) {
    return {location.worldX, location.worldY};
}

/// The server's totals may be any number.
void addTo(int& total, int change) {
    // The sum is made in double because adding two ints may overflow, which is undefined in C++.
    // With a total of 2147483647 and a change of 1, the double holds 2147483648 exactly, and toInt
    // settles which int is stored.
    total = toInt(static_cast<double>(total) + change);
}

// Takes only the first entry and puts it at the head of the list. The caller must pass at least
// one, since front() on an empty list is undefined; the handler in listenToPrefecture checks this.
void insertLocation(AllianceInfo& alliance, const SharedList<LocationInfoDataObject>& added) {
    auto& held = alliance.listPrefecturelocations;
    // A list that is absent stays so, and no event goes out. Inserting here would leave a list of
    // one that reads as the whole.
    if (held.absent()) return;
    held.insert(held.begin(), added.front());
    dispatch(ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_INSERT, added.front());
}

// Writes each change into the objects already held instead of swapping them, so holders of the
// same pointers see the new values. Nothing is added: a change at a position that is not held is
// passed over.
void updateLocations(AllianceInfo& alliance, const SharedList<LocationInfoDataObject>& changed) {
    if (alliance.listPrefecturelocations.present()) {
        for (const auto& change : changed) {
            // Every held record at the position is updated, not just the first. The event follows
            // once, after all changes are in.
            for (const auto& held : allWith(alliance.listPrefecturelocations, worldPosition, worldPosition(*change))) {
                held->updateAll(*change);
            }
        }
        dispatch(ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_UPDATE);
    }
    // The location on show is stored apart from the list and may be another object, so it is
    // matched by position again.
    if (const auto shown = alliance.locationInfo) {
        if (const auto change = firstWith(changed, worldPosition, worldPosition(*shown))) shown->updateAll(*change);
        dispatch(ALLIANCE_LOCATION_INFO_UPDATE);
    }
}

// Looks for the first lost location by position. The event carries the object taken from the list
// and goes out only if there was one.
void removeLocation(AllianceInfo& alliance, const SharedList<LocationInfoDataObject>& lost) {
    const auto held = takeFirstWith(alliance.listPrefecturelocations, worldPosition, worldPosition(*lost.front()));
    if (held) dispatch(ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_REMOVE, held);
}

} // namespace

void AllianceManager::listenToLocations() {
    listenAsMember(ALLIANCE_PLUGIN_UPDATE_MONEY, [](AllianceInfo& alliance, const AllianceDataPlugin& data) {
        if (!carries(data.alliance, "aln")) return;
        alliance.allianceMoney = data.alliance->money;
        dispatch(ALLIANCE_UPDATE_MONEY);
    });

    listen(ALLIANCE_GET_LOCATION_INFO,
           [this](const AllianceSite& site) { request().getLocationInfo(site.locationId, site.x, site.y); });
    listen(ALLIANCE_PLUGIN_LOCATION_INFO_ADD, [this](const AllianceDataPlugin& data) {
        if (!carries(data.locationInfo, "inf")) return;
        // A player without an alliance has no record to keep the location in, but the hexes and
        // the listeners still get it.
        if (own()) own()->locationInfo = data.locationInfo;
        updateHexStates(*data.locationInfo);
        dispatch(ALLIANCE_LOCATION_INFO_ADD, data.locationInfo);
    });
    listen(ALLIANCE_LOCATION_UPGRADE, [this](const AllianceSiteUpgrade& site) {
        // The price of an upgrade comes from the rules, by location and by the level asked for. No
        // request goes out if the rules give no such level or if ensureObtains turns the price
        // down.
        const auto level = DictionaryInfo::locations().orEmpty(site.locationId).allianceLevels[site.level];
        if (level && ensureObtains(level->obtains, {})) request().locationUpgrade(site.locationId, site.x, site.y);
    });
    listen(ALLIANCE_LOCATION_MANEY_WITHDRAWAL,
           [this](const AllianceSite& site) { request().locationManeyWithdrawal(site.locationId, site.x, site.y); });

    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_LOCATION_INFO);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_LOCATION_UPGRADE);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_LOCATION_MANEY_WITHDRAWAL);
}

void AllianceManager::listenToHistories() {
    listen(ALLIANCE_LOCATION_GET_HISTORY, [this](const AllianceHistoryPage& page) {
        request().locationGetHistory(page.start, page.count, page.type, page.x, page.y);
    });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_LOCATION_GET_HISTORY);

    // One pair of handlers serves both histories; the member pointers say which page and which
    // total of AllianceInfo they write.
    const auto keep = [this](List<LocationHistoryDataObject> page, int AllianceInfo::*total, const auto& addPush,
                             auto added, const auto& insertPush, auto inserted) {
        // The handlers outlive this call, so they copy what they use. Capturing the parameters of
        // keep by reference would leave them dangling.
        listenAsMember(addPush, [=](AllianceInfo& alliance, const AllianceDataPlugin& data) {
            // The pushed page replaces the old one, and the total comes from the server instead of
            // the page's size. If ten entries arrive with maxCountList 40, the page holds ten and
            // the total is 40; one insert later the total is 41 and the page still holds ten.
            alliance.*page = SharedList<LocationHistoryDataObject>(data.listHistory);
            alliance.*total = data.maxCountList;
            dispatch(added);
        });
        // The stored page need not be the newest, so a new entry is only counted.
        listenAsMember(insertPush, [=](AllianceInfo& alliance, const AllianceDataPlugin& data) {
            if (data.listHistory.empty()) return;
            addTo(alliance.*total, 1);
            dispatch(inserted, data.listHistory.front());
        });
    };
    keep(&AllianceInfo::listMoneyHistory, &AllianceInfo::countMoneyHistory, ALLIANCE_PLUGIN_LOCATION_HISTORY_MONEY_ADD,
         ALLIANCE_LOCATION_LIST_MONEY_HISTORY_ADD, ALLIANCE_PLUGIN_LOCATION_HISTORY_MONEY_INSERT,
         ALLIANCE_LOCATION_LIST_MONEY_HISTORY_INSERT);
    keep(&AllianceInfo::listUpgradeHistory, &AllianceInfo::countUpgradeHistory,
         ALLIANCE_PLUGIN_LOCATION_HISTORY_UPGRADE_ADD, ALLIANCE_LOCATION_LIST_UPGRADE_HISTORY_ADD,
         ALLIANCE_PLUGIN_LOCATION_HISTORY_UPGRADE_INSERT, ALLIANCE_LOCATION_LIST_UPGRADE_HISTORY_INSERT);
}

void AllianceManager::listenToPrefecture() {
    listen(ALLIANCE_GET_LOCATIONS_PREFECTURE,
           [this](const AlliancePrefectures& intent) { request().LocationsPerfecture(intent.allianceId); });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_LOCATIONS_PREFECTURE);

    listen(ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_ADD, [this](const AllianceDataPlugin& data) {
        // The list can be asked for by any alliance id, so it is stored only when the push names
        // the own alliance.
        if (own() && data.alliance && data.alliance->id == own()->id) {
            own()->listPrefecturelocations = SharedList<LocationInfoDataObject>(data.listPrefecturelocations);
        }
        // The whole push goes along as a shared copy, because another alliance's list is not
        // stored here and listeners have no other place to read it from.
        dispatch(ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_ADD, std::make_shared<const AllianceDataPlugin>(data));
    });

    // Both maps show who holds a location, to members and strangers alike.
    const auto change = [this](const auto& push, auto apply) {
        listen(push, [this, apply](const AllianceDataPlugin& data) {
            // This check also covers insertLocation and removeLocation, which call front() without
            // looking.
            if (data.listPrefecturelocations.empty()) return;
            // The alliance is changed before the maps are reset, so whatever they read from it
            // while redrawing is current.
            if (const auto alliance = own()) apply(*alliance, data.listPrefecturelocations);
            const auto& first = *data.listPrefecturelocations.front();
            dispatch(RESET_ALLIANCE_MAP, {worldPosition(first)});
            dispatch(RESET_WORLD, {.x = first.worldX, .y = first.worldY, .reset = true});
        });
    };
    change(ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_INSERT, insertLocation);
    change(ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_UPDATE, updateLocations);
    change(ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_REMOVE, removeLocation);
}

void AllianceManager::listenToWants() {
    listen(ALLIANCE_ITEM_WANT_CLICK, [this](const AllianceWantItem& item) { request().itemWant(item.id, item.count); });
    listen(ALLIANCE_GET_PAGE_WANTS,
           [this](const AllianceWantsPage& page) { request().getPageReqirest(page.start, page.count, page.type); });
    listen(ALLIANCE_WANTS_COMPLETE, [this](const AllianceWantComplete& answer) {
        if (!answer.want) return;
        const auto& price = DictionaryInfo::items().orEmpty(answer.want->itemId).obtains;
        // Only a confirmed want costs anything, so the price is checked for the count wanted
        // before the request. If it can't be paid, the player sees the price and nothing is sent;
        // a refusal skips the check.
        if (answer.confirm && !HelperUserInfo::checkObtains(*price, false, answer.want->count)) {
            return showWorningPrice(price, {.count = answer.want->count});
        }
        request().wantsComplete(answer.want->key, answer.confirm);
    });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_ITEM_WANT);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_WANT_LIST, ALLIANCE_SUCCESS_GET_WANT_LIST);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_ITEM_WANT_COMPLETE);

    // Differs from the histories above in that a new entry also goes into the stored page, at its
    // head.
    const auto keep = [this](List<AllianceWantDataObject> page, int AllianceInfo::*total, const auto& addPush,
                             auto added, const auto& insertPush, auto inserted) {
        listenAsMember(addPush, [=](AllianceInfo& alliance, const AllianceDataPlugin& data) {
            alliance.*page = SharedList<AllianceWantDataObject>(data.listWants);
            alliance.*total = data.maxCountList;
            dispatch(added);
        });
        listenAsMember(insertPush, [=](AllianceInfo& alliance, const AllianceDataPlugin& data) {
            auto& wants = alliance.*page;
            // Without a stored page the total is left alone too; the next full push brings both.
            if (wants.absent() || data.listWants.empty()) return;
            wants.insert(wants.begin(), data.listWants.front());
            // One entry came in, so at most one goes out. A page of nine grows to ten and drops
            // its last; a page of four simply becomes five.
            if (wants.size() > WANTS_PER_PAGE) wants.pop_back();
            addTo(alliance.*total, 1);
            dispatch(inserted, data.listWants.front());
        });
    };
    keep(&AllianceInfo::listWants, &AllianceInfo::maxRequirestLength, ALLIANCE_PLUGIN_WANTS_ADD,
         ALLIANCE_LIST_WANTS_ADD, ALLIANCE_PLUGIN_WANTS_INSERT, ALLIANCE_LIST_WANTS_INSERT);
    keep(&AllianceInfo::listHistory, &AllianceInfo::shopHistoryLength, ALLIANCE_PLUGIN_HISTORY_ADD,
         ALLIANCE_LIST_HISTORY_ADD, ALLIANCE_PLUGIN_HISTORY_INSERT, ALLIANCE_LIST_HISTORY_INSERT);

    listenAsMember(ALLIANCE_PLUGIN_WANTS_DELETE, [](AllianceInfo& alliance, const AllianceDataPlugin& data) {
        if (alliance.listWants.absent()) return;
        for (const auto& want : data.listWants) {
            // The total falls only for wants really taken from the list. If two keys arrive and
            // one of them is held, a total of 20 becomes 19.
            if (takeFirstWith(alliance.listWants, &AllianceWantDataObject::key, want->key)) {
                addTo(alliance.maxRequirestLength, -1);
            }
        }
        // Listeners are given the last key of the push only. back() needs an entry, hence the
        // separate case for an empty push.
        dispatch(ALLIANCE_LIST_WANTS_DELETE, data.listWants.empty() ? "" : data.listWants.back()->key);
    });
}

} // namespace qm
