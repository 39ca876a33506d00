#pragma once

#include "game/services/social/social_network.hpp"
#include "platform/base/json.hpp"

namespace qm {

struct HttpReply;

/// A back end without a web page, which is told who the player is by an object of options: "userId", "referrerId",
/// "applicationId", "auth" with its "ltn", "user" and "applicationFriends".
class DeviceNetwork : public SocialNetworkBase {
public:
    /// Answers at once, from among the application's friends.
    void getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) override;

    // There is no page to show these: each only raises a debug message.
    void showPaymentBox(const Json& params);
    bool publish(const Json& params);

protected:
    using SocialNetworkBase::SocialNetworkBase;

    /// Absent keys keep their values. An object or a list may also be given as its JSON text.
    void readOptions(const Json& options);
    /// Fills in what the options add to the player's own profile.
    virtual void completeUser(SocialProfile& profile, const Json& options) const;
    static void appendProfiles(SocialProfiles& profiles, const Json& list);
    /// Connects when nothing of `needed` is empty, and otherwise fails the connection, naming the first that is, so
    /// that a start without an identity ends in an error instead of waiting for ever.
    void connectWith(std::initializer_list<std::pair<std::string_view, const std::string*>> needed);
};

/// Connected as soon as it has a user id; without one it fails.
class IOS final : public DeviceNetwork {
public:
    explicit IOS(const Json& options);
    static bool check();

private:
    void identify() override;
};

/// Connected as soon as it has a user id and an auth value; without either it fails.
class Android final : public DeviceNetwork {
public:
    explicit Android(const Json& options);
    static bool check();

private:
    void identify() override;
};

namespace social {

/// For development: reads the options, then the file that their "settingsFile" names, and lets the parameters of a
/// hosting page win over both. It also takes "friends" and "locale".
class Local final : public DeviceNetwork {
public:
    explicit Local(const Json& options);
    static bool check();

private:
    void identify() override;
    void completeUser(SocialProfile& profile, const Json& options) const override;
    void read(const Json& options);
    void onSettingsFile(const HttpReply& reply);

    std::string _settingsFile;
    Token _load;
};

} // namespace social

} // namespace qm
