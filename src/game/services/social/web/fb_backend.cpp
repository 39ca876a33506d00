/*
 * Holds one process-wide copy of the page's loader parameters and turns network requests into
 * calls of the page's `KelvanoFB` object. Those requests end in JavaScript::call, which does
 * nothing until `init` has brought up the bridge, so `init` comes first. Graph requests are packed
 * into a path and dialogs into an object that names its method, with publishing and payment as
 * ready-made dialogs. Answers are left to the ScriptFunction handed along; the callbacks stored by
 * type are a separate table, run only by `callCallback`.
 */
#include "game/services/social/web/fb_backend.hpp"

#include "platform/base/text.hpp"

namespace qm {
namespace {

// Returns the pointer by reference, so that `global` can fill the slot and `reset` can empty it.
FBBackend*& instance() {
    static FBBackend* backend = nullptr;
    return backend;
}

// "me" and "friends" give "/me/friends"; an empty method gives "/me".
std::string pathOf(const std::string& target, const std::string& method) {
    std::string path = "/" + target;
    if (!method.empty()) path += "/" + method;
    return path;
}

} // namespace

FBBackend& FBBackend::global() {
    if (!instance()) instance() = new FBBackend();
    return *instance();
}

void FBBackend::reset() {
    // Empties the slot before deleting, so the next `global` builds a new object whose `init`
    // reads the parameters again. References and pointers taken earlier, such as the one Facebook
    // keeps, are no longer valid. With no object this does nothing.
    delete std::exchange(instance(), nullptr);
}

void FBBackend::init() {
    if (std::exchange(_initialized, true)) return;
    const auto parameters = web::LoaderParameters::ofPage();
    _domId = parameters.text("domId");
    _appId = parameters.text("appId");
    _userId = parameters.text("userId");
    _referer = parameters.text("invitedById");
    _accessToken = parameters.text("accessToken");
    _multilanguage = parameters.isTrue("multilanguage");
    _urlParams = parameters.text("urlParams");
    // Needs the element id read above: the proxies handed to the page find the client's element by
    // it.
    JavaScript::initialize(_domId);
}

void FBBackend::addCallback(const std::string& type, PageCallback callback) {
    _callbacks[type] = std::move(callback);
}

void FBBackend::callCallback(const std::string& type, const std::vector<Json>& params, bool removeCallback) {
    const auto found = _callbacks.find(type);
    if (found == _callbacks.end()) return;
    // Copied and erased before the call, because the callback may change the table. One that
    // registers itself again under the same type is thus kept, and it never runs from an entry
    // that has been destroyed.
    const PageCallback callback = found->second;
    if (removeCallback) _callbacks.erase(found);
    callback(params);
}

void FBBackend::execGraphAPI(const std::string& method, Json params, const ScriptFunction& callback,
                             const std::string& target) {
    if (!params.isObject()) params = Json::object();
    // Replaces an "accessToken" passed by the caller. It also guarantees at least one parameter,
    // so the "?" below is always followed by something: "friends" without parameters and a token
    // "T" give "/me/friends?accessToken=T".
    params.set("accessToken", _accessToken);
    std::string path = pathOf(target, method) + "?";
    bool first = true;
    for (const auto& [name, value] : params.members()) {
        if (!std::exchange(first, false)) path += "&";
        path += text::urlEncode(name) + "=" + text::urlEncode(value.toString());
    }
    JavaScript::call("KelvanoFB.execGraphAPI", {path, callback});
}

void FBBackend::execGraphAPIv2(const std::string& method, const std::vector<std::string>& fields,
                               const ScriptFunction& callback, const std::string& target) {
    std::string path = pathOf(target, method);
    // Adds no token, and joins the names as they are, with plain commas: "id" and "name" give
    // "?fields=id,name". Without fields the path has no query at all.
    if (!fields.empty()) path += "?fields=" + text::join(fields, ",");
    JavaScript::call("KelvanoFB.execGraphAPI", {path, callback});
}

void FBBackend::execFQL(const std::string& query, const ScriptFunction& callback) {
    JavaScript::call("KelvanoFB.fqlQuery", {query, callback});
}

void FBBackend::showDialog(std::string_view method, Json params, const ScriptFunction& callback) {
    if (!params.isObject()) params = Json::object();
    // Set last, so `method` wins over a member of that name in `params`.
    params.set("method", std::string(method));
    JavaScript::call("KelvanoFB.showDialog", {std::move(params), callback});
}

void FBBackend::showPublish(const std::string& caption, const std::string& name, const std::string& description,
                            const std::string& imageUrl, const ScriptFunction& callback) {
    showDialog(
        FBDialogsMethods::FEED,
        Json::object({{"caption", caption}, {"name", name}, {"description", description}, {"picture", imageUrl}}),
        callback);
}

void FBBackend::showPayment(const Json& orderInfo, const ScriptFunction& callback) {
    // The order stays nested under "order_info", so its own keys cannot clash with those of the
    // dialog.
    showDialog(FBDialogsMethods::PAY, Json::object({{"order_info", orderInfo}, {"purchase_type", "item"}}), callback);
}

} // namespace qm
