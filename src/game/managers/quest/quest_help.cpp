/*
 * Carries out the steps of a quest's guidance, which come in two kinds. An arrow step shows the
 * overlay, and `checkStep` closes and reopens it as scenes, buildings and panels change. A dialog
 * step shows no overlay: when `closeWindow` is called, it returns the player to the city and puts
 * an arrow on a building. Opening the bottom panel moves to the second step, closing it moves back
 * to the first. `finalize` ends the listeners and takes the hints away.
 */
#include "game/managers/quest/quest_help.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"

namespace qm {

using namespace model;

namespace {

constexpr int READ_MAIL = QuestData::TYPE_TUTORIAL_CLIENT_MAIL_READ;
constexpr int UPGRADE_CASTLE = QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE;
constexpr int RESEARCH = QuestData::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL;
constexpr int HIRE_MARSHAL = QuestData::TYPE_TUTORIAL_SERVER_MARCHAL_BUY;
constexpr int HEAL_UNITS = QuestData::TYPE_TUTORIAL_SERVER_UNITS_RECOVERY;
constexpr int BUY_UNITS = QuestData::TYPE_TUTORIAL_SERVER_UNITS_BUY_GOBLIN;
constexpr int RENAME = QuestData::TYPE_TUTORIAL_SERVER_RENAME_USER;

constexpr int ANY_CITY = -1;
// Sent in place of a building's id when the arrow is wanted but no building was found.
constexpr int NO_BUILDING = -1;

void closeOverlay() {
    PanelManager::close(Panels::QUEST_HELP_DIALOG);
}

void returnToCity() {
    if (GameProxy::openWorld() || GameProxy::openAllianceWorld()) {
        dispatch(ManagerStream::CITY_OPEN, CityProxy::cityId());
    }
}

/// The highest building on screen of the type that the step names, or else of the quest's subject.
std::shared_ptr<BuildingInfo> buildingFor(const QuestHelpDataStep& step, int subject) {
    // A step without a positive type falls back on the subject: type 0 with subject 5 looks for
    // buildings of type 5. The result can be null, which both callers test for.
    const int type = step.tag.dataSave.type;
    return HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), type > 0 ? type : subject);
}

} // namespace

void QuestHelp::initialize() {
    showStep(0);

    listen(ManagerStream::CITY_OPEN, &QuestHelp::checkStep);
    listen(ManagerStream::WORLD_OPEN, &QuestHelp::checkStep);
    listen(ManagerStream::ALLIANCE_WORLD_OPEN, &QuestHelp::checkStep);
    listen(ManagerStream::BUILDING_ADD, &QuestHelp::checkStep);
    listen(UserActionStream::CITY_OPEN, &QuestHelp::checkStep);
    listen(UserActionStream::WORLD_OPEN, &QuestHelp::checkStep);
    listen(UserActionStream::CLICK_STOP_ADD_BUILDING, &QuestHelp::checkStep);
    // The flag only forces the overlay shut; when it is false, `checkStep` still decides whether
    // there is anything to show.
    listen(ManagerStream::UPDATE_WORLD_PANELS, [this](bool hidden) { hidden ? closeOverlay() : checkStep(); });
    listen(ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE, &QuestHelp::onBuildingsLoaded);

    listen(PanelEvent::OPEN, &QuestHelp::onPanelOpened);
    listen(PanelEvent::OPEN_NEW_GUI, &QuestHelp::onPanelOpened);
    listen(PanelEvent::CLOSE, &QuestHelp::onPanelClosed);
    listen(PanelEvent::CLOSE_NEW_GUI, &QuestHelp::onPanelClosed);
    // Steps count from 0, so this is the second one. Guidance with a single step stays on it, as
    // `showStep` ignores an index past the end.
    listen(UserActionStream::CLICK_OPEN_BOTTOM_PANEL, [this] { showStep(1); });
    listen(UserActionStream::CLICK_CLOSE_BOTTOM_PANEL, [this] { showStep(0); });
}

void QuestHelp::finalize() {
    closeOverlay();
    // Ends the listening before the building's dialog is closed below, so that its closing no
    // longer reaches `onPanelClosed`.
    scope().clear();
    if (isDialogStep()) dispatch(ManagerStream::GAME_BUILDING_HIDE_ARROW);
    // Only a completed quest closes the dialog; one that is dropped halfway leaves the player's
    // dialog open.
    if ((type() == HEAL_UNITS || type() == BUY_UNITS) && status() == QuestInfo::STATUS_COMPLETE &&
        PanelManager::isOpen(Panels::BUILDING_DIALOG)) {
        PanelManager::close(Panels::BUILDING_DIALOG);
    }
}

void QuestHelp::closeWindow() {
    if (isArrowStep()) {
        // An arrow step needs just the right scene here; the overlay follows from the listeners
        // once the city opens.
        returnToCity();
    } else if (isDialogStep() && (type() != HIRE_MARSHAL || UserProxy::listMarshals().empty())) {
        leadToBuilding();
    }
}

void QuestHelp::updateArrow(std::string_view namePanel) {
    if (!isArrowStep() || !_rule->help || !isStepOnScreen()) return;

    // Inside the shop the overlay is put up afresh only while buildings are still lacking, and not
    // in edit mode, where the one on screen is left alone.
    if (isBuildingQuest() && namePanel == Panels::SHOP_BUILDING_DIALOG && !CityProxy::editMode()) {
        closeOverlay();
        if (needsMoreBuildings()) openOverlay(PanelManager::DIALOG);
    } else if (type() == READ_MAIL) {
        closeOverlay();
        openOverlay(PanelManager::PANEL);
    } else if (type() == RENAME && namePanel == Panels::BOTTOM_PANEL) {
        checkStep();
    }

    using PanelManager::isOpen;
    // Comes after the branches above, so that an overlay they have just opened also goes behind
    // the building's dialog or the shop. An open item dialog leaves the order as it is.
    if (isOpen(Panels::QUEST_HELP_DIALOG) && !isOpen(Panels::SHOP_ITEM_DIALOG) &&
        (isOpen(Panels::BUILDING_DIALOG) || isOpen(Panels::SHOP_BUILDING_DIALOG))) {
        PanelManager::bringPanelToBack(Panels::QUEST_HELP_DIALOG);
    }
}

std::optional<QuestDialogHint> QuestHelp::dialogData() const {
    // The step's own flag comes first: a dialog step that has it gives the quest's subject as id,
    // not a building type.
    if (_activeStep->tag.dialogData) return QuestDialogHint{.id = subType1()};
    if (isDialogStep()) return QuestDialogHint{.buildingType = _activeStep->tag.dataSave.type};
    return std::nullopt;
}

bool QuestHelp::isBuildingQuest() const {
    return HelperUserInfo::getTutorialBuildingBuild(type());
}

bool QuestHelp::isArrowStep() const {
    return _activeStep->type == QuestHelpDataStep::TYPE_ARROW;
}

bool QuestHelp::isDialogStep() const {
    return _activeStep->type == QuestHelpDataStep::TYPE_OPEN_DIALOG;
}

bool QuestHelp::isStepOnScreen() const {
    // A step for any city passes on the world map too; one for a given city needs that very city
    // to be open.
    return _activeStep->cityId == ANY_CITY || (GameProxy::openCity() && _activeStep->cityId == CityProxy::cityId());
}

bool QuestHelp::needsMoreBuildings() const {
    const auto& wanted = DictionaryInfo::buildings()[subType1()];
    // Counts the main city's buildings, whichever city is on screen. With a total of 2, one
    // building gives 1 < 2 and more are needed, while two give 2 < 2 and the step is done. A
    // subject that the rules lack counts as still needed.
    return !wanted || std::ssize(HelperUserInfo::getCityBuildingsForType(MAIN_CITY, wanted->type)) < total();
}

bool QuestHelp::continuesIn(std::string_view panel) const {
    if (isBuildingQuest()) {
        return panel == Panels::SHOP_BUILDING_DIALOG || panel == Panels::ADD_BUILDING_PANEL ||
               panel == Panels::HINT_BUILDING_PANEL;
    }
    return (type() == RESEARCH && panel == Panels::SHOP_ITEM_DIALOG) ||
           (type() == HEAL_UNITS && panel == Panels::ADD_BUILDING_PANEL);
}

void QuestHelp::showStep(std::size_t index) {
    if (index >= _data->steps.size()) return;
    _activeStep = _data->steps[index];
    checkStep();
}

void QuestHelp::checkStep() {
    // Closing comes before the tests, so a step that no longer applies loses its overlay even when
    // nothing is opened in its stead.
    closeOverlay();
    if (!isArrowStep() || !_rule->help || status() != QuestInfo::STATUS_ACTIVE) return;

    if (type() == READ_MAIL && mode() == QuestData::MODE_TUTORIAL_CLIENT) {
        openOverlay(PanelManager::PANEL);
    } else if (type() == RENAME || (isBuildingQuest() && isStepOnScreen() && needsMoreBuildings())) {
        openOverlay(PanelManager::DIALOG);
    }
}

void QuestHelp::openOverlay(int layer) const {
    PanelManager::open(Panels::QUEST_HELP_DIALOG, _activeStep, {.newExample = false, .layer = layer});
}

void QuestHelp::leadToBuilding() const {
    const auto lead = _activeStep->tag.dataSave;
    const auto building = buildingFor(*_activeStep, subType1());
    returnToCity();
    if (building) {
        // The building's dialog opens on the tab that is kept under this key.
        const auto key = GameSettings::keyFor(GameSettings::SHARED_BUILDING, building->id);
        GameProxy::settings().setParams(key, std::to_string(lead.tabId));
        if (lead.arrow) dispatch(ManagerStream::GAME_CAMERA_LOOK_AT, Point(building->x, building->y));
    }
    // Sent even without a building, whereas the camera moves only to one that was found.
    if (lead.arrow) dispatch(ManagerStream::GAME_BUILDING_SHOW_ARROW, {building ? building->id : NO_BUILDING});
    closeOverlay();
}

void QuestHelp::onPanelOpened(const std::string& panel) {
    if (!continuesIn(panel)) return;
    closeOverlay();
    dispatch(ManagerStream::QUEST_CITY_STOP_ANIMATION);
}

void QuestHelp::onPanelClosed(const std::string& panel) {
    // Nothing below happens unless the help window is open, the return of the overlay included.
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG)) return;

    if (panel == Panels::QUEST_DIALOG || (isBuildingQuest() && panel == Panels::SHOP_BUILDING_DIALOG) ||
        (type() == UPGRADE_CASTLE && panel == Panels::BUILDING_DIALOG)) {
        PanelManager::close(Panels::QUEST_WINDOW_HELP_DIALOG);
    }
    // The shop's closing in a building quest passes both tests: the help window goes, then
    // `checkStep` brings the overlay back if buildings are still lacking.
    if (continuesIn(panel)) checkStep();
}

// Points again once the city has its buildings, since `leadToBuilding` may have sent its arrow
// before they were loaded. If none is found, no arrow is sent here.
void QuestHelp::onBuildingsLoaded() {
    if (!isDialogStep() || !_activeStep->tag.dataSave.arrow) return;
    if (const auto building = buildingFor(*_activeStep, subType1())) {
        dispatch(ManagerStream::GAME_BUILDING_SHOW_ARROW, {building->id});
    }
}

} // namespace qm
