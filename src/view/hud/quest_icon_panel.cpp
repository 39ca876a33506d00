/*
 * Runs the quest icon: a counter of completed quests and a banner that announces new ones in turn.
 * onQuestAdd appends to _newQuestsList, whose front is the quest on the banner; showBanner slides
 * it in and starts _timer, and endBanner slides it out, drops the front and shows the next. The
 * front must stay listed until that slide ends, because the list's size tells onQuestAdd whether a
 * banner is busy. The promotion panel opens and closes here too, as its task comes and goes.
 */
#include "view/hud/quest_icon_panel.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/events/task.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/quest_dialog_mobile.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/quest_data.hpp"

namespace qm {

namespace {

constexpr double SLIDE_TIME = 0.35;
constexpr double BANNER_TIME = 0.3;
constexpr int DEFAULT_INFO_BG_WIDTH = 330;
constexpr int INFO_BG_SCALE_REGION = 270;
constexpr int INFO_MARGIN = 20;
constexpr int INFO_SHOWN_X = 10;
constexpr Point INFO_LABEL_SHIFT{35, 30};
constexpr Point COUNTER_SHIFT{20, 7};
constexpr Color COUNTER_TEXT_COLOR = 0x50400F;

bool hasPromotion() {
    return UserProxy::isTaskForType(model::Task::PROMOTION);
}

void offerPromotion() {
    if (hasPromotion()) PanelManager::openNewGui(Panels::FIRST_DEPOSIT_PANEL);
}

} // namespace

void QuestIconPanel::initialize() {
    setLabelText(Language::questDialogMobile::captionQuest());
    listen(ManagerStream::QUEST_ADD, &QuestIconPanel::onQuestAdd);
    listen(ManagerStream::QUEST_UPDATE, &QuestIconPanel::countQuests);
    listen(UserActionStream::GAME_QUEST_CLOSE_DIALOG, &QuestIconPanel::countQuests);
    listen(ManagerStream::TASK_ADD, offerPromotion);
    listen(ManagerStream::TASK_REMOVE, [] {
        if (!hasPromotion()) PanelManager::close(Panels::FIRST_DEPOSIT_PANEL);
    });
}

void QuestIconPanel::visualize() {
    addBanner();
    BaseIconPanel::visualize();
    addCounter();
    countQuests();
    // Catches a promotion that was there before the TASK_ADD listener.
    offerPromotion();
}

void QuestIconPanel::addBanner() {
    _infoContainer = addAt(make<Sprite>(), {TILE_WIDTH / 2 + 10, iconY()});
    _tweenContainer = _infoContainer->add<Sprite>();
    _infoBg = _tweenContainer->addChild(SlicedImage::horizontal(guiTexture("quest_info"), 1, INFO_BG_SCALE_REGION));
    // What the stage's width leaves for the text once the container's x, the 10 at which the
    // banner rests, 35 before the label and 20 after it are taken off.
    const double room = LogicalStage::WIDTH - _infoContainer->x() - INFO_SHOWN_X - INFO_LABEL_SHIFT.x - INFO_MARGIN;
    _infoLabel = _tweenContainer->addText({}, TextStyle::white(27, INK).atMost(room), INFO_LABEL_SHIFT);
    _infoContainer->setClipRect(Rect({}, _infoBg->size()));
    _tweenContainer->setX(-_infoBg->width());
    _tweenContainer->setVisible(false);
}

void QuestIconPanel::addCounter() {
    _counterContainer = make<Sprite>();
    _counterContainer->setPosition(COUNTER_SHIFT + Point(0, iconY()));
    addBelowLabel(_counterContainer);
    const auto back = _counterContainer->addImage(guiTexture("quest_qounter"));
    _counterLabel = _counterContainer->add<FittedText>(TextStyle::white(25, COUNTER_TEXT_COLOR).centered(),
                                                       back->bounds().inflated(-4, 0));
}

void QuestIconPanel::updateSize(int, int) {
    setPosition(-TILE_WIDTH, columnTop() + 66);
    tween(this, SLIDE_TIME, {.x = 0});
}

void QuestIconPanel::onDispose() {
    PanelManager::close(Panels::FIRST_DEPOSIT_PANEL);
    BaseIconPanel::onDispose();
}

void QuestIconPanel::touchTrigger() {
    PanelManager::open(Panels::QUEST_DIALOG);
}

void QuestIconPanel::stepAside(bool aside) {
    tween(this, SLIDE_TIME, {.x = aside ? -TILE_WIDTH : 0, .ease = Ease::LINEAR});
    if (_infoContainer) _infoContainer->setVisible(!aside);
}

void QuestIconPanel::countQuests() {
    // The listeners are set in initialize, so an event may come before visualize has made the
    // counter.
    if (!isDrawn()) return;
    int count = 0;
    for (const auto& quest : HelperUserInfo::getQuests()) {
        if (quest->status != model::QuestInfo::STATUS_COMPLETE) continue;
        ++count;
        // A quest completed while its banner is out sends the banner away early. The timer runs
        // only between showBanner and endBanner, so a front exists whenever it is read here.
        if (_timer.running() && quest->id == _newQuestsList.front()->id) endBanner();
    }
    _counterLabel->show(std::to_string(count));
    _counterContainer->setVisible(count > 0);
}

void QuestIconPanel::onQuestAdd(const std::shared_ptr<model::QuestInfo>& quest) {
    // What waits to be shown as new is only of the quests still held, however many a server adds and removes.
    const auto quests = HelperUserInfo::getQuests();
    const auto held = [&](const std::shared_ptr<model::QuestInfo>& each) { return qm::contains(quests, each); };
    auto& fresh = UserProxy::newQuests();
    fresh.push_back(quest);
    if (fresh.size() > quests.size()) std::erase_if(fresh, std::not_fn(held));
    if (!GameProxy::tutorialComplete()) return;
    dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG_ESC, {quest});
    // Asked after the dispatch, as its listeners may have disposed of the panel. A quest without
    // data must not be queued: showBanner reads its name unchecked.
    if (disposed() || !isDrawn() || !quest->questData()) return;
    _newQuestsList.push_back(quest);
    // The one extra place is for the front, which may no longer be held: with 3 quests held, the
    // fifth entry starts the clearing.
    if (_newQuestsList.size() > quests.size() + 1) {
        // The banner on show finishes its slide; of those after it only the quests still held wait.
        std::erase_if(_newQuestsList,
                      [&, first = _newQuestsList.front()](const auto& each) { return each != first && !held(each); });
    }
    // With more than one entry a banner is already out, sliding away or waiting for the city, and
    // the new quest gets its turn from endBanner.
    if (_newQuestsList.size() == 1) showBanner();
}

void QuestIconPanel::showBanner() {
    // The quests that follow the tutorial arrive under its farewell, whose advisor stands over the banner: the first
    // comes out once the city is in sight again.
    if (PanelManager::isOpen(Panels::END_TUTORIAL_DIALOG)) {
        if (!_waitForCity.running()) _waitForCity.start();
        return;
    }
    _waitForCity.stop();
    if (_newQuestsList.empty()) return;
    const auto name = _newQuestsList.front()->questData()->name();
    _infoLabel->setText(text::replaceFirst(text::replaceFirst(name, "\r", " "), "\n", " "));
    _infoBg->setWidth(std::max<double>(DEFAULT_INFO_BG_WIDTH, _infoLabel->right() + INFO_MARGIN));
    // The banner rests 10 to the right, so the clip is 10 wider: at width 330 it slides from -330,
    // wholly clipped, to 10 and ends at 340.
    _infoContainer->setClipRect(Rect(0, 0, _infoBg->width() + INFO_SHOWN_X, _infoBg->height()));
    _tweenContainer->setX(-_infoBg->width());
    _tweenContainer->setVisible(true);
    tween(_tweenContainer, BANNER_TIME, {.x = INFO_SHOWN_X});
    _timer.restart();
}

void QuestIconPanel::endBanner() {
    // Stopped before the slide, so that countQuests cannot end the same banner again while its
    // quest is still the front.
    _timer.stop();
    const auto next = [this] {
        _tweenContainer->setVisible(false);
        _newQuestsList.pop_front();
        if (!_newQuestsList.empty()) showBanner();
    };
    tween(_tweenContainer, BANNER_TIME, {.x = -_infoBg->width(), .onComplete = next});
}

} // namespace qm
