/*
 * Watches quests for completion and asks for a step when the client switches to full screen or
 * checks mail. Initializing attaches the listeners, finalizing clears them, and progress leaves
 * through a callback, so the quest's value is not written here.
 */
#include "game/model/quest_task.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/mail.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/quest_data.hpp"

#include <algorithm>

namespace qm::model {
namespace {

bool hasType(const QuestInfo& quest, int type) {
    const auto rule = quest.questData();
    return rule && rule->type == type;
}

// Looks at the front quest alone, while the mail check accepts a match anywhere in the list.
bool firstQuestAsksForFullscrean() {
    const auto quests = HelperUserInfo::getQuests();
    return !quests.empty() && hasType(*quests.front(), QuestData::TYPE_TUTORIAL_CLIENT_FULLSCREAN);
}

} // namespace

void QuestTask::initialize(bool fullscrean) {
    // A second call would attach the listeners twice.
    if (_isInitialize) return;
    _isInitialize = true;
    initializeListener(fullscrean);
}

void QuestTask::finalize() {
    _isInitialize = false;
    scope().clear();
}

void QuestTask::update() {
    if (_info->status == QuestInfo::STATUS_COMPLETE) _isComplete = true;
}

void ClientQuestTask::changeProgress(int step) {
    const auto rule = info()->questData();
    // With a total of 1 and a value of 1 no step is asked for, nor without a rule.
    if (rule && rule->total > info()->value) _progress(*info(), step);
}

void ClientEventQuestTask::initializeListener(bool fullscrean) {
    // If the screen is already full, the step is asked for at once.
    if (fullscrean && firstQuestAsksForFullscrean()) {
        changeProgress();
        return;
    }
    listen(ManagerStream::FULLSCREAN, &ClientEventQuestTask::onFullscrean);
    listen(ManagerStream::MAIL_CHECK, &ClientEventQuestTask::onMailCheck);
}

void ClientEventQuestTask::onFullscrean() {
    if (firstQuestAsksForFullscrean()) changeProgress();
}

void ClientEventQuestTask::onMailCheck() {
    const auto asksForMail = [](const auto& quest) {
        return hasType(*quest, QuestData::TYPE_TUTORIAL_CLIENT_MAIL_READ);
    };
    if (std::ranges::any_of(HelperUserInfo::getQuests(), asksForMail)) changeProgress();
}

} // namespace qm::model
