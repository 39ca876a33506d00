/*
 * Slides the side icons in and out as the player's tasks come and go, and prints the time left on
 * them. Task events and resizes lead to checkPresence(), which looks up _task again and starts a
 * slide when the answer differs from _showTile. The subclasses supply the task, the two resting
 * positions and the picture; update() then refreshes label and picture from _task each second. The
 * chest adds its own state, which can keep it out after its task has gone.
 */
#include "view/hud/countdown_icon_panels.hpp"

#include "game/core/events/game.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/payment_data.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"

namespace qm {

using model::Task;

void CountdownIconPanel::initialize() {
    using namespace ManagerStream;
    for (const auto& event : {TASK_ADD, TASK_UPDATE, TASK_REMOVE}) listen(event, &CountdownIconPanel::checkPresence);
    listenToSecondsWhileSeen([this] {
        if (isDrawn()) update();
    });
}

void CountdownIconPanel::onSeen() {
    BaseIconPanel::onSeen();
    if (isDrawn()) update();
}

void CountdownIconPanel::visualize() {
    BaseIconPanel::visualize();
    update();
}

// A running slide was aimed at a position of the old size, so it is dropped and the tile is put in
// place at once. The kill also drops the step that would have set its visibility, hence
// setVisible() here.
void CountdownIconPanel::updateSize(int, int) {
    Tween::kill(this);
    setPosition(spot(_showTile && !_aside));
    setVisible(_showTile);
    checkPresence();
}

void CountdownIconPanel::stepAside(bool aside) {
    // Remembered even while the tile is away, so that a task arriving later does not bring it out
    // in front of whatever it stepped aside for.
    _aside = aside;
    if (_showTile) slide(!aside);
}

void CountdownIconPanel::checkPresence() {
    // findTask() may count on the task being there, so the type is checked first.
    _task = UserProxy::isTaskForType(_taskType) ? findTask() : nullptr;
    // Lingering holds a tile that is already out; it cannot bring one out by itself.
    const bool present = _task || (_showTile && lingers());
    // The exchange stores the new answer and compares it with the old one, so a task event that
    // changes nothing here does not restart the slide.
    if (std::exchange(_showTile, present) != present) slide(present && !_aside);
    if (isDrawn()) update();
}

void CountdownIconPanel::slide(bool out) {
    const Point to = spot(out);
    // Shown even when it is leaving, or the way out could not be seen. The visibility that lasts
    // is set on arrival.
    setVisible(true);
    Tween::kill(this);
    tween(this, 0.3, {.x = to.x, .y = to.y, .ease = ease(), .onComplete = [this, out] { setVisible(out); }});
}

void CountdownIconPanel::update() {
    setLabelText(_task ? GameUtils::getTimeToStringUniversal(_task->timeLeftSecond()) : "");
}

Ref<Image> ChangingIconPanel::getIconType() {
    // The name is kept even when the atlas lacks it, so update() does not try the same missing
    // picture again every second.
    _shownIcon = iconName();
    return GuiTilesAtlas::contains(_shownIcon) ? stillIcon(_shownIcon) : nullptr;
}

void ChangingIconPanel::update() {
    CountdownIconPanel::update();
    if (_task && iconName() != _shownIcon) addIcon();
}

std::shared_ptr<Task> EventIconPanel::findTask() const {
    return UserProxy::getGlobalEventTask();
}

std::string EventIconPanel::iconName() const {
    using Info = model::BaseEventInfo;
    // The status picks the picture: STATUS_ACTIVATE, for example, gives iconStatus3. Without a
    // task, without its looks, or with a status not listed here, the general event icon stands in.
    const auto entry = _task ? _task->queueAs<model::QueueGlobalEvent>() : nullptr;
    if (const auto looks = entry ? entry->globalEvent->dataTrelliq() : nullptr) {
        const int status = entry->globalEvent->status;
        if (status == Info::STATUS_INACTIVATE) return looks->iconStatus2;
        if (status == Info::STATUS_ACTIVATE) return looks->iconStatus3;
        if (status == Info::STATUS_COMPLETE) return looks->iconStatus4;
    }
    return "ico_event";
}

void EventIconPanel::touchTrigger() {
    PanelManager::open(Panels::EVENTS_DIALOG);
}

std::shared_ptr<Task> DailyQuestIconPanel::findTask() const {
    return UserProxy::getDailyQuestTask();
}

std::string DailyQuestIconPanel::iconName() const {
    const auto contest = UserProxy::dailyQuest();
    if (!contest || contest->type == 0) return "ico_event";
    return GuiTilesAtlas::textureForConstant("CONTEST_" + std::to_string(contest->type)).value_or("");
}

void DailyQuestIconPanel::touchTrigger() {
    PanelManager::open(Panels::DAILY_QUEST_DIALOG);
}

std::shared_ptr<Task> FirstDepositIconPanel::findTask() const {
    return UserProxy::getPromotionTask();
}

Point FirstDepositIconPanel::spot(bool out) const {
    // With a contest out at 181, the promotion moves 115 further down, to 296; without one it
    // takes the contest's place.
    return {out ? 0 : -TILE_WIDTH, columnTop() + (UserProxy::isTaskForType(Task::DAILY_QUEST) ? 296 : 181)};
}

void FirstDepositIconPanel::update() {
    CountdownIconPanel::update();
    // The contest can come or go while this tile is out, so its height is read again at each
    // update. Its x is left to the slide.
    setY(spot(true).y);
}

void FirstDepositIconPanel::touchTrigger() {
    const auto entry = _task ? _task->queueAs<model::QueuePromotion>() : nullptr;
    if (const auto offer = entry ? DictionaryInfo::promotion()[entry->dictId] : nullptr) {
        PanelManager::open(Panels::FIRST_DIPOSIT_DIALOG, {.depositNew = offer->newId, .depositOld = offer->oldId});
    }
}

std::shared_ptr<Task> ChestIconPanel::findTask() const {
    return UserProxy::getDailyBonusTask();
}

Point ChestIconPanel::spot(bool out) const {
    const int shownY = rowY(panelHeight()) - (GameProxy::openWorld() ? 20 : 0);
    // The chest moves up and down, not sideways: x is the same in both positions, and away means
    // just below the bottom edge.
    return {panelWidth() - TILE_WIDTH, out ? shownY : panelHeight()};
}

Ref<Image> ChestIconPanel::getIconType() {
    if (_state == STATE_READY) {
        constexpr int REPEAT_FRAME = 12;
        const auto jumping = animatedIcon("sunduk_jump", 38);
        restBetweenPasses(*jumping, REPEAT_FRAME, REPEAT_FRAME);
        return jumping;
    }
    const auto clip = _state == STATE_END ? animatedIcon("chest_open", 14) : animatedIcon("sunduk_stat", 11);
    clip->setLoop(false);
    if (_state == STATE_END) {
        listen(clip, Events::COMPLETE, [this] {
            // Leaving STATE_END ends the lingering, so the check that follows can slide the chest
            // out, or let update() choose a new state if there is a task.
            _state = STATE_UNDEFINED;
            checkPresence();
        });
    }
    return clip;
}

void ChestIconPanel::playAnimation(State state) {
    // update() asks for a state every second; an unchanged one must not start its clip from the
    // beginning.
    if (std::exchange(_state, state) != state) addIcon();
}

void ChestIconPanel::update() {
    if (!_task) return;
    // An opening chest does not count down, even if its next task already has time left: the label
    // stays on the opening text until the clip completes.
    const bool counting = _task->timeLeftSecond() > 0 && _state != STATE_END;
    if (counting) {
        CountdownIconPanel::update();
    } else {
        setLabelText(Language::tabAllianceRecruitWall::btnOpen());
    }
    if (_state != STATE_END) playAnimation(counting ? STATE_BEGIN : STATE_READY);
}

void ChestIconPanel::touchTrigger() {
    const auto bonus = elementAt(CityProxy::listDailyBonus(), 0);
    if (_state == STATE_END || !_task || _task->timeLeftSecond() > 0 || !bonus) return;
    // The state changes before the award is requested, so that lingers() already holds if the task
    // is removed in answer. It also turns down further taps until the clip has ended.
    playAnimation(STATE_END);
    dispatch(UserActionStream::GET_DAILY_AWARD, bonus);
}

} // namespace qm
