#pragma once

#include "game/services/social/web/fb_backend.hpp"
#include "game/services/social/web_networks.hpp"

namespace qm {

/// The network when the client runs in its canvas page: the identity and friends from the page's answers, payments by
/// signed requests that the game server checks, stories, album pictures by the graph API, and the page's boxes.
class Facebook final : public FacebookNetwork {
public:
    static constexpr std::string_view RU_LOCALE = "ru_RU";
    static constexpr std::string_view FR_LOCALE = "fr_FR";

    /// The page's "network" is "facebook".
    static bool check();

    Facebook() = default;

    /// Never answers: the network gives no profiles of others.
    void getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) override;
    void showInviteBox() override;
    void showSettingsBox(int /*settings*/) override {}
    void showRequestBox(const std::vector<std::string>& ids, const std::string& message) override;
    void showPaymentBox(const Json& payment) override;
    void share_open_graph(const Json& args, Callback<> callback) override;
    void og(const std::string& action, const std::string& object, const std::string& story,
            Callback<const Json&> handler, bool explicitly) override;
    void publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) override;
    void checkUserPermissions() override;

protected:
    void onCreate() override;
    void identify() override;

private:
    using Handler = std::function<void(const std::vector<Json>&)>;

    /// Lets the page call `handler` by that name, replacing what it called before.
    void expose(const std::string& name, Handler handler);
    /// The same for the answer to one request: a later call of that name, until it is exposed again, changes nothing
    /// and is logged.
    void exposeOnce(const std::string& name, Handler handler);
    Json callPage(const std::string& function, const std::vector<Json>& arguments = {});
    void onUser(const std::vector<Json>& arguments);
    void onFriends(SocialProfiles& list, const Json& answer);
    void onPayment(const Json& answer);

    FBBackend* _backend = nullptr;
    Json _payment;
    std::string _accessToken;
    bool _identifying = false;
    Scope _uploads;
};

} // namespace qm
