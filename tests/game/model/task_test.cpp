/*
 * Moves a test clock by hand to check when countdowns end, how the task manager finds its tasks,
 * and what the proxies read out of the model. A countdown test adds a task, starts it and then
 * watches it through tickAfter(), which advances the clock, sends one UPDATE_TIME and returns what
 * was heard. A task completes on the first tick that comes later than its time left plus one
 * second, so the assertions rest on exact sums of the advances. The proxy tests fill the model
 * directly and read it back through the proxies' static calls.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/logger.hpp"
#include "model_fixture.hpp"

namespace qm::model {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Countdowns : public test::ModelTest {
protected:
    // The member initialisers have run before this body starts, so heard exists by the time the
    // listeners capture this.
    Countdowns() {
        listen(scope(), ManagerStream::UPDATE_TIME, [this] { heard.push_back("tick"); });
        // Stopping the task from inside its own completion event means that these tests also cover
        // a handler that changes the task while the event is being delivered.
        listen(scope(), ManagerStream::TASK_COMPLETE, [this](const std::shared_ptr<Task>& task) {
            heard.push_back(task->key());
            task->stop();
        });
    }

    // Sends one event however far the clock moves, so a jump of 900 s still yields a single
    // "tick". The exchange empties heard, and each result covers its own step alone.
    std::vector<std::string> tickAfter(Milliseconds time) {
        advance(time);
        dispatch(ManagerStream::UPDATE_TIME);
        return std::exchange(heard, {});
    }
    // The whole duration is fixed at 120 s, which is what a task reports until start() is called
    // on it; the returned task is not running yet.
    std::shared_ptr<Task> add(std::string key, int timeLeft, int cityId = MAIN_CITY) {
        auto task = std::make_shared<Task>(Task::BUILDING, key, std::make_shared<Queue>(cityId, key, timeLeft, 120));
        tasks.addTask(task);
        return task;
    }

    TaskManager& tasks = *game->taskManager;
    std::vector<std::string> heard;
};

TEST_F(Countdowns, EndASecondLateOnceAndAheadOfEveryOtherListener) {
    const auto task = add("a", 30);
    EXPECT_EQ(task->timeLeftSecond(), 120);
    task->start();
    EXPECT_EQ(task->timeLeftSecond(), 31);
    advance(1s);
    // A repeated start() keeps the running countdown: 31 - 1 = 30, where a restart would give 31
    // again.
    task->start();
    EXPECT_EQ(task->timeLeftSecond(), 30);

    // 1 s + 30 s reach the end at 31 s exactly, which does not count as past it; one millisecond
    // more does.
    EXPECT_THAT(tickAfter(30s), ElementsAre("tick"));
    EXPECT_THAT(tickAfter(1ms), ElementsAre("a", "tick"));
    EXPECT_THAT(tickAfter(5s), ElementsAre("tick"));
    EXPECT_EQ(task->timeLeftSecond(), 0);
}

TEST_F(Countdowns, TakeANegativeWholeDurationAsNoneAndSayWhy) {
    const auto task = std::make_shared<Task>(Task::BUILDING, "a", std::make_shared<Queue>(MAIN_CITY, "a", 30, -5));
    EXPECT_EQ(task->totalTimeSecond(), 0);
    EXPECT_THAT(Logger::text(), testing::HasSubstr("queue a came with a whole duration of -5 s; took 0"));
    tasks.addTask(task);
    // The whole duration of 0 does not shorten the countdown, which still runs from the time left:
    // 30 + 1 = 31.
    task->start();
    EXPECT_EQ(task->timeLeftSecond(), 31);
}

TEST_F(Countdowns, AFrozenTaskTakesAnUpdateButWaitsForItsStart) {
    const auto task = add("a", 30);
    // The new 2 s are stored without starting the clock, so the 10 s that follow use up none of
    // them and start() gives 2 + 1 = 3.
    tasks.updateTask(MAIN_CITY, Task::BUILDING, "a", 2);
    EXPECT_THAT(tickAfter(10s), ElementsAre("tick"));
    task->start();
    EXPECT_EQ(task->timeLeftSecond(), 3);
    // The extra second must not be added to the largest int, where it would overflow; the value
    // stays at that maximum.
    tasks.updateTask(MAIN_CITY, Task::BUILDING, "a", std::numeric_limits<int>::max());
    EXPECT_EQ(task->timeLeftSecond(), std::numeric_limits<int>::max());
}

TEST_F(Countdowns, AListenerMayRemoveTheTaskThatEnded) {
    for (const char* key : {"a", "b"}) add(key, 0)->start();
    listen(scope(), ManagerStream::TASK_COMPLETE,
           [&](const std::shared_ptr<Task>& task) { tasks.removeTask(task->cityId(), task->type(), task->key()); });
    // Both tasks are past their end after 2 s, yet this tick reports only a; b, still in the
    // manager, follows on the next one.
    EXPECT_THAT(tickAfter(2s), ElementsAre("a", "tick"));
    EXPECT_THAT(tickAfter(1s), ElementsAre("b", "tick"));
    // A task added after the removals have emptied the manager must still be found due.
    add("c", 0)->start();
    EXPECT_THAT(tickAfter(2s), ElementsAre("c", "tick"));
}

TEST_F(Countdowns, EndAtTheFirstSecondPastAnEndThatMovedOrCameWhileNoneWasDue) {
    const auto slow = add("slow", 600);
    slow->start();
    EXPECT_THAT(tickAfter(1s), ElementsAre("tick"));
    // The end moves from 601 s to 3 s after this update, so nothing may go on waiting for the old,
    // later end.
    tasks.updateTask(MAIN_CITY, Task::BUILDING, "slow", 2);
    EXPECT_THAT(tickAfter(3s), ElementsAre("tick"));
    EXPECT_THAT(tickAfter(1ms), ElementsAre("slow", "tick"));

    add("late", 900)->start();
    EXPECT_THAT(tickAfter(1s), ElementsAre("tick"));
    // The new task is due before late, which is already running: its end is 1 + 1 = 2 s from here.
    add("soon", 1)->start();
    EXPECT_THAT(tickAfter(2s), ElementsAre("tick"));
    EXPECT_THAT(tickAfter(1ms), ElementsAre("soon", "tick"));

    // One that waited frozen counts from its start.
    const auto frozen = add("frozen", 3);
    EXPECT_THAT(tickAfter(10s), ElementsAre("tick"));
    frozen->start();
    EXPECT_THAT(tickAfter(4s), ElementsAre("tick"));
    EXPECT_THAT(tickAfter(1ms), ElementsAre("frozen", "tick"));
    // By now late has run for about 917 s against its 901, and it was kept through the three
    // completions before it.
    EXPECT_THAT(tickAfter(900s), ElementsAre("late", "tick"));
}

TEST_F(Countdowns, ATaskIsItsCityTypeAndKey) {
    const auto second = add("a", 5, 2);
    // The task in city 2 does not count here: the question is about the main city.
    EXPECT_FALSE(UserProxy::isTaskForType(Task::BUILDING));
    const auto first = add("a", 5);
    EXPECT_THROW(add("a", 9), AssertionError);
    EXPECT_THAT(CityProxy::getTasksBuilding(), ElementsAre(first));
    // With no city given, two tasks match, and the one added first is returned; once it is removed
    // below, the same call finds the other.
    EXPECT_EQ(tasks.getTaskForTypeKey(Task::BUILDING, "a"), second);

    EXPECT_THROW(tasks.removeTask(3, Task::BUILDING, "a"), AssertionError);
    // Under one key, each city and type apart, and each found again after the others have gone.
    const auto march = std::make_shared<Task>(Task::MARCH, "a", std::make_shared<Queue>(MAIN_CITY, "a", 5, 120));
    tasks.addTask(march);
    EXPECT_EQ(tasks.findTask(MAIN_CITY, Task::MARCH, "a"), march);
    tasks.removeTask(2, Task::BUILDING, "a");
    EXPECT_EQ(tasks.getTaskForTypeKey(Task::BUILDING, "a"), first);
    tasks.removeTask(MAIN_CITY, Task::BUILDING, "a");
    EXPECT_EQ(tasks.findTask(MAIN_CITY, Task::BUILDING, "a"), nullptr);
    EXPECT_EQ(tasks.findTask(MAIN_CITY, Task::MARCH, "a"), march);
    const auto again = add("a", 5, 2);
    EXPECT_EQ(tasks.findTask(2, Task::BUILDING, "a"), again);
    EXPECT_EQ(tasks.findTask(MAIN_CITY, Task::BUILDING, "a"), nullptr);

    // The two getters differ when there is no task: this one asserts, the next returns null.
    EXPECT_THROW(UserProxy::getPromotionTask(), AssertionError);
    EXPECT_EQ(UserProxy::getVipTask(), nullptr);
}

using Proxies = test::ModelTest;

TEST_F(Proxies, HourlyTermsAreRoundedBeforeTheyAreSummed) {
    auto& resources = city->resources;
    // Gains are held per second, hence the division by 3600, and unitsUse is subtracted from the
    // hourly total.
    resources.gainBase.set(GameConstants::FOOD, 1000.4 / 3600);
    resources.wild.set(GameConstants::FOOD, 100.6 / 3600);
    resources.unitsUse.set(GameConstants::FOOD, 50.6 / 3600);
    resources.gainBase.set(GameConstants::MANA, 1);
    // An id outside the known resources reads as 0 even after a value was set for it.
    resources.value.set(99, 1);
    EXPECT_EQ(CityProxy::foodTotalInHour(), 1050);
    EXPECT_EQ(CityProxy::getResourceTotalInHour(GameConstants::MANA), 0);
    EXPECT_EQ(CityProxy::getResourceValue(99), 0);
}

TEST_F(Proxies, BookmarksFallByTheirKeyAsText) {
    for (const char* key : {"1", "10", "9"}) {
        BookmarkDataObject data;
        data.key = key;
        user.listBookmark[key] = std::make_shared<BookmarkInfo>(data);
    }
    std::vector<std::string> keys;
    for (const auto& bookmark : UserProxy::listBookmark()) keys.push_back(bookmark->key);
    // As text "9" beats "10" at the first character, and "10" beats its own prefix "1"; by number
    // the order would be 10, 9, 1.
    EXPECT_THAT(keys, ElementsAre("9", "10", "1"));
}

TEST_F(Proxies, ReadAsAnEmptyGameAfterARestart) {
    user.level = 7;
    // With the game disposed of and the city proxy finalized, each getter below has to answer with
    // a default or an empty list.
    game->dispose();
    CityProxy::finalize();
    EXPECT_EQ(UserProxy::level(), 0);
    EXPECT_THAT(UserProxy::listMarshals(), IsEmpty());
    EXPECT_THAT(UserProxy::listWallMsg(), IsEmpty());
    EXPECT_THAT(CityProxy::getTasksBlackMarket(), IsEmpty());
    EXPECT_THAT(HelperUserInfo::getQuests(), IsEmpty());
    EXPECT_TRUE(GameProxy::settings().soundMusic());
}

TEST_F(Proxies, AnIncomingMarchBelongsToTheCityAtItsTarget) {
    addCity(2)->position = Point(4, -7);
    NotesDataObject notes;
    EXPECT_EQ(QueueNotes(notes).cityId, -1); // the main city, whose place is not known yet, is not at 0, 0
    notes.myLocation->x = 4;
    notes.myLocation->y = -7;
    EXPECT_EQ(QueueNotes(notes).cityId, 2);
}

} // namespace
} // namespace qm::model
