/*
 * Keeps the one copy of the installation's settings file and derives the run's starting values
 * from it. The public constants are references into that copy, so they show whatever `initialize`
 * last stored, and are empty before it.
 */
#include "game/core/app_settings.hpp"

#include "game/core/game_constants.hpp"

#include <fmt/format.h>

#include <utility>

namespace qm {
namespace {

SettingsFile installation;
std::string developmentServers;

} // namespace

const std::string& GameConstants::GROUP_ID = installation.groupId;
const std::string& GameConstants::GROUP_URL_VK = installation.groupUrlVk;
const std::string& GameConstants::GROUP_URL_MM = installation.groupUrlMm;
const std::string& GameConstants::GROUP_URL_OD = installation.groupUrlOd;
const std::string& GameConstants::GROUP_URL_FB = installation.groupUrlFb;

const std::string& AppSettings::MOBILE_ANDROID_WEB_SERVER_URL = installation.configUrl;
const std::string& AppSettings::HOST_DEVELOPMENT = developmentServers;

void AppSettings::initialize(SettingsFile file) {
    // This comes first, as the lines below read from it. It assigns into the same object, which
    // keeps the references above valid.
    installation = std::move(file);
    developmentServers = fmt::format(R"([{{"id":1,"host":"{0}","port":9998}},{{"id":2,"host":"{0}","port":9995}}])",
                                     installation.developmentHost);

    MOBILE_CDN_URL = MOBILE_VERSION_CHECKER_URL = MOBILE_SERVER = "";
    MOBILE_FAQ_URL = installation.faqUrl;
    // An empty address stays empty instead of turning into a bare query.
    MOBILE_CONTACT_URL = installation.contactUrl.empty() ? "" : installation.contactUrl + "?l=ru&p=ios&contact=1";

    loginServer.clear();
    gameServer.clear();
    loginHost = gameHost = typeApp = "";
    loginPort = loginId = gamePort = gameId = typeServer = minFps = 0;

    // The reset must precede the file's values, or it would wipe them.
    settings = {};
    settings.vkontakteRu.secret = installation.vkontakteSecret;
    settings.mailRu.protectedKey = installation.mailRuProtectedKey;
    settings.odnoklassnikiRu.applicationId = installation.odnoklassnikiApplicationId;
    settings.mobile.user.photos = {installation.defaultPhotoUrl};
}

const SettingsFile& AppSettings::file() {
    return installation;
}

} // namespace qm
