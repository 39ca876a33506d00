/*
 * Connects the game's event streams with the one back end behind `_api`. `initialize` subscribes
 * to the network and then connects; the `CONNECTED` event leads to `onConnected`, which announces
 * the player and only afterwards starts listening to the game's requests. From then on requests go
 * down to the back end, and its events come back as `ManagerStream` events. Features that one
 * network alone offers are guarded by its typed accessor, so elsewhere the request has no effect.
 * `finalize` undoes all this, and `initialize` calls it first so that it can be repeated.
 */
#include "game/services/social/social_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/game.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/social.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/model/profile_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/social/age.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/window.hpp"

namespace qm {
namespace {

// Stands in for the player's own id in log and error texts, here and in `getProfileUrl`.
constexpr std::string_view MASK = "***";

/// Without the id, which on a device is the player's credential.
Json forLog(const SocialProfile& profile) {
    return Json::object({{"id", MASK},
                         {"firstName", profile.firstName},
                         {"lastName", profile.lastName},
                         {"nickname", profile.nickname},
                         {"gender", profile.gender},
                         {"photos", Json::arrayOf(profile.photos)},
                         {"birthday", profile.birthday},
                         {"link", profile.link},
                         {"country", profile.country},
                         {"city", profile.city},
                         {"language", profile.language},
                         {"socialLang", profile.socialLang}});
}

std::string largestPhoto(const SocialProfile& profile) {
    // Walks down from the third entry at most, taking the last one that is not empty. With five
    // photos it tries indexes 2, 1 and 0; with {"a", "b", ""} it skips index 2 and gives "b". An
    // empty list never enters the loop.
    for (auto i = std::min<std::size_t>(profile.photos.size(), 3); i-- > 0;) {
        if (!profile.photos[i].empty()) return profile.photos[i];
    }
    return {};
}

std::shared_ptr<model::ProfileInfo> playerOf(const SocialAPI& api, const SocialProfile& profile) {
    auto player = std::make_shared<model::ProfileInfo>();
    player->loginId = profile.id;
    player->loginToken = api.auth();
    player->firstName = profile.firstName;
    player->lastName = profile.lastName;
    // Only Odnoklassniki supplies a session key; for the other networks the field keeps its
    // default.
    if (const auto* odnoklassniki = api.odnoklassniki()) player->sessionKey = odnoklassniki->sessionId();
    player->setPhotosUrl(largestPhoto(profile));
    player->urlParams = api.urlParams();
    player->sex = profile.gender;
    player->network = api.network();
    player->referrerId = api.referrerId();
    player->birthday = profile.birthday;
    // `unixTimeMs` counts milliseconds, and the division turns that into the whole seconds that
    // `ageAt` is given.
    player->age = ageAt(profile.birthday, unixTimeMs() / 1000);
    player->country = profile.country;
    player->city = profile.city;
    player->language = profile.language;
    player->socialLang = profile.socialLang;
    return player;
}

} // namespace

void SocialManager::initialize(Ref<SocialAPI> api) {
    // Drops the previous network and its listeners, so that a second call does not handle each
    // event twice.
    finalize();
    Logger::addMsg("SocialManager initialize");
    _api = api ? std::move(api) : make<SocialAPI>(AppSettings::settings);
    // Must come before `connect`, which can raise `CONNECTED` before it returns; a listener added
    // later would miss it, and the player would never be announced.
    listenToNetwork();
    _api->connect();
}

void SocialManager::finalize() {
    // The listeners go before `_api` is released, because their handlers use it.
    scope().clear();
    _api.reset();
    _facebookCallback = nullptr;
    // With the count back at zero, `endUpload` ignores a result that belongs to an earlier
    // session.
    _uploads = 0;
}

void SocialManager::listenToNetwork() {
    const auto on = [this](const SocialEvent::Type& type, auto listener) {
        // Registering under `scope()` is what lets `finalize` remove all of these with a single
        // `clear`.
        _api->events().listen(scope(), type, std::move(listener));
    };
    on(SocialEvent::CONNECTED, [this] { onConnected(); });
    on(SocialEvent::CONNECTION_FAILED,
       [](const SocialEvent& event) { dispatch(ManagerStream::ERROR_LOAD_DATA, event.message); });
    on(SocialEvent::FRIENDS, [this] { onFriends(); });
    on(SocialEvent::INCOMING_PAYMENT, bound(&SocialManager::onIncomingPayment));
    on(SocialEvent::PUBLISH_TO_ALBUM, [this] { endUpload(true); });
    on(SocialEvent::PUBLISH_FAIL, [this] { endUpload(false); });
    on(SocialEvent::GROUP_MEMBER,
       [](const SocialEvent& event) { dispatch(ManagerStream::GET_GROUP_USER, {event.isMember}); });
    on(SocialEvent::APP_SETTINGS,
       [](const SocialEvent& event) { dispatch(ManagerStream::APP_SETTINGS, {event.settings}); });
    on(SocialEvent::PUBLISH_PERMISSION,
       [](const SocialEvent& event) { dispatch(ManagerStream::FB_PUBLISH_PERMISSION, event.publish); });
}

void SocialManager::onConnected() {
    SocialProfile profile;
    profile.id = _api->userId(); // All that is known when the network's first query has failed.
    // Replaces the whole profile, including the id set above, when the network has supplied one.
    if (const auto user = _api->user()) profile = *user;
    Logger::addMsg("user profile: " + forLog(profile).dump());

    dispatch(ManagerStream::SOCIAL_CONNECTED, playerOf(*_api, profile));
    if (!_api) return; // The start has failed inside that dispatch.
    // Starts only once the player is connected and `_api` is known to be set, which is why the
    // handlers below dereference it without a check.
    listenToGame();
    reportAdClick();
}

void SocialManager::listenToGame() {
    listen(ManagerStream::PUBLISH, &SocialManager::publish);
    listen(EventDispatcherEX::ADD_TO_ALBUM, &SocialManager::addToAlbum);
    listen(ManagerStream::FRIEND_CLICK, [this] {
        leaveFullScreen();
        showInviteBox();
    });
    listen(ManagerStream::SET_APP_SETTINGS, [this](const NetworkPermissions& asked) {
        leaveFullScreen();
        _api->showSettingsBox(asked.settings);
    });
    listen(ManagerStream::IS_GROUP_USER, [this](const GroupQuestion& question) {
        // The answer is not returned here: it arrives later as `GROUP_MEMBER`, which
        // `listenToNetwork` passes on as `GET_GROUP_USER`.
        if (auto* vkontakte = _api->vkontakte()) vkontakte->isGroupMember(question.groupId);
    });
    listen(ManagerStream::GET_APP_SETTINGS, [this] {
        if (auto* vkontakte = _api->vkontakte()) vkontakte->getUserSettings();
    });
    listen(ManagerStream::FB_CHECK_USER_PERMISSIONS, [this] {
        if (auto* facebook = _api->facebook()) facebook->checkUserPermissions();
    });
    listen(ManagerStream::FB_GAME_LIKE, [] { dispatch(UserActionStream::USER_SOCIAL_QUEST_LIKE); });
}

void SocialManager::reportAdClick() {
    const auto* vkontakte = _api->vkontakte();
    // Only a referrer that begins with "ad_" counts as a click: "ad_7" is reported, while "wall"
    // or an empty text is not.
    if (!vkontakte || !vkontakte->pageReferrer().starts_with("ad_")) return;
    // The referrer is encoded because it becomes a query value, where a raw "&" would start
    // another parameter. The reply is ignored, so a failed report does not disturb the start.
    Http::get(AppSettings::file().adClickTrackerUrl +
                  "/tracker/adClick.ashx?op=click&app=22&net=1&urlParams=" + text::urlEncode(vkontakte->pageReferrer()),
              {scope(), [](const HttpReply&) {}});
}

void SocialManager::onFriends() {
    // The list is rebuilt from nothing on each event, so friends who are no longer reported
    // disappear and repeated events add no duplicates. References into `friendsData()` do not
    // survive this.
    _friendsData.clear();
    for (const auto& profile : _api->applicationFriends()) {
        // The fields stop at the photo, so `userId` and `level` stay 0 here. The photo is the
        // first one, unlike the player's own, which comes from `largestPhoto`.
        _friendsData.push_back({profile->id, profile->firstName, profile->lastName, profile->nickname, profile->gender,
                                profile->photos.empty() ? "" : profile->photos.front()});
    }
    dispatch(ManagerStream::SOCIAL_FRIENDS_UPDATE);
}

void SocialManager::onIncomingPayment(const SocialEvent& event) {
    // The balance is checked for a payment on any network; only the analytics call below is
    // limited to three of them.
    dispatch(ManagerStream::CHECK_MONEY);
    if (backend<VkontakteNetwork>() || backend<MailruNetwork>() || backend<OdnoklassnikiNetwork>()) {
        AnaliticsManager::paymentEvent(event.message);
    }
}

void SocialManager::showRequest(const std::string& userId, const std::string& message) {
    // The four tests need no `else`, as a single back end sits behind them. Before `initialize`
    // every pointer is null and nothing is shown.
    if (auto* vkontakte = backend<VkontakteNetwork>()) vkontakte->showRequestBox(userId, message);
    if (auto* odnoklassniki = backend<OdnoklassnikiNetwork>()) odnoklassniki->showRequestBox(userId, message);
    if (auto* mailru = backend<MailruNetwork>()) mailru->showRequestBox({userId}, message, "-");
    if (auto* facebook = backend<FacebookNetwork>()) facebook->showRequestBox({userId}, message);
}

std::string SocialManager::getGroupUrl() const {
    // Without an `_api`, `networkId()` gives 0. Any id not listed here yields an empty address.
    switch (networkId()) {
    case NetworkId::VKONTAKTE_ID: return AppSettings::file().groupUrlVk;
    case NetworkId::MAILRU_ID: return AppSettings::file().groupUrlMm;
    case NetworkId::ODNOKLASSNIKI_ID: return AppSettings::file().groupUrlOd;
    case NetworkId::FACEBOOK_ID: return AppSettings::file().groupUrlFb;
    default: return {};
    }
}

void SocialManager::getProfileUrl(const std::string& loginId) {
    // The address is delivered as an event and not returned, because Mail.ru has to be asked for
    // it first while the others build it on the spot.
    const auto answer = [](std::string url) { dispatch(ManagerStream::GET_PROFILE_URL, {std::move(url)}); };
    const SettingsFile& sites = AppSettings::file();
    // Encoded for use as part of a path. On VKontakte, id "5" gives the site's address followed by
    // "/id5".
    const std::string id = text::urlEncode(loginId);
    switch (networkId()) {
    case NetworkId::VKONTAKTE_ID: return answer(sites.vkontakteUrl + "/id" + id);
    case NetworkId::ODNOKLASSNIKI_ID: return answer(sites.odnoklassnikiUrl + "/profile/" + id);
    case NetworkId::FACEBOOK_ID: return answer(sites.facebookUrl + "/" + id);
    case NetworkId::MAILRU_ID:
        // The query takes the id as it came, not the encoded form. The callback is tied to
        // `scope()`, and if no profile is found no event is sent.
        return _api->getUsersProfiles({loginId}, {scope(), [answer](const SocialProfiles& profiles) {
                                                      if (!profiles.empty()) answer(profiles.front()->link);
                                                  }});
    default:
        // The player's own id can be a credential on a device, so it is masked; another person's
        // id is written out.
        const bool isOwn = _api && loginId == _api->userId();
        NewError::add("Available only in Vk. loginId: " + (isOwn ? std::string(MASK) : loginId));
    }
}

void SocialManager::addSettingsChangeCallback(Callback<int> callback) {
    // On any other network the callback is dropped, so callers must not wait for it.
    if (auto* vkontakte = backend<VkontakteNetwork>()) vkontakte->addSettingsChangeCallback(std::move(callback));
}

void SocialManager::clearSettingsChangeCallback() {
    if (auto* vkontakte = backend<VkontakteNetwork>()) vkontakte->clearSettingsChangeCallback();
}

void SocialManager::showInviteBox() {
    if (_api) _api->showInviteBox();
}

SocialProfiles SocialManager::getApplicationFriends() const {
    // Returns a copy of the list, so the caller's version does not follow later updates from the
    // network.
    return _api ? _api->applicationFriends() : SocialProfiles();
}

void SocialManager::leaveFullScreen() {
    // Leaves the window alone when it is not in full screen, so callers need not check first.
    if (window().isFullScreen()) window().setFullScreen(false);
}

// clang-format off
int SocialManager::networkId() const { return _api ? _api->networkId() : 0; }
// These getters may be called before `initialize` or after `finalize`, when they give empty, false
// or null values.
std::string SocialManager::applicationId() const { return _api ? _api->applicationId() : ""; }
bool SocialManager::multilanguage() const { return _api && _api->multilanguage(); }
std::shared_ptr<const SocialProfile> SocialManager::userProfile() const { return _api ? _api->user() : nullptr; }
SocialProfiles SocialManager::getAllFriends() const { return _api ? _api->friends() : SocialProfiles(); }
// clang-format on

} // namespace qm
