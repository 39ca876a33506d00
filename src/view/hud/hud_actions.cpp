/*
 * Gathers the click sound, the building lookups and the dialogs that several HUD panels share. The
 * lookups work on the current city, and their result, null included, can go straight to
 * openBuilding().
 */
#include "view/hud/hud_actions.hpp"

#include "game/core/events/city.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm::Hud {

namespace {

void buildTrainCampCallback() {
    // From either world map the city is opened first, so that the shop comes up over the city.
    if (GameProxy::openWorld() || GameProxy::openAllianceWorld()) {
        dispatch(ManagerStream::CITY_OPEN, CityProxy::cityId());
    }
    constexpr int CAMP = BuildingData::TYPE_TRAINING_CAMP;
    // The shop opens on the camps' tab with this entry shown; without an entry nothing opens.
    if (const auto camp = GameUtils::getBuildingByType(CityProxy::cityId(), CAMP)) {
        PanelManager::open(Panels::SHOP_BUILDING_DIALOG, {.tabId = CAMP, .showedId = camp->id});
    }
}

} // namespace

void playClick() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void openBuilding(const std::shared_ptr<model::BuildingInfo>& building, int tab) {
    if (!building) return;
    // The tab does not travel with the open call: it is stored beforehand under the building's own
    // id, so each building keeps its own. Tab 2 is stored as the text "2".
    GameProxy::settings().setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, building->id),
                                    std::to_string(tab));
    PanelManager::open(Panels::BUILDING_DIALOG, building);
}

std::shared_ptr<model::BuildingInfo> firstBuilding(int type) {
    return elementAt(HelperUserInfo::getCityBuildingsForType(CityProxy::cityId(), type), 0);
}

std::shared_ptr<model::BuildingInfo> highestBuilding(int type) {
    return HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), type);
}

void offerTrainingCamp() {
    playClick();
    // The callback is handed over, not called: the player stays where he is until the question is
    // answered.
    Alerts::ask(Language::alertDialogDescription::notEnoughtTrainingCamp(), buildTrainCampCallback);
}

} // namespace qm::Hud
