/*
 * Keeps the player's bookmarks, contacts, held locations and friends in step with the server, each
 * list under a cap. Pushes change the records in place and then announce what changed, while the
 * player's own actions send a request, open the waiting dialog and leave the lists to the pushes.
 * Bookmarks are kept by cell and contacts by player, but update and remove pushes name them by
 * server key, so those handlers first build a lookup by key. Beside each of these two maps runs a
 * queue of places in order of arrival; map and queue must always change together, because the cap
 * is measured on the queue.
 */
#include "game/core/events/bookmark.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/server/user.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "game/managers/user/user_manager.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/shared_lists.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"

#include <unordered_map>
#include <unordered_set>

namespace qm {

using namespace model;

namespace {

/// Where the rules name no prefecture, so that a city's held locations are still bounded.
constexpr std::size_t HELD_LOCATIONS_WITHOUT_RULES = 100;

// The same key as the bookmark map and _bookmarkCells use, so one cell holds at most one bookmark.
std::string cellOf(const BookmarkDataObject& bookmark) {
    return GameUtils::getKeyXY(bookmark.locationX, bookmark.locationY);
}

/// The records of a map by their server key, the first of each key, for a push to look its entries up in.
template <class Map>
std::unordered_map<std::string_view, typename Map::mapped_type> byServerKey(const Map& records) {
    // The views point into the records' own key strings. The map shares ownership of the records,
    // so a view outlives the record's removal from the player's map, but not a change of its key.
    std::unordered_map<std::string_view, typename Map::mapped_type> found;
    found.reserve(records.size());
    for (const auto& [place, record] : records) found.try_emplace(record->key, record);
    return found;
}

/// What a push of additions did to a map of records kept by place.
template <class Record>
struct Added {
    SharedList<Record> added;   ///< in the push's order
    SharedList<Record> dropped; ///< of what stood there before
};

/// Takes a push of additions into records kept by place, with the places in the order that they came: the last entry
/// of each place takes its place, and no more than `most` stay, the oldest going with a line in the log. Those of the
/// push that would go at once are never made, and what stood on their places goes with them. One pass over the push
/// and the records, however often the push names a place.
template <class Map, class Place, class Entry, class PlaceOf, class Make>
Added<typename Map::mapped_type::element_type> addKeepingNewest(Map& records, std::deque<Place>& order,
                                                                const std::vector<Entry>& entries, std::size_t most,
                                                                std::string_view what, PlaceOf placeOf, Make make) {
    std::unordered_map<Place, std::size_t> last;
    last.reserve(entries.size());
    // Later entries overwrite earlier ones, which leaves the last index of each place. The places
    // A, B, A, C give A=2, B=1, C=3.
    for (std::size_t index = 0; index < entries.size(); ++index) last[placeOf(entries[index])] = index;
    std::vector<std::size_t> chosen;
    chosen.reserve(last.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Keeps the push's order while skipping entries that a later one replaces: the example
        // gives the indices 1, 2, 3, thus B, A, C.
        if (last.at(placeOf(entries[index])) == index) chosen.push_back(index);
    }
    // The number of chosen entries that would not fit even into an empty list. With three chosen
    // and a cap of 2 it is 1, so B goes and A and C stay.
    const std::size_t left = chosen.size() > most ? chosen.size() - most : 0;
    // The places must be noted before the erase below takes their indices out of chosen.
    std::vector<Place> gone;
    for (auto index = chosen.begin(); index != chosen.begin() + static_cast<std::ptrdiff_t>(left); ++index)
        gone.push_back(placeOf(entries[*index]));
    chosen.erase(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(left));

    Added<typename Map::mapped_type::element_type> result;
    // Hands the old record to the result before erasing it, so that the caller can still announce
    // it. A place without a record is passed over.
    const auto drop = [&](const Place& place) {
        const auto found = records.find(place);
        if (found == records.end()) return;
        result.dropped.push_back(found->second);
        records.erase(found);
    };
    // Runs parallel to chosen: named[i] is the place of entries[chosen[i]], which the last loop
    // relies on.
    std::vector<Place> named;
    for (const std::size_t index : chosen) named.push_back(placeOf(entries[index]));
    // The push replaced what stood on these places, so the old record goes although its successor
    // is never made.
    for (const Place& place : gone) drop(place);
    // The places that the push named move to the newest end, in the order of their last entries.
    std::unordered_set<Place> moved(named.begin(), named.end());
    // The places that go must leave the order as well, or they would count towards the cap without
    // a record.
    moved.insert(gone.begin(), gone.end());
    std::erase_if(order, [&](const Place& place) { return moved.contains(place); });
    order.insert(order.end(), named.begin(), named.end());
    std::size_t trimmed = 0;
    // Trims from the oldest end. No place that the push named can be hit, since they stand at the
    // newest end and number at most the cap. With a cap of 2, the order D, E, A and the named A,
    // C, the order becomes D, E, A, C, and D and E are dropped.
    for (; order.size() > most; ++trimmed) {
        drop(order.front());
        order.pop_front();
    }
    // Both cuts count as one in the log: B that was never made, with D and E trimmed, gives 3.
    BaseManager::logBeyond(left + trimmed, what, most);

    for (std::size_t place = 0; place < chosen.size(); ++place) {
        auto record = make(entries[chosen[place]]);
        // A record already on this place is replaced without being listed in dropped, so callers
        // announce the addition alone.
        records[named[place]] = record;
        result.added.push_back(std::move(record));
    }
    return result;
}

/// A bookmark is the player's own business, so its cell is only drawn again.
void redraw(const std::shared_ptr<BookmarkInfo>& bookmark) {
    dispatch(ManagerStream::RESET_WORLD, {.x = bookmark->locationX, .y = bookmark->locationY, .reset = false});
}

/// One notice of the records, and each cell drawn again.
void announce(const Event<ManagerStream::Bus, SharedList<BookmarkInfo>>& notice,
              const SharedList<BookmarkInfo>& bookmarks) {
    // A push that changed nothing sends no notice.
    if (bookmarks.empty()) return;
    dispatch(notice, bookmarks);
    for (const auto& bookmark : bookmarks) redraw(bookmark);
}

/// A held location has changed its owner, so its cell is fetched again.
void announce(const Event<ManagerStream::Bus, std::shared_ptr<LocationInfo>>& notice,
              const std::shared_ptr<LocationInfo>& location) {
    dispatch(notice, location);
    dispatch(ManagerStream::RESET_WORLD, {.x = location->x, .y = location->y, .reset = true});
}

/// The most wild places that a city may hold by the realm's rules: the prefecture's allowance at its highest level.
std::size_t mostHeldLocations() {
    int most = 0;
    for (const auto& [id, building] : DictionaryInfo::buildings()) {
        if (building->type != BuildingData::TYPE_PREFECTURE) continue;
        // Takes the maximum over the levels and not the last one, so their order does not matter:
        // allowances of 3, 8 and 5 give 8.
        for (const auto& [level, values] : building->levels) most = std::max(most, values->maxWilds);
    }
    return most > 0 ? static_cast<std::size_t>(most) : HELD_LOCATIONS_WITHOUT_RULES;
}

} // namespace

template <class Reply, class Notice>
void UserManager::confirmOn(const Reply& reply, const Notice& notice) {
    // Holds the notice by value, since the reply comes after confirmOn has returned. The notice
    // goes out before the dialog is closed.
    listen(reply, [this, notice] {
        dispatch(notice);
        closeResponseDialog();
    });
}

void UserManager::listenToBookmarks() {
    listen(ServerStream::USER_PLUGIN_BOOKMARK_ADD, &UserManager::onBookmarksAdded);
    listen(ServerStream::USER_PLUGIN_BOOKMARK_UPDATE, [this](const UserDataPlugin& data) {
        const auto byKey = byServerKey(user().listBookmark);
        // Guards against a key that the push names twice: the record takes both updates, the last
        // one winning, but is announced once.
        std::unordered_set<const BookmarkInfo*> seen;
        SharedList<BookmarkInfo> updated;
        for (const auto& entry : data.listBookmark) {
            const auto found = byKey.find(entry.key);
            // A key that the player's list does not hold is skipped; an update never creates a
            // bookmark.
            if (found == byKey.end()) continue;
            found->second->update(entry.type, entry.msg);
            if (seen.insert(found->second.get()).second) updated.push_back(found->second);
        }
        announce(ManagerStream::USER_BOOKMARK_UPDATE, updated);
    });
    listen(ServerStream::USER_PLUGIN_BOOKMARK_REMOVE, [this](const UserDataPlugin& data) {
        auto byKey = byServerKey(user().listBookmark);
        std::unordered_set<std::string> cells;
        SharedList<BookmarkInfo> removed;
        for (const auto& entry : data.listBookmark) {
            const auto found = byKey.find(entry.key);
            if (found == byKey.end()) continue;
            // Takes its own share of the record before the lookup entry is erased. Erasing that
            // entry means that a repeated key finds nothing the second time, so each bookmark is
            // removed and announced once.
            const auto bookmark = found->second;
            byKey.erase(found);
            // The cell comes from the stored record, because the lookup matched on the server key
            // and the map is kept by cell.
            const std::string cell = GameUtils::getKeyXY(bookmark->locationX, bookmark->locationY);
            user().listBookmark.erase(cell);
            cells.insert(cell);
            removed.push_back(bookmark);
        }
        // Clears the order in one pass after the loop. A cell left behind would still count
        // towards the cap and push a living bookmark out too early.
        std::erase_if(_bookmarkCells, [&](const std::string& cell) { return cells.contains(cell); });
        announce(ManagerStream::USER_BOOKMARK_REMOVE, removed);
    });

    listen(UserActionStream::ADD_BOOKMARK, [this](const BookmarkAdd& intent) {
        openReponseDialog();
        server().user().addBookmark(intent.x, intent.y, GameUtils::cutSpaces(intent.msg), intent.name, intent.type);
    });
    listen(UserActionStream::UPDATE_BOOKMARK, [this](const BookmarkUpdate& intent) {
        openReponseDialog();
        server().user().updateBookmark(intent.key, intent.type, GameUtils::cutSpaces(intent.msg));
    });
    listen(UserActionStream::REMOVE_BOOKMARK, [this](const ByKey& intent) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        openReponseDialog();
        server().user().removeBookmark(intent.key);
    });
    confirmOn(ServerStream::USER_PLUGIN_SUCCESS_BOOKMARK_ADD, ManagerStream::USER_SUCCESS_BOOKMARK_ADD);
    confirmOn(ServerStream::USER_PLUGIN_SUCCESS_BOOKMARK_UPDATE, ManagerStream::USER_SUCCESS_BOOKMARK_UPDATE);
    confirmOn(ServerStream::USER_PLUGIN_SUCCESS_BOOKMARK_REMOVE, ManagerStream::USER_SUCCESS_BOOKMARK_REMOVE);
}

void UserManager::onBookmarksAdded(const UserDataPlugin& data) {
    // The player keeps no more than his bookmarks, whatever the server sends.
    const auto [added, dropped] = addKeepingNewest(
        user().listBookmark, _bookmarkCells, data.listBookmark, static_cast<std::size_t>(GameConstants::MAX_BOOKMARK),
        "bookmarks", cellOf, [](const BookmarkDataObject& entry) { return std::make_shared<BookmarkInfo>(entry); });
    // Before the game starts the bookmarks are stored all the same; just the notices and the
    // redrawing are left out.
    if (!game().gameStart) return;
    announce(ManagerStream::USER_BOOKMARK_REMOVE, dropped);
    announce(ManagerStream::USER_BOOKMARK_ADD, added);
}

void UserManager::listenToContacts() {
    listen(ServerStream::USER_PLUGIN_CONTACT_ADD, &UserManager::onContactsAdded);
    listen(ServerStream::USER_PLUGIN_CONTACT_UPDATE, [this](const UserDataPlugin& data) {
        const auto byKey = byServerKey(user().listContact);
        std::unordered_set<const ContactInfo*> seen;
        SharedList<ContactInfo> updated;
        for (const auto& entry : data.listContact) {
            const auto found = byKey.find(entry.key);
            if (found == byKey.end()) continue;
            // The name alone changes. The player's id, under which the map and _contactPlayers
            // keep the contact, stays as it is.
            found->second->update(entry.name);
            if (seen.insert(found->second.get()).second) updated.push_back(found->second);
        }
        if (!updated.empty()) dispatch(ManagerStream::USER_CONTACT_UPDATE, updated);
    });
    listen(ServerStream::USER_PLUGIN_CONTACT_REMOVE, [this](const UserDataPlugin& data) {
        auto byKey = byServerKey(user().listContact);
        std::unordered_set<int> players;
        SharedList<ContactInfo> removed;
        for (const auto& entry : data.listContact) {
            const auto found = byKey.find(entry.key);
            if (found == byKey.end()) continue;
            const auto contact = found->second;
            byKey.erase(found);
            // The push names the server key, while the map is kept by player, so the id is read
            // from the record found.
            user().listContact.erase(contact->userId);
            players.insert(contact->userId);
            removed.push_back(contact);
        }
        // The order must lose the same players as the map, as with the bookmarks' cells.
        std::erase_if(_contactPlayers, [&](int player) { return players.contains(player); });
        if (!removed.empty()) dispatch(ManagerStream::USER_CONTACT_REMOVE, removed);
    });

    listen(UserActionStream::ADD_CONTACT, [this](const ContactAdd& intent) {
        openReponseDialog();
        server().user().addContact(intent.userId, intent.name, intent.photo);
    });
    listen(UserActionStream::UPDATE_CONTACT, [this](const ContactUpdate& intent) {
        openReponseDialog();
        server().user().renameContact(intent.key, intent.name);
    });
    listen(UserActionStream::REMOVE_CONTACT, [this](const ContactRemove& intent) {
        openReponseDialog();
        server().user().removeContact(intent.key);
    });
    confirmOn(ServerStream::USER_PLUGIN_SUCCESS_CONTACT_ADD, ManagerStream::USER_SUCCESS_CONTACT_ADD);
    confirmOn(ServerStream::USER_PLUGIN_SUCCESS_CONTACT_UPDATE, ManagerStream::USER_SUCCESS_CONTACT_UPDATE);
    confirmOn(ServerStream::USER_PLUGIN_SUCCESS_CONTACT_REMOVE, ManagerStream::USER_SUCCESS_CONTACT_REMOVE);
}

void UserManager::onContactsAdded(const UserDataPlugin& data) {
    // One contact a player; the address book keeps its newest, whatever the server sends.
    const auto [added, dropped] = addKeepingNewest(
        user().listContact, _contactPlayers, data.listContact, MAX_CONTACTS, "contacts",
        [](const ContactDataObject& entry) { return entry.userId; },
        [](const ContactDataObject& entry) {
            return std::make_shared<ContactInfo>(ContactInfo{entry.key, entry.userId, entry.name, entry.photoUrl});
        });
    // Contacts are told of at any time, also before the game starts.
    if (!dropped.empty()) dispatch(ManagerStream::USER_CONTACT_REMOVE, dropped);
    if (!added.empty()) dispatch(ManagerStream::USER_CONTACT_ADD, added);
}

void UserManager::listenToLocations() {
    listen(ServerStream::USER_PLUGIN_LOCATION_ADD, &UserManager::onLocationsAdded);
    listen(ServerStream::USER_PLUGIN_LOCATION_REMOVE, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listLocation) {
            // Takes the location out of the city's list and returns it, or null when the city does
            // not hold it; then there is nothing to announce.
            const auto location = takeFirstWith(addCity(data.cityId)->listLocations, &LocationInfo::key, entry->key);
            if (location) announce(ManagerStream::USER_LOCATION_REMOVE, location);
        }
    });

    listen(UserActionStream::LOCATION_REMOVE, [this](const LocationRemove& intent) {
        openReponseDialog();
        server().user().removeLocation(intent.key, intent.cityId);
    });
    confirmOn(ServerStream::USER_PLUGIN_SUCCESS_LOCATION_REMOVE, ManagerStream::USER_SUCCESS_LOCATION_REMOVE);
}

void UserManager::onLocationsAdded(const UserDataPlugin& data) {
    auto& held = addCity(data.cityId)->listLocations;
    std::unordered_map<std::string_view, std::shared_ptr<LocationInfo>> byKey;
    for (const auto& location : held) byKey.try_emplace(location->key, location);
    // Remembers which records stood here before the push, by address. The views were told of these
    // alone, so only these need a notice of removal later.
    const std::unordered_set<const LocationInfo*> before = [&] {
        std::unordered_set<const LocationInfo*> present;
        for (const auto& location : held) present.insert(location.get());
        return present;
    }();
    std::size_t known = 0;
    SharedList<LocationInfo> added;
    for (const auto& entry : data.listLocation) {
        const LocationInfo record{entry->key, entry->type, entry->x, entry->y, entry->level, data.cityId};
        // A location that the city holds already is told anew: the record that the views share takes it.
        if (const auto same = byKey.find(entry->key); same != byKey.end()) {
            ++known;
            *same->second = record;
            // Known locations are updated without a notice, and they keep their old position in
            // the list, so they are no later in line to go.
            continue;
        }
        auto location = std::make_shared<LocationInfo>(record);
        // Enters the new location into the lookup at once, so that a second entry with the same
        // key updates this record instead of adding another.
        byKey.emplace(location->key, location);
        held.push_back(location);
        added.push_back(std::move(location));
    }
    if (known > 0) Logger::addMsg(fmt::format("{} locations were added again; took them anew", known));

    // No city holds more than the rules let a prefecture hold: the oldest go.
    const std::size_t most = mostHeldLocations();
    const SharedList<LocationInfo> dropped = keepNewest(held, most, "held locations");
    // The list has been filled and cut by now; before the game starts just the notices are left
    // out.
    if (!game().gameStart) return;
    // The dropped list still owns its records, so their addresses stay unique while they serve as
    // identities here.
    const std::unordered_set<const LocationInfo*> gone = [&] {
        std::unordered_set<const LocationInfo*> records;
        for (const auto& location : dropped) records.insert(location.get());
        return records;
    }();
    for (const auto& location : dropped) {
        // A location that came and went within this push is announced neither here nor below. With
        // a cap of 2, A and B held and C, D, E pushed, A, B and C are dropped: A and B are
        // announced as removed, C is not mentioned, and D and E are announced as added.
        if (before.contains(location.get())) announce(ManagerStream::USER_LOCATION_REMOVE, location);
    }
    for (const auto& location : added) {
        if (!gone.contains(location.get())) announce(ManagerStream::USER_LOCATION_ADD, location);
    }
}

void UserManager::listenToFriends() {
    listen(ServerStream::USER_PLUGIN_FRIEND_UPDATE, [this](const UserDataPlugin& data) {
        auto& friends = user().friends;
        for (const auto& player : data.friends) {
            // Null entries are passed over before their id is read. The insert tells whether the
            // id is new; a friend already in the list keeps the record he has, and the pushed one
            // is not used.
            if (player && _friendIds.insert(player->id).second) friends.push_back(player);
        }
        // The oldest go beyond what the client keeps, whatever the server sends.
        if (friends.size() > MAX_FRIENDS) {
            const auto beyond = static_cast<std::ptrdiff_t>(friends.size() - MAX_FRIENDS);
            // The ids leave the set while the records can still be read. An id left behind would
            // keep that friend from ever being added again.
            for (auto player = friends.begin(); player != friends.begin() + beyond; ++player)
                _friendIds.erase((*player)->id);
            friends.erase(friends.begin(), friends.begin() + beyond);
            BaseManager::logBeyond(static_cast<std::size_t>(beyond), "friends", MAX_FRIENDS);
        }
        dispatch(ManagerStream::USER_FRIEND_UPDATE);
    });
    listen(ServerStream::USER_PLUGIN_FRIEND_NOT_EXIST, [this](const UserDataPlugin& data) {
        // The set friendsExist answers lookups, and _friendsNotPlaying keeps the order of arrival.
        // An id enters the queue only when it is new to the set, so the two hold the same ids.
        if (user().friendsExist.insert(data.friendsNotExist).second) _friendsNotPlaying.push_back(data.friendsNotExist);
        // One push adds at most one id, so taking out a single one is enough to return to the cap.
        if (_friendsNotPlaying.size() > MAX_FRIENDS) {
            user().friendsExist.erase(_friendsNotPlaying.front());
            _friendsNotPlaying.pop_front();
            BaseManager::logBeyond(1, "friends who do not play", MAX_FRIENDS);
        }
        // Sent for an id already known as well, so a repeated question still gets its answer.
        dispatch(ManagerStream::USER_FRIEND_NOT_EXIST, {data.friendsNotExist});
    });

    listen(UserActionStream::GET_FRIEND, [this](const GetFriend& intent) {
        server().user().getFriend(intent.friendId);
        openReponseDialog();
    });
    closeOnReply(ServerStream::USER_PLUGIN_SUCCESS_GET_FRIEND, ManagerStream::USER_SUCCESS_GET_FRIEND);
}

} // namespace qm
