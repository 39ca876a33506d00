/*
 * Checks how marches are drawn on the alliance map: a line of arrow tiles, a mark on the target
 * and an army walking between the ends. march() queues an entry and starts its task; marches made
 * before openView() are picked up as the view opens, later ones through the queue's notices. The
 * expected points follow from 1.26 px per world unit: a target at (100, 0) lies at (252, 35), and
 * a line trimmed by 10 px at both ends runs from x 136 to 242.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/model/city_info.hpp"
#include "game/model/game.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/protocol/records/march.hpp"
#include "view/scenes/alliance/alliance_map_fixture.hpp"
#include "view/scenes/alliance/alliance_marsh.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using model::QueueMarch;
using model::Task;

/// The city stands at world (0, 0), mapped to (126, 35).
class AllianceMarshTest : public test::AllianceMapTest {
protected:
    AllianceMarshTest() { user().cities[model::MAIN_CITY]->position = Point(0, 0); }

    // Direction 1 walks out, 2 waits at the target and 3 walks home. The entry returned is the
    // very one in the user's queue, so a test can turn it round later.
    std::shared_ptr<QueueMarch> march(std::string key, int direction, Point target, int left, int total) {
        MarchDataObject data{
            .cityId = 1, .type = 1, .key = std::move(key), .direction = direction, .timeLeft = left, .allTime = total};
        data.attacked->x = int(target.x);
        data.attacked->y = int(target.y);
        auto entry = std::make_shared<QueueMarch>(data);
        user().queueMarch.push_back(entry);
        game().taskManager->startTask(Task::MARCH, entry);
        return entry;
    }
    // Throws for an unknown key, so a test fails with a reason and not on a null reference.
    AllianceMarsh& figure(std::string_view key) {
        for (const auto& each : view().marches()->figures()) {
            if (each->key() == key) return dynamic_cast<AllianceMarsh&>(*each);
        }
        throw std::logic_error("No such figure");
    }
};

TEST_F(AllianceMarshTest, ShowsWholeShortTilesFromTheLinesStart) {
    march("a", 1, {100, 0}, 10, 10); // 126 px between the ends, 106 drawn
    march("b", 1, {50, 0}, 10, 10);  // 43 drawn
    march("c", 1, {400, 0}, 10, 10); // 484 drawn
    openView({200, 0});
    // Tiles are 36 px apart and a remainder is left undrawn: 106 / 36 gives 2, 43 / 36 gives 1 and
    // 484 / 36 gives 13.
    const std::vector<std::pair<std::string, std::size_t>> cases{{"a", 2}, {"b", 1}, {"c", 13}};
    for (const auto& [key, tiles] : cases) EXPECT_EQ(figure(key).line()->tiles().size(), tiles) << key;
    // The line starts 10 px from the city's point, and its tiles are placed relative to that
    // start.
    EXPECT_EQ(figure("a").line()->position(), Point(136, 35));
    EXPECT_EQ(figure("a").line()->tiles().at(1)->position(), Point(36, -5));
    EXPECT_EQ(nameOf(figure("a").line()->tiles().at(0)->texture()), "arrow_f");
    // Centred on the end, pulled 10 px in.
    EXPECT_EQ(figure("a").target()->position(), Point(227, 20));
    saveScreenshot("alliance_marches");
}

TEST_F(AllianceMarshTest, TheArmyWalksOutAndHomeClampedToTheLine) {
    // A countdown reads a second of slack: these two are at half time and at their very start.
    const auto out = march("out", 1, {100, 0}, 49, 100);
    // With no way covered the army would stand on the city at x 126; the clamp holds it at the
    // line's start, 136.
    march("late", 1, {100, 0}, 100, 100);
    march("home", 3, {100, 0}, 100, 100);
    // A total of 0 leaves no fraction to work out, and the army is expected at the start.
    march("free", 1, {100, 0}, 0, 0);
    openView();
    // Half of the 126 px from the city: 126 + 63 = 189.
    EXPECT_EQ(figure("out").armyGoal(), Point(189, 35));
    EXPECT_EQ(figure("late").armyGoal(), Point(136, 35));
    EXPECT_EQ(figure("home").armyGoal(), Point(242, 35));
    EXPECT_EQ(nameOf(figure("home").line()->tiles().at(0)->texture()), "arrow_b");
    EXPECT_EQ(figure("free").armyGoal(), Point(136, 35));

    // It turns home where it stands.
    out->direction = QueueMarch::DIRECTION_BACKWARD;
    // The new time is set before the notice goes out, because the figure takes its goal from both
    // direction and time. With 100 of 100 left, the way home begins at the target's end, 242.
    game().taskManager->updateTask(1, Task::MARCH, "out", 100);
    dispatch(ManagerStream::UNITS_MARCH_UPDATE_QUEUE, out);
    EXPECT_EQ(figure("out").armyGoal(), Point(242, 35));
    EXPECT_EQ(nameOf(figure("out").line()->tiles().at(0)->texture()), "arrow_b");
    // The goal changes at once, while the army needs about a second to get there.
    advance(1100ms);
    EXPECT_EQ(figure("out").army()->position(), Point(242, 35));
}

// A waiting army ignores its countdown: with 30 of 100 left it still stands at the target's end,
// and a tick does not move it. A march onto the own city has no length, so there is neither line
// nor target mark, and the army stands on the city's point without the 10 px trim.
TEST_F(AllianceMarshTest, AWaitingArmyStandsAtItsTargetAndAMarchHomeDrawsNoLine) {
    march("wait", 2, {100, 0}, 30, 100);
    march("self", 1, {0, 0}, 30, 100);
    openView();
    EXPECT_EQ(figure("wait").armyGoal(), Point(242, 35));
    EXPECT_EQ(figure("wait").army()->position(), Point(242, 35));
    EXPECT_EQ(nameOf(figure("wait").line()->tiles().at(0)->texture()), "arrow_f");
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_EQ(figure("wait").armyGoal(), Point(242, 35));

    const auto& self = figure("self");
    EXPECT_EQ(self.line(), nullptr);
    EXPECT_EQ(self.target(), nullptr);
    EXPECT_EQ(self.army()->position(), Point(126, 35));
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_EQ(self.armyGoal(), Point(126, 35));
}

TEST_F(AllianceMarshTest, ALongLineShowsOnlyTheTilesNearTheView) {
    // About 25,200 px, or some 700 tiles if the whole line were drawn.
    march("far", 1, {20000, 0}, 10, 10);
    openView();
    const auto& tiles = figure("far").line()->tiles();
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.begin()->first, 0);
    EXPECT_LT(tiles.size(), 40U);
    openView({6000, 0});
    ASSERT_FALSE(figure("far").line()->tiles().empty());
    // Tiles are keyed by their index along the line. World x 6000 lies 7560 px from the city, near
    // tile 209, so the first tile kept is well past 150.
    EXPECT_GT(figure("far").line()->tiles().begin()->first, 150);
    // Far from the view, none is left.
    openView({0, 4000});
    EXPECT_TRUE(figure("far").line()->tiles().empty());
}

TEST_F(AllianceMarshTest, FollowsTheQueuesNotices) {
    openView();
    EXPECT_TRUE(view().marches()->figures().empty());
    const auto added = march("new", 1, {100, 0}, 10, 10);
    dispatch(ManagerStream::UNITS_MARCH_ADD_QUEUE, added);
    ASSERT_EQ(view().marches()->figures().size(), 1U);
    EXPECT_EQ(figure("new").line()->tiles().size(), 2U);
    // The figure goes on the notice alone; the test does not take the entry out of the queue
    // itself.
    dispatch(ManagerStream::UNITS_MARCH_DELETE_QUEUE, added);
    EXPECT_TRUE(view().marches()->figures().empty());
}

} // namespace
} // namespace qm
