#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct ContactAdd {
    int userId = 0;
    std::string name;
    std::string photo;
};

struct ContactUpdate {
    std::string key;
    std::string name;
};

struct ContactRemove {
    std::vector<std::string> key;
};

struct GetFriend {
    std::string friendId;
};

/// This friend from the social network has no account in the game.
struct FriendNotExist {
    std::string loginId;
};

/// The records that one push added, changed or took out, in its order: one notice however many they are.
using Contacts = std::vector<std::shared_ptr<model::ContactInfo>>;

namespace ManagerStream {

inline constexpr Event<Bus, Contacts> USER_CONTACT_ADD{"userContactAdd"};
inline constexpr Event<Bus, Contacts> USER_CONTACT_UPDATE{"userContactUpdate"};
inline constexpr Event<Bus, Contacts> USER_CONTACT_REMOVE{"userContactRemove"};
inline constexpr Event<Bus> USER_SUCCESS_CONTACT_ADD{"userSuccessContactAdd"};
inline constexpr Event<Bus> USER_SUCCESS_CONTACT_UPDATE{"userSuccessContactUpdate"};
inline constexpr Event<Bus> USER_SUCCESS_CONTACT_REMOVE{"userSuccessContactRemove"};

inline constexpr Event<Bus> USER_FRIEND_UPDATE{"userFriendUpdate"};
inline constexpr Event<Bus, FriendNotExist> USER_FRIEND_NOT_EXIST{"userFriendNotExist"};
inline constexpr Event<Bus> USER_SUCCESS_GET_FRIEND{"userSuccessGetFriend"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, ContactAdd> ADD_CONTACT{"addContact"};
inline constexpr Event<Bus, ContactUpdate> UPDATE_CONTACT{"updateContact"};
inline constexpr Event<Bus, ContactRemove> REMOVE_CONTACT{"removeContact"};
inline constexpr Event<Bus, GetFriend> GET_FRIEND{"getFriend"};

} // namespace UserActionStream

} // namespace qm
