#pragma once

#include "game/services/social/web/web_common.hpp"
#include "platform/base/json.hpp"
#include "platform/base/scope.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {

/// A page event of the network, under the path of its constant ("mailru.app.events.incomingPayment").
struct MailruCallEvent {
    std::string type;
    Json data;
};

namespace MailruEvents {
inline constexpr std::string_view APPLICATION_INSTALLATION = "mailru.app.events.applicationInstallation";
inline constexpr std::string_view PERMISSIONS_CHANGE = "mailru.common.events.permissionsChange";
inline constexpr std::string_view STREAM_PUBLISH = "mailru.common.events.streamPublish";
inline constexpr std::string_view INCOMING_PAYMENT = "mailru.app.events.incomingPayment";
inline constexpr std::string_view PAYMENT_DIALOG_STATUS = "mailru.app.events.paymentDialogStatus";
inline constexpr std::string_view READ_HASH = "mailru.app.events.readHash";
inline constexpr std::string_view LIKE = "mailru.app.events.like";
} // namespace MailruEvents

/// The network's page interface, the page's `mailru` object: calls by dotted path with JSON arguments and a callback,
/// and page events, one page listener a type however many listen here. One for the process, initialised once from the
/// loader parameters; a restart keeps it.
class MailruBackend {
public:
    /// Gets the page's argument list; any member may be absent or of another type.
    using PageCallback = Callback<const std::vector<Json>&>;
    using Listener = std::function<void(const MailruCallEvent&)>;

    static MailruBackend& global();
    static void reset();

    /// False, with nothing done, when the parameters do not name the page element ("domid"). Once done, true.
    bool init();
    bool initialized() const { return _initialized; }

    // The loader parameters; `sessionKey`, `sig` and `authenticationKey` are secrets.
    std::string appId() const { return _parameters.text("app_id"); }
    std::string sessionKey() const { return _parameters.text("session_key"); }
    std::string sessionExpire() const { return _parameters.text("session_expire"); }
    std::string oid() const { return _parameters.text("oid"); }
    std::string vid() const { return _parameters.text("vid"); }
    bool isAppUser() const { return _isAppUser; }
    std::string windowId() const { return _parameters.text("window_id"); }
    std::string view() const { return _parameters.text("view"); }
    std::string refererType() const { return _parameters.text("referer_type"); }
    std::string refererId() const { return _parameters.text("referer_id"); }
    std::string sig() const { return _parameters.text("sig"); }
    std::string authenticationKey() const { return _parameters.text("authentication_key"); }
    bool multilanguage() const { return _parameters.isTrue("multilanguage"); }
    const std::set<std::string>& permissions() const { return _permissions; }
    std::string urlParams() const { return _parameters.text("urlParams"); }

    /// Calls the page function at the dotted path; with a callback, the page function gets one first, which hands
    /// what the page passes it to `callback`. Gives what the page function returned.
    Json exec(const std::string& method, PageCallback callback = {}, std::vector<Json> arguments = {});

    /// Until the owner's scope ends or it is removed. The first of a type registers the page's listener.
    Token addEventListener(std::string_view type, Scope& owner, Listener listener);
    /// The last of a type removes the page's listener.
    void removeEventListener(std::string_view type, Token& listener);
    /// How many page listeners are registered.
    std::size_t pageListenerCount() const { return _pageListeners.size(); }

private:
    MailruBackend() = default;

    void onReceive(const std::vector<Json>& arguments);
    void onEvent(const std::vector<Json>& arguments);
    void ensurePageListener(const std::string& type);
    void dropEnded(const std::string& type);
    /// The backend's own, ahead of every other listener.
    void track(const MailruCallEvent& event);

    bool _initialized = false;
    web::LoaderParameters _parameters{Json::object()};
    bool _isAppUser = false;
    std::set<std::string> _permissions;
    std::map<int, PageCallback> _callbacks;
    std::map<std::string, Json> _pageListeners;
    std::map<std::string, std::vector<Callback<const MailruCallEvent&>>> _listeners;
    Scope _scope;
};

} // namespace qm
