/*
 * Follows one task and sends off the items used or bought to shorten it. The time events drive it:
 * each tick redraws the bar, refreshes the list and starts _removeTimer once the work has ended or
 * a march has turned back. Notices about tasks replace _task with its present state, and null
 * stands for a task that is gone. When the timer fires, checkClose() closes the dialog or, for a
 * march that still has a way to go, resumes the ticks.
 */
#include "view/dialogs/speed_up/speed_up_dialog.hpp"

#include "game/core/events/armor.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/research.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/new_error.hpp"
#include "game/language/common.hpp"
#include "game/language/speed_up_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/codes/quest_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/graphics/gui_constants.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

namespace {

using model::QueueMarch;
using model::Task;

constexpr int MARGIN = 24;
constexpr Rect BAR{254, 166, 490, 60};

// Pairs a task type with the action that speeds it up. A type without an entry here sends nothing.
constexpr std::pair<int, const Event<UserActionStream::Bus, TaskSpeedUp>*> INTENTS[] = {
    {Task::BUILDING, &UserActionStream::BUILDING_SPEED_UP_QUEUE},
    {Task::TRAINING, &UserActionStream::UNITS_SPEED_UP_QUEUE},
    {Task::RESEARCH, &UserActionStream::RESEARCH_SPEED_UP_QUEUE},
    {Task::MARCH, &UserActionStream::MARCH_SPEED_UP_MARCH},
    {Task::REMOVE_ARMOR, &UserActionStream::ARMOR_GENERAL_UNDRESS_SPEED},
    {Task::ARMOR, &UserActionStream::ARMOR_CRAFT_SPEEDUP},
};

/// The task that now stands for the same work, or null.
std::shared_ptr<Task> lookUp(const Task& task) {
    // Building work is found by its building and armor work as the player's one armor task, so
    // neither depends on the task's key; the rest must match in city, type and key.
    if (const auto work = task.queueAs<model::QueueBuilding>())
        return CityProxy::getTaskForBuildingKey(work->buildingKey);
    if (task.type() == Task::ARMOR) return UserProxy::getArmorTask();
    return UserProxy::findTask(task.cityId(), task.type(), task.key());
}

void playAccelerator() {
    SoundData::playSound("accelerator_button", 1, 0, true);
}

} // namespace

void SpeedUpDialog::initialize() {
    drawImageBackground();
    setCaption(Language::common::speedUp());
    addResourceHelper(0, GuiConstants::TOP_RESOURCE_PANEL_SHIFT_IPHONE);
    // _task stays null then, which the other methods take for work that has ended.
    if (!data()) return NewError::add("task cannot be null");
    // The back chain may bring the dialog back after the work has ended.
    _task = lookUp(*data());
}

void SpeedUpDialog::visualize() {
    add<FittedLabel>(TextStyle::of("titles_dark", 36), Rect(MARGIN + 6, BAR.y, BAR.x - MARGIN - 20, BAR.height),
                     Language::speedUpDialog::timeLeft() + Language::common::doubleDot());
    _bar = addAt(make<SpeedUpProgressBar>(BAR.size()), BAR.origin());
    // The bar ends at 166 + 60 = 226, so the rule starts at 236 and the list at 248.
    const double top = addStretched("separator_big", {MARGIN, BAR.bottom() + 10, SpeedUpTile::WIDTH, 12})->bottom();
    _list = add<SpeedUpTileList>(Rect(0, top, contentWidth(), contentHeight() - top), SpeedUpTile::Options());
    refreshList();
    showTime(true);

    listen(ManagerStream::TILE_USE_CLICK, &SpeedUpDialog::onUse);
    listen(ManagerStream::TILE_BUY_CLICK, &SpeedUpDialog::onBuy);
    listen(ManagerStream::UPDATE_TIME, &SpeedUpDialog::onTick);
    listen(ManagerStream::TASK_UPDATE, &SpeedUpDialog::onTaskNotice);
    listen(ManagerStream::TASK_REMOVE, &SpeedUpDialog::onTaskNotice);
    listen(UserActionStream::UNITS_SUCCESS_SPEED_UP_MARCH, &SpeedUpDialog::onMarchSpedUp);
}

void SpeedUpDialog::refreshList() {
    if (!_task) return;
    // marchTurnedBack() compares with this value, so it has to be asked before a refresh
    // overwrites it.
    if (const auto army = march()) _marchDirection = army->direction;
    const auto items = ShopManager::getSpeedUpSequence(timeLeft(), _task->type());
    // The first item is the recommended one. show() returns true only when it has rebuilt the
    // tiles, so the pointer is not set again on each tick.
    if (_list->show(items, {items.empty() ? 0 : items.front()->id}) && !items.empty()) pointAtFirstTile();
}

// Needs at least one tile, which refreshList() makes sure of. The pointer appears only while the
// castle upgrade quest is active and the first building in the queue is the one that the quest
// names.
void SpeedUpDialog::pointAtFirstTile() {
    const auto* help = GameProxy::questHelp();
    if (!help || help->type() != QuestCodes::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE) return;
    const auto queue = CityProxy::queueBuildings();
    if (help->status() != model::QuestInfo::STATUS_ACTIVE || queue.empty()) return;
    const auto building = CityProxy::getBuildingForKey(queue.front()->buildingKey);
    if (building && building->id == help->subType1()) TutorialPointer::showOn(_list->tiles().front()->button(), 135);
}

void SpeedUpDialog::showTime(bool quickly) {
    const int total = _task ? _task->totalTimeSecond() : 0;
    const auto army = march();
    // The bar is given the time already spent: of 600 seconds with 150 left, 450. A task that is
    // gone gives 0 of 0.
    _bar->update(total - timeLeft(), GameUtils::getTimeToStringUniversal(timeLeft()), total, quickly,
                 army && army->direction == QueueMarch::DIRECTION_BACKWARD);
}

// Reads data() unchecked: onUse() and onBuy() call it only while time is left, which implies a
// task. The request carries the task that the dialog was opened with, not the one looked up since.
void SpeedUpDialog::speedUp(int itemId, bool real) {
    for (const auto& [type, intent] : INTENTS)
        if (type == data()->type()) dispatch(*intent, {.task = data(), .itemId = itemId, .real = real});
}

void SpeedUpDialog::onUse(const ById& item) {
    if (timeLeft() <= 0) return;
    speedUp(item.id, false);
    playAccelerator();
}

void SpeedUpDialog::onBuy(const ById& item) {
    // A late tap buys nothing but brings the list up to date, while onUse() merely ignores it.
    if (timeLeft() <= 0) return refreshList();
    speedUp(item.id, true);
    // The price only chooses the sound here; the request has already gone out.
    if (DictionaryInfo::items().orEmpty(item.id).money < UserProxy::money()) return playAccelerator();
    SoundData::playSound("main_click");
}

void SpeedUpDialog::onTick() {
    showTime();
    // Has to come before refreshList(), which stores the new direction and so hides the turn.
    if (timeLeft() <= 0 || marchTurnedBack()) _removeTimer.start();
    refreshList();
}

void SpeedUpDialog::onTaskNotice() {
    if (!_task) return;
    // Read before the lookup, to tell work cut short from work that ran out. A fall from 300
    // seconds to 0 is handled at once, while with 1 second or less left the end is left to the
    // ticks.
    const int before = timeLeft();
    _task = lookUp(*_task);
    if (timeLeft() > 0 || before <= 1) return;
    // The call below starts the timer, and no further tick is wanted until checkClose() has
    // decided.
    unlisten(ManagerStream::UPDATE_TIME, &SpeedUpDialog::onTick);
    onTick();
}

void SpeedUpDialog::onMarchSpedUp() {
    // Goes on only when the march has run out of time or has turned for home; a march that was
    // merely shortened stays with the ticks.
    if (!march() || (timeLeft() > 0 && !marchTurnedBack())) return;
    unlisten(ManagerStream::UPDATE_TIME, &SpeedUpDialog::onTick);
    _bar->update(0, GameUtils::getTimeToStringUniversal(timeLeft()), 0);
    _removeTimer.start();
}

void SpeedUpDialog::checkClose() {
    const auto army = march();
    // Without a march there is nothing more to follow: the task is gone or is of another kind.
    if (!army || marchTurnedBack()) return PanelManager::close(name());

    // A reinforcement that waits has arrived; any other army still has its way home before it.
    const bool goesOn =
        army->direction == QueueMarch::DIRECTION_FORWARD ||
        (army->direction == QueueMarch::DIRECTION_WAITING && army->marchType != QueueMarch::TYPE_MARCH_REINFORCE);
    // A march on its way out stays open even at 0 seconds, so that its next leg can be followed.
    // One on its way home closes at 0 and otherwise stays.
    if (!goesOn && timeLeft() <= 0) return PanelManager::close(name());
    refreshList();
    // The handlers that ended the work early had removed this listener.
    listen(ManagerStream::UPDATE_TIME, &SpeedUpDialog::onTick);
}

std::shared_ptr<QueueMarch> SpeedUpDialog::march() const {
    return _task ? _task->queueAs<QueueMarch>() : nullptr;
}

bool SpeedUpDialog::marchTurnedBack() const {
    const auto army = march();
    return army && army->direction == QueueMarch::DIRECTION_BACKWARD &&
           _marchDirection == QueueMarch::DIRECTION_FORWARD;
}

} // namespace qm
