/*
 * Talks to the hosting page in pairs: a request first exposes a named handler, then calls a page
 * function, and the page answers by calling that handler. Sign-in chains three such pairs: the
 * user's answer fills the identity and tokens, the next one the application's friends, and the
 * last one all friends, after which the connection is complete. What the backend supplied at
 * creation serves until those answers replace it. Payments, stories and the permission check use a
 * pair each, while album pictures are encoded here and sent over HTTP to the graph API.
 */
#include "game/services/social/web/facebook.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/social.hpp"
#include "game/core/logger.hpp"
#include "game/language/common.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/http.hpp"

namespace qm {
namespace {

// The static null lets the result be a reference even when the page passed nothing. Otherwise it
// points into `arguments` and must not outlive them.
const Json& first(const std::vector<Json>& arguments) {
    static const Json none;
    return arguments.empty() ? none : arguments[0];
}

/// A page answer that should be a text; anything else is none.
std::string textOf(const Json& value) {
    // Numbers are accepted because an id may arrive unquoted: 42 gives "42", while true, null or
    // an object gives "".
    return value.isString() || value.isNumber() ? value.toString() : "";
}

/// What the bank's analytics hear of a payment's answer: only a completed one is "ok".
std::string paymentStatus(const Json& answer) {
    const std::string status = textOf(answer["status"]);
    if (status == "completed") return "ok";
    // Checked after "completed", so an error code cannot turn a completed payment into "fail". An
    // answer of {"status":"initiated"} gives "initiated", the same with an error code gives
    // "fail", and so does an empty answer.
    if (answer.has("error_code") || status.empty()) return "fail";
    return status;
}

} // namespace

bool Facebook::check() {
    return web::LoaderParameters::ofPage().text("network") == "facebook";
}

void Facebook::onCreate() {
    FacebookNetwork::onCreate();
    _backend = &FBBackend::global();
    // The getters below read what this fills in, so it has to come first. When the backend was
    // already initialised it does nothing and the earlier values are used.
    _backend->init();
    _userId = _backend->userId();
    _applicationId = _backend->appId();
    _multilanguage = _backend->multilanguage();
    _urlParams = _backend->urlParams();
    // A user cannot be their own referrer, so an id equal to the one just stored is left out.
    if (_backend->referer() != _userId) _referrerId = _backend->referer();
}

void Facebook::expose(const std::string& name, Handler handler) {
    // The registration belongs to `scope()`, which bounds how long the page can reach the handler.
    // The unnamed Json is the answer slot; it stays untouched, so the page gets null back.
    JavaScript::externalFunction(name, {scope(), [handler = std::move(handler)](const std::vector<Json>& arguments,
                                                                                Json&) { handler(arguments); }});
}

void Facebook::exposeOnce(const std::string& name, Handler handler) {
    // Shared, since the page's call may run a copy of what is exposed.
    expose(name, [name, handler = std::move(handler),
                  answered = std::make_shared<bool>(false)](const std::vector<Json>& arguments) {
        // The flag is raised before the handler runs, so a repeated call made from inside the
        // handler is already ignored. Each exposure makes its own flag, so exposing the name again
        // for a new request allows one more answer.
        if (std::exchange(*answered, true)) {
            return Logger::addMsg("the page answered \"" + name + "\" again; ignored");
        }
        handler(arguments);
    });
}

Json Facebook::callPage(const std::string& function, const std::vector<Json>& arguments) {
    // Goes straight to the page script and not through JavaScript::call, so it does not depend on
    // the bridge being initialised.
    return device().pageScript().call(function, arguments);
}

void Facebook::identify() {
    // Exposed without the one-answer limit: every call by the page dispatches the event.
    expose("gameLiked", [](const std::vector<Json>&) { dispatch(ManagerStream::FB_GAME_LIKE); });
    exposeOnce("userHandler", bound(&Facebook::onUser));
    // Set, like the handler above, before the page is asked, so that an answer given during the
    // call itself is accepted.
    _identifying = true;
    callPage("getInitialUserData");
}

void Facebook::onUser(const std::vector<Json>& arguments) {
    // Only the first answer of a connection counts.
    if (!std::exchange(_identifying, false) || connected()) return;
    auto user = std::make_shared<SocialProfile>(web::readProfile(first(arguments), web::profileRows("fb")));
    // Read before the move below, which leaves `user` null.
    _userId = user->id;
    _user = std::move(user);
    // These page functions answer directly with their return value, unlike the friends requests
    // below. The token and the signed request are overwritten even by "", whereas an empty
    // referrer or application id keeps the value taken from the backend.
    _accessToken = textOf(callPage("getAccessToken"));
    _auth = textOf(callPage("getSignedRequest"));
    if (const std::string referrer = textOf(callPage("getReferrerId")); !referrer.empty()) _referrerId = referrer;
    if (const std::string application = textOf(callPage("getApplicationId")); !application.empty()) {
        _applicationId = application;
    }
    // Both friends handlers are in place before the first request goes out. The list of all
    // friends is requested only from within this handler, so the two answers are handled in a
    // fixed order.
    exposeOnce("appFriendsHandler", [this](const std::vector<Json>& answer) {
        events().dispatch(SocialEvent::DEBUG_MESSAGE, {.message = "appFriendsHandler - " + first(answer).dump()});
        onFriends(_applicationFriends, first(answer));
        callPage("getAllFriends");
    });
    exposeOnce("allFriendsHandler", [this](const std::vector<Json>& answer) {
        // A connection that was completed in the meantime is not completed a second time, and its
        // friends list is left as it is.
        if (connected()) return;
        onFriends(_friends, first(answer));
        connectionComplete(CONNECT);
    });
    callPage("getAppFriends");
}

// Reads a list under "data" and appends to what `list` already holds, in the page's order. Entries
// that are not objects are skipped: {"data":[{"id":"7"},5]} adds one profile.
void Facebook::onFriends(SocialProfiles& list, const Json& answer) {
    for (const Json& user : answer["data"].items()) {
        if (user.isObject())
            list.push_back(std::make_shared<SocialProfile>(web::readProfile(user, web::profileRows("fb"))));
    }
}

void Facebook::getUsersProfiles(const std::vector<std::string>& /*ids*/, ProfilesCallback /*callback*/) {}

void Facebook::showInviteBox() {
    callPage("showInvite", {Json::object({{"message", Language::common::inviteMessage()}})});
}

void Facebook::showRequestBox(const std::vector<std::string>& ids, const std::string& message) {
    // The page takes one recipient, the first: ids "7" and "9" send "7", and an empty list sends
    // "".
    callPage("showRequestBox", {Json::object({{"id", ids.empty() ? "" : ids.front()}, {"message", message}})});
}

void Facebook::showPaymentBox(const Json& payment) {
    _payment = payment;
    // Ties the payment to the bank's transaction and the session: "t1" and "s2" give "t1_s2".
    // Without a transaction the payment goes out as given. The change is made on the stored copy,
    // not on the caller's object.
    if (const std::string& transaction = BankAnalyticEvent::internalTransactionId(); !transaction.empty()) {
        _payment.set("request_id", transaction + "_" + GameProxy::sessionId());
    }
    // Exposed afresh for every payment, since the previous exposure is used up by its first
    // answer.
    exposeOnce("paymentHandler", [this](const std::vector<Json>& arguments) { onPayment(first(arguments)); });
    callPage("buyFB", {_payment});
}

void Facebook::onPayment(const Json& answer) {
    const std::string status = textOf(answer["status"]);
    if (status == "completed") {
        // Only a completed payment passes the signed request on, together with the position
        // selected in the bank.
        dispatch(ManagerStream::FACEBOOK_SIGNED_REQUEST,
                 {textOf(answer["signed_request"]), BankAnalyticEvent::getLastSelectedPosition()});
    }
    // Reported for every answer, whereas the bank callback below hears only of initiated payments
    // and of errors. For {"error_code":5} this sends "fail", and the callback gets "failed" with
    // 5.
    AnaliticsManager::paymentEvent(paymentStatus(answer));
    if (status == "initiated") {
        BankAnalyticEvent::sendPaymetCallBack("initiated");
    } else if (answer.has("error_code")) {
        BankAnalyticEvent::sendPaymetCallBack("failed", answer["error_code"].toInt());
    }
}

void Facebook::share_open_graph(const Json& args, Callback<> callback) {
    // Works on a copy, and replaces anything but an object with an empty one so that members can
    // be set. A "method" given by the caller is overwritten.
    Json shared = args.isObject() ? args : Json::object();
    shared.set("method", "share_open_graph");
    Logger::addMsg("Facebook:");
    Logger::addMsg("method: " + shared["method"].toString() + ", action_type: " + shared["action_type"].toString() +
                   ", action_properties: " + shared["action_properties"].toString());
    exposeOnce("fb_ui_sh", [callback](const std::vector<Json>& arguments) {
        const Json& answer = first(arguments);
        // A nonzero code ends in the log alone: the callback does not run, so it signals success
        // only.
        if (const int code = answer["error_code"].toInt(); code != 0) {
            return Logger::addMsg("user canceled posting. errcode:" + std::to_string(code) +
                                  ", errmsg:" + answer["error_message"].toString());
        }
        callback();
    });
    callPage("share_open_graph", {shared});
}

void Facebook::og(const std::string& action, const std::string& object, const std::string& story,
                  Callback<const Json&> handler, bool explicitly) {
    // One member whose key is the value of `object`: "level" and "first" give {"level":"first"}.
    const Json properties = Json::object({{object, story}});
    Logger::addMsg("Facebook:");
    Logger::addMsg("action: " + action + ", object: " + object + ", story: " + story +
                   ", explicitly: " + (explicitly ? "true" : "false"));
    Logger::addMsg(story);
    // The answer is handed over unchecked, errors included, and is null when the page passed no
    // arguments.
    exposeOnce("fb_og_h", [handler](const std::vector<Json>& arguments) { handler(first(arguments)); });
    callPage("fb_og", {action, properties, explicitly});
}

void Facebook::publish2album(const std::string& /*albumName*/, std::shared_ptr<const Bitmap> image) {
    // Encoding and upload both get `_uploads` as their scope, a member of this object, since their
    // callbacks use `this`. Whichever step fails, one PUBLISH_FAIL is dispatched; empty data means
    // there is no picture to send, and no request is made.
    web::encodePicture(_uploads, std::move(image), web::PictureFormat::JPEG_GOOD, [this](Bytes data) {
        if (data.empty()) return events().dispatch(SocialEvent::PUBLISH_FAIL, {});
        // The address carries the access token: it is never logged.
        const std::string address =
            AppSettings::file().facebookGraphUrl + "/me/photos?access_token=" + text::urlEncode(_accessToken);
        web::uploadPicture(
            _uploads, address, std::move(data),
            [this](const HttpReply& reply) {
                // Saved means a good reply whose body parses as JSON and has no "error" member; a
                // good reply that carries an "error" counts as a failure.
                const auto answer = reply.ok() ? Json::tryParse(reply.text()) : std::nullopt;
                const bool saved = answer && !answer->has("error");
                events().dispatch(saved ? SocialEvent::PUBLISH_TO_ALBUM : SocialEvent::PUBLISH_FAIL, {});
            },
            "shot.jpeg", "image/jpeg");
    });
}

void Facebook::checkUserPermissions() {
    expose("permissions", [this](const std::vector<Json>& arguments) {
        bool granted = false;
        for (const Json& entry : first(arguments).items()) {
            // One matching entry is enough, whatever surrounds it. A declined "publish_actions", a
            // grant of something else, or an empty list leaves this false, and the event is
            // dispatched all the same.
            granted = granted || (entry["permission"] == "publish_actions" && entry["status"] == "granted");
        }
        events().dispatch(SocialEvent::PUBLISH_PERMISSION, {.publish = granted});
    });
    callPage("checkPermissions");
}

} // namespace qm
