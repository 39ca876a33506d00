/*
 * Takes quests through their life as the server's messages and the player's closing of dialogs
 * move them on, and checks what is asked of the server, which windows are open and where the
 * guidance points. A quest arrives with status 1, is active at 2 and waits for its award at 3;
 * closing its dialog at 1 or 3 sends a request, and the server's next message moves it further.
 * The guidance is shared state: the manager and GameProxy give out the same help object, and the
 * overlay comes and goes with the scene, the open dialogs and the quest it belongs to. Some tests
 * load small rules of their own, while the rest depend on the sample rules. The last tests cover
 * the social and the alliance quest, which have messages of their own.
 */
#include "game/managers/quest/quest_manager.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/events/social.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/model/game_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/managers/manager_test.hpp"
#include "support/rules/load_rules.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace model;
using namespace ManagerStream;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// In the sample rules.
constexpr int BUILD_FARM = 2;
// The numbers must match the quests in the sample rules; a test that loads its own rules uses its
// own ids instead.
constexpr int UPGRADE_CASTLE = 5;
constexpr int UNGUIDED = 101;

class QuestManagerTest : public ManagerTest {
protected:
    /// The quest's key is "q" and its id.
    void pushQuest(std::string_view command, int id, int status, std::string_view data = "null") {
        // The data is put in as raw JSON, so a caller passes an object such as {"x":12,"y":0} or
        // leaves it as null. Argument 1 is used twice, which makes id 2 give the key q2.
        push(fmt::format(R"({{"e":"qst.{0}","qst":[{{"qkk":"q{1}","qid":{1},"s":{2},"d":{3}}}]}})", command, id, status,
                         data));
    }
    /// As the quest dialogs do it.
    void closeDialog() {
        // Acts on the newest quest in the list, so a test must have pushed one first: back() on an
        // empty list is undefined.
        const auto quest = user().listQuests.back();
        PanelManager::close(Panels::TUTORIAL_QUEST_DIALOG);
        PanelManager::close(Panels::QUEST_DIALOG);
        dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG, {quest});
        dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG_ESC, {quest});
    }
    static bool overlay() { return PanelManager::isOpen(Panels::QUEST_HELP_DIALOG); }

    // Started as a member, so the manager is already running when a test body begins, even in
    // tests that load other rules.
    Ref<QuestManager> manager = start<QuestManager>();
};

TEST_F(QuestManagerTest, ATutorialQuestIsGuidedFromArrivalToAward) {
    game->tutorialComplete = false;
    pushQuest("add", BUILD_FARM, 1);
    EXPECT_THAT(windows.openNames(), ElementsAre("tutorialQuestDialog"));
    closeDialog();
    EXPECT_TRUE(asked(R"({"e":"act.qss","qkk":"q2"})"));
    // Asking to start the quest is not enough for guidance; that waits until the server sends
    // status 2.
    EXPECT_FALSE(GameProxy::questHelp());

    push(R"({"e":"act.qss"})");
    pushQuest("upd", BUILD_FARM, 2);
    EXPECT_THAT(windows.openNames(), ElementsAre("questHelpDialog"));
    ASSERT_TRUE(GameProxy::questHelp());
    // The guidance itself tells which building it wants, and the one added further down must be of
    // that type.
    const int farm = GameProxy::questHelp()->dialogData()->id;

    // The overlay gives way while the shop is open. Leaving the shop without placing anything
    // brings it back, and the building that arrives then ends the step.
    PanelManager::open(Panels::SHOP_BUILDING_DIALOG);
    EXPECT_FALSE(overlay());
    PanelManager::close(Panels::SHOP_BUILDING_DIALOG);
    dispatch(UserActionStream::CLICK_STOP_ADD_BUILDING);
    EXPECT_TRUE(overlay()) << "nothing was placed";
    dispatch(ManagerStream::BUILDING_ADD, build("b", DictionaryInfo::buildings()[farm]->type, 0));
    EXPECT_FALSE(overlay());

    pushQuest("upd", BUILD_FARM, 3);
    EXPECT_FALSE(GameProxy::questHelp());
    EXPECT_THAT(windows.openNames(), ElementsAre("questDialog"));
    closeDialog();
    EXPECT_TRUE(asked(R"({"e":"act.qsc","qkk":"q2"})"));
    // The award has been asked for and the quest is already closed on the client, so closing once
    // more is reported.
    closeDialog();
    EXPECT_TRUE(reported("quest status close, id: 2"));

    push(R"({"e":"act.qsc"})");
    pushQuest("rmv", BUILD_FARM, 3);
    EXPECT_THAT(user().listQuests, IsEmpty());
    EXPECT_THAT(windows.openNames(), IsEmpty());
}

// An award is closed as it is asked for; a refusal or a lost connection opens it again, a confirmation leaves it taken.
TEST_F(QuestManagerTest, AnAwardThatIsNotConfirmedCanBeAskedForAgain) {
    game->tutorialComplete = false;
    // Arrives with status 3 already, so the award can be asked for without going through the
    // earlier steps.
    pushQuest("add", UNGUIDED, 3);
    const auto quest = user().listQuests.back();
    BusRecorder notices(QUEST_UPDATE);
    for (const auto failure : {ManagerStream::WARNING, ManagerStream::ERROR}) {
        closeDialog();
        EXPECT_TRUE(asked(R"({"e":"act.qsc","qkk":"q101"})"));
        EXPECT_EQ(quest->status, QuestInfo::STATUS_CLOSE);
        // Either stream stands for a request that failed. The status has to go back from closed to
        // complete, or the player could not ask for the award again.
        dispatch(failure);
        EXPECT_EQ(quest->status, QuestInfo::STATUS_COMPLETE);
        EXPECT_THAT(notices.take(), Contains("questUpdate"));
        EXPECT_THAT(windows.openNames(), Contains("questDialog")) << "the tutorial leads to the button again";
    }
    closeDialog();
    EXPECT_TRUE(asked(R"({"e":"act.qsc","qkk":"q101"})"));
    push(R"({"e":"act.qsc"})");
    // The confirmation has settled the request, so an error that comes afterwards must not reopen
    // the award.
    dispatch(ManagerStream::ERROR);
    EXPECT_EQ(quest->status, QuestInfo::STATUS_CLOSE);
    EXPECT_THAT(notices.take(), Not(Contains("questUpdate")));
}

// A list that names one quest many times changes it once, as its last entry has it, and tells of it once.
TEST_F(QuestManagerTest, AQuestNamedManyTimesInAPushIsTakenOnce) {
    // Builds one message with the same quest repeated. Only the last copy carries the given value
    // and the others carry 0, so the value kept shows which entry won.
    const auto many = [](std::string_view command, int copies, int lastValue) {
        Json list = Json::array();
        for (int copy = 0; copy < copies; ++copy)
            list.push(Json::object(
                {{"qkk", "q101"}, {"qid", UNGUIDED}, {"s", 1}, {"v", copy == copies - 1 ? lastValue : 0}}));
        return Json::object({{"e", fmt::format("qst.{}", command)}, {"qst", list}}).dump();
    };
    BusRecorder notices(QUEST_ADD, QUEST_UPDATE);
    push(many("add", 500, 3));
    EXPECT_THAT(notices.take(), Contains("questAdd").Times(1));
    EXPECT_EQ(user().listQuests.back()->value, 3);
    // A single-entry update gives the notices to expect; the update with 500 entries must then
    // give exactly the same. The value changes both times, from 3 to 2 and from 2 to 4, so neither
    // update is an empty one.
    push(many("upd", 1, 2));
    const auto once = notices.take();
    push(many("upd", 500, 4));
    EXPECT_EQ(notices.take(), once);
    ASSERT_EQ(user().listQuests.size(), 1u);
    EXPECT_EQ(user().listQuests.back()->value, 4);
}

TEST_F(QuestManagerTest, TheOverlayFollowsTheScene) {
    pushQuest("add", BUILD_FARM, 2);
    // True hides the overlay and false brings it back, without the quest changing.
    dispatch(UPDATE_WORLD_PANELS, true);
    EXPECT_FALSE(overlay());
    dispatch(UPDATE_WORLD_PANELS, false);
    EXPECT_TRUE(overlay());

    showCity(2);
    // The guided building belongs to the first city, so opening another one takes the overlay
    // down.
    dispatch(ManagerStream::CITY_OPEN, 2);
    EXPECT_FALSE(overlay());
    showCity(1);
    // Back in the first city, the arrow is updated directly for the shop step, and the overlay
    // must be up again.
    GameProxy::questHelp()->updateArrow(Panels::SHOP_BUILDING_DIALOG);
    EXPECT_TRUE(overlay());

    pushQuest("add", UNGUIDED, 2);
    EXPECT_TRUE(manager->help()) << "a quest without guidance leaves the lesson's";
    EXPECT_TRUE(overlay());
}

TEST_F(QuestManagerTest, ALessonUnderWayKeepsItsGuidanceWhileOtherQuestsComeAndGo) {
    // As a page that guides its own step does on each notice.
    listen(scope(), QUEST_UPDATE, [] {
        if (GameProxy::questHelp() && !PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    });
    const auto pointing = [] { return PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG); };
    pushQuest("add", UNGUIDED, 2);
    pushQuest("add", BUILD_FARM, 2);
    ASSERT_TRUE(manager->help());
    // Kept as a bare pointer to compare identity: the help must stay the same object while other
    // quests come and go, not be built anew.
    const auto* guidance = manager->help();
    ASSERT_TRUE(pointing());
    // Each notice may take the page's arrow down, but the listener runs on the same notice and
    // must find the guidance still there to put it up again.
    pushQuest("add", UNGUIDED + 1, 2);
    EXPECT_TRUE(pointing()) << "the page points again after a quest came";
    pushQuest("rmv", UNGUIDED, 2);
    EXPECT_TRUE(pointing()) << "and after one went";
    EXPECT_EQ(manager->help(), guidance);
    EXPECT_EQ(GameProxy::questHelp(), guidance);
    EXPECT_TRUE(overlay());

    pushQuest("rmv", BUILD_FARM, 3);
    EXPECT_FALSE(manager->help()) << "its own quest has gone";
    EXPECT_FALSE(overlay());
}

TEST_F(QuestManagerTest, AnAddedQuestClearsTheArrowInADialogButKeepsTheOneThatAPagePutsUpForIt) {
    // As a page that guides its own step does on each notice.
    listen(scope(), QUEST_UPDATE, [] {
        if (GameProxy::questHelp() && !PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    });
    const auto pointing = [] { return PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG); };
    // Opened while no quest is guided, as an arrow left over from an earlier one.
    PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    pushQuest("add", UNGUIDED, 2);
    EXPECT_FALSE(pointing()) << "the arrow of the quest guided before";

    // The order matters here: the old arrow has to be cleared before the notice goes out. Cleared
    // afterwards, it would take away the arrow that the listener has just opened for this quest.
    pushQuest("add", UPGRADE_CASTLE, 2);
    ASSERT_TRUE(GameProxy::questHelp());
    EXPECT_TRUE(pointing()) << "the page points for the quest that came";
}

TEST_F(QuestManagerTest, ADialogStepLeadsBackToItsBuilding) {
    // The quest's own rule names the building type, so the step has a building to point at.
    const auto castle = build("c", DictionaryInfo::questData()[UPGRADE_CASTLE]->subType1, 1);
    BusRecorder notices(ManagerStream::CITY_OPEN, GAME_CAMERA_LOOK_AT, GAME_BUILDING_SHOW_ARROW,
                        GAME_BUILDING_HIDE_ARROW);
    // Starting from the world map makes the guidance open the city first, then move the camera,
    // then show the arrow.
    game->openWorld = true;
    pushQuest("add", UPGRADE_CASTLE, 1);
    pushQuest("upd", UPGRADE_CASTLE, 2);
    EXPECT_THAT(notices.take(), ElementsAre("cityopen", "gameCameraLookAt", "gameBuildingShowArrow"));
    EXPECT_EQ(game->settings->getParams(fmt::format("1*{}", castle->id)), "0");

    dispatch(CITY_LOAD_BUILDINGS_COMPLETE);
    pushQuest("rmv", UPGRADE_CASTLE, 2);
    // Buildings loaded while the quest was held showed the arrow again. After the removal, which
    // hides it, the same event must show nothing.
    dispatch(CITY_LOAD_BUILDINGS_COMPLETE);
    EXPECT_THAT(notices.take(), ElementsAre("gameBuildingShowArrow", "gameBuildingHideArrow"));
}

// A quest that the rules lack is not held, and updates and removals of quests not held change nothing.
TEST_F(QuestManagerTest, UnknownQuestsDoNoHarm) {
    pushQuest("add", 9999, 1);
    EXPECT_THAT(user().listQuests, IsEmpty());
    EXPECT_EQ(windows.timesOpened(Panels::TUTORIAL_QUEST_DIALOG.name), 0);
    pushQuest("add", UNGUIDED, 1);
    // The update has the right key with a wrong id, and the removal the right id with a wrong key.
    // Matching only one of the two must not touch the held quest.
    push(R"([{"e":"qst.upd","qst":[{"qkk":"q101","qid":1,"s":3}]},{"e":"qst.rmv","qst":[{"qkk":"x","qid":101}]}])");
    ASSERT_EQ(user().listQuests.size(), 1u);
    EXPECT_EQ(user().listQuests.at(0)->status, 1);
    EXPECT_TRUE(sent("[]"));
}

TEST_F(QuestManagerTest, TheClientCountsItsOwnQuestsWhileTheyAreActive) {
    // These rules replace the sample ones, so id 1 is a quest whose progress the client counts,
    // with a goal of 1.
    loadRules(R"({"quests":[{"id":1,"mode":1,"type":2,"value":1,"helper":true}]})");
    pushQuest("add", 1, 1);
    // The same event is sent in all three states: before the quest is active and after its removal
    // it sends nothing, and in between it reports a value of 1.
    dispatch(MAIL_CHECK);
    EXPECT_TRUE(sent("[]"));

    pushQuest("upd", 1, 2);
    EXPECT_EQ(windows.last(Panels::QUEST_HELP_DIALOG).options.layer, PanelManager::PANEL);
    dispatch(MAIL_CHECK);
    EXPECT_TRUE(asked(R"({"e":"act.qsa","qkk":"q1","v":1})"));

    pushQuest("rmv", 1, 2);
    dispatch(MAIL_CHECK);
    EXPECT_TRUE(sent("[]"));
}

TEST_F(QuestManagerTest, OnlyAQuestWithATargetLeadsToTheMap) {
    // Quest 1 names no target and opens nothing. Quest 2 leads to the position in its data. Quest
    // 3 differs in its subType1 and leads to a dialog instead.
    loadRules(R"({"quests":[{"id":1,"mode":2,"type":14},
                            {"id":2,"mode":3,"type":14,"subType1":9,"subType2":1,"helper":true},
                            {"id":3,"mode":3,"type":14,"subType1":6,"subType2":1}]})");
    std::vector<Point> opened;
    std::vector<bool> arrows;
    listen(scope(), ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) { opened.push_back(*target.position); });
    listen(scope(), WORLD_LOCATON_SHOW_ARROW, [&](const WorldLocationArrow& at) { arrows.push_back(at.showArrow); });

    pushQuest("add", 1, 2);
    closeDialog();
    EXPECT_THAT(opened, IsEmpty());

    // A y of 0 is a real coordinate, so the map must open at 12, 0 and not treat it as absent.
    pushQuest("add", 2, 2, R"({"x":12,"y":0})");
    closeDialog();
    dispatch(WORLD_LOADED);
    EXPECT_THAT(opened, ElementsAre(Point(12, 0)));

    user().queueMarch.push_back(std::make_shared<QueueMarch>(MarchDataObject()));
    // Type 9 is the target that quest 2 names. With a march already on its way to one, closing the
    // dialog turns the arrow off instead of on.
    user().queueMarch[0]->attacked->type = 9;
    closeDialog();
    EXPECT_THAT(arrows, ElementsAre(true, true, false));

    pushQuest("add", 3, 2, R"({"x":1,"y":2})");
    closeDialog();
    EXPECT_THAT(windows.openNames(), ElementsAre("resourcesLocationViewDialog"));
}

TEST_F(QuestManagerTest, TheMenuStepIsFreeOnNetworksWithoutAMenu) {
    push(R"({"e":"sqs.add","sqs":{"s":2}})");
    EXPECT_TRUE(asked(R"({"e":"act.sqs","jg":false,"ab":true,"tv":false,"l":false})"));
    push(R"([{"e":"sqs.upd","sqs":{"s":2,"ab":true}},{"e":"act.sqs"}])");
    // The flag ab is now confirmed, so the check has nothing new to send, and the single request
    // that follows comes from the like.
    dispatch(UserActionStream::USER_CHECK_SOCIAL_QUEST_PROGRESS);
    dispatch(UserActionStream::USER_SOCIAL_QUEST_LIKE);
    EXPECT_TRUE(sent(R"({"e":"act.sqs","jg":false,"ab":true,"tv":false,"l":true})"));
    EXPECT_FALSE(waiting());

    push(R"({"e":"sqs.rem"})");
    dispatch(UserActionStream::USER_SOCIAL_QUEST_LIKE);
    EXPECT_TRUE(sent("[]"));
}

TEST_F(QuestManagerTest, TheSocialCheckAwaitsBothAnswersHoweverOftenItIsAsked) {
    user().profile.network = "vkontakte";
    push(R"({"e":"sqs.add","sqs":{"s":2}})");
    // Adds a second check while the first is still waiting. The group answer alone sends nothing,
    // and once the settings arrive too there is one request, not two.
    manager->updateSocialQuest();
    dispatch(GET_GROUP_USER, {true});
    EXPECT_TRUE(sent("[]"));
    dispatch(APP_SETTINGS, {256 + 2});
    EXPECT_TRUE(asked(R"({"e":"act.sqs","jg":true,"ab":true,"tv":false,"l":false})"));
}

TEST_F(QuestManagerTest, TheAllianceQuestOpensNothing) {
    BusRecorder notices(ALLIANCE_QUEST_UPDATE);
    // The first update comes before there is a quest to update. All three messages together give a
    // single notice, and the last status is the one kept.
    push(R"([{"e":"ajq.upd","ajq":{"s":3}},{"e":"ajq.add","ajq":{"s":1}},{"e":"ajq.upd","ajq":{"s":2}}])");
    EXPECT_EQ(user().allianceQuestInfo->status, 2);
    EXPECT_EQ(notices.take().size(), 1u);
    EXPECT_THAT(windows.openNames(), IsEmpty());
}

} // namespace
} // namespace qm::test
