/*
 * Checks when a quest task reports progress and which changes a finished quest still accepts. The
 * tests put a quest into the user's list and wrap it in a task; the counting ones switch tracking
 * on with initialize and off with finalize while they dispatch stream events. The callback only
 * adds to steps and leaves the quest's own value alone, so tests change that by hand.
 */
#include "player_fixture.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/mail.hpp"
#include "game/model/quest_task.hpp"
#include "support/rules/load_rules.hpp"

namespace qm::model {
namespace {

class QuestTracking : public PlayerTest {
protected:
    static constexpr int FULL_SCREEN = 1;
    static constexpr int READ_MAIL = 2;
    static constexpr int UNKNOWN = 99;

    QuestTracking() {
        test::loadRules(R"({"quests":[{"id":1,"mode":1,"type":1,"value":1},{"id":2,"mode":1,"type":2,"value":2}]})");
    }

    // Only the id is set, so the kind and total of the quest come from the rules loaded above;
    // UNKNOWN has no rule there.
    Ref<QuestTask> track(int id) {
        auto quest = game->user.listQuests.emplace_back(std::make_shared<QuestInfo>(QuestInfo{.id = id}));
        const auto count = [this](const QuestInfo&, int step) { steps += step; };
        return make<ClientEventQuestTask>(quest, ClientQuestTask::Progress(scope(), count));
    }

    int steps = 0;
};

TEST_F(QuestTracking, MailCountsOnceAnEventWhileTrackingAndBelowTheTotal) {
    const auto unknown = track(UNKNOWN);
    unknown->initialize(false);
    const auto task = track(READ_MAIL);
    // Never initialized, so it must add nothing to steps.
    track(READ_MAIL);
    task->initialize(false);
    // A repeated initialize must not listen twice, or the two mail events would give 4 instead of
    // 2.
    task->initialize(false);
    dispatch(ManagerStream::MAIL_CHECK);
    dispatch(ManagerStream::MAIL_CHECK);
    dispatch(ManagerStream::FULLSCREAN);
    EXPECT_EQ(steps, 2);

    task->finalize();
    dispatch(ManagerStream::MAIL_CHECK);
    EXPECT_EQ(steps, 2);

    task->initialize(false);
    dispatch(ManagerStream::MAIL_CHECK);
    // The rule's total is 2, reached here, so only the event before this line counts: 2 + 1 = 3.
    task->info()->value = 2;
    dispatch(ManagerStream::MAIL_CHECK);
    EXPECT_EQ(steps, 3);
}

TEST_F(QuestTracking, FullScreenCountsAtOnceOrWhenItComes) {
    const auto task = track(FULL_SCREEN);
    // With true the step counts at once, and the event that follows must not add a second one.
    task->initialize(true);
    dispatch(ManagerStream::FULLSCREAN);
    EXPECT_EQ(steps, 1);

    task->finalize();
    task->initialize(false);
    dispatch(ManagerStream::MAIL_CHECK);
    EXPECT_EQ(steps, 1);
    dispatch(ManagerStream::FULLSCREAN);
    EXPECT_EQ(steps, 2);
}

TEST_F(QuestTracking, CompleteAndClosedAreFinal) {
    const auto task = track(READ_MAIL);
    QuestInfo& quest = *task->info();
    std::string errors;
    const auto internalError = [&](const std::string& text) { errors += text; };

    quest.update(2, QuestInfo::STATUS_COMPLETE, internalError);
    task->update();
    quest.close();
    // A closed quest still takes the new value, 5, but keeps its status and reports the refused
    // one.
    quest.update(5, QuestInfo::STATUS_ACTIVE, internalError);
    task->update();

    EXPECT_TRUE(task->isComplete());
    EXPECT_EQ(quest.value, 5);
    EXPECT_EQ(quest.status, QuestInfo::STATUS_CLOSE);
    EXPECT_EQ(errors, "quest info status close, new status == 2");
}

} // namespace
} // namespace qm::model
