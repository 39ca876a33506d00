/*
 * Turns the player's city and account intents into server requests, and the server's replies into
 * manager-bus events. The usual path is the same throughout: an intent opens the response dialog
 * and sends the request, and the matching reply closes the dialog and may announce the success.
 * Relocation is the exception, since it first has to pick a city and pass its checks before
 * anything is sent.
 */
#include "game/managers/game/city_actions.hpp"

#include "game/core/events/game.hpp"
#include "game/core/events/server/city.hpp"
#include "game/core/events/server/game.hpp"
#include "game/core/events/social.hpp"
#include "game/core/panels/world.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/city.hpp"
#include "game/language/moderator_dialog.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/managers/action/relocation.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/random.hpp"

namespace qm {

namespace {

/// Never the list's first or last.
const std::string& randomCityName() {
    const auto& names = Language::city::namesList;
    // With ten names, a fraction of 0.93 gives 8.3 and so index 8, while 0.05 gives -0.5, which
    // the lower bound raises to 1. Subtracting one keeps the last index, 9, out of reach.
    return names(toInt(std::max(1.0, Random::fraction() * names.size() - 1)));
}

// Only checks the stock and tells the player when the item is lacking; nothing is used up here.
bool ensureRelocationItem() {
    if (UserProxy::getItemValue(ItemData::CITY_RELOCATE) > 0) return true;
    Alerts::tell(StringUtils::format(Language::alertDialogDescription::needItemForRelocate(),
                                     DictionaryInfo::items().orEmpty(ItemData::CITY_RELOCATE).name()));
    return false;
}

} // namespace

void CityActions::initializeListener() {
    BaseManager::initializeListener();
    listenToCity();
    listenToAccount();
}

void CityActions::listenToCity() {
    listen(UserActionStream::CLICK_RENAME_CITY, [this](const std::string& name) {
        // The dialog opens before the request goes out, and the success reply registered below is
        // what closes it. A new request of this kind needs both halves, or the dialog is left
        // waiting.
        openReponseDialog();
        server().city().renameCity(CityProxy::cityId(), name);
    });
    closeOnReply(ServerStream::GAME_PLUGIN_SUCCESS_CITY_RENAME);

    listen(UserActionStream::RELOCATE_CITY, &CityActions::onRelocate);
    // Written out instead of using closeOnReply because a sound is played between closing the
    // dialog and announcing the move.
    listen(ServerStream::GAME_PLUGIN_SUCCESS_CITY_RELOCATE, [this] {
        closeResponseDialog();
        SoundData::playSound("moving_city_v3");
        dispatch(ManagerStream::GAME_SUCCESS_RELOCATE_CITY);
    });

    listen(UserActionStream::BUY_CITY, [this](const CitySite& site) {
        openReponseDialog();
        // The player is not asked for a name: the new city gets a random one from the list, which
        // can be changed later through the rename request.
        server().city().buyCity(site.x, site.y, randomCityName());
    });
    listen(ServerStream::GAME_PLUGIN_SUCCESS_CITY_BUY, [this] {
        closeResponseDialog();
        dispatch(ManagerStream::GAME_SUCCESS_CITY_BUY);
        // The reply carries no city here, so the current number of cities is what gets passed on.
        // The success event goes out before the request to open.
        dispatch(ManagerStream::CITY_OPEN, UserProxy::countCities());
    });

    listen(UserActionStream::PORTAL_USE, [this](const PortalUse& use) {
        openReponseDialog();
        server().city().portalUse(use.cityIdFrom, use.cityIdWhere, use.resources, use.units);
    });
    closeOnReply(ServerStream::GAME_PLUGIN_SUCCESS_PORTAL_USE, ManagerStream::GAME_SUCCESS_PORTAL_USE);

    listen(UserActionStream::PORTAL_SPEED_UP, [this](const PortalSpeedUp& speedUp) {
        openReponseDialog();
        server().city().portalspeedUp(CityProxy::cityId(), speedUp.itemId, speedUp.real);
    });
    closeOnReply(ServerStream::GAME_PLUGIN_SUCCESS_PORTAL_SPEED_UP, ManagerStream::GAME_SUCCESS_PORTAL_SPEED_UP);
}

void CityActions::listenToAccount() {
    listen(UserActionStream::ALLOW_REINFORCE, [this](const AllowReinforce& choice) {
        openReponseDialog();
        server().game().allowReainforce(choice.allow);
    });
    closeOnReply(ServerStream::GAME_PLUGIN_SUCCESS_ALLOW_REINFORCE, ManagerStream::GAME_SUCCESS_ALLOW_REINFORCE);
    // The stored flag changes only when this update arrives. The player's choice above is just
    // sent, and its success reply leaves the flag alone.
    listen(ServerStream::GAME_PLUGIN_ALLOW_REINFORCE_UPDATE, [this](bool allow) {
        game().allowReinforce = allow;
        dispatch(ManagerStream::GAME_ALLOW_REINFORCE_UPDATE);
    });

    listen(ManagerStream::CHECK_MONEY, [this] {
        openReponseDialog();
        server().game().checkMoney();
    });
    closeOnReply(ServerStream::GAME_PLUGIN_SUCCESS_CHECK_MONEY, ManagerStream::GAME_SUCCESS_CHECK_MONEY);

    listen(ManagerStream::FACEBOOK_SIGNED_REQUEST, [this](const FacebookSignedRequest& request) {
        openReponseDialog();
        server().game().facebookSignedRequest(request.sid, request.position);
    });
    closeOnReply(ServerStream::GAME_PLUGIN_SUCCESS_FACEBOOK_SIGNED_REQUEST,
                 ManagerStream::GAME_SUCCESS_FACEBOOK_SIGNED_REQUEST);

    // The mail manager hears the reply.
    listen(UserActionStream::BAN_USER, [this](const BanUser& ban) {
        openReponseDialog();
        server().mailPlugin().banUser(ban.userId, ban.type, Language::moderatorDialog::userBanChat(), ban.msg);
        // The name reported is that of the player at this client, who issues the ban; the banned
        // user is known here only by id.
        AnaliticsManager::ban(GameUtils::fullName(user().profile.firstName, user().profile.lastName));
    });
}

// With several cities the player first picks one, and the move is tried in the callback, where a
// refusal leaves the move dialog open. With a single city there is nothing to pick, so a refusal
// closes the dialog at once. On success relocate() closes it itself.
void CityActions::onRelocate(const CitySite& site) {
    if (UserProxy::countCities() > 1) {
        // The site is captured by value because the callback runs after this handler's reference
        // may have gone.
        Relocation::chooseCity(Callback<int>(scope(), [this, site](int cityId) { relocate(cityId, site); }));
    } else if (!relocate(model::MAIN_CITY, site)) {
        PanelManager::close(Panels::MOVE_CYTY_DIALOG);
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    }
}

bool CityActions::relocate(int cityId, CitySite site) {
    // The item is checked first, so a player without one gets that message and the city's own
    // check is not run. On either refusal nothing has been sent or closed yet.
    if (!ensureRelocationItem() || !Relocation::checkRelocateCity(cityId)) return false;
    PanelManager::close(Panels::MOVE_CYTY_DIALOG);

    // Sent first, so that the map's requests for both cells are answered after the move.
    server().city().relocateCity(site.x, site.y, cityId, false);
    // Two cells change with a move: the target and the one the city leaves. The second is read
    // from the player's data, which this method does not alter, and is skipped if the city is not
    // found.
    Relocation::refreshCell(Point(site.x, site.y));
    if (const auto city = user().city(cityId)) Relocation::refreshCell(city->position);
    openReponseDialog();
    return true;
}

} // namespace qm
