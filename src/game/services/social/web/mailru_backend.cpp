/*
 * Carries calls and events between the client and the page's script by sending small JavaScript
 * functions to the page. init exposes two entry points: mailruReceive takes the answers to calls,
 * eventReceiver takes page events. exec files a callback under a number that the page returns with
 * its answer, while events find their listeners by type. init must succeed before listeners can
 * reach the page, and it also starts the two subscriptions that keep the install flag and the
 * permissions current.
 */
#include "game/services/social/web/mailru_backend.hpp"

#include "game/core/logger.hpp"
#include "game/services/social/web/java_script.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/random.hpp"

#include <fmt/format.h>

#include <climits>

namespace qm {
namespace {

// Returns a reference to the pointer itself, so global can fill and reset can empty the same slot.
MailruBackend*& instance() {
    static MailruBackend* backend = nullptr;
    return backend;
}

PageScript& page() {
    return device().pageScript();
}

/// Calls the function at the path with the JSON arguments, a callback first when the id is not 0; a value that is no
/// function is handed back, through the callback when there is one.
constexpr std::string_view CALL =
    "function(a,i){{{}var e=document.getElementById({});"
    "if(typeof f!=='function'){{if(i!==0){{e.mailruReceive(i,f);return;}}return f;}}"
    "var l=JSON.parse(a);"
    "if(i!==0)l.unshift(function(){{e.mailruReceive(i,Array.prototype.slice.call(arguments));}});"
    "return f.apply(c,l);}}";

// The page's listener receives only a value, so the script adds the type t for onEvent to sort by.
// Doubled braces are fmt's escape for single ones; the two {} take the function lookup and the
// element id.
constexpr std::string_view LISTEN = "function(t){{{}var e=document.getElementById({});"
                                    "return mailru.events.listen(f,function(v){{e.eventReceiver(t,v);}});}}";

// Sent as it stands, without fmt::format, hence the single braces.
constexpr std::string_view REMOVE = "function(i){mailru.events.remove(i);}";

} // namespace

MailruBackend& MailruBackend::global() {
    if (!instance()) instance() = new MailruBackend();
    return *instance();
}

void MailruBackend::reset() {
    // The slot is empty before the destructor runs. Whoever kept the address from global, as
    // Mailru does in onCreate, must fetch it anew afterwards.
    delete std::exchange(instance(), nullptr);
}

bool MailruBackend::init() {
    if (_initialized) return true;
    _parameters = web::LoaderParameters::ofPage();
    // Leaves _initialized false, so a later init reads the page's parameters again.
    if (!_parameters.has("domid")) return false;
    _isAppUser = _parameters.flag("is_app_user");
    for (const std::string& permission : text::split(_parameters.text("ext_perm"), ",")) {
        if (!permission.empty()) _permissions.insert(permission);
    }
    page().expose("mailruReceive",
                  {_scope, [this](const std::vector<Json>& arguments, Json&) { onReceive(arguments); }});
    page().expose("eventReceiver", {_scope, [this](const std::vector<Json>& arguments, Json&) { onEvent(arguments); }});
    // Must come before the two calls below: ensurePageListener returns at once while the flag is
    // false, and track would then never hear of installs or permission changes.
    _initialized = true;
    ensurePageListener(std::string(MailruEvents::APPLICATION_INSTALLATION));
    ensurePageListener(std::string(MailruEvents::PERMISSIONS_CHANGE));
    return true;
}

Json MailruBackend::exec(const std::string& method, PageCallback callback, std::vector<Json> arguments) {
    int id = 0;
    if (callback) {
        // Numbers start at 1 because 0 tells the script that there is no callback. One that still
        // waits for its answer is drawn again, so no waiting callback is replaced.
        do {
            id = 1 + Random::below(INT_MAX - 1);
        } while (_callbacks.contains(id));
        // Stored before the page is called, since the page function may answer while the call is
        // still running, and onReceive drops an answer whose number it does not know.
        _callbacks[id] = std::move(callback);
    }
    const std::string code = fmt::format(CALL, scriptLookup(method), scriptLiteral(_parameters.text("domid")));
    return page().call(code, {Json(std::move(arguments)).dump(), id});
}

void MailruBackend::onReceive(const std::vector<Json>& arguments) {
    if (arguments.empty() || !arguments[0].isNumber()) return;
    const auto found = _callbacks.find(arguments[0].toInt());
    if (found == _callbacks.end()) {
        // Answered before, or never given out.
        return Logger::addMsg("the page answered the call " + arguments[0].toString() +
                              ", which waits for no answer; ignored");
    }
    // Taken out of the map before it runs, so a number is good for one answer and the callback is
    // free to call exec itself, as Mailru's chain does.
    const PageCallback callback = std::move(found->second);
    _callbacks.erase(found);
    const Json& list = arguments.size() > 1 ? arguments[1] : Json();
    // The script sends a callback's arguments as a list, but a value that is no function as it is.
    // A lone 5 becomes [5] and a missing value a list holding null, so the callback gets a list
    // either way.
    callback.finish(list.isArray() ? list.items() : std::vector<Json>{list});
}

Token MailruBackend::addEventListener(std::string_view type, Scope& owner, Listener listener) {
    const std::string key(type);
    ensurePageListener(key);
    Callback<const MailruCallEvent&> stored(owner, std::move(listener));
    _listeners[key].push_back(stored);
    return stored.token();
}

void MailruBackend::removeEventListener(std::string_view type, Token& listener) {
    const std::string key(type);
    listener.cancel();
    // The cancel above has to come first, so that this sweep takes the listener out too and the
    // list is empty only when no live one remains.
    dropEnded(key);
    // The backend itself follows these two types through track, so their page listeners stay even
    // when nobody else listens.
    if (!_listeners[key].empty() || key == MailruEvents::APPLICATION_INSTALLATION ||
        key == MailruEvents::PERMISSIONS_CHANGE) {
        return;
    }
    const auto found = _pageListeners.find(key);
    if (found == _pageListeners.end()) return;
    page().call(std::string(REMOVE), {found->second});
    _pageListeners.erase(found);
}

void MailruBackend::ensurePageListener(const std::string& type) {
    if (!_initialized || _pageListeners.contains(type)) return;
    const std::string code = fmt::format(LISTEN, scriptLookup(type), scriptLiteral(_parameters.text("domid")));
    // What the page returns is kept because removeEventListener must hand it back to end the
    // subscription.
    _pageListeners[type] = page().call(code, {type});
}

// A listener that has ended stays in its list until the type's next event or removal; it leaves
// here.
void MailruBackend::dropEnded(const std::string& type) {
    std::erase_if(_listeners[type], [](const auto& listener) { return !listener.active(); });
}

void MailruBackend::onEvent(const std::vector<Json>& arguments) {
    if (arguments.empty() || !arguments[0].isString()) return;
    MailruCallEvent event{arguments[0].text(), arguments.size() > 1 ? arguments[1] : Json()};
    track(event);
    dropEnded(event.type);
    // A copy, because a listener may add or remove listeners of the same type while it runs, which
    // would upset a loop over the stored list.
    const auto listeners = _listeners[event.type];
    for (const auto& listener : listeners) listener(event);
}

void MailruBackend::track(const MailruCallEvent& event) {
    const std::string& status = event.data["status"].text();
    if (event.type == MailruEvents::APPLICATION_INSTALLATION && status == "success") _isAppUser = true;
    if (event.type != MailruEvents::PERMISSIONS_CHANGE) return;
    const Json& permission = event.data["permissionType"];
    if (!permission.isString()) return;
    // A permission granted earlier ("already") counts like a new one. A status other than these
    // three leaves the set unchanged.
    if (status == "success" || status == "already") _permissions.insert(permission.text());
    if (status == "fail") _permissions.erase(permission.text());
}

} // namespace qm
