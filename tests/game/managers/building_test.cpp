/*
 * Drives building and city management from both ends: a test dispatches a player's intent, checks
 * the request, alert or notice that follows, then pushes a server message and checks the model.
 * City 1 is seeded before a test begins, with a keep, a farm and a house whose ids and levels
 * return in the expected requests. Several requests leave a wait open until a reply with the same
 * event name arrives, so the order of pushes and checks matters. The city tests reuse the fixture
 * under a second name.
 */
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/social.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/building/building_manager.hpp"
#include "game/managers/city/city_manager.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/rules/city_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace UserActionStream;
namespace Texts = Language::alertDialogDescription;

class BuildingTest : public ManagerTest {
protected:
    // The seed values are used throughout: the farm's bid 20 and level 1 give the story path, and
    // its z of 2 returns in move requests.
    BuildingTest() {
        start<CityManager>();
        push(R"({"e":"bld.add","cid":1,"bld":[{"bkk":"keep","bid":1,"l":5},{"bkk":"farm","bid":20,"l":1,"z":2},
                                              {"bkk":"house","bid":19,"l":1}]})");
        enrich();
    }

    // Stands in for the server starting the farm's upgrade to level 2, under queue key "q".
    // Doubled braces are fmt escapes, so the lone {} takes the seconds left. The returned task is
    // the one the game holds, not a copy made for the test.
    std::shared_ptr<Task> queueFarm(int seconds) {
        push(fmt::format(R"({{"e":"blq.add","cid":1,"blq":[{{"bkk":"farm","ckk":"q","l":2,"t":{},"s":900}}]}})",
                         seconds));
        return task(Task::BUILDING, "q");
    }

    // A default member initializer runs before the constructor body, so this manager is already
    // started when CityManager starts and the first buildings arrive.
    Ref<BuildingManager> manager = start<BuildingManager>();
};

TEST_F(BuildingTest, AnUpgradeRunsFromIntentToNewLevel) {
    BusRecorder notices(ManagerStream::BUILDING_SUCCESS_UPGRADE, ManagerStream::BUILDING_UPDATE);
    user().profile.network = "local";
    std::string story;
    listen(scope(), ManagerStream::PUBLISH, [&](const PublishMessage& post) { story = post.fb->story; });

    dispatch(BUILDING_UPGRADE, {.key = "farm"});
    EXPECT_TRUE(asked(R"({"e":"act.bdu","cid":1,"bkk":"farm","m":false})"));
    // The path ends in the farm's bid, 20, and the level being built, 1 + 1 = 2.
    EXPECT_THAT(story, testing::EndsWith("/og/upgrade_building/20/2.html"));

    const auto work = queueFarm(600);
    push(R"([{"e":"act.bdu"},{"e":"blq.upd","cid":1,"blq":[{"ckk":"q","t":50}]}])");
    EXPECT_FALSE(waiting());
    // The server sent 50 and the task reports 51, one second more. Since work was fetched before
    // the update, this also shows that an update changes the existing task instead of replacing
    // it.
    EXPECT_EQ(work->timeLeftSecond(), 51);

    // Unknown keys sit beside the real ones on purpose: they must be skipped without stopping the
    // rest of the batch. The queue entry goes first, then the level rises.
    push(R"([{"e":"blq.del","cid":1,"blq":[{"ckk":"q"},{"ckk":"unknown"}]},
             {"e":"bld.upd","cid":1,"bld":[{"bkk":"farm","l":2},{"bkk":"unknown","l":2}]}])");
    EXPECT_EQ(city().buildingForKey("farm")->level, 2);
    EXPECT_THAT(city().queueBuilding, IsEmpty());
    EXPECT_FALSE(task(Task::BUILDING, "q"));
    EXPECT_THAT(notices.take(), ElementsAre("buildingSuccessUpgrade", "buildingUpdate"));
}

// One running task uses up the single builder. The cases then lift that limit in turn, by real
// money and by more builders, and finally fill it again.
TEST_F(BuildingTest, ABusyBuilderRefusesUnlessMoneyPaysOrAnotherIsFree) {
    queueFarm(600);
    dispatch(BUILDING_ADD, {.id = 19});
    EXPECT_TRUE(refused(Texts::builderBusy()));
    dispatch(BUILDING_UPGRADE, {.key = "house"});
    EXPECT_EQ(windows.alert().description, Texts::builderBusy());
    windows.press(&AlertDialogData::yes);
    // Accepting the alert sends nothing. It leads the player to the farm, the building that keeps
    // the builder busy, and stores a setting under city 1 and bid 20.
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(windows.dataOf(Panels::BUILDING_DIALOG)->key, "farm");
    EXPECT_EQ(game->settings->getParams("1*20"), "0");

    // With real set, the busy builder no longer blocks the house: the request goes out with m
    // true, and the dialog opened by the alert is closed.
    dispatch(BUILDING_UPGRADE, {.key = "house", .real = true, .glintelPanel = true});
    EXPECT_TRUE(asked(R"({"e":"act.bdu","cid":1,"bkk":"house","m":true})"));
    EXPECT_FALSE(PanelManager::isOpen(Panels::BUILDING_DIALOG));

    // Two builders and one task leave one free, so the same kind of request that was refused above
    // now passes with m false. The intent gives no rotation, and r is sent as 1.
    push(R"({"e":"blr.upd","cid":1,"cnt":2})");
    dispatch(BUILDING_ADD, {.id = 19, .x = 3, .y = 4, .z = 2});
    EXPECT_TRUE(asked(R"({"e":"act.bda","cid":1,"bid":19,"x":3,"y":4,"z":2,"r":1,"m":false})"));

    // Three builders now face three tasks, q, b and c, so none is free and the shop choice is
    // refused.
    push(R"([{"e":"blr.upd","cid":1,"cnt":3},{"e":"blq.add","cid":1,"blq":[{"ckk":"b","t":9},{"ckk":"c","t":9}]}])");
    dispatch(BUILDING_ADD_CITY_CHECK, {.id = 19});
    EXPECT_TRUE(refused(Texts::buildingJustBuildDescription()));
}

TEST_F(BuildingTest, AShopChoiceIsCheckedAndThenPlacedInTheCity) {
    BusRecorder intents(CITY_OPEN, BUILDING_ADD_CITY_VIEW);
    // With the world map open, the city has to be opened before the building can be shown in it,
    // hence the order of the two intents.
    game->openWorld = true;
    dispatch(BUILDING_ADD_CITY_CHECK, {.id = 19});
    EXPECT_THAT(intents.take(), ElementsAre("cityOpen", "buildingAddCityView"));

    city().resources.value.set(1, 0);
    dispatch(BUILDING_ADD_CITY_CHECK, {.id = 19});
    EXPECT_TRUE(refused(Texts::resoursesShortageDescription()));
    dispatch(BUILDING_ADD_CITY_CHECK, {.id = 999});
    EXPECT_TRUE(reported("Next level building not found"));
    dispatch(BUILDING_UPGRADE, {.key = "nothing"});
    EXPECT_TRUE(reported("building not found"));
    // The earlier take emptied the recorder, so an empty list proves that neither the shortage nor
    // the unknown id passed a placement on to the city.
    EXPECT_THAT(intents.take(), IsEmpty());
}

TEST_F(BuildingTest, SpeedUpNeedsMoneyAndARunningTask) {
    const auto work = queueFarm(600);
    // One unit of money is too little for item 25 and two are enough, which pins the price check
    // at its boundary.
    user().money = 1;
    dispatch(BUILDING_SPEED_UP_QUEUE, {work, 25, true});
    EXPECT_TRUE(refused(Texts::crystalShortageDescription()));
    user().money = 2;
    dispatch(BUILDING_SPEED_UP_QUEUE, {work, 25, true});
    EXPECT_TRUE(asked(R"({"e":"act.bds","cid":1,"ckk":"q","iid":25,"m":true})"));

    work->stop();
    dispatch(BUILDING_SPEED_UP_QUEUE, {work, 25, false});
    EXPECT_TRUE(reported("task building freeze"));
    // The test's shared pointer keeps the task object alive after the queue entry is deleted. The
    // manager must therefore look the task up again and not rely on the pointer it is handed.
    push(R"({"e":"blq.del","cid":1,"blq":[{"ckk":"q"}]})");
    dispatch(BUILDING_CLICK_SPEED_UP_QUEUE, work);
    EXPECT_TRUE(reported("task not found"));
}

// Both limits are inclusive: 2 and 299 send the request, while 1 and 300 send nothing.
TEST_F(BuildingTest, CompletesFreeFromTwoTo299SecondsLeft) {
    const auto work = queueFarm(600);
    // The first element names its type and so fixes the type of the list; the bare braces after it
    // are converted to that pair.
    for (const auto& [left, free] : {std::pair(300, false), {299, true}, {2, true}, {1, false}}) {
        // A task reports slightly more time than it is given, as 50 became 51 above. Taking that
        // margin off first makes the reported time equal to left.
        game->taskManager->updateTask(1, Task::BUILDING, "q", left - Task::TIME_OUT / 1000);
        dispatch(BUILDING_COMPLETE_QUEUE, {work});
        EXPECT_TRUE(sent(free ? R"({"e":"act.bdc","cid":1,"ckk":"q"})" : "[]")) << left;
    }
}

TEST_F(BuildingTest, WhatCannotBeUndoneAsksFirst) {
    // Checks one full round: nothing is sent while the question is open, yes sends the request,
    // and the matching reply ends the wait. The wait must end here, or the next round would start
    // with one pending.
    const auto confirm = [&](std::string_view request, std::string_view reply) {
        EXPECT_TRUE(sent("[]"));
        windows.press(&AlertDialogData::yes);
        EXPECT_TRUE(asked(request));
        push(reply);
        EXPECT_FALSE(waiting());
    };
    dispatch(BUILDING_CANCEL_UPGRADE_QUEUE, {queueFarm(600)});
    confirm(R"({"e":"act.bdn","cid":1,"ckk":"q"})", R"({"e":"act.bdn"})");
    dispatch(BUILDING_CHANGE_TYPE, {"farm"});
    confirm(R"({"e":"act.bmr","cid":1,"bkk":"farm"})", R"({"e":"act.bmr"})");
    dispatch(BUILDING_DELETE, {"house"});
    confirm(R"({"e":"act.bdd","cid":1,"bkk":"house"})",
            R"([{"e":"bld.del","cid":1,"bld":[{"bkk":"house"}]},{"e":"act.bdd"}])");
    EXPECT_FALSE(city().buildingForKey("house"));

    dispatch(BUILDING_DELETE, {"farm"});
    // The question is still open when the manager is finalized. Its yes button can still be
    // pressed, but must no longer send a deletion.
    manager->finalize();
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(sent("[]"));
}

TEST_F(BuildingTest, ATurnShowsInTheModelAtOnceAndARefusalEndsTheWait) {
    dispatch(BUILDING_ROTATION, {"farm", 7, 8, -1});
    EXPECT_TRUE(asked(R"({"e":"act.bdm","cid":1,"bld":[{"bkk":"farm","x":7,"y":8,"z":2,"r":-1}]})"));
    dispatch(ManagerStream::WARNING);
    EXPECT_FALSE(waiting());
    // The move gives no rotation, yet the request carries r as -1. The earlier turn was therefore
    // kept in the model, although the server answered it with a warning and never confirmed it.
    dispatch(BUILDING_MOVE, {"farm", 1, 2});
    EXPECT_TRUE(asked(R"({"e":"act.bdm","cid":1,"bld":[{"bkk":"farm","x":1,"y":2,"z":2,"r":-1}]})"));
}

TEST_F(BuildingTest, TakesTheArrowOnlyForItsOwnActiveQuest) {
    BusRecorder notices(ManagerStream::QUEST_DIALOG_ADD_ARROW, ManagerStream::GAME_BUILDING_HIDE_ARROW);
    // Makes both tries, from the quest dialog and from the city, so that each quest state below is
    // tested against the two together.
    const auto offer = [] {
        dispatch(ManagerStream::QUEST_DIALOG_TRY_ARROW, {});
        dispatch(ManagerStream::QUEST_CITY_TRY_ARROW);
    };
    offer();
    guide(12);
    offer();
    // The right quest number is not enough: with status 3 the offer is still ignored, as it was
    // with no quest and with quest 12.
    guide(11).questStatus = 3;
    offer();
    EXPECT_THAT(notices.take(), IsEmpty());

    guide(11, 20);
    offer();
    queueFarm(600);
    offer();
    EXPECT_THAT(notices.take(), ElementsAre("questDialogAddArrow", "questDialogAddArrow", "gameBuildingHideArrow"));
    EXPECT_THAT(windows.openNames(), ElementsAre("questWindowHelpDialog"));
}

using CityTest = BuildingTest;

TEST_F(CityTest, KeepsWhatAPushCarriesAndNothingElse) {
    EXPECT_EQ(city().castleLevel, 5);
    // Updates are partial. Resource 2 goes from 10 to 20 and keeps its gain of 0.5, unknown
    // resource 77 is skipped, and the second population message sets workers without clearing idle
    // or population.
    push(R"([{"e":"bld.upd","cid":1,"bld":[{"bkk":"keep","l":6}]},
             {"e":"rss.upd","cid":2,"rss":[{"rid":2,"v":10,"g":0.5,"c":100},{"rid":77,"v":1}]},
             {"e":"rss.upd","cid":2,"rss":[{"rid":2,"v":20}]},
             {"e":"mna.upd","cid":2,"mna":{"v":3}},
             {"e":"pop.upd","cid":2,"ppl":{"i":4,"p":9}},{"e":"pop.upd","cid":2,"ppl":{"w":5}}])");
    EXPECT_EQ(city().castleLevel, 6);
    const auto& second = city(2);
    EXPECT_EQ(std::tuple(second.resources.wood(), second.resources.gain[2], second.resources.mana()),
              std::tuple(20, 0.5, 3));
    EXPECT_EQ(std::tuple(second.idle, second.population, second.workers), std::tuple(4, 9, 5));
}

TEST_F(CityTest, TheMapHearsOfACityOnceTheGameRunsAndItsPlaceIsKnown) {
    BusRecorder notices(ManagerStream::RESET_WORLD, ManagerStream::CITY_UPDATE_POSITION,
                        ManagerStream::CITY_UPDATE_NAME, ManagerStream::CITY_UPDATE_SKIN_ID);
    const auto* nameAndPlace = R"([{"e":"cty.cod","cid":2,"x":5,"y":6},{"e":"cty.nam","cid":2,"nam":"Fen"}])";
    game->gameStart = false;
    // Indexing the map inserts an empty entry, so the later check that radarData is empty has
    // something to see removed.
    game->radarData["search"];
    push(R"({"e":"cty.csi","cid":2,"csi":3})");
    push(nameAndPlace);
    EXPECT_THAT(notices.take(), ElementsAre("cityUpdateSkinId"));
    EXPECT_THAT(game->radarData, IsEmpty());
    // Before the game runs, the name is stored although no name notice goes out; the same push is
    // repeated below with the game running.
    EXPECT_EQ(city(2).name, "Fen");

    game->gameStart = true;
    push(nameAndPlace);
    EXPECT_THAT(notices.take(), ElementsAre("resetWorld", "cityUpdatePosition", "cityUpdateName", "resetWorld"));
}

TEST_F(CityTest, BuysABuilderForEitherCurrency) {
    // The offer is a separate object built from the dictionary entry, so raising its price at the
    // end leaves the shared rules unchanged.
    const auto offer = std::make_shared<BuildersData>(DictionaryInfo::cities()[1]->builders.at(1));
    game->activeCity = -1;
    dispatch(USER_BUY_BUILDER, {.data = offer, .real = true});
    EXPECT_TRUE(asked(R"({"e":"act.blq","cid":1,"br":2,"em":false})"));
    push(R"({"e":"act.blq"})");
    EXPECT_FALSE(waiting());

    dispatch(USER_BUY_BUILDER, {.data = offer});
    EXPECT_TRUE(refused(Texts::notMuchResources()));
    // The event is run with exactly the offer's price, which must be enough. Raising the price by
    // one afterwards must bring a refusal.
    runGlobalEvent(1, offer->eventMoney);
    dispatch(USER_BUY_BUILDER, {.data = offer});
    EXPECT_TRUE(asked(R"({"e":"act.blq","cid":1,"br":2,"em":true})"));
    ++offer->eventMoney;
    dispatch(USER_BUY_BUILDER, {.data = offer});
    EXPECT_TRUE(refused(Texts::efirEventRecoursces(1)));
}

TEST_F(CityTest, OnTheWorldMapABuilderIsHiredForTheCityShownLast) {
    const auto offer = std::make_shared<BuildersData>(DictionaryInfo::cities()[2]->builders.at(1));
    const auto shown = std::make_shared<model::CityInfo>(2);
    CityProxy::updateCity(shown);
    // No city is active, so the request has to take its city from the one last given to CityProxy:
    // cid is 2 here, against 1 in the test above.
    game->activeCity = -1;
    runGlobalEvent(1, offer->eventMoney);
    dispatch(USER_BUY_BUILDER, {.data = offer});
    EXPECT_TRUE(asked(R"({"e":"act.blq","cid":2,"br":2,"em":true})"));
}

} // namespace
} // namespace qm::test
