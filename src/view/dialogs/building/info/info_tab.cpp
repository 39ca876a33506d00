/*
 * Keeps one `InfoTabState` in step with the model, hands it to the view, and turns the view's
 * events into dispatched actions or opened dialogs. Changes of items, city, building and tasks
 * lead to `update`, which reads the whole state while the page is shown. Behind another page it
 * follows just the building's task and sets `_stale`, which makes `onActivate` read the rest on
 * return. The end of the work is found by comparing the task kept in `_state` with a new reading.
 * As that closes the dialog, code that goes on after `update` checks `disposed()` first.
 */
#include "view/dialogs/building/info/info_tab.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/quest_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/building/info/info_tab_ui.hpp"

namespace qm {

namespace {

bool isUpgradeGuided() {
    return TutorialArrow::isGuiding({QuestCodes::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE});
}

void closeBuildingDialog() {
    PanelManager::close(Panels::BUILDING_DIALOG);
}

} // namespace

void InfoTab::onCreate() {
    Section::onCreate();
    _showResourcesesSeparator = true;
    // Read before any listener is attached, so that the first event already has a former task to
    // compare with.
    _state = InfoTabState::of(*_building, *_record);

    using namespace ManagerStream;
    listen(ITEM_UPDATE, &InfoTab::onModelChanged);
    listen(CITY_UPDATE_RESOURCE, &InfoTab::onModelChanged);
    listen(CITY_UPDATE_POPULATION, &InfoTab::onModelChanged);
    listen(BUILDING_UPDATE, &InfoTab::onModelChanged);
    listen(TASK_ADD, &InfoTab::onModelChanged);
    listen(TASK_UPDATE, &InfoTab::onModelChanged);
    listen(TASK_REMOVE, &InfoTab::update);
    listen(UPDATE_TIME, &InfoTab::onTick);
    listen(QUEST_ADD, &InfoTab::updateTutorial);
    listen(QUEST_UPDATE, &InfoTab::updateTutorial);
}

void InfoTab::visualize() {
    _ui = add<InfoTabUI>(contentWidth(), _record);
    _ui->update(_state);

    using namespace InfoTabEvent;
    listen(_ui, UPGRADE, [this] { upgrade(false); });
    listen(_ui, BUY, [this] { upgrade(true); });
    listen(_ui, DESTROY, &InfoTab::demolish);
    listen(_ui, CANCEL, &InfoTab::cancel);
    listen(_ui, SPEED_UP, [this] { speedUp(false); });
    listen(_ui, SPEED_UP_FREE, [this] { speedUp(true); });
    listen(_ui, REQUIREMENT, &InfoTab::goToBuilding);
    listen(_ui, PRICE, &InfoTab::offerResources);
    listen(_ui, POPULATION, &InfoTab::offerHouse);
    listen(_ui, ITEM, &InfoTab::offerItem);
}

void InfoTab::onActivate() {
    // `onTick` gives this subscription up behind another page, so it is taken again here;
    // otherwise the countdown would stand still after a return.
    listen(ManagerStream::UPDATE_TIME, &InfoTab::onTick);
    // The mark is cleared as it is read, so one spell behind another page costs one extra reading,
    // however many changes it brought.
    if (std::exchange(_stale, false)) update();
    if (disposed()) return;
    // When this building is not the one the tutorial means, a pointer still standing from before
    // is taken away.
    isTutorialTarget() ? updateTutorial() : TutorialPointer::remove();
}

void InfoTab::onTick() {
    // Behind another page only its countdown would change, and it is read again when the page is shown: until then it
    // hears the seconds no more. The work's end comes as its removal, which is heard at any time.
    if (_ui && !activate()) {
        _stale = true;
        return unlisten(ManagerStream::UPDATE_TIME, &InfoTab::onTick);
    }
    update();
}

void InfoTab::update() {
    // Behind another page it only watches the work on its building, whose end closes the dialog; the rest is read
    // again when it is shown.
    if (_ui && !activate()) {
        auto task = CityProxy::getTaskForBuildingKey(_building->key);
        if (_state.task && !task) return closeBuildingDialog();
        // Kept current even here: if work began behind another page and were not noted, its later
        // end would look like no change and the dialog would stay open.
        _state.task = std::move(task);
        _stale = true;
        return;
    }
    auto state = InfoTabState::of(*_building, *_record);
    // Compared before `_state` is overwritten. A task that was held and is now gone closes the
    // dialog; if there was none before, the page is simply refreshed.
    if (_state.task && !state.task) return closeBuildingDialog();
    _state = std::move(state);
    if (_ui) _ui->update(_state);
}

void InfoTab::onModelChanged() {
    update();
    if (disposed()) return;
    updateTutorial();
    // This does not ask whether the page is shown or whether its building is the guided one, so
    // the arrow is hidden from any open info page.
    if (isUpgradeGuided() && HelperUserInfo::getBuildingUpgradeQuestRunning())
        dispatch(ManagerStream::GAME_BUILDING_HIDE_ARROW);
}

bool InfoTab::isTutorialTarget() const {
    // The quest is consulted only while the guide is on; its sub-type is then matched with the id
    // of this building's record.
    return isUpgradeGuided() && GameProxy::questHelp()->subType1() == _record->id;
}

void InfoTab::updateTutorial() {
    if (!activate() || !_ui || !isTutorialTarget()) return;
    // The lesson has two steps: until an upgrade runs the pointer stands at the upgrade button,
    // and after that at the speed-up button. The second step is for the castle alone, and is left
    // out while the speed-up dialog is open.
    if (!HelperUserInfo::getBuildingUpgradeQuestRunning()) {
        _ui->pointAtUpgrade();
    } else if (_record->id == BuildingData::CASTLE && !PanelManager::isOpen(Panels::SPEED_UP_DIALOG)) {
        _ui->pointAtSpeedUp();
    }
}

void InfoTab::upgrade(bool real) {
    // Nothing on the page is changed here. It is redrawn when the model's own events come back, so
    // a request that has no effect leaves the page as it was.
    dispatch(UserActionStream::BUILDING_UPGRADE, {.key = _building->key, .real = real, .glintelPanel = true});
    SoundData::playSound("main_click");
}

void InfoTab::demolish() {
    dispatch(UserActionStream::BUILDING_DELETE, {_building->key});
    SoundData::playSound("main_click");
}

void InfoTab::cancel() {
    SoundData::playSound("main_click");
    // A building that was never finished goes with its task, so there would be nothing left to show.
    if (_building->level == 0) closeBuildingDialog();
    dispatch(UserActionStream::BUILDING_CANCEL_UPGRADE_QUEUE, {_state.task});
}

void InfoTab::speedUp(bool free) {
    // Free work is completed at once with this dispatch, while the other branch only reports the
    // click on the speed-up.
    if (free) {
        dispatch(UserActionStream::BUILDING_COMPLETE_QUEUE, {_state.task});
    } else {
        dispatch(UserActionStream::BUILDING_CLICK_SPEED_UP_QUEUE, _state.task);
    }
    if (!GameProxy::tutorialComplete()) closeBuildingDialog();
}

void InfoTab::goToBuilding(const RequirementSlot& slot) {
    // The slot names a building by its id, while the requirement is made from a type, hence the
    // lookup.
    const int type = DictionaryInfo::buildings().orEmpty(slot.subType).type;
    HelperUserInfo::openShopReqirement(CityIdRequirement(slot.condType(), slot.amount, type, CityProxy::cityId()),
                                       Panels::BUILDING_DIALOG);
    AnaliticsManager::uiWindow("info_tab", "need_buildings");
}

void InfoTab::offerResources() {
    PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = _state.obtains});
    AnaliticsManager::uiWindow("info_tab", "need_resource");
}

void InfoTab::offerHouse() {
    const int cityId = CityProxy::cityId();
    const auto house = GameUtils::getBuildingByType(cityId, BuildingData::TYPE_HOME);
    // Without a house in the city there is no record to take a level from, so the tap does
    // nothing. With a house whose top level is 20, the requirement asks for level 21.
    if (!house) return;
    // No house reaches this level, so the player is always led on.
    HelperUserInfo::openShopReqirement(
        CityIdRequirement(Condition::BUILDINGS, house->maxLevelUpgrade + 1, BuildingData::TYPE_HOME, cityId));
}

void InfoTab::offerItem(int itemId) {
    // The item shown may differ from the one tapped, as `itemToOffer` weighs it against the price
    // of the next level.
    PanelManager::open(Panels::SHOP_ITEM_DIALOG, {.showedId = itemToOffer(*_state.obtains, itemId)});
}

} // namespace qm
