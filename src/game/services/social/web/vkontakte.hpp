#pragma once

#include "game/core/app_settings.hpp"
#include "game/services/social/web/vk_posts.hpp"
#include "game/services/social/web_networks.hpp"

namespace qm {

/// The network when the client runs in its application page: the identity from the loader parameters, the profiles
/// by one batched API call, and the network's boxes, queries, posts and payments.
class Vkontakte final : public VkontakteNetwork {
public:
    /// The page's "network" is "vk".
    static bool check();

    /// `settings` is the network's, which nothing here reads.
    explicit Vkontakte(NetworkSettings::Vkontakte settings) : _settings(std::move(settings)) {}

    void getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) override;
    void showInviteBox() override;
    void showSettingsBox(int settings) override;

    void isGroupMember(const std::string& groupId) override;
    void getUserSettings() override;
    void addSettingsChangeCallback(Callback<int> callback) override;
    void clearSettingsChangeCallback() override;
    void showRequestBox(const std::string& uid, const std::string& message) override;
    void showRequestBox(const std::string& uid, const std::string& message, const std::string& requestKey);
    void showPaymentBox(int votes, const std::string& item) override;
    void showPaymentBox(int votes, const std::string& item, const std::string& type, int offerId);
    void publish(const std::string& photoId, const std::string& ownerId, const std::string& text,
                 const std::string& userId);
    void publishFromUrl(const std::string& photoUrl, const std::string& message, const std::string& userId,
                        Callback<> callback) override;
    void publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) override;

    /// The page's referrer as it came, which the network's own is rewritten from for an advertisement.
    std::string pageReferrer() const override { return _backend ? _backend->pageReferrer() : ""; }

protected:
    void onCreate() override;
    void identify() override;

private:
    void onConnectAnswer(const Json& answer);
    void listenToOrders();
    void onProfilesAnswer(const Json& answer);
    SocialProfile profileOf(const Json& record) const;
    std::string targetOf(const std::string& userId) const { return userId.empty() ? _userId : userId; }

    NetworkSettings::Vkontakte _settings;
    VkBackend* _backend = nullptr;
    std::string _failure;
    std::string _networkLanguage;
    bool _listeningToOrders = false;
    Callback<int> _settingsChange;
    Ref<VkWallPostUpload> _lastUpload;
    web::PostsUnderWay _posts;
};

} // namespace qm
