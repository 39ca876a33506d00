/*
 * Exercises GameManager through its clock, the server's messages and the player's actions on
 * cities. Tests move simulated time with advance(), feed messages with push() and raise actions
 * with dispatch(), then look at the model, the requests sent, the alerts and the notices. Those
 * that depend on ticks dispatch START_GAME first, since stocks do not move before it. The fixture
 * also keeps the cells named by RESET_WORLD in order, which the relocation tests use to see what
 * the map is told to refresh.
 */
#include "game/core/app_settings.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/game.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/rating.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/game/game_manager.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/main_loop.hpp"
#include "support/harness/faults.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
namespace Texts = Language::alertDialogDescription;

class GameTest : public ManagerTest {
protected:
    GameTest() {
        start<GameManager>();
        // A frame a second keeps the hours short.
        mainLoop().setFrameRate(1);
        // With step 1 START_GAME meets a player past the greeting. The greeting test pushes step 0
        // itself.
        game->tutorialStep = 1;
        listen(scope(), ManagerStream::RESET_WORLD, [this](const ResetWorld& at) { cells.emplace_back(at.x, at.y); });
    }

    std::vector<std::pair<int, int>> cells;
};

// Every stock has a capacity of 100. 99 + 2.5 is cut to 100, 3 - 5 stops at 0, and 10 + 0.25 gives
// 10.25. A stock already above capacity is not cut: 120 stays 120 on a gain and falls to 115 on a
// loss.
TEST_F(GameTest, TheTickAdvancesStocksWithinTheirBounds) {
    const struct {
        double value, gain, after;
    } cases[]{{99, 2.5, 100}, {10, 0.25, 10.25}, {120, 5, 120}, {120, -5, 115}, {3, -5, 0}};
    auto& stocks = city(2).resources;
    // Each case takes a resource id of its own, from 1 to 5, so that one tick tests all of them.
    for (int id = 1; const auto& each : cases) {
        stocks.value.set(id, each.value);
        stocks.gain.set(id, each.gain);
        stocks.capacity.set(id++, 100);
    }
    // These two seconds pass before START_GAME and must add nothing: 10 with a gain of 0.25 ends
    // at 10.25, not 10.75. The server time pushed next, 500, likewise grows by the one second that
    // follows.
    advance(2s);
    push(R"({"e":"srv.tim","t":500})");
    dispatch(ManagerStream::START_GAME);
    advance(1s);
    for (int id = 1; const auto& each : cases) EXPECT_EQ(stocks.value[id++], each.after);
    EXPECT_EQ(game->serverTime, 501);
}

TEST_F(GameTest, EachEndedCountdownAsksForChangesOnce) {
    dispatch(ManagerStream::START_GAME);
    for (const int type : {Task::BUILDING, Task::FIRST_DEPOSIT}) {
        game->taskManager->startTask(type, std::make_shared<model::Queue>(model::Queue::single(2)));
    }
    // Nine seconds are far longer than the two-second countdowns, so a request repeated on later
    // ticks would show. Exactly one "act.gch" per task is allowed, and a single "act.dor" besides.
    advance(9s);
    EXPECT_TRUE(sent(R"([{"e":"act.gch"},{"e":"act.gch"},{"e":"act.dor"}])"));
}

TEST_F(GameTest, StopsAnHourAfterTheLastInput) {
    BusRecorder notices(ManagerStream::GAME_STOP, ManagerStream::GAME_RESTART);
    dispatch(ManagerStream::START_GAME);
    advance(100s);
    // The press comes 100 seconds in and restarts the idle count, so the limit falls 3600 seconds
    // after it. Without that the game would stop during the next 3599 seconds.
    input().press({5, 5});
    // The server's clock leaps here, and the idle time must not leap with it.
    push(R"({"e":"srv.tim","t":1700000000})");
    advance(3599s);
    EXPECT_FALSE(game->stop);
    advance(1s);
    EXPECT_TRUE(game->stop);

    // Once stopped, the manager sends no UPDATE_TIME at all, although the main loop goes on.
    BusRecorder ticks(ManagerStream::UPDATE_TIME);
    advance(5s);
    EXPECT_THAT(ticks.take(), IsEmpty());
    EXPECT_EQ(windows.alert().description, Texts::userNotActive());
    // The alert can be left only through its button, and that button leads to GAME_RESTART.
    EXPECT_TRUE(windows.alert().mustAnswer && !windows.alert().hasCloseButton);
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(notices.take(), ElementsAre("gameStop", "gameRestart"));
}

// 3605 seconds are past the hour's limit. The administrator's mark is dropped and the server's
// type changed with no time between, so no tick sees an idle plain player on another kind of
// server.
TEST_F(GameTest, NeverStopsForAnAdministratorOrOnADevelopmentServer) {
    dispatch(ManagerStream::START_GAME);
    user().admin = true;
    advance(3605s);
    user().admin = false;
    AppSettings::typeServer = AppSettings::SERVER_TYPE_DEVELOPMENT;
    advance(5s);
    EXPECT_FALSE(game->stop);
}

// The listener raises a fault while the start message is still being handled. debugMode begins as
// true, so the first push must already have replaced it by the time INITIALIZE_PROFILE is told.
// The same fault is then silent for t 3, an alert for t 2 and thrown for t 1.
TEST_F(GameTest, TheServersTypeRoutesFaultsAlreadyInTheStartGate) {
    listen(scope(), ManagerStream::INITIALIZE_PROFILE, [] { NewError::add("in the gate"); });
    NewError::debugMode = true;
    push(R"({"e":"gam.stt","t":3})");
    EXPECT_TRUE(game->loadProfile);
    EXPECT_THAT(windows.openNames(), IsEmpty());

    push(R"({"e":"gam.stt","t":2})");
    EXPECT_EQ(windows.alert().caption, "Печалька");

    ExpectedFaults faults;
    push(R"({"e":"gam.stt","t":1})");
    EXPECT_THAT(faults.take(), ElementsAre(testing::HasSubstr("in the gate")));
}

TEST_F(GameTest, GreetsANewPlayerAndMarksTheTutorialsEnd) {
    push(R"({"e":"tut.upd","s":0,"c":true})");
    dispatch(ManagerStream::START_GAME);
    EXPECT_TRUE(sent(R"({"e":"act.tut","s":1})"));
    EXPECT_THAT(windows.openNames(), ElementsAre("startDialog"));
    // Step 2 is told as complete twice, yet the closing dialog may open only once.
    push(R"([{"e":"tut.upd","s":1,"c":false},{"e":"tut.upd","s":2,"c":true},{"e":"tut.upd","s":2,"c":true}])");
    EXPECT_EQ(windows.timesOpened(Panels::END_TUTORIAL_DIALOG), 1);
}

// The record for city 9 comes first in the push, so finding "d" afterwards shows that an unknown
// city costs only its own record.
TEST_F(GameTest, ARepeatedDailyBonusReplacesItselfAndAnUnknownCityIsSkipped) {
    push(R"({"e":"dlb.add","dlb":[{"dkk":"x","cid":9,"t":5},{"dkk":"d","cid":1,"aid":1,"t":3600}]})");
    EXPECT_TRUE(reported("city not found"));
    // The old countdown is stopped so that the second push has to bring a running one, and not
    // just leave the old in place.
    task(Task::DAILY_BONUS, "d")->stop();
    push(R"({"e":"dlb.add","dlb":[{"dkk":"d","cid":1,"aid":2,"t":120}]})");
    ASSERT_EQ(city().listDailyBonus.size(), 1u);
    EXPECT_EQ(city().listDailyBonus[0]->awardId, 2);
    EXPECT_FALSE(task(Task::DAILY_BONUS, "d")->freeze());
    // Reads one second more than the 120 that was pushed, with no time advanced in between.
    EXPECT_EQ(task(Task::DAILY_BONUS, "d")->timeLeftSecond(), 121);

    dispatch(UserActionStream::GET_DAILY_AWARD, city().listDailyBonus[0]);
    EXPECT_TRUE(asked(R"({"e":"act.gda","cid":1,"dkk":"d"})"));
    // The removal and the reply share a push. Afterwards the bonus, its countdown and the wait for
    // the answer must all be gone.
    push(R"([{"e":"dlb.del","dlb":[{"dkk":"x","cid":9},{"dkk":"d","cid":1}]},{"e":"act.gda"}])");
    EXPECT_TRUE(reported("city not found"));
    EXPECT_THAT(city().listDailyBonus, IsEmpty());
    EXPECT_FALSE(waiting() || task(Task::DAILY_BONUS, "d"));

    // Where a soft assertion throws, it still costs no more than its own record.
    NewError::debugMode = true;
    ExpectedFaults faults;
    push(R"({"e":"dlb.add","dlb":[{"dkk":"x","cid":9,"t":5},{"dkk":"e","cid":1,"t":60}]})");
    EXPECT_THAT(faults.take(), ElementsAre(testing::HasSubstr("city not found")));
    EXPECT_TRUE(task(Task::DAILY_BONUS, "e"));
}

TEST_F(GameTest, KeepsRatingsAndNews) {
    dispatch(UserActionStream::GET_LIST_RATING_WINNERS, {2});
    EXPECT_TRUE(asked(R"({"e":"act.rtn","rid":2})"));
    // The three figures of each record differ, so the checks tell which one is kept: for rid 1 it
    // is "rw", 2, and for rid 6 it is "rt", 6. The exact matches also show that neither record
    // strays into the other's table.
    push(R"([{"e":"rtn.rtn","rtn":{"rid":2,"p":14,"t":60,"lst":[]}},{"e":"act.rtn"},
             {"e":"rtn.upd","rt":[{"rid":1,"rc":1,"rw":2,"rt":3},{"rid":6,"rc":4,"rw":5,"rt":6}]},
             {"e":"usr.rns","nws":[{"nid":4}]},{"e":"usr.nws"}])");
    EXPECT_FALSE(waiting());
    EXPECT_THAT(user().rating.winners.place, ElementsAre(Pair(2, 14)));
    EXPECT_THAT(user().rating.winners.myRating, ElementsAre(Pair(1, 2)));
    EXPECT_THAT(user().rating.alliance.myRating, ElementsAre(Pair(6, 6)));
    EXPECT_THAT(game->newsRead, ElementsAre(4));
    EXPECT_TRUE(game->showNews);
}

TEST_F(GameTest, AMoveNeedsItsItemAndACityThatNoArmyTiesDown) {
    // The dialog must close however the attempt ends, so all three outcomes below run through this
    // helper.
    const auto move = [] {
        PanelManager::open(Panels::MOVE_CYTY_DIALOG);
        dispatch(UserActionStream::RELOCATE_CITY, {3, 4});
        EXPECT_FALSE(PanelManager::isOpen(Panels::MOVE_CYTY_DIALOG));
    };
    move();
    // The text has a placeholder for a value, and finding "{0}" would mean that it was shown
    // unfilled.
    EXPECT_THAT(windows.alert().description, testing::Not(testing::HasSubstr("{0}")));
    windows.press(&AlertDialogData::yes);

    user().items[49] = 1;
    DefenceDataObject squad;
    // 10, 20 is the city's own cell, as the last refresh below shows, so a squad standing there
    // ties it down.
    squad.locationCurrent->x = 10;
    squad.locationCurrent->y = 20;
    user().listDefence.push_back(std::make_shared<model::DefenceInfo>(squad));
    move();
    EXPECT_TRUE(refused(Texts::cannotRelocateBecauseDefender()));

    // The stored record shares locationCurrent with this local object, so changing x here moves
    // the squad in the user's list as well.
    squad.locationCurrent->x = 11;
    move();
    EXPECT_TRUE(asked(R"({"e":"act.ctp","lx":3,"ly":4,"cid":1,"m":false})"));
    // The target cell is refreshed first and the abandoned one second. The exact match shows that
    // the two attempts before refreshed nothing.
    EXPECT_THAT(cells, ElementsAre(Pair(3, 4), Pair(10, 20)));
    push(R"({"e":"act.ctp"})");
    EXPECT_FALSE(waiting());
}

TEST_F(GameTest, MovingAChosenCityRefreshesItsOldCellToo) {
    user().items[49] = 1;
    city(2).position = Point(30, 40);
    dispatch(UserActionStream::RELOCATE_CITY, {3, 4});
    // With a second city the player is asked which one moves, and the request goes out only
    // through this callback.
    windows.dataOf(Panels::SELECT_CITY_DIALOG).callback(2);
    EXPECT_TRUE(asked(R"({"e":"act.ctp","lx":3,"ly":4,"cid":2,"m":false})"));
    EXPECT_THAT(cells, ElementsAre(Pair(3, 4), Pair(30, 40)));
}

// City 2 makes the relocation ask for the choice dialog, although item 49 has not been handed out,
// so that choice comes before the item's check. Both handlers must return normally, send nothing
// and leave the missing panel's name in the log.
TEST_F(GameTest, APanelThatTheRegistryLacksIsLoggedAndEndsNoHandler) {
    windows.unregistered = {"selectCityDialog", "helpShareDialog"};
    city(2);
    dispatch(UserActionStream::RELOCATE_CITY, {3, 4});
    dispatch(ManagerStream::HELP_SHARE_ADD);
    EXPECT_TRUE(sent("[]"));
    for (const auto& name : windows.unregistered) EXPECT_THAT(Logger::text(), testing::HasSubstr(name));
}

TEST_F(GameTest, AFoundedCityIsNamedAndShown) {
    dispatch(UserActionStream::BUY_CITY, {3, 4});
    // The name is made up by the client, so the test asks only that it is not empty.
    EXPECT_NE(server->takeSent().at(0)["n"].text(), "");
    // The new city has to be in the model before the reply, because "act.cta" itself carries no id
    // to switch to.
    city(2);
    push(R"({"e":"act.cta"})");
    EXPECT_FALSE(waiting());
    EXPECT_EQ(game->activeCity, 2);
}

} // namespace
} // namespace qm::test
