/*
 * Feeds server messages to the managers of global events, temple events, daily quests and user
 * tasks, and checks the countdowns and model records that result. Each test starts just the
 * manager it needs. A countdown is looked up by its type and key, and freeze() tells whether it
 * stands still. Several messages often travel in one push and are handled in order, so a later
 * entry meets the state that an earlier one left.
 */
#include "game/core/events/global_event.hpp"
#include "game/core/events/rating.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/world.hpp"
#include "game/managers/daily_quest/daily_quest_manager.hpp"
#include "game/managers/global_event/global_event_manager.hpp"
#include "game/managers/temple_event/temple_event_manager.hpp"
#include "game/managers/user_task/user_task_manager.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/world_proxy.hpp"
#include "game/rules/unit_data.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using namespace model;
using namespace ManagerStream;
using testing::ElementsAre;
using testing::IsEmpty;

class TimedEventsTest : public ManagerTest {
protected:
    // WorldProxy is reached without an object, so what a test leaves in it would outlast the
    // fixture if it were not finalized here.
    ~TimedEventsTest() override { WorldProxy::finalize(); }
};

TEST_F(TimedEventsTest, AGlobalEventsCampIsOnTheMapOnlyWhileItIsActive) {
    start<GlobalEventManager>();
    std::vector<int> columns;
    listen(scope(), RESET_WORLD, [&](const ResetWorld& cell) { columns.push_back(cell.x); });

    // The event is added with sid 2 and draws no cell, not even when the update brings sid 3 and a
    // new place.
    push(R"([{"e":"evn.add","eid":1,"sid":2,"t":60,"lcn":{"lx":1}},{"e":"evn.upd","sid":3,"t":60,"lcn":{"lx":2}},
             {"e":"evn.rmv"}])");
    EXPECT_THAT(columns, IsEmpty());
    push(R"([{"e":"evn.add","eid":1,"sid":3,"t":60,"lcn":{"lx":3}},{"e":"evn.upd","t":60,"lcn":{"lx":4}},
             {"e":"evn.rmv"}])");
    // The add draws column 3, the move draws the old column 3 and the new column 4, and the
    // removal draws 4 again.
    EXPECT_THAT(columns, ElementsAre(3, 3, 4, 4));
    EXPECT_FALSE(task(Task::EVENT_BONUS, "1"));

    push(R"({"e":"evn.upd","t":60})");
    EXPECT_TRUE(reported("task not found"));
}

TEST_F(TimedEventsTest, ABonusCountdownIsRearmedOnlyWhileABonusRuns) {
    start<GlobalEventManager>();
    push(R"({"e":"evn.add","eid":1,"sid":3,"t":60})");
    const auto event = task(Task::GLOBAL_EVENT, "1");
    const auto bonus = task(Task::EVENT_BONUS, "1");
    // Both countdowns are stopped by hand, so that freeze() shows which of them a message sets
    // going again. The update without "bid" and "bt" rearms the event alone; the next one, with
    // both, rearms the bonus.
    event->stop();
    bonus->stop();
    push(R"({"e":"evn.upd","t":90,"m":7})");
    EXPECT_FALSE(event->freeze());
    EXPECT_TRUE(bonus->freeze());
    push(R"({"e":"evn.upd","t":90,"bid":2,"bt":30})");
    EXPECT_FALSE(bonus->freeze());

    // Stopped once more while bonus 2 is in force: the rating list must set it going again too.
    bonus->stop();
    dispatch(UserActionStream::GET_LIST_RATING_EVENT);
    EXPECT_TRUE(asked(R"({"e":"act.eld"})"));
    push(R"([{"e":"evn.ldr","ldr":[{"uid":8}],"p":4,"um":70},{"e":"act.eld"}])");
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(bonus->freeze());
    EXPECT_EQ(HelperUserInfo::globalEvent()->place, 4);
}

TEST_F(TimedEventsTest, TempleUnitsMirrorTheEvent) {
    start<TempleEventManager>();
    // The subscript makes the entry if there is none, and the reference then follows the count
    // through the pushes below.
    const int& units = city().listUnits[UnitData::TYPE_TEMPLE_EVENT];
    push(R"({"e":"evv.add","eid":1,"sid":3,"t":60,"c":12})");
    EXPECT_EQ(units, 12);
    push(R"([{"e":"evv.upd","t":50,"c":9},{"e":"evv.mbr","mbr":[{"c":3},{"c":4}]}])");
    EXPECT_EQ(units, 9);
    // The total is the sum over the members, 3 + 4, and is separate from the 9 units in the city.
    EXPECT_EQ(HelperUserInfo::templeEvent()->totalCount, 7);
    push(R"({"e":"evv.rmv"})");
    EXPECT_EQ(units, 0);
}

TEST_F(TimedEventsTest, TheTemplesWinnersMayComeAfterItsEnd) {
    start<TempleEventManager>();
    const std::string_view winners = R"({"e":"evv.win","win":[{"aid":4,"p":1},{"aid":5,"p":2}]})";
    // Without an alliance no winner can be the player's own, so the place stays 0. In alliance 5
    // the same message gives place 2, and a message without a list sets it back to 0.
    push(winners);
    EXPECT_EQ(user().myPlaceTempleEvent, 0);

    user().alliance = std::make_shared<AllianceInfo>(AllianceDataObject{.id = 5});
    push(winners);
    EXPECT_EQ(user().myPlaceTempleEvent, 2);
    push(R"({"e":"evv.win"})");
    EXPECT_EQ(user().myPlaceTempleEvent, 0);
}

TEST_F(TimedEventsTest, TheWaitForTheNextContestOutlastsAContest) {
    start<DailyQuestManager>();
    const std::string_view add = R"({"e":"dqt.add","dqt":{"qid":1,"t":60,"st":100}})";
    push(add);
    dispatch(UserActionStream::GET_LIST_RATING_PREVIOS_DAILY_QUEST);
    EXPECT_TRUE(asked(R"({"e":"act.qlp"})"));
    push(R"([{"e":"dqt.upd","dqt":{"m":15,"t":40}},{"e":"dqt.ldp","ldp":[{"uid":8}],"pp":3},{"e":"act.qlp"}])");
    EXPECT_FALSE(waiting());
    EXPECT_EQ(user().dailyQuest->point, 15);
    EXPECT_EQ(user().dailyQuest->previosPlace, 3);
    // The message brought the previous contest's list, which must not pass for the current one.
    EXPECT_TRUE(user().dailyQuest->listRating.absent());

    push(R"([{"e":"dqt.rmv"},{"e":"dqt.upd","dqt":{"m":1}},{"e":"dqt.ldr","ldr":[]}])");
    EXPECT_TRUE(reported("updateRatingListHandler dailyQuest not found"));
    EXPECT_TRUE(task(Task::DAILY_QUEST_START, "1"));

    BusRecorder notices(TASK_ADD, TASK_REMOVE);
    push(add);
    // The one removal shows that a countdown left by the first contest was still there when the
    // second was added.
    EXPECT_THAT(notices.take(), ElementsAre("taskAdd", "taskRemove", "taskAdd"));
}

TEST_F(TimedEventsTest, AUserTaskCountsDownWhileItRuns) {
    start<UserTaskManager>();
    push(R"({"e":"tcc.add","cid":2,"tsc":[{"tid":5,"sid":1,"to":300}]})");
    const auto record = user().listUserTasks.at(0);
    dispatch(UserActionStream::USER_TASK_ACTIVATE, record);
    // The collection's "cid" comes back as "tc" in the requests about its tasks.
    EXPECT_TRUE(asked(R"({"e":"act.tsa","tid":5,"tc":2})"));
    push(R"([{"e":"tsc.upd","tsc":[{"tid":5,"sid":2,"t":290},{"tid":6,"sid":2}]},{"e":"act.tsa"}])");
    const auto countdown = task(Task::USER_TASK, "5");
    ASSERT_TRUE(countdown);
    // The total comes from "to", 300, and not from the 290 seconds left.
    EXPECT_EQ(countdown->totalTimeSecond(), 300);

    dispatch(UserActionStream::USER_TASK_SPEED_UP, {countdown, 1, false});
    // Here "tid" is text, the key of the countdown, while the other requests send the record's id
    // as a number.
    EXPECT_TRUE(asked(R"({"e":"act.tss","tid":"5","iid":1,"m":false})"));
    push(R"([{"e":"tsc.upd","tsc":[{"tid":5,"sid":3}]},{"e":"act.tss"}])");
    // The test still holds the old countdown, but with sid 3 it is no longer among the tasks, so
    // the speed-up is reported and not sent.
    dispatch(UserActionStream::USER_TASK_SPEED_UP, {countdown, 1, false});
    EXPECT_TRUE(reported("task not found"));

    dispatch(UserActionStream::USER_TASK_TAKE_REWARD, record);
    EXPECT_TRUE(asked(R"({"e":"act.tsc","tid":5,"tc":2})"));
    push(R"({"e":"tsc.rmv","tsc":[{"tid":5},{"tid":6}]})");
    EXPECT_THAT(user().listUserTasks, IsEmpty());
}

TEST_F(TimedEventsTest, UserTasksEndWithTheirCollection) {
    start<UserTaskManager>();
    push(R"([{"e":"tcc.adt","t":60},{"e":"tcc.adt","t":900},
             {"e":"tcc.add","tsc":[{"tid":5,"sid":2,"t":10,"to":30},{"tid":6,"sid":1}]}])");
    // The second tcc.adt replaces the 60 seconds of the first under the same key "1".
    EXPECT_GE(task(Task::USER_TASK_LIST, "1")->timeLeftSecond(), 900);
    const auto record = user().listUserTasks.at(0);

    push(R"({"e":"tcc.rmv"})");
    EXPECT_THAT(user().listUserTasks, IsEmpty());
    // A view may still hold the record after the list has let it go; the id of -1 marks it as
    // ended.
    EXPECT_EQ(record->id, -1);
    EXPECT_FALSE(task(Task::USER_TASK, "5") || task(Task::USER_TASK_LIST, "1"));
}

} // namespace
} // namespace qm::test
