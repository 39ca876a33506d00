/*
 * Chooses texts, currency names and news keys by the social network that the game runs in. Two
 * sources are used: the numeric network id from SocialProxy for most choices, and the network name
 * in the player's profile for isLocal and languageNetwork.
 */
#include "game/language/common.hpp"
#include "game/language/first_deposit_dialog.hpp"
#include "game/model/binding.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/social_proxy.hpp"

namespace qm::HelperUserInfo {

using namespace NetworkId;

namespace {

// Relies on the numeric order of the ids, with the web networks between VKONTAKTE_ID and
// FACEBOOK_ID. An id added inside that range would count as a web network too.
bool isWebNetwork() {
    return SocialProxy::networkId() >= VKONTAKTE_ID && SocialProxy::networkId() <= FACEBOOK_ID;
}

} // namespace

// A local profile is treated as Facebook as well, whatever its network id is.
bool isFb() {
    return SocialProxy::networkId() == FACEBOOK_ID || isLocal();
}

bool isLocal() {
    return model::helperUser().profile.network == "local";
}

bool languageNetwork() {
    return model::helperUser().profile.network == "vkontakte";
}

// The VK text is also the fallback for every id without a case, the mobile platforms included.
// Callers that want nothing there must test isWebNetwork first.
std::string textBySocial(std::string_view textVK, std::string_view textMR, std::string_view textOK,
                         std::string_view textFB) {
    switch (SocialProxy::networkId()) {
    case MAILRU_ID: return std::string(textMR);
    case ODNOKLASSNIKI_ID: return std::string(textOK);
    case FACEBOOK_ID: return std::string(textFB);
    default: return std::string(textVK);
    }
}

std::vector<std::string> socialMoneyName() {
    // Repeats a name that does not change with number, so that callers can pick a form in the same
    // way as for the inflected names.
    const auto uninflected = [](const std::string& name) { return std::vector<std::string>(3, name); };
    switch (SocialProxy::networkId()) {
    case MAILRU_ID: return Language::common::voteMR.all();
    case ODNOKLASSNIKI_ID: return uninflected(Language::common::voteOK());
    case FACEBOOK_ID: return uninflected(Language::common::voteFB());
    case IOS_ID:
    case ANDROID_ID: return uninflected(Language::common::voteIOS());
    default: return Language::common::vote.all();
    }
}

std::string newsBySocial() {
    // Without the test, the fallback of textBySocial would return the VK key outside the web
    // networks.
    return isWebNetwork() ? textBySocial("gameNews", "gameNewsMR", "gameNewsOK", "gameNewsFB") : std::string();
}

std::string firstDepositDialogHelp() {
    using namespace Language::firstDepositDialog;
    if (!isWebNetwork()) return {};
    return textBySocial(helpDescription(), helpDescriptionMR(), helpDescriptionOK(), helpDescriptionFB());
}

} // namespace qm::HelperUserInfo
