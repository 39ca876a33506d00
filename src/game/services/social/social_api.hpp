/*
 * Gives the rest of the game one object to talk to, whichever network is in use. Calls common to
 * all networks are forwarded to `_backend`, while features of a single network are reached through
 * typed accessors that give null for the wrong kind. The forwarders keep no state of their own, so
 * each answer is the back end's current one.
 */
#pragma once

#include "game/services/social/device_networks.hpp"
#include "game/services/social/web_networks.hpp"

namespace qm {

struct NetworkSettings;

/// Chooses the one back end for the place that the client runs in, and forwards to it.
class SocialAPI : public Object, public ISocialNetwork {
public:
    static constexpr std::string_view VKONTAKTE = "vkontakte";
    static constexpr std::string_view MAILRU = "mailru";
    static constexpr std::string_view ODNOKLASSNIKI = "odnoklassniki";
    static constexpr std::string_view FACEBOOK = "facebook";
    static constexpr std::string_view iOS = "ios";
    static constexpr std::string_view ANDROID = "android";
    static constexpr std::string_view LOCAL = "local";

    explicit SocialAPI(const NetworkSettings& settings);
    // Takes a back end made by the caller and skips the choice. It must not be null, because the
    // forwarders dereference it unchecked.
    explicit SocialAPI(Ref<SocialNetworkBase> backend) : _backend(std::move(backend)) {}

    const std::string& network() const { return _backend->network(); }
    int networkId() const { return _backend->networkId(); }

    // Each is null unless it is the chosen one.
    VkontakteNetwork* vkontakte() const { return backend<VkontakteNetwork>(); }
    MailruNetwork* mailru() const { return backend<MailruNetwork>(); }
    OdnoklassnikiNetwork* odnoklassniki() const { return backend<OdnoklassnikiNetwork>(); }
    FacebookNetwork* facebook() const { return backend<FacebookNetwork>(); }
    IOS* ios() const { return backend<IOS>(); }
    Android* android() const { return backend<Android>(); }
    social::Local* local() const { return backend<social::Local>(); }

    template <class Network>
    Network* backend() const {
        // The cast looks at the runtime type, so asking for a base class also matches a back end
        // derived from it. The pointer is borrowed and must not outlive this object's hold on
        // `_backend`.
        return dynamic_cast<Network*>(_backend.get());
    }

    // This is the back end's own dispatcher, so listeners added here hear its events directly,
    // with no relay between.
    Dispatcher& events() override { return _backend->events(); }
    const std::string& userId() const override { return _backend->userId(); }
    const std::string& auth() const override { return _backend->auth(); }
    const std::string& referrerId() const override { return _backend->referrerId(); }
    const std::string& applicationId() const override { return _backend->applicationId(); }
    const std::string& language() const override { return _backend->language(); }
    std::shared_ptr<const SocialProfile> user() const override { return _backend->user(); }
    const SocialProfiles& applicationFriends() const override { return _backend->applicationFriends(); }
    const SocialProfiles& friends() const override { return _backend->friends(); }
    const std::string& urlParams() const override { return _backend->urlParams(); }
    bool multilanguage() const override { return _backend->multilanguage(); }

    void connect(Callback<> callback = {}) override { _backend->connect(std::move(callback)); }
    void getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) override {
        _backend->getUsersProfiles(ids, std::move(callback));
    }
    void showInviteBox() override { _backend->showInviteBox(); }
    void showSettingsBox(int settings) override { _backend->showSettingsBox(settings); }

protected:
    void onCreate() override;
    // The back end is disposed together with this object, so one passed in from outside should not
    // be expected to go on working afterwards.
    void onDispose() override { _backend->dispose(); }

private:
    // Held as the base class and not as `ISocialNetwork`, since `network()` and `networkId()` are
    // missing from that interface.
    Ref<SocialNetworkBase> _backend;
};

} // namespace qm
