/*
 * Runs game tasks and march events and checks which local notifications the desktop then holds. A
 * case first fills the city and the queues, then calls `start`; from there on, starting, updating
 * or removing a task and reporting a march change the schedule without a further call. Each case
 * reads the outcome through `scheduled`.
 */
#include "game/core/events/march.hpp"
#include "game/services/notifications/notifications_manager.hpp"
#include "services_fixture.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

using namespace model;
using testing::ElementsAre;
using testing::IsEmpty;

class NotificationsTest : public test::ServicesTest {
protected:
    NotificationsTest() {
        EXPECT_TRUE(Language::initialize(R"({"id6795": "built", "id6796": "level {1}", "id6797": "learnt {1}",
            "id6798": "trained {1}", "id6799": "chest", "id6800": "return", "id6809": "to player {0}",
            "id6810": "to place", "id6811": "home"})"));
        // The numbers are id and level. A building's notification has the id 300 plus its own;
        // level 0 takes the "built" text and a higher one names the next level, so "old" at 4
        // gives "302 level 5".
        city->listBuildings = {std::make_shared<BuildingInfo>("new", 1, 0),
                               std::make_shared<BuildingInfo>("old", 2, 4)};
    }

    static void start() {
        NotificationsManager::init();
        NotificationsManager::initGameNotifications();
    }

    // The task runs in city 1 and uses `key` both for the queue and for the building.
    void construct(const std::string& key, int seconds) {
        game->taskManager->startTask(Task::BUILDING,
                                     std::make_shared<QueueBuilding>(Queue{1, key, seconds, 0}, key, 1));
    }

    /// As "id title delay".
    std::vector<std::string> scheduled() {
        std::vector<std::string> lines;
        for (const auto& [id, each] : desktop().localNotifications().scheduled) {
            lines.push_back(fmt::format("{} {} {}", id, each.title, each.delay.count()));
        }
        return lines;
    }
};

TEST_F(NotificationsTest, TheStartSchedulesRemindersAndWhatRunsAlready) {
    // These queues stand before the start, so no task event announces them; the start has to pick
    // them up itself.
    game->user.listResearches = {std::make_shared<ResearchInfo>(ResearchInfo{6, "r", 1})};
    game->user.queueResearches = {std::make_shared<QueueResearch>(Queue{1, "q", 20, 0}, "r", 2)};
    city->queueUnits = {std::make_shared<QueueUnit>(Queue{1, "u", 30, 0}, 3, 50)};
    // No building of the city is called "gone", so its queue must be passed over.
    city->queueBuilding = {std::make_shared<QueueBuilding>(Queue{1, "a", 40, 0}, "new", 1),
                           std::make_shared<QueueBuilding>(Queue{1, "b", 40, 0}, "gone", 1)};
    start();
    // This call brings the reminders 1 to 4, due after 1, 2, 3 and 7 days in seconds. Cases that
    // only call `start` see none of them.
    NotificationsManager::reinitStartNotification();
    EXPECT_THAT(scheduled(), ElementsAre("1 return 86400", "2 return 172800", "3 return 259200", "4 return 604800",
                                         "106 learnt 2 20", "203 trained 50 30", "301 built 40"));
}

TEST_F(NotificationsTest, ANotificationFollowsItsCountdownExceptInTheBackground) {
    desktop().info().processor = "ARM";
    start();
    construct("old", 600);
    game->taskManager->updateTask(1, Task::BUILDING, "old", 60);
    const auto task = game->taskManager->getTask(1, Task::BUILDING, "old");
    // The delay is taken from the task, which was shortened from 600 to 60 seconds, and not
    // written as a number.
    const auto expected = ElementsAre(fmt::format("302 level 5 {}", task->timeLeftSecond()));
    EXPECT_THAT(scheduled(), expected);

    // While the window is inactive neither event touches the schedule: the removed task keeps its
    // notification and the new one gets none.
    window().setActive(false);
    game->taskManager->removeTask(1, Task::BUILDING, "old");
    construct("new", 10);
    EXPECT_THAT(scheduled(), expected);

    window().setActive(true);
    // A delay of zero schedules nothing and leaves the entry with the same id, 302, as it was.
    NotificationsManager::addBuildingNotification(2, 4, 0);
    EXPECT_THAT(scheduled(), expected);
    construct("old", 10);
    game->taskManager->removeTask(1, Task::BUILDING, "old");
    EXPECT_THAT(scheduled(), IsEmpty());
}

TEST_F(NotificationsTest, ABuildingIsFoundInItsOwnCityAndTheBonusIsFollowed) {
    // "far" exists in city 2 alone, so its id 7 and level 2 are found only if the queue's own city
    // is searched. That gives 307 and level 3.
    const auto other = std::make_shared<CityInfo>(2);
    other->listBuildings = {std::make_shared<BuildingInfo>("far", 7, 2)};
    game->user.cities[other->id] = other;
    start();
    game->taskManager->startTask(Task::BUILDING, std::make_shared<QueueBuilding>(Queue{2, "far", 70, 0}, "far", 3));
    game->taskManager->startTask(Task::DAILY_BONUS, std::make_shared<Queue>(Queue::single(50)));
    const auto left = [&](int cityId, int type, std::string_view key) {
        return game->taskManager->getTask(cityId, type, key)->timeLeftSecond();
    };
    EXPECT_THAT(scheduled(), ElementsAre(fmt::format("5 chest {}", left(MAIN_CITY, Task::DAILY_BONUS, SINGLE_KEY)),
                                         fmt::format("307 level 3 {}", left(2, Task::BUILDING, "far"))));
}

TEST_F(NotificationsTest, SurvivesTheLargestIdsAndLevels) {
    constexpr int HUGE_NUMBER = std::numeric_limits<int>::max();
    start();
    // Both the offset of 300 and the step to the next level would overflow an int here. The cancel
    // must arrive at the same id as the scheduling.
    NotificationsManager::addBuildingNotification(HUGE_NUMBER, HUGE_NUMBER, 5);
    EXPECT_EQ(scheduled().size(), 1u);
    NotificationsManager::cancelBuildingNotification(HUGE_NUMBER);
    EXPECT_THAT(scheduled(), IsEmpty());
}

TEST_F(NotificationsTest, OnlyReinforcementsAndHomecomingsAreAnnounced) {
    struct Case {
        int type, direction, location;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{3, 1, 3, {"402 to player Ada 90"}},
                          {1, 1, 3, {}},
                          {3, 1, 5, {"402 to place 90"}},
                          {3, 2, 3, {}},
                          {1, 3, 3, {"402 home 90"}}};
    start();
    MarchDataObject march;
    // A march's notification has the id 400 plus this number.
    march.marshalId = 2;
    march.timeLeft = 90;
    march.attacked->user = std::make_shared<UserDataObject>();
    march.attacked->user->firstName = "Ada";
    // The rows share one march, so each update meets what the row before it left. The second row
    // expects nothing although the first scheduled 402: an update that is not announced also
    // cancels the earlier entry.
    for (const auto& [type, direction, location, expected] : cases) {
        march.type = type;
        march.direction = direction;
        march.attacked->type = location;
        dispatch(ManagerStream::UNITS_MARCH_UPDATE_QUEUE, std::make_shared<QueueMarch>(march));
        EXPECT_EQ(scheduled(), expected);
    }
    // The last row left "402 home" in place, so the deletion has something to cancel.
    dispatch(ManagerStream::UNITS_MARCH_DELETE_QUEUE, std::make_shared<QueueMarch>(march));
    EXPECT_THAT(scheduled(), IsEmpty());
}

} // namespace
} // namespace qm
