#pragma once

#include "game/core/app_settings.hpp"
#include "game/services/social/web/od_posts.hpp"
#include "game/services/social/web_networks.hpp"

namespace qm {

/// The network when the client runs in its application page: the identity from the loader parameters, the profiles
/// by signed REST requests in batches, the page's dialogs, stream posts, album uploads and payments.
class Odnoklassniki final : public OdnoklassnikiNetwork {
public:
    /// User records are asked for this many at a time.
    static constexpr std::size_t BATCH = 100;

    /// The page's "network" is "odnoklassniki".
    static bool check();

    explicit Odnoklassniki(NetworkSettings::Odnoklassniki settings) : _settings(std::move(settings)) {}

    std::string sessionId() const override { return _backend ? _backend->sessionKey() : ""; }
    void getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) override;
    void showInviteBox() override;
    void showRequestBox(const std::string& uid, const std::string& message) override;
    void showPaymentBox(const std::string& id, const std::string& name, const std::string& description,
                        int price) override;
    void publish(const std::string& message, const std::string& imageUrl, const std::string& confirmation,
                 Callback<> callback) override;
    void publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) override;

protected:
    void onCreate() override;
    void identify() override;

private:
    /// One walk over ids in batches; each lookup has its own.
    struct Walk {
        std::vector<std::string> ids;
        std::size_t next = 0;
        SocialProfiles profiles;
    };
    using Records = std::function<void(const Json& records)>;

    void failStart(std::string_view step);
    void onAppUsers(const OdAnswer& answer);
    void onFriends(const OdAnswer& answer);
    /// Asks for the next batch of the walk's ids; `then` runs when none is left. A failed batch calls `failed`.
    void walk(std::shared_ptr<Walk> walk, Records records, std::function<void()> then, std::function<void()> failed);
    std::shared_ptr<const SocialProfile> profileOf(const Json& record) const;

    NetworkSettings::Odnoklassniki _settings;
    OdBackend* _backend = nullptr;
    std::string _failure;
    web::PostsUnderWay _posts;
};

} // namespace qm
