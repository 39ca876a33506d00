/*
 * Talks to the network in two ways: signed HTTP requests to its API server, and page functions
 * that open dialogs. init loads the parameters from which addresses and signatures are built, and
 * exposes odnoklassnikiReceive, where the page reports how a dialog ended. Such a report finds its
 * callback by the dialog's name, while a request is held by number until its reply arrives.
 * Payments have a standing callback that turns each report into an event; a report from another
 * dialog uses its callback up.
 */
#include "game/services/social/web/od_backend.hpp"

#include "game/core/logger.hpp"
#include "platform/base/crypto.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/http.hpp"

#include <algorithm>

namespace qm {
namespace {

OdBackend*& instance() {
    static OdBackend* backend = nullptr;
    return backend;
}

/// The dialogs of the network's page, by operation.
constexpr std::string_view SHOW_INVITE = "FAPI.UI.showInvite";
constexpr std::string_view SHOW_NOTIFICATION = "FAPI.UI.showNotification";
constexpr std::string_view SHOW_CONFIRMATION_DIALOG = "FAPI.UI.showConfirmation";
// This is the path that is called; the report comes back under the shorter
// OdBackend::SHOW_PAYMENT. Callbacks must be registered under the latter to be found.
constexpr std::string_view SHOW_PAYMENT_DIALOG = "FAPI.UI.showPayment";
constexpr std::string_view SET_WINDOW_SIZE = "FAPI.UI.setWindowSize";
constexpr std::string_view ASK_PERMISSION = "askSetStatusPermission";

// Shared by the signature and the address, so both spell a value alike. If they differed, the
// signature would not fit the request sent.
std::string textOf(const Json& value) {
    return value.toString();
}

} // namespace

OdBackend& OdBackend::global() {
    if (!instance()) instance() = new OdBackend();
    return *instance();
}

void OdBackend::reset() {
    delete std::exchange(instance(), nullptr);
}

bool OdBackend::init() {
    if (_initialized) return true;
    _parameters = web::LoaderParameters::ofPage();
    if (!_parameters.has("domid")) return false;
    device().pageScript().expose("odnoklassnikiReceive",
                                 {_scope, [this](const std::vector<Json>& arguments, Json&) { onDialog(arguments); }});
    addCallback(std::string(SHOW_PAYMENT), [this](const OdDialogResult& result) {
        // Any result but "ok" counts as a failure, an empty or unknown one included, and only the
        // failure event carries the report.
        result.result == "ok" ? _events.dispatch(OdEvent::INCOMING_PAYMENT)
                              : _events.dispatch(OdEvent::PAYMENT_FAIL, result);
    });
    _initialized = true;
    return true;
}

// Pairs are sorted as whole texts and joined with nothing between them, so the order of the
// members does not matter: b=2 and a=1 with the secret "s" give the MD5 of "a=1b=2s". Values go in
// as plain text; exec encodes them only for the address.
std::string OdBackend::generateSignature(const Json& params) const {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : params.members()) {
        // A signature cannot cover itself. Skipping it also means that parameters signed once give
        // the same result when signed again.
        if (name != "sig" && name != "resig") pairs.push_back(name + "=" + textOf(value));
    }
    std::sort(pairs.begin(), pairs.end());
    std::string signed_;
    for (const std::string& pair : pairs) signed_ += pair;
    signed_ += sessionSecretKey();
    return crypto::md5Hex(signed_);
}

void OdBackend::exec(const std::string& method, Json params, RequestCallback callback) {
    const std::string id = std::to_string(++_lastRequestId);
    // Null or a list is replaced by an empty object, so the fields below have something to be set
    // on.
    if (!params.isObject()) params = Json::object();
    params.set("application_key", applicationKey());
    params.set("session_key", sessionKey());
    params.set("format", "JSON");
    // Has to be the last field set: the signature covers the keys and the format above, and a
    // field added later would go out unsigned.
    params.set("sig", generateSignature(params));

    std::string address = apiServer() + "api/" + method + "?";
    bool first = true;
    for (const auto& [name, value] : params.members()) {
        if (!std::exchange(first, false)) address += '&';
        address += text::urlEncode(name) + "=" + text::urlEncode(textOf(value));
    }
    // The address carries the session and its signature: it is never logged.
    _requests[id] = Http::get(std::move(address),
                              {_scope, [this, id, callback = std::move(callback)](const HttpReply& reply) {
                                   // Erased ahead of the callback, so requestsInFlight no longer
                                   // counts this request when the caller hears of it.
                                   _requests.erase(id);
                                   if (!reply.ok()) Logger::addMsg("a request to the network failed");
                                   if (callback)
                                       callback(reply.ok() ? OdAnswer(std::string(reply.text())) : std::nullopt);
                               }});
}

void OdBackend::addCallback(const std::string& key, DialogCallback callback) {
    _callbacks[key] = std::move(callback);
}

void OdBackend::callCallback(const std::string& key, const OdDialogResult& result, bool removeCallback) {
    const auto found = _callbacks.find(key);
    if (found == _callbacks.end()) {
        // A dialog answered before, or one that nobody opened.
        return Logger::addMsg("the page answered the dialog " + Json(key.substr(0, 40)).dump() +
                              ", which waits for no answer; ignored");
    }
    // A copy, since the erase below destroys the stored function. Erasing before the call also
    // lets the callback register a new one under the same key without losing it.
    const DialogCallback callback = found->second;
    if (removeCallback) _callbacks.erase(found);
    if (callback) callback(result);
}

void OdBackend::onDialog(const std::vector<Json>& arguments) {
    static const Json none;
    // Arguments that the page left out read as null, so a report of just a name and "ok" is
    // accepted with null data.
    const auto at = [&](std::size_t i) -> const Json& { return i < arguments.size() ? arguments[i] : none; };
    // A name that is not text becomes empty, and the report is dropped below. A result that is not
    // text is kept in its written form.
    OdDialogResult result{at(0).isString() ? at(0).text() : "", at(1).isString() ? at(1).text() : at(1).toString(),
                          at(2)};
    if (result.method.empty()) return;
    // False for payments alone, which keeps the callback from init in place for the next purchase.
    callCallback(result.method, result, result.method != SHOW_PAYMENT);
}

Json OdBackend::execJS(const std::string& method, std::vector<Json> arguments) {
    return device().pageScript().call(method, arguments);
}

// Like the other dialog calls below, this only opens the dialog. To learn the outcome, register a
// callback with addCallback under the name the page reports, before opening it.
void OdBackend::showInvite(const std::string& text, const std::string& params) {
    execJS(std::string(SHOW_INVITE), {text, params});
}

void OdBackend::showNotification(const std::string& text, const std::string& params, const std::string& selectedIds) {
    execJS(std::string(SHOW_NOTIFICATION), {text, params, selectedIds});
}

void OdBackend::showConfirmation(const std::string& method, const std::string& userText, const std::string& signature) {
    execJS(std::string(SHOW_CONFIRMATION_DIALOG), {method, userText, signature});
}

void OdBackend::showPayment(const std::string& name, const std::string& description, const std::string& code, int price,
                            const Json& options, const Json& attributes, const std::string& currency,
                            const std::string& callback, const Json& uiConf) {
    // The page function takes these by position, so the order of the list must stay as it is.
    execJS(std::string(SHOW_PAYMENT_DIALOG),
           {name, description, code, price, options, attributes, currency, callback, uiConf});
}

void OdBackend::setWindowSize(int width, int height) {
    execJS(std::string(SET_WINDOW_SIZE), {width, height});
}

void OdBackend::showPermissions(const std::vector<std::string>& permissions) {
    // One argument however many permissions there are: the names are joined by a quote, a comma
    // and a quote, so A and B go as A","B with no quotes at the ends.
    execJS(std::string(ASK_PERMISSION), {text::join(permissions, "\",\"")});
}

} // namespace qm
