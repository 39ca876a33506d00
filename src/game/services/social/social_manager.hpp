#pragma once

#include "game/services/social/social_api.hpp"

namespace qm {

struct AddToAlbum;
struct PublishMessage;

/// One of the player's friends, as the game knows him.
struct FriendData {
    std::string socialId;
    std::string firstName;
    std::string lastName;
    std::string nickName;
    int sex = SocialProfile::UNKNOWN;
    std::string photoUrl;
    int userId = 0;
    int level = 0;
};

/// The game's side of the player's network. It announces the player with `ManagerStream::SOCIAL_CONNECTED`, on a device
/// inside `initialize`, and then carries purchases, posts and invitations to that network. A network that cannot tell
/// who plays is reported as `ManagerStream::ERROR_LOAD_DATA`.
class SocialManager : public Object, public model::SocialAccess {
public:
    /// Without `api`, the network is the one that the client runs in.
    void initialize(Ref<SocialAPI> api = {});
    void finalize();

    /// Buys premium money; `socialMoney` is its price on the network.
    void userAddFundsHandler(double socialMoney, const std::string& productId);
    void showRequest(const std::string& userId, const std::string& message);

    /// Those who play the game, once the network has announced them.
    const std::vector<FriendData>& friendsData() const { return _friendsData; }

    int networkId() const override;
    std::string applicationId() const override;
    bool multilanguage() const override;
    std::shared_ptr<const SocialProfile> userProfile() const override;
    SocialProfiles getApplicationFriends() const override;
    SocialProfiles getAllFriends() const override;
    std::string getGroupUrl() const override;
    void getProfileUrl(const std::string& loginId) override;
    void showInviteBox() override;
    void sendNotification(const std::string& userId, const std::string& message) override {
        showRequest(userId, message);
    }
    void addSettingsChangeCallback(Callback<int> callback) override;
    void clearSettingsChangeCallback() override;

protected:
    void onDispose() override { finalize(); }

private:
    void onConnected();
    void listenToGame();
    void listenToNetwork();
    void onFriends();
    void onIncomingPayment(const SocialEvent& event);
    void publish(const PublishMessage& post);
    void publishOnFacebook(const PublishMessage& post);
    void onFacebookAnswer(const Json& answer);
    void addToAlbum(const AddToAlbum& request);
    void endUpload(bool saved);
    void reportAdClick();
    static void leaveFullScreen();

    /// The network's back end, if it is of that kind.
    template <class Network>
    Network* backend() const {
        return _api ? _api->backend<Network>() : nullptr;
    }

    Ref<SocialAPI> _api;
    std::function<void()> _facebookCallback;
    std::vector<FriendData> _friendsData;
    int _uploads = 0; ///< into albums, under way
};

} // namespace qm
