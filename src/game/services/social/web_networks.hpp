#pragma once

#include "game/core/fwd.hpp"
#include "game/services/social/social_network.hpp"

// What the social manager asks of each network that hosts the client in a web page, beyond `ISocialNetwork`. A back end
// derives from its network's class and takes a row in the choice of social_api.cpp. `callback` runs when a post is
// done.

namespace qm {

class Json;

class VkontakteNetwork : public SocialNetworkBase {
public:
    /// Answered by `SocialEvent::GROUP_MEMBER`.
    virtual void isGroupMember(const std::string& groupId) = 0;
    /// Answered by `SocialEvent::APP_SETTINGS`.
    virtual void getUserSettings() = 0;
    virtual void addSettingsChangeCallback(Callback<int> callback) = 0;
    virtual void clearSettingsChangeCallback() = 0;
    virtual void showRequestBox(const std::string& uid, const std::string& message) = 0;
    virtual void showPaymentBox(int votes, const std::string& item) = 0;
    /// An empty `userId` is the player's own wall.
    virtual void publishFromUrl(const std::string& photoUrl, const std::string& message, const std::string& userId,
                                Callback<> callback) = 0;
    virtual void publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) = 0;
    /// The referrer as the page gave it, before an advertisement's is rewritten to "advertisement".
    virtual std::string pageReferrer() const = 0;

protected:
    VkontakteNetwork();
};

class MailruNetwork : public SocialNetworkBase {
public:
    virtual void showRequestBox(const std::vector<std::string>& uids, const std::string& message,
                                const std::string& imageUrl) = 0;
    virtual void showPaymentBox(int id, const std::string& name, int price) = 0;
    virtual void publish(const std::string& title, const std::string& text, const std::string& imgUrl,
                         const std::string& hash, Callback<> callback) = 0;

protected:
    MailruNetwork();
};

class OdnoklassnikiNetwork : public SocialNetworkBase {
public:
    virtual std::string sessionId() const = 0;
    virtual void showRequestBox(const std::string& uid, const std::string& message) = 0;
    virtual void showPaymentBox(const std::string& id, const std::string& name, const std::string& description,
                                int price) = 0;
    virtual void publish(const std::string& message, const std::string& imageUrl, const std::string& confirmation,
                         Callback<> callback) = 0;
    virtual void publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) = 0;

protected:
    OdnoklassnikiNetwork();
};

class FacebookNetwork : public SocialNetworkBase {
public:
    virtual void showRequestBox(const std::vector<std::string>& ids, const std::string& message) = 0;
    virtual void showPaymentBox(const Json& payment) = 0;
    /// `args` holds "action_type" and "action_properties".
    virtual void share_open_graph(const Json& args, Callback<> callback) = 0;
    virtual void og(const std::string& action, const std::string& object, const std::string& story,
                    Callback<const Json&> handler, bool explicitly) = 0;
    virtual void publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) = 0;
    /// Answered by `SocialEvent::PUBLISH_PERMISSION`.
    virtual void checkUserPermissions() = 0;

protected:
    FacebookNetwork();
};

} // namespace qm
