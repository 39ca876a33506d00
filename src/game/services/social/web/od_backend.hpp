#pragma once

#include "game/services/social/web/web_common.hpp"
#include "platform/base/event.hpp"
#include "platform/base/json.hpp"
#include "platform/base/scope.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class OdBackend;

/// A REST answer's text; none when the request failed.
using OdAnswer = std::optional<std::string>;

/// What a dialog of the network's page reported.
struct OdDialogResult {
    std::string method;
    std::string result;
    Json data;
};

struct OdEvent {
    using Plain = Event<OdBackend>;
    using Failure = Event<OdBackend, OdDialogResult>;
    static constexpr Plain INCOMING_PAYMENT{"incomingPayment"};
    static constexpr Failure PAYMENT_FAIL{"paymentFail"};
};

/// The network's REST API, called by the client itself and signed with the session's secret, and its page's dialogs.
/// One for the process, initialised once from the loader parameters; a restart keeps it.
class OdBackend {
public:
    using RequestCallback = std::function<void(const OdAnswer&)>;
    using DialogCallback = std::function<void(const OdDialogResult&)>;

    static constexpr std::string_view SHOW_PAYMENT = "showPayment";
    static constexpr std::string_view SHOW_CONFIRMATION = "showConfirmation";
    static constexpr std::string_view SHOW_PERMISSIONS = "showPermissions";

    static OdBackend& global();
    static void reset();

    /// False, with nothing done, when the parameters do not name the page element ("domid"). Once done, true.
    bool init();
    bool initialized() const { return _initialized; }

    Dispatcher& events() { return _events; }

    // The loader parameters. The session key and secret, `authSig` and `sig` are secrets.
    std::string loggedUserId() const { return _parameters.text("logged_user_id"); }
    std::string apiServer() const { return _parameters.text("api_server"); }
    std::string applicationKey() const { return _parameters.text("application_key"); }
    std::string sessionKey() const { return _parameters.text("session_key"); }
    std::string sessionSecretKey() const { return _parameters.text("session_secret_key"); }
    int authorized() const { return _parameters.number("authorized"); }
    std::string apiconnection() const { return _parameters.text("apiconnection"); }
    std::string refplace() const { return _parameters.text("refplace"); }
    std::string referer() const { return _parameters.text("referer"); }
    std::string authSig() const { return _parameters.text("auth_sig"); }
    std::string sig() const { return _parameters.text("sig"); }
    std::string urlParams() const { return _parameters.text("urlParams"); }
    bool multilanguage() const { return _parameters.isTrue("multilanguage"); }

    /// One signed REST request, by GET. `callback`, if any, gets the answer, or none when it failed.
    void exec(const std::string& method, Json params = Json::object(), RequestCallback callback = {});
    /// The signature of the parameters but "sig" and "resig": the MD5 of their sorted pairs and the session secret.
    std::string generateSignature(const Json& params) const;

    /// Registers under a dialog's name or a request's id, replacing what was there.
    void addCallback(const std::string& key, DialogCallback callback);
    /// A key with nothing registered does nothing.
    void callCallback(const std::string& key, const OdDialogResult& result, bool removeCallback = true);

    /// Calls the page function at the dotted path with the JSON arguments.
    Json execJS(const std::string& method, std::vector<Json> arguments = {});

    void showInvite(const std::string& text = "", const std::string& params = "");
    void showNotification(const std::string& text, const std::string& params, const std::string& selectedIds);
    void showConfirmation(const std::string& method, const std::string& userText, const std::string& signature);
    void showPayment(const std::string& name, const std::string& description, const std::string& code, int price,
                     const Json& options = {}, const Json& attributes = {}, const std::string& currency = "ok",
                     const std::string& callback = "true", const Json& uiConf = {});
    void setWindowSize(int width, int height);
    /// Asks for the permissions through the hosting page's `askSetStatusPermission`.
    void showPermissions(const std::vector<std::string>& permissions);

    /// How many requests are on their way.
    std::size_t requestsInFlight() const { return _requests.size(); }

private:
    OdBackend() = default;

    void onDialog(const std::vector<Json>& arguments);

    bool _initialized = false;
    web::LoaderParameters _parameters{Json::object()};
    std::map<std::string, DialogCallback> _callbacks;
    std::map<std::string, Token> _requests;
    int _lastRequestId = 0;
    Dispatcher _events;
    Scope _scope;
};

} // namespace qm
