/*
 * Signs the player in through the network's page and offers its dialogs, posts and page hash, with
 * every page call going through the shared MailruBackend. onCreate has to run first: it sets the
 * backend pointer and copies the identity, or leaves a failure text that makes identify report a
 * failed connection. Otherwise identify starts a chain in which each answer sends the next call:
 * the user, the friends in the application, the friends at large, then connectionComplete. Page
 * events arrive beside that chain and finish a pending post, update the hash or report payments.
 */
#include "game/services/social/web/mailru.hpp"

#include "game/core/logger.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"

namespace qm {
namespace {

/// The records that a page call handed back: its first argument, when that is a list.
const Json::Items& recordsOf(const std::vector<Json>& arguments) {
    // Static because the returned reference may be drawn from it: a local value would be gone by
    // the time the caller loops over the records.
    static const Json none;
    const Json& first = arguments.empty() ? none : arguments[0];
    if (!first.isArray()) Logger::addMsg("the network's answer holds no list of users");
    return first.items();
}

} // namespace

bool Mailru::check() {
    if (web::LoaderParameters::ofPage().text("network") == "mr") return true;
    const std::string& domain = AppSettings::file().mailRuApplicationsDomain;
    // The address is looked at only when the parameter did not decide. An unset domain has to be
    // ruled out first, since an empty text counts as part of any address.
    return !domain.empty() && text::contains(device().pageScript().address(), domain);
}

void Mailru::onCreate() {
    MailruNetwork::onCreate();
    _language = std::string(SocialLanguage::RUSSIAN);
    _backend = &MailruBackend::global();
    // On failure the identity fields below keep their earlier values; nothing is dispatched until
    // identify reads the stored text.
    if (!_backend->init()) {
        _failure = web::missingElementMessage("domid");
        Logger::addMsg(_failure);
        return;
    }
    _auth = _backend->authenticationKey();
    _userId = _backend->vid();
    _referrerId = _backend->refererId();
    // Without a referrer of its own the page's oid stands in, unless it is the viewer's own id:
    // oid "7" with vid "5" gives "7", while oid "5" with vid "5" leaves the referrer empty.
    if (_referrerId.empty() && !_backend->oid().empty() && _backend->oid() != _backend->vid()) {
        _referrerId = _backend->oid();
    }
    _applicationId = _backend->appId();
    _multilanguage = _backend->multilanguage();
    _urlParams = _backend->urlParams();
}

void Mailru::identify() {
    if (!_failure.empty()) return events().dispatch(SocialEvent::CONNECTION_FAILED, {.message = _failure});
    listenToPage();
    _backend->exec("mailru.common.users.getInfo", {scope(), bound(&Mailru::onUser)});
}

void Mailru::listenToPage() {
    // The exchange sets the flag and yields its old value, so a second identify adds no second set
    // of listeners. With two sets, one payment would be dispatched twice.
    if (std::exchange(_listening, true)) return;
    _backend->addEventListener(MailruEvents::STREAM_PUBLISH, scope(), [this](const MailruCallEvent& event) {
        if (event.data["status"].text() == "publishSuccess" && _publishCallback) {
            // The member is emptied before the callback runs, so a callback that publishes again
            // can store its successor, and a repeated event finds nothing left to finish.
            std::exchange(_publishCallback, {}).finish();
        }
    });
    _backend->addEventListener(MailruEvents::INCOMING_PAYMENT, scope(), [this](const MailruCallEvent& event) {
        events().dispatch(SocialEvent::INCOMING_PAYMENT, {.message = event.data["status"].toString()});
    });
    _backend->addEventListener(MailruEvents::PAYMENT_DIALOG_STATUS, scope(), [](const MailruCallEvent& event) {
        if (event.data["status"].text() == "closed") AnaliticsManager::paymentEvent("closed");
    });
    // The only place that sets _hash: the value comes as an event, not as the result of the read
    // call.
    _backend->addEventListener(MailruEvents::READ_HASH, scope(),
                               [this](const MailruCallEvent& event) { _hash = event.data; });
    _backend->addEventListener(MailruEvents::LIKE, scope(), [](const MailruCallEvent& event) {
        Logger::addMsg("likes: " + event.data.toString());
        for (const auto& [name, value] : event.data.members()) Logger::addMsg(name + " -> " + value.toString());
    });
}

// Records that are not objects are skipped, so the result may be shorter than the list and must
// not be matched to it by index: an object, a null and an object give two profiles.
SocialProfiles Mailru::profilesOf(const std::vector<Json>& arguments) {
    SocialProfiles profiles;
    for (const Json& record : recordsOf(arguments)) {
        if (record.isObject())
            profiles.push_back(std::make_shared<SocialProfile>(web::readProfile(record, web::profileRows("mr"))));
    }
    return profiles;
}

void Mailru::onUser(const std::vector<Json>& arguments) {
    const auto users = profilesOf(arguments);
    if (!users.empty()) _user = users.front();
    // Sent even when no user could be read, in which case _user stays as it was. Returning early
    // would break the chain, and the connection would never complete.
    _backend->exec("mailru.common.friends.getAppUsers", {scope(), bound(&Mailru::onAppUsers)}, {1});
}

void Mailru::onAppUsers(const std::vector<Json>& arguments) {
    // The loop keeps the temporary list alive until it ends, so its pointers can be moved out
    // rather than copied.
    for (auto& profile : profilesOf(arguments)) _applicationFriends.push_back(std::move(profile));
    _backend->exec("mailru.common.friends.getExtended", {scope(), bound(&Mailru::onFriends)});
}

void Mailru::onFriends(const std::vector<Json>& arguments) {
    for (auto& profile : profilesOf(arguments)) _friends.push_back(std::move(profile));
    // Reached with an empty or malformed friend list too, so a lack of friends does not hold up
    // the connection.
    connectionComplete(CONNECT);
}

void Mailru::getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) {
    addCallback("usersProfiles", std::move(callback));
    if (!_backend->initialized()) return;
    _backend->exec("mailru.common.users.getInfo",
                   {scope(),
                    [this](const std::vector<Json>& arguments) {
                        // One a user, the later record of an id replacing the earlier.
                        std::map<std::string, std::shared_ptr<const SocialProfile>> byId;
                        // The map sorts by id, so this list keeps the order in which the ids first
                        // appeared. Records B, A, B come out as B, A, with B holding its later
                        // record.
                        std::vector<std::string> order;
                        for (auto& profile : profilesOf(arguments)) {
                            if (!byId.contains(profile->id)) order.push_back(profile->id);
                            // The move is only a cast until the assignment itself, so the id is
                            // still readable as the key. The test above must come first, as this
                            // line makes the id known.
                            byId[profile->id] = std::move(profile);
                        }
                        SocialProfiles profiles;
                        for (const std::string& id : order) profiles.push_back(byId[id]);
                        callCallbacks("usersProfiles", profiles);
                        clearCallbacks("usersProfiles");
                    }},
                   {Json::arrayOf(ids)});
}

void Mailru::showInviteBox() {
    if (_backend->initialized()) _backend->exec("mailru.app.friends.invite");
}

void Mailru::showRequestBox(const std::vector<std::string>& uids, const std::string& message,
                            const std::string& imageUrl) {
    // The empty braces fill the callback's place. exec then sends id 0, and the page function gets
    // the object alone, with no function ahead of it.
    _backend->exec("mailru.app.friends.request", {},
                   {Json::object({{"image_url", imageUrl}, {"text", message}, {"friends", Json::arrayOf(uids)}})});
}

void Mailru::showPaymentBox(int id, const std::string& name, int price) {
    _backend->exec("mailru.app.payments.showDialog", {},
                   {Json::object({{"service_id", id}, {"service_name", name}, {"mailiki_price", price}})});
}

void Mailru::publish(const std::string& title, const std::string& text, const std::string& imgUrl,
                     const std::string& hash, Callback<> callback) {
    Json post = Json::object({{"text", text}});
    if (!title.empty()) post.add("title", title);
    if (!imgUrl.empty()) post.add("img_url", imgUrl);
    // The hash travels as the target of a single link: "level=3" becomes [{"href": "level=3"}].
    // Like the title and the image, it is left out when empty, while the text is sent in any case.
    if (!hash.empty()) post.add("action_links", Json::array({Json::object({{"href", hash}})}));
    // The caller hears of the post once, when the network reports it published; the post call's own answer may be
    // a cancel.
    if (callback) _publishCallback = std::move(callback);
    _backend->exec("mailru.common.stream.post", {}, {std::move(post)});
}

void Mailru::setHash(const std::string& value) {
    // Neither call touches the held hash. The read has to follow the write, or it would ask for
    // the hash from before the change.
    _backend->exec("mailru.app.utils.hash.write", {}, {value});
    _backend->exec("mailru.app.utils.hash.read");
}

} // namespace qm
