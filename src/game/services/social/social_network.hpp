#pragma once

#include "game/model/social_proxy.hpp"
#include "platform/base/object.hpp"

#include <map>

namespace qm {

class ISocialNetwork;

/// What a network's back end announces.
struct SocialEvent {
    using Type = Event<ISocialNetwork, SocialEvent>;

    /// Once, when the player is identified.
    static constexpr Type CONNECTED{"connectedSocial"};
    /// The player cannot be identified, for the reason in `message`.
    static constexpr Type CONNECTION_FAILED{"connectionFailed"};
    static constexpr Type USER_PROFILE{"userProfile"};
    static constexpr Type FRIENDS{"friends"};
    static constexpr Type APP_FRIENDS{"appFriends"};
    static constexpr Type PROFILES{"usersProfiles"};
    /// With the network's status text in `message`.
    static constexpr Type INCOMING_PAYMENT{"incomingPayment"};
    static constexpr Type DEBUG_MESSAGE{"debugMessage"};
    static constexpr Type PUBLISH_TO_ALBUM{"publishToAlbum"};
    static constexpr Type PUBLISH_FAIL{"publishToAlbumFail"};
    static constexpr Type GROUP_MEMBER{"groupMember"};
    static constexpr Type APP_SETTINGS{"appSettings"};
    static constexpr Type PAGE_LIKE{"pageLike"};
    static constexpr Type PUBLISH_PERMISSION{"publishPermission"};

    int product = 0;
    SocialProfiles profiles{};
    std::string message{};
    bool isMember = false;
    int settings = 0; ///< the network's permission bits
    bool publish = false;
};

namespace SocialLanguage {
inline constexpr std::string_view DEFAULT = "";
inline constexpr std::string_view ENGLISH = "eng";
inline constexpr std::string_view RUSSIAN = "rus";
} // namespace SocialLanguage

/// Whatever network or device the client runs in. A text that it does not know is empty.
class ISocialNetwork {
public:
    using ProfilesCallback = Callback<const SocialProfiles&>;

    /// Raises the events of `SocialEvent`.
    virtual Dispatcher& events() = 0;

    /// On a device this is the player's credential, as `auth` is everywhere: neither may be logged.
    virtual const std::string& userId() const = 0;
    virtual const std::string& auth() const = 0;
    virtual const std::string& referrerId() const = 0;
    virtual const std::string& applicationId() const = 0;
    virtual const std::string& language() const = 0;
    /// Null until the network has given it.
    virtual std::shared_ptr<const SocialProfile> user() const = 0;
    virtual const SocialProfiles& applicationFriends() const = 0;
    virtual const SocialProfiles& friends() const = 0;
    virtual const std::string& urlParams() const = 0;
    virtual bool multilanguage() const = 0;

    /// Identifies the player. `callback` runs once that is done, at once if it has been.
    virtual void connect(Callback<> callback = {}) = 0;
    /// Answers with those that the network finds.
    virtual void getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) = 0;
    virtual void showInviteBox() = 0;
    /// Asks for the permissions in the bit mask.
    virtual void showSettingsBox(int settings) = 0;

protected:
    ~ISocialNetwork() = default;
};

/// The base of every back end: the player's identity, the connected flag, and queues of callbacks by type.
class SocialNetworkBase : public Object, public ISocialNetwork {
public:
    /// The network's name, and one of `NetworkId`.
    const std::string& network() const { return _network; }
    int networkId() const { return _networkId; }

    Dispatcher& events() override { return _events; }
    const std::string& userId() const override { return _userId; }
    const std::string& auth() const override { return _auth; }
    const std::string& referrerId() const override { return _referrerId; }
    const std::string& applicationId() const override { return _applicationId; }
    const std::string& language() const override { return _language; }
    std::shared_ptr<const SocialProfile> user() const override { return _user; }
    const SocialProfiles& applicationFriends() const override { return _applicationFriends; }
    const SocialProfiles& friends() const override { return _friends; }
    const std::string& urlParams() const override { return _urlParams; }
    bool multilanguage() const override { return _multilanguage; }
    /// Where the player came from.
    const std::string& referrer() const { return _referrer; }
    bool connected() const { return _connected; }

    void connect(Callback<> callback = {}) final;
    void showInviteBox() override {}
    void showSettingsBox(int /*settings*/) override {}

    void setLogFunction(Callback<std::string_view> function) { _logFunction = std::move(function); }
    void log(std::string_view data) const { _logFunction(data); }

protected:
    /// The type under which `connect` queues its callback.
    static constexpr std::string_view CONNECT = "connect";

    SocialNetworkBase(std::string_view network, int networkId) : _network(network), _networkId(networkId) {}

    /// Starts the network's own identification, which ends in `connectionComplete(CONNECT)`.
    virtual void identify() = 0;

    /// An empty type or callback is ignored.
    void addCallback(std::string_view type, Callback<> callback);
    void addCallback(std::string_view type, ProfilesCallback callback);
    void clearCallbacks(std::string_view type);
    /// Oldest first. They stay queued.
    void callCallbacks(std::string_view type, const SocialProfiles& profiles = {});

    /// Once connected, completes `type` and gives true.
    bool checkConnected(std::string_view type = {});
    /// Announces the connection, the first time; then calls and drops the callbacks of `type`.
    void connectionComplete(std::string_view type = {});

    std::string _userId;
    std::string _auth;
    std::string _referrerId;
    std::string _applicationId;
    std::string _language;
    std::shared_ptr<const SocialProfile> _user;
    SocialProfiles _applicationFriends;
    SocialProfiles _friends;
    std::string _urlParams;
    std::string _referrer;
    bool _multilanguage = false;

private:
    using Queue = std::vector<std::function<void(const SocialProfiles&)>>;

    std::string _network;
    int _networkId;
    bool _connected = false;
    Dispatcher _events;
    Callback<std::string_view> _logFunction;
    std::map<std::string, Queue> _callbacks;
};

} // namespace qm
