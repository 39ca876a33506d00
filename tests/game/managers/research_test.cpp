/*
 * Sends a research manager the player's intents and the server's messages in turn, and checks the
 * requests that go out, the notices told and the records left in the user's model. The fixture
 * starts the manager, gives the player means and builds a level 5 academy, and one helper plays
 * the server's answer that sets a research running. An intent leaves the client waiting until a
 * message with the same command comes back.
 */
#include "game/core/events/quest.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/research/research_manager.hpp"
#include "game/rules/building_data.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using testing::ElementsAre;
using namespace UserActionStream;

class ResearchTest : public ManagerTest {
protected:
    ResearchTest() {
        start<ResearchManager>();
        enrich();
        build("academy", BuildingData::TYPE_ACADEMY, 5);
    }

    void beginHusbandry() {
        // One push makes the record "r" at level 0, queues it under "q" with 100 seconds, and
        // answers act.rsa, which ends the wait begun by an intent to add.
        push(R"([{"e":"rsc.add","rsc":[{"rid":1,"rkk":"r","l":0}]},
                 {"e":"rsq.add","rsq":[{"rkk":"r","ekk":"q","l":1,"t":100,"s":100}]},{"e":"act.rsa"}])");
    }
};

TEST_F(ResearchTest, RunsFromIntentToTheNextLevel) {
    BusRecorder notices(ManagerStream::RESEARCH_ADD, ManagerStream::RESEARCH_SUCCESS_ADD,
                        ManagerStream::RESEARCH_UPDATE);
    dispatch(RESEARCH_ADD, {.id = 1});
    EXPECT_TRUE(asked(R"({"e":"act.rsa","rid":1,"m":false})"));
    beginHusbandry();
    EXPECT_FALSE(waiting());
    dispatch(RESEARCH_COMPLETE_QUEUE, {task(Task::RESEARCH, "q")});
    EXPECT_TRUE(asked(R"({"e":"act.rsm","ekk":"q"})"));

    push(R"([{"e":"rsq.del","rsq":[{"ekk":"q"}]},{"e":"rsc.upd","rsc":[{"rkk":"r","l":1}]},{"e":"act.rsm"}])");
    EXPECT_EQ(user().listResearches.at(0)->level, 1);
    EXPECT_THAT(notices.take(), ElementsAre("researchAdd", "researchSuccessAdd", "researchUpdate"));
    dispatch(RESEARCH_UPGRADE, {.key = "r"});
    EXPECT_TRUE(asked(R"({"e":"act.rsu","rkk":"r","m":false})"));

    // The level is set straight in the model. With nothing above 15 to be found, the upgrade is
    // reported and not asked for.
    user().listResearches[0]->level = 15;
    dispatch(RESEARCH_UPGRADE, {.key = "r"});
    EXPECT_TRUE(reported("next level research not found"));

    // Told again, a research stays one.
    push(R"({"e":"rsc.add","rsc":[{"rid":1,"rkk":"r","l":2},{"rid":1,"rkk":"r","l":3}]})");
    ASSERT_EQ(user().listResearches.size(), 1u);
    EXPECT_EQ(user().listResearches[0]->level, 3);
    EXPECT_THAT(notices.take(), ElementsAre("researchUpdate", "researchUpdate"));
}

TEST_F(ResearchTest, ASecondResearchLeadsToTheRunningOneUnlessMoneyPays) {
    beginHusbandry();
    int shown = 0;
    listen(scope(), ManagerStream::RESEARCH_ACTIVE_CHANGE, [&](const auto& change) { shown = change.id; });
    dispatch(RESEARCH_ADD, {.id = 2});
    EXPECT_EQ(windows.alert().description, Language::alertDialogDescription::exploringJustResearchDescription());
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(windows.dataOf(Panels::BUILDING_DIALOG)->key, "academy");
    EXPECT_EQ(game->settings->getParams("1*2"), "1");
    // The id shown is 1, the research that runs, and not 2, the one the player asked for.
    EXPECT_EQ(shown, 1);

    // With real set the request leaves at once as "m":true, although research 1 still runs.
    dispatch(RESEARCH_ADD, {.id = 2, .real = true});
    EXPECT_TRUE(asked(R"({"e":"act.rsa","rid":2,"m":true})"));
}

TEST_F(ResearchTest, IsSpedUpAndCancelledFromAnyCity) {
    // With nothing in the queue there is nothing to confirm, so no alert opens.
    dispatch(RESEARCH_CANCEL_QUEUE);
    EXPECT_THAT(windows.openNames(), testing::IsEmpty());
    beginHusbandry();
    // Another city is now on show. The speed-up and the cancel still find the queue, and their
    // requests carry no city.
    showCity(2);
    dispatch(RESEARCH_CLICK_SPEED_UP_QUEUE);
    dispatch(RESEARCH_SPEED_UP_QUEUE, {windows.dataOf(Panels::SPEED_UP_DIALOG), 25, false});
    EXPECT_TRUE(asked(R"({"e":"act.rss","ekk":"q","iid":25,"m":false})"));
    push(R"({"e":"act.rss"})");
    EXPECT_FALSE(waiting());
    dispatch(RESEARCH_CANCEL_QUEUE);
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.rsc","ekk":"q"})"));
}

TEST_F(ResearchTest, TheArrowGoesOnceTheGuidedResearchRuns) {
    BusRecorder notices(ManagerStream::QUEST_DIALOG_ADD_ARROW, ManagerStream::GAME_BUILDING_HIDE_ARROW);
    guide(12, 1);
    // The same two dispatches run twice. The first pass meets an empty queue and adds the arrow;
    // its last line starts the research, so the second pass hides the arrow.
    for (const auto* expected : {"questDialogAddArrow", "gameBuildingHideArrow"}) {
        dispatch(ManagerStream::QUEST_DIALOG_TRY_ARROW, {});
        dispatch(ManagerStream::QUEST_CITY_TRY_ARROW);
        EXPECT_THAT(notices.take(), ElementsAre(expected));
        if (user().queueResearches.empty()) beginHusbandry();
    }
}

} // namespace
} // namespace qm::test
