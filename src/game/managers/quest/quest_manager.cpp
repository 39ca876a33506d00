#include "game/managers/quest/quest_manager.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/server/quest.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/runtime/window.hpp"

#include <fmt/format.h>

#include <set>

namespace qm {

using namespace model;

namespace {

constexpr OpenOptions SINGLE_INSTANCE{.newExample = false};

const QuestData& ruleOf(const QuestInfo& quest) {
    return DictionaryInfo::questData().orEmpty(quest.id);
}

bool isTutorial(const QuestData& rule) {
    return rule.mode == QuestData::MODE_TUTORIAL_CLIENT || rule.mode == QuestData::MODE_TUTORIAL_SERVER;
}

std::shared_ptr<const QuestHelpData> guidanceFor(const QuestInfo& quest) {
    const QuestData& rule = ruleOf(quest);
    if (!rule.help || quest.status != QuestInfo::STATUS_ACTIVE) return nullptr;
    return rule.mode == QuestData::MODE_TUTORIAL_CLIENT ? DictionaryInfo::questHelpClient()[rule.type]
                                                        : DictionaryInfo::questHelpServer()[rule.type];
}

void startIfActive(QuestTask& tracker) {
    if (tracker.info()->status == QuestInfo::STATUS_ACTIVE) tracker.initialize(window().isFullScreen());
}

} // namespace

namespace {

/// The last entry of each quest that a push names: a list that names one quest many times, as a broken or hostile
/// server's might, changes it once and tells of it once, as its last entry has it.
std::vector<const QuestDataObject*> lastOfEach(const std::vector<QuestDataObject>& list) {
    std::set<std::pair<std::string_view, int>> seen;
    std::vector<const QuestDataObject*> kept;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if (seen.insert({entry->key, entry->id}).second) kept.push_back(&*entry);
    }
    if (kept.size() < list.size())
        Logger::addMsg(
            fmt::format("{} entries named their quests again; took the last of each", list.size() - kept.size()));
    std::ranges::reverse(kept);
    return kept;
}

} // namespace

void QuestManager::initializeListener() {
    BaseManager::initializeListener();

    listen(ServerStream::QUEST_PLUGIN_ADD, [this](const QuestDataPlugin& data) {
        // The arrow inside a dialog goes before the quests are taken in, not after: a page that guides one of them
        // points again on its notice, and closing the overlay after that would take that arrow away too.
        PanelManager::close(Panels::QUEST_WINDOW_HELP_DIALOG);
        // No more quests than the rules have, however many keys a server makes up: the oldest go, and those of the
        // push that would go at once are never made.
        const std::size_t most = DictionaryInfo::questData().size();
        std::vector<const QuestDataObject*> entries = lastOfEach(data.list);
        std::erase_if(entries, [](const QuestDataObject* entry) {
            // A quest that the rules lack could be neither shown, counted nor guided.
            return !knownToRules(DictionaryInfo::questData().contains(entry->id), "quest", entry->id);
        });
        std::size_t fresh = 0;
        for (const QuestDataObject* entry : entries) fresh += trackerOf(*entry) ? 0 : 1;
        std::size_t skipped = fresh > most ? fresh - most : 0;
        logBeyond(skipped, "quests of a push", most);
        int known = 0;
        for (const QuestDataObject* each : entries) {
            const QuestDataObject& entry = *each;
            // A quest that is held already is told again: a second one would track and guide the player twice.
            if (trackerOf(entry)) {
                ++known;
                updateQuest(entry);
            } else if (skipped > 0) {
                --skipped;
            } else {
                addQuest(entry);
            }
        }
        if (known > 0) Logger::addMsg(fmt::format("{} quests were added again; took them as updates", known));
        for (const auto& quest : keepNewest(user().listQuests, most, "quests")) dropQuest(quest);
    });
    listen(ServerStream::QUEST_PLUGIN_UPDATE, [this](const QuestDataPlugin& data) {
        for (const QuestDataObject* entry : lastOfEach(data.list)) updateQuest(*entry);
    });
    listen(ServerStream::QUEST_PLUGIN_REMOVE, [this](const QuestDataPlugin& data) {
        for (const auto& entry : data.list) removeQuest(entry);
        PanelManager::close(Panels::QUEST_WINDOW_HELP_DIALOG);
        // A lesson that outlived the removal points again.
        if (_help) dispatch(ManagerStream::QUEST_UPDATE, nullptr);
    });
    listen(ServerStream::QUEST_PLUGIN_SUCCESS_GET_AWARD, [this] {
        _awardAsked.reset();
        closeResponseDialog();
        dispatch(ManagerStream::QUEST_SUCCESS_GET_AWARD);
    });
    listen(ManagerStream::ERROR, &QuestManager::onAwardFailed);
    listen(ManagerStream::WARNING, &QuestManager::onAwardFailed);
    closeOnReply(ServerStream::QUEST_PLUGIN_SUCCESS_UPDATE, ManagerStream::QUEST_SUCCESS_UPDATE);
    closeOnReply(ServerStream::QUEST_PLUGIN_SUCCESS_ACTIVATE, ManagerStream::QUEST_SUCCESS_ACTIVATE);

    listen(UserActionStream::GAME_QUEST_ICON_CLICK, [this](const QuestIntent& intent) {
        rebuildHelp(intent.info);
        PanelManager::open(Panels::QUEST_DIALOG, intent.info, SINGLE_INSTANCE);
    });
    listen(UserActionStream::GAME_QUEST_CLOSE_DIALOG, &QuestManager::onTakeAward);
    listen(UserActionStream::GAME_QUEST_CLOSE_DIALOG_ESC, &QuestManager::onActivate);

    listenToSocialQuest();
    listenToSocialSteps();
    listenToAllianceQuest();
}

void QuestManager::finalize() {
    // Letting go ends their listeners. The panels are not touched: whoever ends the run closes them all.
    _help.reset();
    _listTask.clear();
    BaseManager::finalize();
}

void QuestManager::addQuest(const QuestDataObject& entry) {
    const auto quest =
        std::make_shared<QuestInfo>(QuestInfo{entry.key, entry.id, entry.value, entry.status, entry.data});
    user().listQuests.push_back(quest);
    startIfActive(*_listTask.emplace_back(makeTracker(quest)));
    // A quest that the game does not guide leaves the guidance of a lesson under way, whose pages point again: the
    // quests' coming took the arrow inside a dialog away.
    if (!_help || guidanceFor(*quest)) {
        rebuildHelp(quest);
    } else {
        dispatch(ManagerStream::QUEST_UPDATE, nullptr);
    }
    if (quest->status == QuestInfo::STATUS_INACTIVE && isTutorial(ruleOf(*quest))) {
        PanelManager::open(Panels::TUTORIAL_QUEST_DIALOG, quest, SINGLE_INSTANCE);
    }
    dispatch(ManagerStream::QUEST_ADD, quest);
}

void QuestManager::updateQuest(const QuestDataObject& entry) {
    const auto tracker = trackerOf(entry);
    if (!tracker) return;
    const Quest quest = tracker->info();
    quest->update(entry.value, entry.status, AnaliticsManager::internalError);
    startIfActive(*tracker);
    tracker->update();
    rebuildHelp(quest);
    if (_help) _help->closeWindow();

    if (quest->status == QuestInfo::STATUS_COMPLETE && !game().tutorialComplete) {
        dispatch(ManagerStream::GAME_BUILDING_HIDE_ARROW);
        PanelManager::open(Panels::QUEST_DIALOG, quest, SINGLE_INSTANCE);
    }
    dispatch(ManagerStream::QUEST_UPDATE, quest);
}

void QuestManager::removeQuest(const QuestDataObject& entry) {
    const auto tracker = trackerOf(entry);
    if (!tracker) return;
    std::erase(user().listQuests, tracker->info());
    dropQuest(tracker->info());
}

void QuestManager::dropQuest(const Quest& quest) {
    const auto* found = findIf(_listTask, [&](const Ref<QuestTask>& tracker) { return tracker->info() == quest; });
    if (found) {
        const Ref<QuestTask> tracker = *found;
        tracker->finalize();
        std::erase(_listTask, tracker);
    }
    if (_help && _help->info() == quest) dropHelp();
    dispatch(ManagerStream::QUEST_REMOVE, quest);
}

Ref<QuestTask> QuestManager::makeTracker(const Quest& quest) {
    const int mode = ruleOf(*quest).mode;
    if (mode != QuestData::MODE_TUTORIAL_CLIENT && mode != QuestData::MODE_CLIENT) return make<QuestTask>(quest);

    const auto sendProgress = [this](const QuestInfo& counted, int step) {
        openReponseDialog();
        server().questPlugin().updateProgress(counted.key, counted.value + step);
    };
    return make<ClientEventQuestTask>(quest, ClientQuestTask::Progress(scope(), sendProgress));
}

Ref<QuestTask> QuestManager::trackerOf(const QuestDataObject& entry) const {
    const auto* found = findIf(_listTask, [&](const Ref<QuestTask>& tracker) {
        return tracker->info()->key == entry.key && tracker->info()->id == entry.id;
    });
    return found ? *found : nullptr;
}

void QuestManager::onActivate(const QuestIntent& intent) {
    const Quest& quest = intent.info;
    if (!quest || quest->status == QuestInfo::STATUS_CLOSE) return;

    if (quest->status == QuestInfo::STATUS_INACTIVE) {
        openReponseDialog();
        server().questPlugin().activate(quest->key);
        report(*quest, "activate");
        rebuildHelp(quest);
    }
    if (_help) _help->closeWindow();
}

void QuestManager::onTakeAward(const QuestIntent& intent) {
    const Quest& quest = intent.info;
    if (!quest) return;
    if (quest->status == QuestInfo::STATUS_CLOSE) {
        return NewError::add(fmt::format("quest status close, id: {}", quest->id));
    }

    if (quest->status == QuestInfo::STATUS_COMPLETE) {
        openReponseDialog();
        // Ahead of the reply, so that a second tap cannot ask again.
        quest->close();
        _awardAsked = quest;
        server().questPlugin().getAward(quest->key);
        report(*quest, "complete");
        playAwardSound();
    } else if (ruleOf(*quest).type == QuestData::TYPE_TUTORIAL_SERVER_BATTLE_ATTACK_DETRIT_1_LVL) {
        leadToTarget(*quest);
    }
    if (_help) _help->closeWindow();
}

void QuestManager::onAwardFailed() {
    const Quest quest = std::exchange(_awardAsked, {}).lock();
    // Closed ahead of the reply, it would otherwise keep its button and refuse every tap on it, while the server
    // still holds the award; a quest that the server has removed meanwhile is gone from the list.
    if (!quest || quest->status != QuestInfo::STATUS_CLOSE || !contains(user().listQuests, quest)) return;
    Logger::addMsg(fmt::format("the award of quest {} was not confirmed; it can be collected again", quest->id));
    quest->status = QuestInfo::STATUS_COMPLETE;
    // During the tutorial the award's tap closed the dialog, which leads to the button again.
    if (!game().tutorialComplete) PanelManager::open(Panels::QUEST_DIALOG, quest, SINGLE_INSTANCE);
    dispatch(ManagerStream::QUEST_UPDATE, quest);
}

void QuestManager::playAwardSound() {
    SoundData::stopSounds(SoundData::CLOSE_DIALOG);
    SoundData::playSound("pick_up_award");
}

void QuestManager::report(const QuestInfo& quest, std::string_view status) const {
    const auto rule = quest.questData();
    AnaliticsManager::quest(fmt::format("{}_{}", quest.id, rule ? rule->name() : ""), status, user().level,
                            user().profile.id);
}

void QuestManager::dropHelp() {
    if (const auto help = std::exchange(_help, nullptr)) help->finalize();
}

void QuestManager::rebuildHelp(const Quest& quest) {
    dropHelp();
    if (!quest) return;
    if (auto guidance = guidanceFor(*quest)) {
        _help = make<QuestHelp>(std::move(guidance), quest);
        game().questHelp = _help;
        _help->initialize();
    }
    dispatch(ManagerStream::QUEST_UPDATE, nullptr);
}

} // namespace qm
