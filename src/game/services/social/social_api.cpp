/*
 * Selects the back end once, when the object is constructed: `chooseBackend` runs through the
 * static `check()` tests in order, and the result goes straight into `_backend`. Only the back end
 * that is picked gets built, with the part of the settings that concerns it. After that,
 * `onCreate` logs which network was chosen.
 */
#include "game/services/social/social_api.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "game/services/social/web/facebook.hpp"
#include "game/services/social/web/mailru.hpp"
#include "game/services/social/web/odnoklassniki.hpp"
#include "game/services/social/web/vkontakte.hpp"

namespace qm {
namespace {

// Both device back ends take the same JSON shape, so a key renamed here changes for iOS and
// Android together.
Json optionsOf(const NetworkSettings::Mobile& mobile) {
    return Json::object({{"userId", mobile.userId},
                         {"auth", Json::object({{"ltn", mobile.auth.ltn}})},
                         {"user", Json::object({{"firstName", mobile.user.firstName},
                                                {"lastName", mobile.user.lastName},
                                                {"nickname", mobile.user.nickname},
                                                {"photos", Json::arrayOf(mobile.user.photos)}})}});
}

/// The first whose test holds. A network that hosts the client in a web page goes before the devices.
Ref<SocialNetworkBase> chooseBackend(const NetworkSettings& settings) {
    if (Vkontakte::check()) return make<Vkontakte>(settings.vkontakteRu);
    if (Mailru::check()) return make<Mailru>(settings.mailRu);
    if (Odnoklassniki::check()) return make<Odnoklassniki>(settings.odnoklassnikiRu);
    if (Facebook::check()) return make<Facebook>();
    if (IOS::check()) return make<IOS>(optionsOf(settings.mobile));
    if (Android::check()) return make<Android>(optionsOf(settings.mobile));
    // This has no test of its own: it is the fallback when every check above fails, so each path
    // returns a back end.
    return make<social::Local>(Json::object({{"settingsFile", settings.local.settingsFile}}));
}

} // namespace

SocialAPI::SocialAPI(const NetworkSettings& settings) : _backend(chooseBackend(settings)) {}

void SocialAPI::onCreate() {
    Logger::addMsg("network" + network());
}

} // namespace qm
