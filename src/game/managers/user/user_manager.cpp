/*
 * Keeps the account, settings and roulette parts of the player's profile current by subscribing to
 * event streams. Where a server push has a notice on ManagerStream, the new value is stored first
 * and announced afterwards, so that whoever hears the notice reads fresh data. Intents on
 * UserActionStream travel the other way and become requests to server().user().
 */
#include "game/managers/user/user_manager.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/user.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/events/user.hpp"
#include "game/core/logger.hpp"
#include "game/managers/action/carries.hpp"
#include "game/model/game_utils.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/server.hpp"

#include <cmath>

namespace qm {

void UserManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToAccount();
    listenToSettings();
    listenToRoulette();
    listenToLevel();
    listenToAchievements();
    listenToTitles();
    listenToBoosts();
    listenToVip();
    listenToOffers();
    listenToHelpShare();
    listenToBookmarks();
    listenToContacts();
    listenToLocations();
    listenToFriends();
}

void UserManager::listenToAccount() {
    listen(ServerStream::USER_PLUGIN_MONEY_UPDATE, [this](const UserDataPlugin& data) {
        // A balance that is no number would pass every test for a shortage.
        if (!carries(!std::isnan(data.money), "mny")) return;
        user().money = data.money;
        dispatch(ManagerStream::USER_MONEY_UPDATE);
    });
    // This handler can only raise the flag, and no notice follows, so code that depends on it has
    // to read the profile.
    listen(ServerStream::USER_PLUGIN_ADMIN, [this] { user().admin = true; });
    listen(UserActionStream::USER_CHANGE_NAME,
           [this](const UserChangeName& name) { server().user().userChangeName(name.firstname, name.lastname); });
}

void UserManager::listenToSettings() {
    listen(ManagerStream::USER_SETTINGS_SAVE, [this](const std::string& text) { server().user().saveSettings(text); });
    listen(ServerStream::USER_PLUGIN_SETTINGS_UPDATE, [this](const UserDataPlugin& data) {
        GameSettings& settings = *game().settings;
        try {
            settings.updateSettings(data.settings);
        } catch (const DataError& error) {
            // The settings at hand stay, and the next save mends the server's copy.
            Logger::addMsg(fmt::format("ignored the server's copy of the settings: {}", error.what()));
        }
        // Runs after a failed read as well: the hook and the listeners then get the extension for
        // the quality that stayed in force.
        _setAnimationExtension(GameUtils::getExtension(settings.quality()));
        dispatch(ManagerStream::USER_SETTINGS_LOAD);
    });
}

void UserManager::listenToRoulette() {
    listen(UserActionStream::ROLLETETE_GET_AWARD, [this] {
        server().user().rolleteteGetAward();
        // Stays open until the reply that closeOnReply waits for below.
        openReponseDialog();
    });
    closeOnReply(ServerStream::USER_PLUGIN_SUCCESS_ROTETE, ManagerStream::USER_SUCCESS_ROLETE_ROTATE);
    listen(ServerStream::USER_PLUGIN_ROLETE_AWARD_UPDATE, [this](const UserDataPlugin& data) {
        // The award and the slot come in separate pushes with separate notices, so a listener to
        // one must not expect the other to have changed.
        user().rolete.updateAvard(data.roleteIdAward);
        dispatch(ManagerStream::USER_ROLETE_AWARD_UPDATE);
    });
    listen(ServerStream::USER_PLUGIN_ROLETE_UPDATE, [this](const UserDataPlugin& data) {
        user().rolete.update(data.roleteIdSlot, data.roleteFreeCount);
        dispatch(ManagerStream::USER_UPDATE_ROLETE);
    });

    // Money and items wait for the wheel, so that they do not give the prize away. A refused spin never turns it.
    for (const auto& end : {ManagerStream::ROULETTE_STOP, ManagerStream::ERROR, ManagerStream::WARNING}) {
        // The flag is cleared without asking whether a wheel is turning, so clearing it twice does
        // no harm.
        listen(end, [this] { server().setRouletteRunning(false); });
    }
}

} // namespace qm
