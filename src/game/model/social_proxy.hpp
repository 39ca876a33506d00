#pragma once

#include "platform/base/scope.hpp"

#include <string>
#include <vector>

namespace qm {

class Json;

/// One user as a social network describes him.
struct SocialProfile {
    static constexpr int UNKNOWN = -1;
    static constexpr int FEMALE = 0;
    static constexpr int MALE = 1;

    SocialProfile() = default;
    /// From an object whose keys are the fields' names; an absent key keeps the default.
    explicit SocialProfile(const Json& data);

    std::string id;
    std::string firstName;
    std::string lastName;
    std::string nickname;
    int gender = UNKNOWN;
    std::vector<std::string> photos; ///< smallest first
    std::string birthday;            ///< three parts joined with ".", the year last
    std::string link;
    std::string country;
    std::string city;
    std::string language = "ru";
    std::string socialLang = "ru_RU";
};

using SocialProfiles = std::vector<std::shared_ptr<const SocialProfile>>;

namespace NetworkId {
inline constexpr int VKONTAKTE_ID = 2;
inline constexpr int MAILRU_ID = 3;
inline constexpr int ODNOKLASSNIKI_ID = 4;
inline constexpr int FACEBOOK_ID = 5;
inline constexpr int IOS_ID = 9; ///< the local build's too
inline constexpr int ANDROID_ID = 10;
} // namespace NetworkId

namespace model {

/// What the social manager shows of the player's network. The defaults are those of no network at all.
class SocialAccess {
public:
    virtual ~SocialAccess() = default;

    virtual int networkId() const { return 0; }
    virtual std::string applicationId() const { return {}; }
    virtual bool multilanguage() const { return false; }
    virtual std::shared_ptr<const SocialProfile> userProfile() const { return nullptr; }
    virtual SocialProfiles getApplicationFriends() const { return {}; }
    virtual SocialProfiles getAllFriends() const { return {}; }
    virtual std::string getGroupUrl() const { return {}; }

    virtual void getProfileUrl(const std::string& /*loginId*/) {}
    virtual void showInviteBox() {}
    virtual void sendNotification(const std::string& /*userId*/, const std::string& /*message*/) {}
    virtual void addSettingsChangeCallback(Callback<int> /*callback*/) {}
    virtual void clearSettingsChangeCallback() {}
};

} // namespace model

/// The rules' and the interface's view of the social network.
namespace SocialProxy {

/// Bound until `finalize` or the end of `owner`, the manager's scope. `leaveFullScreen` runs before the network shows
/// a box of its own.
void initialize(model::SocialAccess& manager, Scope& owner, Callback<> leaveFullScreen = {});
void finalize();

/// One of `NetworkId`; 0 while unbound.
int networkId();
std::string applicationId();
bool multilanguage();
/// Null until the network has connected.
std::shared_ptr<const SocialProfile> getUserProfile();
SocialProfiles getAppFriends();
SocialProfiles getAllFriends();
SocialProfiles getNotAppFriends();
std::string getGroupUrl();

/// The answer comes as `ManagerStream::GET_PROFILE_URL`.
void getProfileUrl(const std::string& loginId);
void showInviteBox();
void sendNotification(const std::string& userId, const std::string& message);
/// Hears the permission bits, on a network that reports them.
void addSettingsChangeCallback(Callback<int> callback);
void clearSettingsChangeCallback();

} // namespace SocialProxy

} // namespace qm
