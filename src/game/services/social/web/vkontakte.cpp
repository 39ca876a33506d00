/*
 * Connects the game to VK when the client runs in a VK page. onCreate() reads the session's
 * identity and language from the back end, and identify() then asks for the user and both friend
 * lists in one request, whose answer completes the connection. Later queries go out as scripts
 * too, and their answers come back as events or through stored callbacks. Posts are handed to
 * _posts, which holds each until its chain ends. onCreate() must run before the queries and boxes
 * are used, since they go through _backend, which is null until then.
 */
#include "game/services/social/web/vkontakte.hpp"

#include "game/core/logger.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "platform/base/text.hpp"

namespace qm {
namespace {

constexpr std::string_view FAILED_ANSWER = "SOCIAL API CONNECTION FAILED. ERROR RESPOCE: ";
constexpr std::string_view USERS_PROFILES = "usersProfiles";

/// The network's language codes, by number and by name; any other is Russian.
const std::tuple<std::string_view, std::string_view, std::string_view> LANGUAGES[] = {
    {"3", "en", "en_EN"}, {"6", "de", "de_DE"}, {"16", "fr", "fr_FR"},
    {"7", "it", "it_IT"}, {"4", "es", "es_ES"}, {"1", "ua", "ua_UA"},
};

// The code may come in either form: "3" and "en" both give "en_EN".
std::string networkLanguage(const std::string& code) {
    for (const auto& [number, name, language] : LANGUAGES) {
        if (code == number || code == name) return std::string(language);
    }
    return "ru_RU";
}

// Only the presence of the member counts, so a response of 0 or an empty list is still a success.
bool succeeded(const Json& answer) {
    return answer.has("response");
}

} // namespace

bool Vkontakte::check() {
    return web::LoaderParameters::ofPage().text("network") == "vk";
}

void Vkontakte::onCreate() {
    VkontakteNetwork::onCreate();
    _backend = &VkBackend::global();
    // A failed start is only logged here. The message stays in _failure, and identify() later
    // sends it as CONNECTION_FAILED instead of making its request.
    if (!_backend->init()) {
        _failure = web::missingElementMessage("domid");
        Logger::addMsg(_failure);
        return;
    }
    Logger::addMsg("current language: " + _backend->language());
    _networkLanguage = networkLanguage(_backend->language());
    _language = _networkLanguage;

    _auth = _backend->authKey();
    _userId = _backend->viewerId();
    // The page's user id counts as the referrer when it is not the viewer's: viewer "5" with user
    // "9" gives "9". Only when the two are equal is the poster's id looked at, and without one
    // _referrerId is left as it was.
    if (_backend->userId() != _backend->viewerId()) {
        _referrerId = _backend->userId();
    } else if (_backend->hasPosterId()) {
        _referrerId = _backend->posterId();
    }
    _applicationId = _backend->applicationId();
    _referrer = _backend->referrer();
    _multilanguage = _backend->multilanguage();
    _urlParams = _backend->urlParams();
}

void Vkontakte::identify() {
    if (!_failure.empty()) return events().dispatch(SocialEvent::CONNECTION_FAILED, {.message = _failure});
    // One script does three lookups, so a single answer holds everything. Its keys user,
    // appFriends and friends must match those that onConnectAnswer() reads, and each Args name
    // must match a member passed beside the code.
    _backend->api("execute",
                  Json::object({{"code", "return{user:API.getProfiles({uids:Args.viewerid,fields:Args.myfields}),"
                                         "appFriends:API.getProfiles({uids:API.getAppFriends(),fields:Args.fndfields}),"
                                         "friends:API.getProfiles({uids:API.friends.get(),fields:Args.fndfields2})};"},
                                {"myfields", "uid,first_name,last_name,nickname,sex,photo,photo_medium,photo_big,city,"
                                             "bdate,country"},
                                {"fndfields", "uid,first_name,photo,photo_medium,photo_big,sex"},
                                {"fndfields2", "uid,first_name,photo,photo_medium,photo_big,sex"},
                                {"viewerid", _userId}}),
                  {scope(), bound(&Vkontakte::onConnectAnswer)});
}

SocialProfile Vkontakte::profileOf(const Json& record) const {
    SocialProfile profile = web::readProfile(record, web::profileRows("vk"));
    // The VK rows fill no language, so each profile, a friend's included, gets the language of the
    // viewer's session.
    profile.socialLang = _networkLanguage;
    return profile;
}

void Vkontakte::onConnectAnswer(const Json& answer) {
    if (!succeeded(answer)) {
        events().dispatch(SocialEvent::DEBUG_MESSAGE, {.message = std::string(FAILED_ANSWER) + answer.dump()});
    } else {
        const Json& response = answer["response"];
        // The profiles come as a list even for one id, so the user is element 0. If that is no
        // object, _user stays as it was.
        if (const Json& user = response["user"][0]; user.isObject()) {
            _user = std::make_shared<SocialProfile>(profileOf(user));
        }
        for (const Json& record : response["appFriends"].items()) {
            if (record.isObject()) _applicationFriends.push_back(std::make_shared<SocialProfile>(profileOf(record)));
        }
        for (const Json& record : response["friends"].items()) {
            if (record.isObject()) _friends.push_back(std::make_shared<SocialProfile>(profileOf(record)));
        }
    }
    // The orders are heard from the first completion on, whatever the query answered: a purchase of this session
    // must reach the game even when the profiles could not be read.
    listenToOrders();
    connectionComplete(CONNECT);
}

void Vkontakte::listenToOrders() {
    // Sets the flag and reads its former value in one step, so a repeated connection adds no
    // second set of listeners.
    if (std::exchange(_listeningToOrders, true)) return;
    _backend->events().listen(scope(), VkEvent::ON_ORDER_SUCCESS,
                              [this] { events().dispatch(SocialEvent::INCOMING_PAYMENT, {.message = "ok"}); });
    _backend->events().listen(scope(), VkEvent::ON_ORDER_FAIL, [] { AnaliticsManager::paymentEvent("fail"); });
    _backend->events().listen(scope(), VkEvent::ON_ORDER_CANCEL, [] { AnaliticsManager::paymentEvent("cancel"); });
}

void Vkontakte::getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) {
    // The callback is stored before the check. With a back end that is not initialised no request
    // goes out, and the callback stays queued for a later lookup that succeeds.
    addCallback(USERS_PROFILES, std::move(callback));
    if (!_backend->initialized()) return;
    _backend->api("execute",
                  Json::object({{"code", "return{usersProfiles:API.getProfiles({uids:Args.uids,fields:Args.fields})};"},
                                {"uids", text::join(ids, ",")},
                                {"fields", "uid,first_name,last_name,nickname,sex,photo,photo_medium,photo_big&"
                                           "fndfields=uid,first_name,photo,photo_medium,photo_big"}}),
                  {scope(), bound(&Vkontakte::onProfilesAnswer)});
}

void Vkontakte::onProfilesAnswer(const Json& answer) {
    if (!succeeded(answer)) {
        // The callbacks wait for the next lookup that succeeds.
        return events().dispatch(SocialEvent::DEBUG_MESSAGE, {.message = std::string(FAILED_ANSWER) + answer.dump()});
    }
    SocialProfiles profiles;
    for (const Json& record : answer["response"]["usersProfiles"].items()) {
        // Records that are no objects are dropped, so the list can be shorter than the ids asked
        // for and must not be matched to them by position.
        if (record.isObject()) profiles.push_back(std::make_shared<SocialProfile>(profileOf(record)));
    }
    callCallbacks(USERS_PROFILES, profiles);
    clearCallbacks(USERS_PROFILES);
}

void Vkontakte::showInviteBox() {
    if (_backend->initialized()) _backend->showInviteBox();
}

void Vkontakte::showSettingsBox(int settings) {
    if (_backend->initialized()) _backend->showSettingsBox(settings);
}

void Vkontakte::isGroupMember(const std::string& groupId) {
    _backend->api("execute",
                  Json::object({{"code", "return{isMember:API.groups.isMember({group_id:Args.groupId,"
                                         "user_id:Args.userId})};"},
                                {"userId", _userId},
                                {"groupId", groupId}}),
                  {scope(), [this](const Json& answer) {
                       if (!succeeded(answer)) return;
                       const Json& member = answer["response"]["isMember"];
                       // Only the number 1 means membership; a text "1" reports false. A failed
                       // answer has already returned above, so it sends no event at all.
                       events().dispatch(SocialEvent::GROUP_MEMBER,
                                         {.isMember = member.isNumber() && member.toNumber() == 1});
                   }});
}

void Vkontakte::getUserSettings() {
    _backend->api("execute", Json::object({{"code", "return{settings:API.account.getAppPermissions()};"}}),
                  {scope(), [this](const Json& answer) {
                       if (!succeeded(answer)) return;
                       events().dispatch(SocialEvent::APP_SETTINGS,
                                         {.settings = answer["response"]["settings"].toInt()});
                   }});
}

void Vkontakte::addSettingsChangeCallback(Callback<int> callback) {
    // One listener serves every callback: it reads _settingsChange when the event comes, so a
    // replacement takes effect without listening again. The emptiness test must come before the
    // assignment, or the first callback would find the member set and never be connected.
    if (!_settingsChange) {
        _backend->events().listen(scope(), VkEvent::ON_SETTINGS_CHANGED, [this](const VkEvent& event) {
            if (_settingsChange) _settingsChange(event.settings);
        });
    }
    _settingsChange = std::move(callback);
}

// Both parts go together. If the listener stayed while the member was emptied, the next
// addSettingsChangeCallback() would ask for a second one.
void Vkontakte::clearSettingsChangeCallback() {
    _backend->events().find(VkEvent::ON_SETTINGS_CHANGED.key, scope(), {}).cancel();
    _settingsChange = {};
}

void Vkontakte::showRequestBox(const std::string& uid, const std::string& message) {
    showRequestBox(uid, message, "");
}

void Vkontakte::showRequestBox(const std::string& uid, const std::string& message, const std::string& requestKey) {
    _backend->showRequestBox(uid, message, requestKey);
}

void Vkontakte::showPaymentBox(int votes, const std::string& item) {
    showPaymentBox(votes, item, "", -1);
}

void Vkontakte::showPaymentBox(int votes, const std::string& item, const std::string& type, int offerId) {
    // The transaction id becomes part of the item's name: item "coins" with transaction "77" is
    // sent as "coins_77".
    _backend->showPaymentBox(votes, item + "_" + BankAnalyticEvent::internalTransactionId(), type, offerId);
}

void Vkontakte::publish(const std::string& photoId, const std::string& ownerId, const std::string& text,
                        const std::string& userId) {
    const auto post = make<VkWallPost>(photoId, ownerId, text, targetOf(userId));
    // No end callback is given, so the end of the chain just lets the post go, and the caller is
    // not told the outcome.
    _posts.start(scope(), post, {}, [post] { post->publish(); });
}

void Vkontakte::publishFromUrl(const std::string& photoUrl, const std::string& message, const std::string& userId,
                               Callback<> callback) {
    _lastUpload = make<VkWallPostUpload>(photoUrl, message, targetOf(userId));
    const auto upload = _lastUpload;
    // Each post keeps its own callback, so that of two under way each answers its own caller.
    _posts.start(
        scope(), upload,
        [callback](bool done) {
            // The callback finishes only after a successful post; a failed one is logged by the
            // chain and ends without it.
            if (done) callback.finish();
        },
        [upload] { upload->publish(); });
}

void Vkontakte::publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) {
    // Unlike the wall posts, this takes no target user: the album is looked up under the viewer's
    // own id.
    const auto upload = make<VkAlbumPostUpload>(albumName, std::move(image), _userId);
    _posts.start(
        scope(), upload,
        [this](bool done) { events().dispatch(done ? SocialEvent::PUBLISH_TO_ALBUM : SocialEvent::PUBLISH_FAIL, {}); },
        [upload] { upload->publish(); });
}

} // namespace qm
