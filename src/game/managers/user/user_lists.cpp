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
#include "game/services/sound/sound_data.hpp"

#include <set>

namespace qm {

using namespace model;

namespace {

/// Bookmarks are kept by cell and contacts by player, while the server names both by their key.
template <class Map>
typename Map::mapped_type withKey(const Map& records, std::string_view key) {
    const auto* found = findIf(records, [&](const auto& entry) { return entry.second->key == key; });
    return found ? found->second : nullptr;
}

std::string cellOf(const BookmarkDataObject& bookmark) {
    return GameUtils::getKeyXY(bookmark.locationX, bookmark.locationY);
}

template <class Record>
using Notice = Event<ManagerStream::Bus, std::shared_ptr<Record>>;

/// A bookmark is the player's own business, so its cell is only drawn again.
void announce(const Notice<BookmarkInfo>& notice, const std::shared_ptr<BookmarkInfo>& bookmark) {
    dispatch(notice, bookmark);
    dispatch(ManagerStream::RESET_WORLD, {.x = bookmark->locationX, .y = bookmark->locationY, .reset = false});
}

/// A held location has changed its owner, so its cell is fetched again.
void announce(const Notice<LocationInfo>& notice, const std::shared_ptr<LocationInfo>& location) {
    dispatch(notice, location);
    dispatch(ManagerStream::RESET_WORLD, {.x = location->x, .y = location->y, .reset = true});
}

} // namespace

template <class Reply, class Notice>
void UserManager::confirmOn(const Reply& reply, const Notice& notice) {
    listen(reply, [this, notice] {
        dispatch(notice);
        closeResponseDialog();
    });
}

void UserManager::listenToBookmarks() {
    listen(ServerStream::USER_PLUGIN_BOOKMARK_ADD, [this](const UserDataPlugin& data) {
        // A cell that a push names again takes its last entry, and is told of once.
        std::vector<std::string> told;
        std::set<std::string> seen;
        for (const auto& entry : data.listBookmark) {
            const std::string cell = cellOf(entry);
            user().listBookmark[cell] = std::make_shared<BookmarkInfo>(entry);
            std::erase(_bookmarkCells, cell);
            _bookmarkCells.push_back(cell);
            if (seen.insert(cell).second) told.push_back(cell);
        }
        // No more than the player may keep, whatever the server sends: the oldest go.
        std::vector<std::shared_ptr<BookmarkInfo>> dropped;
        while (_bookmarkCells.size() > static_cast<std::size_t>(GameConstants::MAX_BOOKMARK)) {
            const auto oldest = user().listBookmark.find(_bookmarkCells.front());
            _bookmarkCells.pop_front();
            if (oldest == user().listBookmark.end()) continue;
            dropped.push_back(oldest->second);
            user().listBookmark.erase(oldest);
        }
        if (!dropped.empty()) {
            Logger::addMsg(fmt::format("{} bookmarks beyond the {} kept; the oldest went", dropped.size(),
                                       GameConstants::MAX_BOOKMARK));
        }
        if (!game().gameStart) return;
        for (const auto& bookmark : dropped) announce(ManagerStream::USER_BOOKMARK_REMOVE, bookmark);
        for (const auto& cell : told) {
            if (const auto bookmark = valueAt(user().listBookmark, cell))
                announce(ManagerStream::USER_BOOKMARK_ADD, bookmark);
        }
    });
    listen(ServerStream::USER_PLUGIN_BOOKMARK_UPDATE, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listBookmark) {
            const auto bookmark = withKey(user().listBookmark, entry.key);
            if (!bookmark) continue;
            bookmark->update(entry.type, entry.msg);
            announce(ManagerStream::USER_BOOKMARK_UPDATE, bookmark);
        }
    });
    listen(ServerStream::USER_PLUGIN_BOOKMARK_REMOVE, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listBookmark) {
            const auto bookmark = withKey(user().listBookmark, entry.key);
            if (!bookmark) continue;
            user().listBookmark.erase(cellOf(*bookmark));
            std::erase(_bookmarkCells, cellOf(*bookmark));
            announce(ManagerStream::USER_BOOKMARK_REMOVE, bookmark);
        }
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

void UserManager::listenToContacts() {
    listen(ServerStream::USER_PLUGIN_CONTACT_ADD, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listContact) {
            const auto contact =
                std::make_shared<ContactInfo>(ContactInfo{entry.key, entry.userId, entry.name, entry.photoUrl});
            user().listContact[entry.userId] = contact;
            dispatch(ManagerStream::USER_CONTACT_ADD, contact);
        }
    });
    listen(ServerStream::USER_PLUGIN_CONTACT_UPDATE, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listContact) {
            const auto contact = withKey(user().listContact, entry.key);
            if (!contact) continue;
            contact->update(entry.name);
            dispatch(ManagerStream::USER_CONTACT_UPDATE, contact);
        }
    });
    listen(ServerStream::USER_PLUGIN_CONTACT_REMOVE, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listContact) {
            const auto contact = withKey(user().listContact, entry.key);
            if (!contact) continue;
            user().listContact.erase(contact->userId);
            dispatch(ManagerStream::USER_CONTACT_REMOVE, contact);
        }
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

void UserManager::listenToLocations() {
    listen(ServerStream::USER_PLUGIN_LOCATION_ADD, [this](const UserDataPlugin& data) {
        int known = 0;
        for (const auto& entry : data.listLocation) {
            const auto location = std::make_shared<LocationInfo>(
                LocationInfo{entry->key, entry->type, entry->x, entry->y, entry->level, data.cityId});
            auto& held = addCity(data.cityId)->listLocations;
            // A location that the city holds already is told anew: the record that the views share takes it.
            if (const auto same = firstWith(held, &LocationInfo::key, entry->key)) {
                ++known;
                *same = *location;
                continue;
            }
            held.push_back(location);
            if (game().gameStart) announce(ManagerStream::USER_LOCATION_ADD, location);
        }
        if (known > 0) Logger::addMsg(fmt::format("{} locations were added again; took them anew", known));
    });
    listen(ServerStream::USER_PLUGIN_LOCATION_REMOVE, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listLocation) {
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

void UserManager::listenToFriends() {
    listen(ServerStream::USER_PLUGIN_FRIEND_UPDATE, [this](const UserDataPlugin& data) {
        for (const auto& player : data.friends) {
            if (!firstWith(user().friends, &UserDataObject::id, player->id)) user().friends.push_back(player);
        }
        dispatch(ManagerStream::USER_FRIEND_UPDATE);
    });
    listen(ServerStream::USER_PLUGIN_FRIEND_NOT_EXIST, [this](const UserDataPlugin& data) {
        user().friendsExist.insert(data.friendsNotExist);
        dispatch(ManagerStream::USER_FRIEND_NOT_EXIST, {data.friendsNotExist});
    });

    listen(UserActionStream::GET_FRIEND, [this](const GetFriend& intent) {
        server().user().getFriend(intent.friendId);
        openReponseDialog();
    });
    closeOnReply(ServerStream::USER_PLUGIN_SUCCESS_GET_FRIEND, ManagerStream::USER_SUCCESS_GET_FRIEND);
}

} // namespace qm
