/*
 * Keeps the user's researches and their queue in line with the server's messages, and turns the
 * player's wishes into requests once they pass the checks. Starting and upgrading share
 * `beginLevel`; speeding up, cancelling and completing work on a task. The queue tells which
 * research is under way, while the task list tells whether one runs and how long it still takes.
 * Requests leave the lists alone: these change when the server's messages come in. It also shows
 * or hides the tutorial arrow for the guided research.
 */
#include "game/managers/research/research_manager.hpp"

#include "game/core/events/server/research.hpp"
#include "game/core/new_error.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/quest_data.hpp"
#include "game/rules/research_data.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;
using namespace PublishConstants;
namespace Texts = Language::alertDialogDescription;

namespace {

constexpr int RESEARCH_TAB = 1;

/// The research of the queue's first entry, or null.
std::shared_ptr<ResearchInfo> researchUnderWay() {
    // Null has two causes: the queue is empty, or its first entry names a key that the player's
    // list lacks.
    const auto first = elementAt(UserProxy::queueResearch(), 0);
    return first ? UserProxy::getResearchForKey(first->researchKey) : nullptr;
}

bool isGuidingResearch() {
    return TutorialArrow::isGuiding({QuestData::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL});
}

// `questHelp()` may be null and is not tested here, so both callers ask `isGuidingResearch()`
// first and rely on the short circuit.
bool guidedResearchRuns() {
    const auto research = researchUnderWay();
    return research && research->id == GameProxy::questHelp()->subType1();
}

} // namespace

void ResearchManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToServer();
    listenToPlayer();
    listenToTutorial();
}

void ResearchManager::listenToServer() {
    using namespace ServerStream;
    listen(RESEARCH_PLUGIN_ADD, &ResearchManager::onAdded);
    listen(RESEARCH_PLUGIN_UPDATE, &ResearchManager::onUpdated);
    listen(RESEARCH_PLUGIN_DELETE, &ResearchManager::onDeleted);
    listen(RESEARCH_PLUGIN_ADD_QUEUE, &ResearchManager::onQueueAdded);
    listen(RESEARCH_PLUGIN_UPDATE_QUEUE, &ResearchManager::onQueueUpdated);
    listen(RESEARCH_PLUGIN_DELETE_QUEUE, &ResearchManager::onQueueDeleted);
    closeOnReply(RESEARCH_PLUGIN_SUCCESS_ADD, ManagerStream::RESEARCH_SUCCESS_ADD);
    closeOnReply(RESEARCH_PLUGIN_SUCCESS_DELETE, ManagerStream::RESEARCH_SUCCESS_DELETE);
    closeOnReply(RESEARCH_PLUGIN_SUCCESS_SPEED_UP, ManagerStream::RESEARCH_SUCCESS_SPEED_UP);
    closeOnReply(RESEARCH_PLUGIN_SUCCESS_UPGRACE, ManagerStream::RESEARCH_SUCCESS_UPGRADE);
    closeOnReply(RESEARCH_PLUGIN_SUCCESS_CANCEL, ManagerStream::RESEARCH_SUCCESS_CANCEL);
    closeOnReply(RESEARCH_PLUGIN_SUCCESS_COMPLETE);
}

void ResearchManager::listenToPlayer() {
    using namespace UserActionStream;
    listen(RESEARCH_ADD, &ResearchManager::onStart);
    listen(RESEARCH_UPGRADE, &ResearchManager::onUpgrade);
    listen(RESEARCH_CLICK_SPEED_UP_QUEUE, [this] { openSpeedUpDialog(runningTask(), MAIN_CITY, Task::RESEARCH); });
    listen(RESEARCH_SPEED_UP_QUEUE, &ResearchManager::onSpeedUp);
    listen(RESEARCH_CANCEL_QUEUE, &ResearchManager::onCancel);
    listen(RESEARCH_COMPLETE_QUEUE, &ResearchManager::onComplete);
}

void ResearchManager::listenToTutorial() {
    // The arrow is taken only until the guided research is under way; from then on the listener
    // below hides the city's arrow instead.
    listen(ManagerStream::QUEST_DIALOG_TRY_ARROW, [](const QuestArrow& offer) {
        if (isGuidingResearch() && !guidedResearchRuns()) TutorialArrow::accept(offer);
    });
    listen(ManagerStream::QUEST_CITY_TRY_ARROW, [] {
        if (isGuidingResearch() && guidedResearchRuns()) dispatch(ManagerStream::GAME_BUILDING_HIDE_ARROW);
    });
}

void ResearchManager::onAdded(const ResearchDataPlugin& data) {
    for (const auto& each : data.listResearch) {
        // An id outside the rules skips that record alone; the rest of the message still counts.
        if (!knownToRules(DictionaryInfo::research().contains(each.id), "research", each.id)) continue;
        // A key that is known already is told again, not a second research.
        if (const auto known = firstWith(user().listResearches, &ResearchInfo::key, each.key)) {
            *known = ResearchInfo{each.id, each.key, each.level};
            dispatch(ManagerStream::RESEARCH_UPDATE);
            continue;
        }
        const auto research = std::make_shared<ResearchInfo>(ResearchInfo{each.id, each.key, each.level});
        user().listResearches.push_back(research);
        dispatch(ManagerStream::RESEARCH_ADD, research);
    }
    // No more than the rules have researches, however many keys a server makes up: the oldest go.
    if (!keepNewest(user().listResearches, DictionaryInfo::research().size(), "researches").empty())
        dispatch(ManagerStream::RESEARCH_DELETE);
}

// Only the level is taken over, and keys that the player lacks are passed by. The views hear of it
// once, after the whole message, even if nothing matched.
void ResearchManager::onUpdated(const ResearchDataPlugin& data) {
    for (const auto& each : data.listResearch) {
        if (const auto research = firstWith(user().listResearches, &ResearchInfo::key, each.key)) {
            research->level = each.level;
        }
    }
    dispatch(ManagerStream::RESEARCH_UPDATE);
}

void ResearchManager::onDeleted(const ResearchDataPlugin& data) {
    for (const auto& each : data.listResearch) takeFirstWith(user().listResearches, &ResearchInfo::key, each.key);
    dispatch(ManagerStream::RESEARCH_DELETE);
}

void ResearchManager::onQueueAdded(const ResearchDataPlugin& data) {
    for (const auto& each : data.listResearch) {
        // Two keys are in play: `queueKey` names the queue entry, and updates and deletions find
        // it by that, while `key` names the research being raised.
        const Queue head(MAIN_CITY, each.queueKey, each.timeLeft, each.allTime);
        enqueue(user().queueResearches, Task::RESEARCH, std::make_shared<QueueResearch>(head, each.key, each.level));
    }
    // A research is raised once at a time: no more entries than there are researches.
    keepNewestEntries(user().queueResearches, Task::RESEARCH, DictionaryInfo::research().size(), "researches queued");
}

void ResearchManager::onQueueUpdated(const ResearchDataPlugin& data) {
    for (const auto& each : data.listResearch) {
        // Only the time left moves on; the queue entry itself keeps its research and level.
        tasks().updateTask(MAIN_CITY, Task::RESEARCH, each.queueKey, each.timeLeft);
    }
}

void ResearchManager::onQueueDeleted(const ResearchDataPlugin& data) {
    for (const auto& each : data.listResearch) dequeueExpected(user().queueResearches, Task::RESEARCH, each.queueKey);
}

void ResearchManager::onStart(const ResearchAdd& intent) {
    // A new research has no key yet, so the request names it by id and the checks run for level 1.
    if (beginLevel(intent.id, 1, intent.real)) server().research().userResearchAdd(intent.id, intent.real);
}

void ResearchManager::onUpgrade(const ResearchUpgrade& intent) {
    const auto research = UserProxy::getResearchForKey(intent.key);
    if (!research) return NewError::add("research not found");
    // Adding 1.0 makes the sum a double, and `toInt` turns it back for the lookup: level 3 is
    // checked as level 4.
    if (!beginLevel(research->id, toInt(research->level + 1.0), intent.real)) return;
    server().research().userResearchUpgrade(intent.key, intent.real);
}

// The order matters: first the level must exist, then the queue must be free, then the needs must
// be met. True means that the response dialog is already open, so the caller has to send its
// request right away; false means that nothing may be sent.
bool ResearchManager::beginLevel(int id, int level, bool real) {
    const auto record = DictionaryInfo::research().orEmpty(id).levels[level];
    if (!record) {
        NewError::add("next level research not found");
        return false;
    }
    // Premium money passes this test, which is how a second research can get in beside a running
    // one. Without it the player is offered the way to the running research.
    if (!real && runningTask()) {
        Alerts::ask(Texts::exploringJustResearchDescription(), owned([this] { goToRunningResearch(); }));
        return false;
    }
    if (!ensureObtains(record->obtains, {.real = real})) return false;

    openReponseDialog();
    // The story goes out before the server has replied. For id 7 and level 2 its page is
    // "7/2.html".
    publishStory(FB_ACTION_CONDUCT, FB_OBJECT_RESEARCH, FB_STORY_RESEARCH(fmt::format("{}/{}.html", id, level)));
    return true;
}

void ResearchManager::onSpeedUp(const TaskSpeedUp& intent) {
    // This check comes before the key of `intent.task` is read.
    if (!ensureSpeedUp(intent, MAIN_CITY, Task::RESEARCH)) return;
    openReponseDialog();
    server().research().userResearchSpeedUp(intent.task->key(), intent.itemId, intent.real);
}

void ResearchManager::onCancel() {
    const auto task = runningTask();
    if (!task) return;
    const auto cancel = [this, task] {
        // Tested when the player confirms, not when asked, because the task may have changed while
        // the question was open.
        if (task->freeze()) return;
        openReponseDialog();
        // The task was captured, so the request names the one the player was asked about, even if
        // another has become first since.
        server().research().userResearchCancel(task->key());
        SoundData::playSound("cancel_building");
    };
    Alerts::ask(Texts::cancelResearchDescription(), owned(cancel),
                {.caption = Language::alertDialogCaptions::cancelResearch(), .hasCloseButton = true});
}

void ResearchManager::onComplete(const ByTask& intent) {
    // The request carries no price, so the test for free completion has to come first.
    if (!canCompleteFree(intent.task)) return;
    openReponseDialog();
    server().research().userResearchComplete(intent.task->key());
}

void ResearchManager::goToRunningResearch() {
    const auto research = researchUnderWay();
    // The player may accept after the research has ended; then there is nowhere to go.
    if (!runningTask()) return;
    if (const auto academy = firstWith(CityProxy::listBuildings(), &BuildingInfo::type, BuildingData::TYPE_ACADEMY)) {
        openBuildingDialog(academy, RESEARCH_TAB);
    }
    // Sent after the dialog is opened, so that a view created by it can hear this. Without an
    // academy no dialog opens, yet the change is still announced.
    if (research) dispatch(ManagerStream::RESEARCH_ACTIVE_CHANGE, {.id = research->id});
}

std::shared_ptr<Task> ResearchManager::runningTask() const {
    // Premium money can put more tasks behind this one; cancelling and going to the running
    // research deal with the first alone.
    return elementAt(tasks().getTasks(MAIN_CITY, Task::RESEARCH), 0);
}

} // namespace qm
