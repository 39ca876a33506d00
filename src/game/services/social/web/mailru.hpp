#pragma once

#include "game/core/app_settings.hpp"
#include "game/services/social/web/mailru_backend.hpp"
#include "game/services/social/web_networks.hpp"

#include <optional>

namespace qm {

/// The network when the client runs in its application page: the identity from the loader parameters, the profiles
/// by three chained page calls, the page's dialogs, stream posts, a page hash and payment notices.
class Mailru final : public MailruNetwork {
public:
    /// The page's "network" is "mr", or the client was loaded from the network's application host.
    static bool check();

    explicit Mailru(NetworkSettings::MailRu settings) : _settings(std::move(settings)) {}

    void getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) override;
    void showInviteBox() override;
    void showRequestBox(const std::vector<std::string>& uids, const std::string& message,
                        const std::string& imageUrl) override;
    void showPaymentBox(int id, const std::string& name, int price) override;
    void publish(const std::string& title, const std::string& text, const std::string& imgUrl, const std::string& hash,
                 Callback<> callback) override;

    /// The page hash last read; none at first.
    const std::optional<Json>& hash() const { return _hash; }
    /// Writes it, then asks to read it back; the held one changes when it has been read.
    void setHash(const std::string& value);

protected:
    void onCreate() override;
    void identify() override;

private:
    void listenToPage();
    void onUser(const std::vector<Json>& arguments);
    void onAppUsers(const std::vector<Json>& arguments);
    void onFriends(const std::vector<Json>& arguments);
    static SocialProfiles profilesOf(const std::vector<Json>& arguments);

    NetworkSettings::MailRu _settings;
    MailruBackend* _backend = nullptr;
    std::string _failure;
    std::optional<Json> _hash;
    Callback<> _publishCallback;
    bool _listening = false;
};

} // namespace qm
