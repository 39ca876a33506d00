#pragma once

#include "game/core/events/payloads.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

/// An open-graph story: the player did `action` to `object`, which the page `story` describes.
struct FacebookPostObject {
    std::string action;
    std::string object;
    std::string story;
    bool explicitly = false;
};

/// A post on the player's network. Facebook reads `fb` alone, the other networks `url` and `message`.
struct PublishMessage {
    std::string url;
    std::string message;
    std::function<void()> callback; ///< Runs when the post is done; it may outlive its maker.
    std::string userId;             ///< VKontakte only: whose wall; empty for the player's own.
    std::optional<FacebookPostObject> fb;
};

struct FacebookSignedRequest {
    std::string sid;
    int position = 0; ///< Of the bank offer chosen last.
};

struct GroupQuestion {
    std::string groupId;
};

struct GroupAnswer {
    bool isMember = false;
};

/// The permission bits that the player has granted the game on the network.
struct NetworkPermissions {
    int settings = 0;
};

struct ProfileUrl {
    std::string url;
};

struct AddToAlbum {
    std::shared_ptr<const Bitmap> image;
    std::string albumName;
};

namespace ManagerStream {

inline constexpr Event<Bus, std::shared_ptr<model::ProfileInfo>> SOCIAL_CONNECTED{"socialConnected"};
inline constexpr Event<Bus> SOCIAL_FRIENDS_UPDATE{"socialFriendsUpdate"};
inline constexpr Event<Bus, PublishMessage> PUBLISH{"publishMessage"};
inline constexpr Event<Bus> FRIEND_CLICK{"friendClick"};
inline constexpr Event<Bus, ProfileUrl> GET_PROFILE_URL{"getProfileUrl"};

inline constexpr Event<Bus, GroupQuestion> IS_GROUP_USER{"isGroupUser"};
inline constexpr Event<Bus, GroupAnswer> GET_GROUP_USER{"getGroupUser"};
inline constexpr Event<Bus> GET_APP_SETTINGS{"getAppSettings"};
inline constexpr Event<Bus, NetworkPermissions> SET_APP_SETTINGS{"setAppSettings"};
inline constexpr Event<Bus, NetworkPermissions> APP_SETTINGS{"appSettings"};

inline constexpr Event<Bus> FB_CHECK_USER_PERMISSIONS{"fbCheckUserPermissions"};
inline constexpr Event<Bus, bool> FB_PUBLISH_PERMISSION{"fbPublishPermission"};
inline constexpr Event<Bus> FB_GAME_LIKE{"fbGameLike"};
inline constexpr Event<Bus, FacebookSignedRequest> FACEBOOK_SIGNED_REQUEST{"facebookSignedRequest"};
inline constexpr Event<Bus> GAME_SUCCESS_FACEBOOK_SIGNED_REQUEST{"gameSuccessFacebookSignedRequest"};

} // namespace ManagerStream

namespace EventDispatcherEX {

inline constexpr Event<Bus, AddToAlbum> ADD_TO_ALBUM{"addToAlbum"};

} // namespace EventDispatcherEX

} // namespace qm
