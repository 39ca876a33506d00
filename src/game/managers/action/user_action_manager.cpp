/*
 * Holds the checks that a paid action passes before it is sent, and the dialogs to which the
 * checks and their alerts lead. A check reads the player's and the city's state at the moment of
 * the call and returns whether to go on; it neither reserves nor takes off what it found. The
 * caller must therefore stop at the first false. The static handlers at the buttons' end work on
 * the city on screen, whereas the checks that take a city id use that one.
 */
#include "game/managers/action/user_action_manager.hpp"

#include "game/core/game_constants.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/system.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"

namespace qm {

using namespace model;

bool UserActionManager::checkPopulation(int cityId, const Obtains& obtains, bool real, int count) const {
    const auto city = user().city(cityId);
    if (!city) {
        NewError::add("city not found");
        return false;
    }
    // Each population price is compared by itself: a value of 20 with a count of 3 needs 60 idle
    // people, so 59 refuse and 60 pass. The product is formed in double, so a large count does not
    // overflow an integer. A price without population passes.
    return std::ranges::none_of(obtains.path(real).price, [&](const BaseRequirement& price) {
        return price.type == Condition::POPULATION && city->idle < static_cast<double>(price.value) * count;
    });
}

bool UserActionManager::checkBuyHome() {
    const auto home = GameUtils::getBuildingByType(CityProxy::cityId(), BuildingData::TYPE_HOME);
    // This also holds when the house type has no record or the city has no house yet, and the
    // caller then offers the shop instead of an upgrade.
    return !home || !firstWhere(CityProxy::listBuildings(), [&](const BuildingInfo& building) {
        return building.type() == home->type && building.level < home->maxLevelUpgrade;
    });
}

void UserActionManager::openBank() {
    PanelManager::open(Panels::BANK_DIALOG, {.notEnough = true});
}

void UserActionManager::openItemShop(const ShopItemDialogData& data) {
    PanelManager::openNewGui(Panels::SHOP_ITEM_DIALOG, data, {.isFromQueue = true});
}

void UserActionManager::addPriceHandler(SharedObtains obtains, int count) {
    // The price goes in for one unit, with the count beside it as the multiplier.
    PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = std::move(obtains), .multiplier = count});
}

void UserActionManager::openShopPopulationHandler() {
    // Both dialogs are closed before the shop is opened for houses; closing the shop dialog
    // afterwards would take away the one just opened.
    PanelManager::close(Panels::ALERT_DIALOG);
    PanelManager::close(Panels::SHOP_BUILDING_DIALOG);
    openShopForType(BuildingData::TYPE_HOME);
}

void UserActionManager::addPopulationHandler() {
    openUpgradeForType(BuildingData::TYPE_HOME);
}

void UserActionManager::openBuildingDialog(const std::shared_ptr<BuildingInfo>& building, int tab) const {
    // The panel is given only the building, so the page travels through the settings, under a key
    // made from the building's id, and has to be written before the dialog opens.
    game().settings->setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, building->id), std::to_string(tab));
    PanelManager::open(Panels::BUILDING_DIALOG, building);
}

void UserActionManager::openShopForType(int buildingType) {
    const auto record = GameUtils::getBuildingByType(CityProxy::cityId(), buildingType);
    // An id of 0 stands for a type without a record; the shop still opens on the tab of that type.
    PanelManager::open(Panels::SHOP_BUILDING_DIALOG, {.tabId = buildingType, .showedId = record ? record->id : 0});
}

void UserActionManager::openUpgradeForType(int buildingType) {
    const auto record = GameUtils::getBuildingByType(CityProxy::cityId(), buildingType);
    if (!record) return;
    // A level that no building reaches, so that the requirement always leads somewhere.
    HelperUserInfo::openShopReqirement(
        CityIdRequirement(Condition::BUILDINGS, record->maxLevelUpgrade + 1, buildingType, CityProxy::cityId()));
}

bool UserActionManager::ensureObtains(const SharedObtains& obtains, const PaymentTerms& terms) {
    // Without a record there is nothing to explain, so this refusal shows no alert.
    if (!obtains) return false;
    if (HelperUserInfo::checkObtains(*obtains, terms.real, terms.count, terms.boostIds, terms.eventMoney,
                                     terms.isUnit)) {
        return true;
    }
    showWarningObtains(obtains, terms);
    return false;
}

bool UserActionManager::ensureMoney(double value) const {
    // checkMoney() is true when the money falls short, hence the negation.
    if (!checkMoney(value)) return true;
    openBankAlert();
    return false;
}

bool UserActionManager::ensureEventMoney(int value) {
    const auto event = HelperUserInfo::runningEvent();
    // Having exactly the amount is enough.
    if (event && event->money >= value) return true;
    openEventMoneyAlert();
    return false;
}

bool UserActionManager::ensureSpeedUp(const TaskSpeedUp& intent, int cityId, int taskType,
                                      std::string_view frozenReport) const {
    // Money matters only when the intent is to pay with it, and it is tested before the task, so a
    // player short of it sees the bank offer even if the task is already gone.
    if (intent.real && !ensureMoney(DictionaryInfo::items().orEmpty(intent.itemId).money)) return false;
    // This has to come before the freeze test, since it also turns away a null task.
    if (!isKnownTask(intent.task, cityId, taskType)) return false;
    if (!intent.task->freeze()) return true;
    if (!frozenReport.empty()) NewError::add(frozenReport);
    return false;
}

bool UserActionManager::isKnownTask(const std::shared_ptr<Task>& task, int cityId, int taskType) const {
    // The model is searched by key, so the task passed in need not be the very object that the
    // model holds.
    if (task && tasks().findTask(cityId, taskType, task->key())) return true;
    NewError::add("task not found");
    return false;
}

void UserActionManager::openSpeedUpDialog(const std::shared_ptr<Task>& task, int cityId, int taskType) const {
    if (isKnownTask(task, cityId, taskType)) PanelManager::open(Panels::SPEED_UP_DIALOG, task);
}

bool UserActionManager::canCompleteFree(const std::shared_ptr<Task>& task) {
    if (!task || task->freeze()) return false;
    const int left = task->timeLeftSecond();
    // Both bounds are exclusive: 2 seconds is the least that passes, and a time equal to the
    // threshold does not.
    return left > 1 && left < GameConstants::FREE_SPEED_UP_THRESHOLD;
}

} // namespace qm
