/*
 * Shows the head of one work queue as a tile with a countdown bar, a button to speed it up and,
 * for some kinds, one to finish it for free. What differs between the kinds comes from a row of
 * the KINDS table, chosen once by type. updateQueue() takes up the queue's head and slides the
 * tile in, updateProgress() moves the countdown, and finishProgress() lets go of the work and
 * slides the tile out. LEFT is raised only when the tile is out of sight, so its owner can then
 * close the gap.
 */
#include "view/hud/city_progress_tile.hpp"

#include "game/core/events/armor.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/research.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/progress_panel_mobile.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "view/hud/hud_actions.hpp"

namespace qm {

using model::Task;
using TaskPtr = std::shared_ptr<Task>;
using EntryPtr = std::shared_ptr<model::Queue>;

/// All in which the four tiles differ.
struct WorkKind {
    // The key by which a tile finds its row in KINDS.
    int type;
    std::string_view name, icon;
    std::string (*caption)();
    /// The head of the queue and its task; either may be null.
    std::pair<EntryPtr, TaskPtr> (*head)();
    /// The entry is null while the tile slides out.
    void (*open)(const EntryPtr& entry);
    void (*speedUp)(const TaskPtr& task);
    void (*finish)(const TaskPtr& task); ///< null where nothing is free
};

namespace {

using Head = std::pair<EntryPtr, TaskPtr>;

constexpr double SLIDE_TIME = 0.35;
constexpr Point BUTTON_POSITION{310, 4};

// Research and crafting go straight to the dialog, while construction and training dispatch an
// action of their own.
void openSpeedUps(const TaskPtr& task) {
    PanelManager::open(Panels::SPEED_UP_DIALOG, task);
}

// The cast gives null for a null entry as well as for one of another type, and both end in the
// refusal below.
void openConstruction(const EntryPtr& entry) {
    if (const auto work = std::dynamic_pointer_cast<model::QueueBuilding>(entry)) {
        return Hud::openBuilding(HelperUserInfo::getBuildingInforForKey(CityProxy::cityId(), work->buildingKey), 0);
    }
    Hud::playClick();
    Alerts::refuse(Language::alertDialogDescription::updateBuilding(), Language::common::close());
}

void openTraining(const EntryPtr& entry) {
    const auto camp = Hud::firstBuilding(BuildingData::TYPE_TRAINING_CAMP);
    if (!camp) return Hud::offerTrainingCamp();
    Hud::openBuilding(camp, entry ? 2 : 1);
}

// The entry passed in is not used: the head is read from the queue again, and if there is none the
// academy opens without a research being made active.
void openResearch(const EntryPtr&) {
    const auto academy = Hud::firstBuilding(BuildingData::TYPE_ACADEMY);
    if (!academy) return;
    Hud::openBuilding(academy, 1);
    const auto work = elementAt(UserProxy::queueResearch(), 0);
    if (const auto research = work ? UserProxy::getResearchForKey(work->researchKey) : nullptr) {
        dispatch(ManagerStream::RESEARCH_ACTIVE_CHANGE, {.id = research->id, .quickly = true});
    }
}

void openCrafting(const EntryPtr&) {
    const auto forge = Hud::firstBuilding(BuildingData::TYPE_FORGE);
    if (!forge) return;
    Hud::openBuilding(forge, 1);
    dispatch(ManagerStream::CRAFT_ACTIVE_CHANGE);
}

// Serves the queues whose entries carry a city and a key, by which the task is found. An empty
// queue gives null for both halves.
template <class Entries>
Head headByKey(const Entries& queue, int type) {
    const auto entry = elementAt(queue, 0);
    return {entry, entry ? UserProxy::findTask(entry->cityId, type, entry->key) : nullptr};
}

Head constructionHead() {
    const auto entry = elementAt(CityProxy::queueBuildings(), 0);
    return {entry, entry ? CityProxy::getTaskForBuildingKey(entry->buildingKey) : nullptr};
}

// The order of the rows does not matter, as they are looked up by type. A null finish leaves the
// tile without a free button.
constexpr std::array<WorkKind, 4> KINDS{{
    {Task::BUILDING, "buildingTile", "quest_building_icon", [] { return Language::progressPanelMobile::building(); },
     constructionHead, openConstruction,
     [](const TaskPtr& task) { dispatch(UserActionStream::BUILDING_CLICK_SPEED_UP_QUEUE, task); },
     [](const TaskPtr& task) { dispatch(UserActionStream::BUILDING_COMPLETE_QUEUE, {task}); }},
    {Task::TRAINING, "trainingTile", "quest_train_icon", [] { return Language::progressPanelMobile::training(); },
     [] { return headByKey(CityProxy::queueUnits(), Task::TRAINING); }, openTraining,
     [](const TaskPtr& task) { dispatch(UserActionStream::UNITS_CLICK_SPEED_UP_QUEUE, {task}); }, nullptr},
    {Task::RESEARCH, "researchTile", "reserchIconPr", [] { return Language::progressPanelMobile::researching(); },
     [] { return headByKey(UserProxy::queueResearch(), Task::RESEARCH); }, openResearch, openSpeedUps,
     [](const TaskPtr& task) { dispatch(UserActionStream::RESEARCH_COMPLETE_QUEUE, {task}); }},
    {Task::ARMOR, "craftTile", "craftIconPr", [] { return Language::progressPanelMobile::creation(); },
     [] { return Head(elementAt(UserProxy::queueArmors(), 0), UserProxy::getArmorTask()); }, openCrafting, openSpeedUps,
     [](const TaskPtr& task) { dispatch(UserActionStream::ARMOR_CRAFT_COMPLETE, task); }},
}};

} // namespace

// The type must be one of those in KINDS, as the row found is used without a check.
CityProgressTile::CityProgressTile(int type) : _kind(*std::ranges::find(KINDS, type, &WorkKind::type)) {}

int CityProgressTile::type() const {
    return _kind.type;
}

void CityProgressTile::onCreate() {
    View::onCreate();
    setName(std::string(_kind.name));
    // Starts hidden, one width to the left, from where setEnable() slides it in.
    setX(-WIDTH);
    setVisible(false);

    // Pictures that share an atlas follow one another, and the caption comes last, after the buttons' labels, so
    // that a tile costs few draw calls.
    const auto body = add<View>();
    // Ends where the buttons begin, at x = 310, so that a tap on them does not also open the
    // building.
    body->setHitArea(Rect(0, 0, BUTTON_POSITION.x, HEIGHT));
    onTap(body, [this] { _kind.open(_entry); });
    const auto frame = body->addImage("ProgressPanel_IconBack", {8, 1});
    _bar =
        body->add<LabeledProgressBar>(slicedImage("marshal_progress_back_2"), slicedImage("progress_small_green_ccc"));
    _bar->setName("progressBar");
    _bar->setSize(222, 22);
    _bar->setPosition(80, 37);
    place(body->addImage(_kind.icon)).centerIn(frame);

    addImage("Little_btn_border", BUTTON_POSITION);
    _speedUpButton = addAction("Purple", Language::common::btnSpeedup(), &CityProgressTile::speedUp);
    if (_kind.finish) {
        _freeButton = addAction("Orange", Language::common::free(), &CityProgressTile::finishForFree);
        _freeButton->setVisible(false);
    }
    _caption = add<FittedText>(TextStyle::white(24), Rect(82, 3, 220, 32));
    _caption->setTouchable(false);
    _caption->show(_kind.caption());
}

Ref<Button> CityProgressTile::addAction(std::string_view color, const std::string& label,
                                        void (CityProgressTile::*action)()) {
    const auto skin = "Regular" + std::string(color) + "Button";
    auto button = addButton(skin + "Up", skin + "Down", action);
    button->setPosition(BUTTON_POSITION);
    button->setSize(button->size());
    button->setLabelStyle(TextStyle::white(26));
    button->setLabel(label);
    return button;
}

void CityProgressTile::updateQueue() {
    const auto [entry, task] = _kind.head();
    // An empty queue does not put the tile away; that is left to finishProgress(). An entry
    // without a task still shows the tile, but no countdown runs.
    if (!entry) return;
    const bool isNew = task != _task;
    _entry = entry;
    _task = task;
    setEnable(true);
    // The bar jumps to a new task's progress at once; for the same task it waits for the next
    // regular update.
    if (isNew) updateProgress(true);
}

void CityProgressTile::finishProgress() {
    // Cleared before the slide, so that a tap on the leaving tile finds no work: the buttons then
    // act on no task, and the body opens with a null entry.
    _entry = nullptr;
    _task = nullptr;
    setEnable(false);
}

void CityProgressTile::updateProgress(bool quick) {
    if (!_task) return;
    const int left = _task->timeLeftSecond();
    // Fills by the time gone: of 600 seconds with 150 left, the bar stands at 450 of 600.
    _bar->update(_task->totalTimeSecond() - left, {}, _task->totalTimeSecond(), quick);
    _caption->show(_kind.caption() + GameUtils::getFullTime(left));
    if (!_freeButton) return;
    // The two buttons share one place, so exactly one is shown. The swap comes with the update at
    // which the time left reaches the threshold, that value included.
    const bool free = left <= GameConstants::FREE_SPEED_UP_THRESHOLD;
    _freeButton->setVisible(free);
    _speedUpButton->setVisible(!free);
}

void CityProgressTile::setEnable(bool enable) {
    // Asking for the state it already has starts no second slide.
    if (std::exchange(_enable, enable) == enable) return;
    setVisible(true);
    const auto arrived = [this] {
        // This ends slides in both directions, and work may have come back during a slide out, so
        // the state is looked at again on arrival.
        if (_enable) return;
        // Empty, so that work that comes back without its countdown shows no bar of what went before.
        _bar->update(0);
        setVisible(false);
        raise(LEFT);
    };
    _slide = tween(this, SLIDE_TIME, {.x = enable ? 0 : -WIDTH, .onComplete = arrived});
}

void CityProgressTile::setIndex(int index) {
    if (std::exchange(_index, index) == index) return;
    // While the tile slides sideways it takes its row at once, so that it does not drift in at a
    // slant; a tile at rest glides there. This relies on setEnable() having run before the rows
    // are given out.
    tween(this, _slide.active() ? 0 : 0.3, {.y = index * (HEIGHT + SPACE)});
}

void CityProgressTile::speedUp() {
    // The copy keeps the task alive during the call, even if handling it leads to
    // finishProgress(), which clears _task.
    if (const auto task = _task) _kind.speedUp(task);
}

void CityProgressTile::finishForFree() {
    // Reached only through the free button, which exists only where the kind has a finish.
    if (const auto task = _task) _kind.finish(task);
    Hud::playClick();
}

} // namespace qm
