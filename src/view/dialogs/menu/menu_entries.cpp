/*
 * Supplies the menu's tiles, each with a caption, an icon and the action its tap runs. An action
 * either opens a panel or page directly, or visits a building: if the current city has one, its
 * dialog opens on a given tab, otherwise the player is offered to build it, in some cases after a
 * question. The city is looked up when the action runs, not when the list is made.
 */
#include "view/dialogs/menu/menu_entries.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/city.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/alert_dialog_mobile.hpp"
#include "game/language/menu_dialog_mobile.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/device.hpp"

namespace qm {

namespace {

using B = BuildingData;

// Opens the shop for a building of that type. For the radar and the training camp the player is
// first taken from either world map into the current city. Without a record for the type no shop
// opens.
void offerBuilding(int type) {
    const bool needsCity = type == B::TYPE_RADAR || type == B::TYPE_TRAINING_CAMP;
    if (needsCity && (GameProxy::openWorld() || GameProxy::openAllianceWorld())) {
        dispatch(ManagerStream::CITY_OPEN, CityProxy::cityId());
    }
    if (const auto record = GameUtils::getBuildingByType(CityProxy::cityId(), type)) {
        PanelManager::open(Panels::SHOP_BUILDING_DIALOG, {.tabId = record->type, .showedId = record->id});
    }
}

/// Opens a building's dialog on that tab, or offers the building: after `question`, if there is one.
void visitBuilding(int type, int tab, const std::string& question) {
    // The first building found stands for the type when the city has several.
    const auto buildings = HelperUserInfo::getCityBuildingsForType(CityProxy::cityId(), type);
    if (buildings.empty()) {
        SoundData::playSound("main_click");
        // An empty question means the offer comes at once, as for the academy. The callback keeps
        // only the type, so the city is read again when it runs.
        return question.empty() ? offerBuilding(type) : Alerts::ask(question, [type] { offerBuilding(type); });
    }

    // The tab travels through the settings under a key made from the building's id, so it has to
    // be written before the dialog opens.
    const auto rememberedTab = GameSettings::keyFor(GameSettings::SHARED_BUILDING, buildings.front()->id);
    GameProxy::settings().setParams(rememberedTab, std::to_string(tab));
    PanelManager::open(Panels::BUILDING_DIALOG, buildings.front());
    // The command center's entry is dropped right after opening, so this visit's tab is not kept
    // for later ones.
    if (type == B::TYPE_COMMAND_CENTER) GameProxy::settings().setParams(rememberedTab, std::nullopt);
}

// The closure owns its copy of the question, since it is called long after the list was built.
std::function<void()> visits(int type, int tab, std::string question = {}) {
    return [type, tab, question = std::move(question)] { visitBuilding(type, tab, question); };
}

std::function<void()> opens(PanelKey<> panel) {
    return [panel] { PanelManager::open(panel); };
}

void openHelp() {
    SoundData::playSound("main_click");
    PanelManager::open(Panels::FAQ_DIALOG);
}

void openContactPage() {
    device().openInBrowser(AppSettings::MOBILE_CONTACT_URL);
}

} // namespace

// The order matters: an entry's index becomes its tile's id, and changeName must stay at index 10
// to match MenuEntry::RENAME_PLAYER. An entry put in before it means changing that constant too.
std::vector<MenuEntry> menuEntries() {
    using namespace Language::menuDialogMobile;
    namespace alerts = Language::alertDialogMobile;
    return {
        {howToPlay(), "how_to_play_sign", openHelp},
        {contactUs(), "ico_contact_us_btn", openContactPage},
        {moving(), "movement_sign", visits(B::TYPE_COMMAND_CENTER, 2, alerts::playerDontHaveCommandCenter())},
        {navigator(), "navigator_sign", visits(B::TYPE_RADAR, 1, alerts::playerDontHaveWatchtower())},
        {news(), "news_sign", opens(Panels::NEWS_DIALOG)},
        {rating(), "raiting_sign", opens(Panels::RATING_DIALOG)},
        {research(), "research_sign", visits(B::TYPE_ACADEMY, 1)},
        {roulette(), "roulette_sign", opens(Panels::ROLETE_DIALOG)},
        {settings(), "settings_sign", opens(Panels::GAME_SETTINGS_DIALOG_NEW)},
        {training(), "traine_sign",
         visits(B::TYPE_TRAINING_CAMP, 1, Language::alertDialogDescription::notEnoughtTrainingCamp())},
        {changeName(), "change_player_name_sign", opens(Panels::RENAME_USER_DIALOG)},
        {changeCityName(), "change_city_name_sign", opens(Panels::RENAME_CITY_DIALOG)},
        {bookmarks(), "bookmarks_sign", opens(Panels::BOOKMARK_DIALOG)},
        {forge(), "craft_sign", visits(B::TYPE_FORGE, 1, alerts::noForge())},
        {fbConnectBtnLabel(), "ico_fb_connect_btn", opens(Panels::FACEBOOK_DIALOG)},
    };
}

} // namespace qm
