/*
 * Runs the camp's training page as two states, the list of units and the page of one unit, with
 * one of the two views visible at a time. A tap on a tile fills the unit's page and then switches
 * to it; going back or starting a training steps down to the list. setCurrentState is the single
 * way between the states, and it also refreshes the caption and, through it, the tutorial's arrow.
 * Task, unit and quest notices keep the list and the arrow up to date.
 */
#include "view/dialogs/building/training/train_tab.hpp"

#include "game/core/events/dialog.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/training_camp_mobile.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr int TUTORIAL_TRAIN_UNIT = 16;
constexpr double LIST_X = 12;

bool trainingGuided() {
    return model::activeAt(GameProxy::questHelp(), TUTORIAL_TRAIN_UNIT);
}

} // namespace

TrainTab::TrainTab() {
    _showResourcesesSeparator = true;
}

// Takes the player's own units up to the number of cities owned, and event units whatever that
// number. With 2 cities an own unit of cityId 2 is listed and one of cityId 3 is not. The sort is
// stable, so units with the same sortId keep the dictionary's order.
std::pair<std::vector<std::shared_ptr<const UnitData>>, std::vector<int>> TrainTab::listedUnits() {
    const int cities = UserProxy::countCities();
    std::vector<std::shared_ptr<const UnitData>> units;
    for (const auto& [id, unit] : DictionaryInfo::units()) {
        const bool own = unit->accessory == UnitData::UNIT_ACCESSORY_USER && unit->cityId <= cities;
        if (own || unit->accessory == UnitData::UNIT_ACCESSORY_EVENT) units.push_back(unit);
    }
    std::ranges::stable_sort(units, {}, [](const auto& unit) { return unit->sortId; });
    std::vector<int> levels;
    // Runs after the sort, since levels are matched to units by position alone.
    for (const auto& unit : units) {
        const auto building = HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), unit->buildingType);
        if (building && building->level > 0) {
            levels.push_back(building->level);
        } else {
            // Without a home building of level 1 or more, an event unit that the player has been
            // given access to still counts as level 1. Other units get 0.
            const bool granted =
                unit->accessory == UnitData::UNIT_ACCESSORY_EVENT && qm::contains(UserProxy::accesUnits(), unit->id);
            levels.push_back(granted ? 1 : 0);
        }
    }
    return {std::move(units), std::move(levels)};
}

void TrainTab::visualize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    setSize(contentWidth(), contentHeight() - 10);
    _list = addAt(make<UnitList>(contentWidth(), contentHeight()), {LIST_X, 0});
    _view = add<UnitView>(contentWidth(), contentHeight());
    _view->setVisible(false);
    listen(_list, UnitList::TILE_CLICK, [this](const UnitChoice& choice) {
        // The page is filled before it is shown, so the former unit is never seen on it.
        _view->showItem(choice.tileData, choice.level);
        setCurrentState(STATE_UNIT_VIEW);
    });

    const auto [units, levels] = listedUnits();
    _list->removeTiles();
    _list->createTiles(units, levels);
    setCurrentState(STATE_UNIT_LIST);

    auto& settings = GameProxy::settings();
    // The unit to open with is handed over through the settings as text, where 0 stands for none.
    // The parsed number is a double because unreadable text gives NaN, which has to be ruled out
    // before it is turned into an int.
    const double preselected = parseInt(settings.getParams(GameSettings::UNIT_ID).value_or("0"));
    if (!std::isnan(preselected) && preselected != 0) {
        _list->showUnitById(toInt(preselected));
        // Cleared once used, or the next opening of the page would jump to the same unit again.
        settings.setParams(GameSettings::UNIT_ID, "0");
        updateTitle();
    }

    using namespace ManagerStream;
    listen(TASK_ADD, &TrainTab::onTrainingTask);
    for (const auto& event : {TASK_UPDATE, TASK_REMOVE}) {
        listen(event, [this](const std::shared_ptr<model::Task>& task) {
            if (task && task->type() == model::Task::TRAINING) updateAnimation();
        });
    }
    listen(UNITS_UPDATE, [this] { _list->updateUnits(); });
    for (const auto& event : {QUEST_ADD, QUEST_UPDATE, QUEST_REMOVE}) listen(event, &TrainTab::updateAnimation);
    updateAnimation();
}

void TrainTab::onTrainingTask(const std::shared_ptr<model::Task>& task) {
    if (!task || task->type() != model::Task::TRAINING) return;
    _list->updateUnits();
    updateAnimation();
    // A new training sends the player from the unit's page back to the list. On the list already,
    // the state stays, as there is none below it.
    if (_state > STATE_UNIT_LIST) setCurrentState(_state - 1);
}

void TrainTab::setCurrentState(int state) {
    _state = state;
    // Both views are checked for null, so the state can be set before the build. The build itself
    // then sets the list state again.
    if (_list) _list->setVisible(state == STATE_UNIT_LIST);
    if (_view) _view->setVisible(state == STATE_UNIT_VIEW);
    updateTitle();
}

void TrainTab::updateTitle() {
    // The caption belongs to the dialog, so a page that isn't active must not overwrite it.
    // onActivate calls this again when the page's turn comes.
    if (!activate()) return;
    const auto& unit = _list ? _list->tileData() : nullptr;
    setCaption(_state == STATE_UNIT_VIEW && unit ? unit->name() : Language::trainingCampMobile::captionArmy());
    updateAnimation();
}

void TrainTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = Language::trainingTab::helpDescription(),
                                              .name = std::string(Panels::BUILDING_DIALOG.name),
                                              .type = BuildingCodes::TYPE_TRAINING_CAMP});
    updateTitle();
}

void TrainTab::updateAnimation() {
    if (!_list || !activate()) return;
    // Each change of state comes through here, so the arrow goes as soon as the quest is no longer
    // active. While it is, only the visible view is asked to point.
    if (!trainingGuided()) return dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    if (_state == STATE_UNIT_LIST) {
        _list->updateAnimation();
        _list->updateUnits(); // the tile of the quest's unit points
    } else {
        _view->updateAnimation();
    }
}

// Tries three ways back in order: from the unit's page to the list, then out of the dialog if the
// menu is open, and otherwise to the dialog's tab handler with -1.
void TrainTab::clickBackHandler() {
    if (_state > STATE_UNIT_LIST) return setCurrentState(_state - 1);
    if (PanelManager::isOpen(Panels::MENU_DIALOG)) return closeDialog();
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    applyTabHandler(-1);
}

void TrainTab::finalize() {
    // A page that was never built has put up no arrow, so it leaves the arrow of others alone.
    if (_list) dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
}

} // namespace qm
