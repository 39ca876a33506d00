/*
 * Holds the building views and carries model notices to them. Each added view takes a grid slot
 * and starts its model; each loaded model restarts a short timer, and when that runs out with
 * every picture in, the city is told. Task notices are traced to a view through the building key
 * and change its effects and labels. Placing is a separate course: a request is kept in _request,
 * startPlacing shows the free slots of its zone, and onSlotChosen or a stop event ends it. A
 * request that comes before setReady waits there.
 */
#include "view/scenes/city/city_building_manager.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/events/task.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/runtime/main_loop.hpp"
#include "view/graphics/game_cursor.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

/// Below this level, placing always zooms in on the first free slot.
constexpr int UNGUIDED_LEVEL = 4;

bool isLockedWhilePlacing(int type) {
    return BuildingData::isCastle(type) || type == BuildingData::TYPE_WALL || type == BuildingData::TYPE_ROLETE;
}

int zoneOf(int buildingId) {
    return DictionaryInfo::buildings().orEmpty(buildingId).zone;
}

Point slotOf(const Building& building) {
    return {building.info()->x, building.info()->y};
}

// Searches the city's whole task list, so the answer holds for a view just made as well as after a
// task has changed. Tasks with no building entry are passed over.
bool isBeingBuilt(const Building& building) {
    const auto tasks = CityProxy::getTasksBuilding();
    return std::any_of(tasks.begin(), tasks.end(), [&](const std::shared_ptr<model::Task>& task) {
        const auto entry = task->queueAs<model::QueueBuilding>();
        return entry && entry->buildingKey == building.info()->key;
    });
}

} // namespace

void CityBuildingManager::onCreate() {
    _grid = _scene->addToLayer(make<Grid>(), BaseScene::LAYER_GRID);
    _labels = _scene->addToLayer(make<LabelContainer>(), BaseScene::LAYER_MAIN);

    listen(ManagerStream::TASK_ADD, &CityBuildingManager::onTaskAdd);
    listen(ManagerStream::TASK_UPDATE, &CityBuildingManager::onTaskUpdate);
    listen(ManagerStream::TASK_REMOVE, &CityBuildingManager::onTaskRemove);
    listen(ManagerStream::BUILDING_UPDATE, &CityBuildingManager::onBuildingUpdate);
    listen(ManagerStream::USER_SETTINGS_UPDATE, [this] {
        for (const auto& building : _buildings) building->setLabelShown(GameProxy::settings().buildingShowLabel());
    });
    listen(ManagerStream::USER_ANIMATION_UPDATE, [this](const AnimationSwitch& animation) {
        if (!animation.start) return;
        // Walks a copy, so that a change to _buildings while a skin loads cannot break the loop.
        for (const auto& building : std::vector(_buildings)) building->loadSkin();
    });

    listen(UserActionStream::BUILDING_ADD_CITY_VIEW, [this](const BuildingChoice& choice) {
        setRequest(choice);
        if (_ready) startPlacing();
    });
    listen(ManagerStream::BUILDING_GRID_SELECTED_CEIL, &CityBuildingManager::onSlotChosen);
    listen(PanelEvent::OPEN, [this] {
        for (const auto& building : _buildings) building->hideHint();
    });
    listen(UserActionStream::CLICK_STOP_ADD_BUILDING, &CityBuildingManager::stopPlacing);
}

void CityBuildingManager::onDispose() {
    // Also clears CityProxy::createMode, which would otherwise outlast this manager and keep the
    // next city's walkers off.
    setRequest(std::nullopt);
    for (const auto& building : std::exchange(_buildings, {})) building->dispose();
    _labels->dispose();
    _grid->dispose();
}

Building* CityBuildingManager::find(std::string_view key) const {
    for (const auto& building : _buildings) {
        if (building->info()->key == key) return building.get();
    }
    return nullptr;
}

void CityBuildingManager::addBuilding(const Ref<Building>& building) {
    // Both handlers are set before loadSkin at the end, so that a model which is ready at once is
    // still counted.
    building->on(scope(), Building::BUILDING_LOADED, [this] { restartLoadCheck(); });
    building->on(scope(), Building::LOAD_ERROR, [this] { onLoadError(); });
    _buildings.push_back(_scene->addToLayer(building, BaseScene::LAYER_MAIN));
    _labels->addChild(building->buildingLabel()->badge());
    _grid->busy(slotOf(*building), true);
    _scene->updateZSorting();

    // The construction may have begun before this view existed, when onTaskAdd had no view to
    // mark, so its look is set here.
    if (isBeingBuilt(*building)) {
        building->addEffects(Building::EFFECTS_UPGRADE_START);
        building->changeTask(true);
    }
    building->loadSkin();
}

void CityBuildingManager::deleteBuilding(std::string_view key) {
    auto* building = find(key);
    if (!building) return;
    // Frees the slot while the view is still whole, since the slot is read from its info.
    _grid->busy(slotOf(*building), false);
    // It may have been the last one that the city waited for.
    if (!building->isTextureLoaded()) restartLoadCheck();
    building->dispose();
    // The list's reference is dropped last, after the view has been found, read and disposed.
    std::erase(_buildings, building);
}

void CityBuildingManager::reloadGrid(const std::vector<CitySlot>& slots) {
    _grid->setSlots(slots);
    // setSlots replaces the whole list and its taken marks with it, so each standing building
    // claims its slot again.
    for (const auto& building : _buildings) _grid->busy(slotOf(*building), true);
    // Markers are made only by show, so it is called again with the present state to put them on
    // the new slots.
    _grid->show(_grid->isShow());
}

void CityBuildingManager::setReady() {
    _ready = true;
    // A city without buildings gets no load event to start the check; the check then passes on the
    // empty list and the city is still told.
    if (_buildings.empty()) restartLoadCheck();
    if (_request) startPlacing();
}

void CityBuildingManager::restartLoadCheck() {
    // Every loaded model pushes the 100 ms check back: with loads at 0, 60 and 140 ms it runs
    // once, at about 240 ms.
    _lastLoad = mainLoop().clock().elapsed();
    _loadCheck.restart();
}

void CityBuildingManager::checkLoaded() {
    // If a picture is still missing nothing is raised and the timer does not repeat; the next load
    // or deletion starts it again.
    if (std::all_of(_buildings.begin(), _buildings.end(), [](const auto& each) { return each->isTextureLoaded(); })) {
        // What the timer really took, which the loop's lateness lengthens: the part of the start that no work fills.
        const std::chrono::duration<double, std::milli> waited = mainLoop().clock().elapsed() - _lastLoad;
        Logger::addMsg(fmt::format("{}{:.1f} ms after the last model", LOADED_LINE, waited.count()));
        dispatch(ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE);
    }
}

void CityBuildingManager::onLoadError() {
    // Only the first failure is reported, however many models fail.
    if (!std::exchange(_failed, true)) reportContentError("loadErrorHandler building");
}

void CityBuildingManager::refreshLabels() {
    for (const auto& building : _buildings) building->checkUpgrade();
}

Building* CityBuildingManager::buildingOf(const model::Task& task) const {
    // Other kinds of task and other cities' tasks give null, and the task handlers then do
    // nothing.
    if (task.type() != model::Task::BUILDING || task.cityId() != CityProxy::cityId()) return nullptr;
    const auto entry = task.queueAs<model::QueueBuilding>();
    return entry ? find(entry->buildingKey) : nullptr;
}

void CityBuildingManager::onTaskAdd(const std::shared_ptr<model::Task>& task) {
    auto* building = buildingOf(*task);
    if (!building) return;
    // Clears the finishing effect of an earlier construction before the new starting effect is put
    // on.
    removePassingEffects();
    building->addEffects(Building::EFFECTS_UPGRADE_START);
    building->changeTask(true);
    refreshLabels();
}

void CityBuildingManager::onTaskUpdate(const std::shared_ptr<model::Task>& task) {
    auto* building = buildingOf(*task);
    if (!building) return;
    // Asks the task list and not this task, so a building for which another task is still listed
    // keeps its construction look even when called from onTaskRemove.
    building->changeTask(isBeingBuilt(*building));
    refreshLabels();
}

void CityBuildingManager::onTaskRemove(const std::shared_ptr<model::Task>& task) {
    auto* building = buildingOf(*task);
    if (!building) return;
    building->removeEffects(Building::EFFECTS_UPGRADE_START);
    building->addEffects(Building::EFFECTS_UPGRADE_STOP);
    onTaskUpdate(task);
}

void CityBuildingManager::onBuildingUpdate(const std::shared_ptr<model::BuildingInfo>& info) {
    auto* building = find(info->key);
    // The model is loaded anew only for a changed level; other updates just refresh the labels.
    if (building && building->lastLevel() != building->info()->level) building->loadSkin();
    refreshLabels();
}

void CityBuildingManager::setRequest(std::optional<BuildingChoice> request) {
    _request = request;
    // Changes together with _request, so that the walkers' check and this manager agree on whether
    // something is being placed.
    CityProxy::createMode = request.has_value();
}

// Needs _request to be set, which both callers see to.
void CityBuildingManager::startPlacing() {
    const int id = _request->id;
    const int zone = zoneOf(id);
    PanelManager::close(Panels::QUEST_HELP_DIALOG);
    PanelManager::closeAllDialog();

    const bool guided = UserProxy::level() < UNGUIDED_LEVEL;
    // At level 3 the camera goes to the first free slot at full zoom. From level 4 it stays put if
    // a free slot of the zone is in sight, and otherwise moves with -1 in place of a zoom.
    if (guided || !_grid->findCeilOnDisplay(zone, _scene->getShowRectangle())) {
        _scene->lookAt(_grid->findEmptyCeil(zone), guided ? Camera::MAX_ZOOM : -1);
    }
    _grid->show(zone);
    setPlacingLook(true);
    dispatch(UserActionStream::CLICK_START_ADD_BUILDING, {id});
}

void CityBuildingManager::onSlotChosen(Point slot) {
    if (!_request) return;
    // Copied out, because _request is emptied before this method ends.
    const auto [id, real] = *_request;
    _grid->hide();
    dispatch(UserActionStream::BUILDING_ADD,
             {id, static_cast<int>(slot.x), static_cast<int>(slot.y), zoneOf(id), real});
    setRequest(std::nullopt);
    // stopPlacing hears this and undoes the placing look, so a chosen slot and a cancelled placing
    // end the same way.
    dispatch(UserActionStream::CLICK_STOP_ADD_BUILDING);
    _scene->updateZSorting();
}

void CityBuildingManager::stopPlacing() {
    GameCursor::setDefaultArrow(GameCursor::GAME_AROW_CURSOR);
    CityProxy::setEditMode(false);
    _grid->hide();
    setRequest(std::nullopt);
    setPlacingLook(false);
    for (const auto& building : _buildings) building->visibleEffects(true);
}

// Called with true and false in turn: whatever is locked at the start must be unlocked by the same
// test at the end.
void CityBuildingManager::setPlacingLook(bool placing) {
    // A slot may lie behind a tall building, which would drop the tap anyway.
    _scene->getLayer(BaseScene::LAYER_MAIN)->setTouchable(!placing);
    for (const auto& building : _buildings) {
        if (isLockedWhilePlacing(building->info()->type())) building->setLocked(placing);
    }
    removePassingEffects();
}

// EFFECTS_UPGRADE_START is left out on purpose of the list: it lasts as long as the construction,
// and onTaskRemove takes it off.
void CityBuildingManager::removePassingEffects() {
    for (const auto& building : _buildings) {
        for (const auto type :
             {Building::EFFECTS_MOVE_START, Building::EFFECTS_MOVE_STOP, Building::EFFECTS_UPGRADE_STOP}) {
            building->removeEffects(type);
        }
    }
}

} // namespace qm
