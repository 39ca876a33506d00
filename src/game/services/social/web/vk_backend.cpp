/*
 * Bridges the game and the page's VK object in both directions. init reads the loader parameters,
 * exports the function that receives API answers and subscribes to the page events listed in a
 * table, which it turns into VkEvent and dispatches. api sends a request under a numeric id and
 * stores its callback, and onApiDone finds that callback by the id the page returns. Window and
 * dialog methods are thin calls through callMethod, with no answer of their own; what follows from
 * them can only arrive as page events. init must succeed before answers and events can come in.
 */
#include "game/services/social/web/vk_backend.hpp"

#include "game/core/logger.hpp"

#include <fmt/format.h>

#include <array>

namespace qm {
namespace {

/// Where a page event's arguments go, in their order.
enum class VkValue { SETTINGS, BALANCE, WIDTH, HEIGHT, LOCATION, SCROLL_TOP };

// Ties an event to the fields its arguments fill. Unused places in values are zero-filled and so
// read as SETTINGS, which is why count must state how many are meant.
struct PageEventRow {
    const VkEvent::Type* type;
    std::array<VkValue, 2> values;
    std::size_t count;
};

/// Constant, so that it is there whenever a backend starts.
constexpr PageEventRow PAGE_EVENTS[] = {
    {&VkEvent::ON_APPLICATION_ADDED, {}, 0},
    {&VkEvent::ON_SETTINGS_CHANGED, {VkValue::SETTINGS}, 1},
    {&VkEvent::ON_BALANCE_CHANGED, {VkValue::BALANCE}, 1},
    {&VkEvent::ON_PROFILE_PHOTO_SAVE, {}, 0},
    {&VkEvent::ON_WALL_POST_SAVE, {}, 0},
    {&VkEvent::ON_WALL_POST_CANCEL, {}, 0},
    {&VkEvent::ON_WINDOW_RESIZED, {VkValue::WIDTH, VkValue::HEIGHT}, 2},
    {&VkEvent::ON_LOCATION_CHANGED, {VkValue::LOCATION}, 1},
    {&VkEvent::ON_SCROLL_TOP, {VkValue::SCROLL_TOP}, 1},
    {&VkEvent::ON_ORDER_CANCEL, {}, 0},
    {&VkEvent::ON_ORDER_SUCCESS, {}, 0},
    {&VkEvent::ON_ORDER_FAIL, {}, 0},
};

// Arguments are matched to fields by position. onWindowResized with 800 and 600 gives width 800
// and height 600; with 800 alone the height stays 0, and surplus arguments are ignored.
VkEvent eventOf(const PageEventRow& row, const std::vector<Json>& arguments) {
    VkEvent event;
    for (std::size_t i = 0; i < row.count && i < arguments.size(); ++i) {
        const Json& value = arguments[i];
        switch (row.values[i]) {
        case VkValue::SETTINGS: event.settings = value.toInt(); break;
        case VkValue::BALANCE: event.balance = value.toInt(); break;
        case VkValue::WIDTH: event.width = value.toInt(); break;
        case VkValue::HEIGHT: event.height = value.toInt(); break;
        // A location that is not text becomes empty instead of being converted.
        case VkValue::LOCATION: event.location = value.isString() ? value.text() : ""; break;
        case VkValue::SCROLL_TOP: event.scrollTop = value.toInt(); break;
        }
    }
    return event;
}

/// Calls `VK.api` and hands the answer back by the id. Only values reach the page: the element id as a literal.
constexpr std::string_view API_CALL =
    "function(m,p,i){{VK.api(m,p,function(r){{document.getElementById({}).onVkontakteApiDone(i,r);}});}}";

// Returns a reference to the pointer itself, so that global() can fill the one slot and reset()
// can empty it.
VkBackend*& instance() {
    static VkBackend* backend = nullptr;
    return backend;
}

} // namespace

VkBackend::VkBackend() = default;

VkBackend& VkBackend::global() {
    if (!instance()) instance() = new VkBackend();
    return *instance();
}

void VkBackend::reset() {
    // The slot is cleared before the old backend is destroyed, so the next global() makes a new
    // one. References taken from global() earlier are dangling after this.
    delete std::exchange(instance(), nullptr);
}

bool VkBackend::init() {
    // A repeated call must stop here, or the page would get a second set of handlers and each
    // event would be dispatched twice.
    if (_initialized) return true;
    _parameters = web::LoaderParameters::ofPage();
    // _initialized stays false on this path, so a later call reads the page's parameters afresh.
    if (!_parameters.has("domid")) return false;

    _isAppUser = _parameters.flag("is_app_user");
    _apiSettings = _parameters.number("api_settings");
    _referrer = _parameters.text("referrer");
    _multilanguage = _parameters.isTrue("multilanguage");
    // Splits an advertisement's referrer at the first underscore: "ad_12_3" gives the id "12_3",
    // while "ad12" has no underscore and is kept whole as the id. The referrer is then replaced by
    // the common name; pageReferrer() still gives the raw one.
    if (_referrer.starts_with("ad")) {
        const auto separator = _referrer.find('_');
        _advertisementId = separator == std::string::npos ? _referrer : _referrer.substr(separator + 1);
        _referrer = VkReferrer::ADVERTISEMENT;
    }

    JavaScript::initialize(_parameters.text("domid"));
    // The exported name must match the one called in API_CALL, or no API answer would reach its
    // callback.
    JavaScript::externalFunction("onVkontakteApiDone",
                                 {_scope, [this](const std::vector<Json>& arguments, Json&) { onApiDone(arguments); }});
    for (const PageEventRow& row : PAGE_EVENTS) {
        // Capturing row by reference is sound because the table has static storage and outlives
        // the handlers.
        const ScriptFunction handler(_scope, [this, &row](const std::vector<Json>& arguments) {
            // The backend's own state is updated before the dispatch, so a listener that asks
            // isAppUser() or apiSettings() sees the new value.
            if (*row.type == VkEvent::ON_APPLICATION_ADDED) _isAppUser = true;
            const VkEvent event = eventOf(row, arguments);
            if (*row.type == VkEvent::ON_SETTINGS_CHANGED) _apiSettings = event.settings;
            _events.dispatch(*row.type, event);
        });
        JavaScript::call("VK.addCallback", {std::string(row.type->name()), handler});
    }
    _initialized = true;
    return true;
}

void VkBackend::api(const std::string& method, Json params, ApiCallback callback) {
    // Stays -1 when the caller wants no answer; real ids start at 1, so the two cannot be
    // confused.
    int id = -1;
    if (callback) {
        id = ++_lastCallbackId;
        // Stored before the script runs, so that even an immediate answer finds it. The key is
        // text because the id comes back from the page as JSON and is looked up by its text form.
        _callbacks[std::to_string(id)] = std::move(callback);
    }
    // Anything but an object is replaced by an empty one, so that test_mode has somewhere to go
    // and a call may pass no parameters.
    if (!params.isObject()) params = Json::object();
    params.set("test_mode", 1);
    JavaScript::exec(fmt::format(API_CALL, scriptLiteral(JavaScript::domId())), {method, std::move(params), id});
}

void VkBackend::onApiDone(const std::vector<Json>& arguments) {
    if (arguments.empty()) return;
    const std::string id = arguments[0].toString();
    const auto found = _callbacks.find(id);
    // For an unknown id only its first 20 characters are logged, which keeps the line short
    // whatever the page sends.
    if (found == _callbacks.end()) {
        // -1 asked for no answer; any other id was answered before, or never given out.
        if (id != "-1")
            Logger::addMsg("the page answered the API request " + Json(id.substr(0, 20)).dump() +
                           ", which waits for no answer; ignored");
        return;
    }
    // The callback is taken out and its entry erased before it runs, because it may call api() and
    // change the map. It also means that a second answer with the same id finds nothing.
    const ApiCallback callback = std::move(found->second);
    _callbacks.erase(found);
    // An answer that came without a body reaches the callback as a default Json, so the caller is
    // still told.
    callback.finish(arguments.size() > 1 ? arguments[1] : Json());
}

void VkBackend::callMethod(std::string_view name, std::vector<ScriptValue> arguments) {
    // The method's name becomes the first argument: resizeWindow(800, 600) reaches the page as
    // VK.callMethod("resizeWindow", 800, 600).
    arguments.insert(arguments.begin(), std::string(name));
    JavaScript::call("VK.callMethod", arguments);
}

// clang-format off
void VkBackend::showInstallBox() { callMethod("showInstallBox"); }
void VkBackend::showSettingsBox(int settings) { callMethod("showSettingsBox", {settings}); }
void VkBackend::showInviteBox() { callMethod("showInviteBox"); }
void VkBackend::showMerchantPaymentBox(const Json& params) { callMethod("showMerchantPaymentBox", {params}); }
void VkBackend::showProfilePhotoBox(const std::string& hash) { callMethod("showProfilePhotoBox", {hash}); }
void VkBackend::saveWallPost(const std::string& hash) { callMethod("saveWallPost", {hash}); }
void VkBackend::resizeWindow(int width, int height) { callMethod("resizeWindow", {width, height}); }
void VkBackend::scrollWindow(int top, int speed) { callMethod("scrollWindow", {top, speed}); }
void VkBackend::setTitle(const std::string& title) { callMethod("setTitle", {title}); }
void VkBackend::setLocation(const std::string& hash) { callMethod("setLocation", {hash}); }
void VkBackend::scrollTop() { callMethod("scrollTop"); }
void VkBackend::saveProfilePhoto(const std::string& hash) { callMethod("saveProfilePhoto", {hash}); }
// clang-format on

void VkBackend::showRequestBox(const std::string& uid, const std::string& message, const std::string& requestKey) {
    callMethod("showRequestBox", {uid, message, requestKey});
}

void VkBackend::showPaymentBox(int votes, const std::string& item, const std::string& type, int offerId) {
    // With 5 votes, the item "gold" and the defaults, the order is votes 5, item "gold" and type
    // "item", with no offer_id. The page knows this dialog as showOrderBox.
    Json order = Json::object(
        {{"votes", votes}, {"item", item}, {"type", type.empty() ? std::string(VkOrderBoxTypes::ITEM) : type}});
    if (offerId >= 0) order.add("offer_id", offerId);
    callMethod("showOrderBox", {std::move(order)});
}

} // namespace qm
