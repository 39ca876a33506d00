/*
 * Checks the helpers that guide a player through quests and those that pick texts by social
 * network. The guidance tests put quest, research and building data straight into the shared game,
 * user and city objects, then ask free functions what follows from it. The network tests register
 * one stub network, change its number from case to case and use a text table that answers with its
 * own keys. The last test covers what GameProxy copies, counts and resets.
 */
#include "game/content/file_list.hpp"
#include "game/language/text_table.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/social_proxy.hpp"
#include "game/rules/daily_quest_data.hpp"
#include "model_fixture.hpp"

namespace qm::model {
namespace {

using namespace HelperUserInfo;
using testing::ElementsAre;
using testing::IsEmpty;

/// The tutorial step in focus, with the figures that the rules read.
class Step : public IQuestHelp {
public:
    int questType = 0;
    int questStatus = QuestInfo::STATUS_ACTIVE;
    // Handed out as subType1; the tests below set it to a research id or to the type of a placed
    // building.
    int subject = 0;

    int type() const override { return questType; }
    int id() const override { return 1; }
    int status() const override { return questStatus; }
    int mode() const override { return QuestData::MODE_TUTORIAL_SERVER; }
    int subType1() const override { return subject; }
    int subType2() const override { return 0; }
    int value() const override { return 0; }
    int total() const override { return 1; }
    std::optional<QuestDialogHint> dialogData() const override { return {}; }
    void updateArrow(std::string_view) override {}
};

using Guidance = test::ModelTest;

TEST_F(Guidance, TheGuidedWorkMustHeadItsQueue) {
    // The game holds this same object, so later changes to its fields reach the rules without
    // setting questHelp again.
    const auto step = make<Step>();
    game->questHelp = step;
    user.listResearches = {std::make_shared<ResearchInfo>(ResearchInfo{4, "r4", 1}),
                           std::make_shared<ResearchInfo>(ResearchInfo{5, "r5", 1})};
    place(7, 1); // key "0"
    place(8, 1); // key "1"
    const auto research = [&](const char* key) {
        user.queueResearches.push_back(std::make_shared<QueueResearch>(Queue::single(60), key, 2));
    };
    const auto upgrade = [&](const char* key) {
        city->queueBuilding.push_back(std::make_shared<QueueBuilding>(Queue::single(60), key, 2));
    };

    step->questType = QuestData::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL;
    // Subject 5 leads to the research with key "r5", and that key has to be at the front of the
    // queue. Behind "r4" it does not count.
    step->subject = 5;
    EXPECT_FALSE(getResearchQuestRunning()); // nothing queued
    research("r4");
    research("r5");
    EXPECT_FALSE(getResearchQuestRunning()); // another research is first
    user.queueResearches.erase(user.queueResearches.begin());
    EXPECT_TRUE(getResearchQuestRunning());
    EXPECT_FALSE(getBuildingUpgradeQuestRunning());
    // "r5" is still first, so the status alone turns the answer to false.
    step->questStatus = QuestInfo::STATUS_ACTIVE + 1;
    EXPECT_FALSE(getResearchQuestRunning());

    step->questStatus = QuestInfo::STATUS_ACTIVE;
    step->questType = QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE;
    // Building 8 was placed second and has key "1", so the upgrade queued under "1" matches. With
    // subject 7 the wanted key is "0", and the same queue no longer fits.
    step->subject = 8;
    upgrade("1");
    EXPECT_TRUE(getBuildingUpgradeQuestRunning());
    EXPECT_FALSE(getResearchQuestRunning());
    step->subject = 7;
    EXPECT_FALSE(getBuildingUpgradeQuestRunning());

    // Without a step in focus the answer is false, even though an upgrade is still queued.
    game->questHelp = {};
    EXPECT_FALSE(getBuildingUpgradeQuestRunning());
}

TEST_F(Guidance, QuestPicturesByModeTypeAndLanguage) {
    const std::string english = FileList::questsIllustrationEn();
    // Each row holds type, subtype, mode and expected path. In the tutorial modes the type names
    // the picture, so type 7 gives 7.jxr. In server mode the type picks either a folder whose file
    // is named by the subtype, as 18 with 3 gives building_build/3.jxr, or a picture under common.
    const std::tuple<int, int, int, std::string> cases[] = {
        {7, 3, QuestData::MODE_TUTORIAL_CLIENT, "tutorial/client/7.jxr"},
        {7, 3, QuestData::MODE_TUTORIAL_SERVER, "tutorial/server/7.jxr"},
        {18, 3, QuestData::MODE_SERVER, "building_build/3.jxr"},
        {2, 14, QuestData::MODE_SERVER, "building_upgrade/14.jxr"},
        {3, 9, QuestData::MODE_SERVER, "common/research.jxr"},
        {10, -2, QuestData::MODE_SERVER, "battle/-2.jxr"},
        {17, 0, QuestData::MODE_SERVER, "common/buy_units.jxr"},
    };
    for (const auto& [type, subtype, mode, path] : cases)
        EXPECT_EQ(getQuestIllustration(type, subtype, mode), english + path) << type << " " << mode;
    // Mode 4 yields an empty path, while the same type in server mode has no picture and trips an
    // assertion.
    EXPECT_EQ(getQuestIllustration(6, 1, 4), "");
    EXPECT_THROW(getQuestIllustration(6, 1, QuestData::MODE_SERVER), AssertionError);

    // The language also picks the base folder: Russian takes questsIllustration in place of the
    // English one.
    game->settings->setLanguage("ru");
    EXPECT_EQ(getQuestIllustration(5, 1, QuestData::MODE_SERVER),
              std::string(FileList::questsIllustration()) + "common/nanyat_marwala.jxr");
}

TEST_F(Guidance, ListsKeepTheirOrderWhereFiguresTie) {
    // Ids follow the position in this table, so tasks 0 and 3 tie with class 1 and type 3.
    const std::pair<int, int> classAndType[] = {{1, 3}, {2, 1}, {1, 2}, {1, 3}, {1, 1}};
    for (int id = 0; const auto& [taskClass, taskType] : classAndType) {
        user.listUserTasks.push_back(
            std::make_shared<UserTaskInfo>(UserTaskInfo{.id = id++, .taskType = taskType, .taskClass = taskClass}));
    }
    const auto ids = [](const SharedList<UserTaskInfo>& tasks) {
        std::vector<int> result;
        for (const auto& task : tasks) result.push_back(task->id);
        return result;
    };
    EXPECT_THAT(ids(getUserTaskListByClass(1)), ElementsAre(0, 2, 3, 4));
    // The flag sorts by type: 4 has type 1, 2 has type 2, and the tied 0 and 3 stay in list order.
    EXPECT_THAT(ids(getUserTaskListByClass(1, true)), ElementsAre(4, 2, 0, 3));
    EXPECT_THAT(getUserTaskListByClass(3), IsEmpty());
    // The call returns a copy of the list, so clearing it leaves the user's five tasks alone.
    getUserTaskList().clear();
    EXPECT_EQ(user.listUserTasks.size(), 5);

    std::vector<CheckPointData> points(4);
    for (int id = 0; const int each : {30, 10, 30, 20}) {
        points[id].id = id;
        // The increment belongs in this second statement, because both must write to the same
        // point.
        points[id++].points = each;
    }
    std::vector<int> order;
    for (const auto& point : sortCheckPoints(points)) order.push_back(point.id);
    // Points rise from 10 to 30, and the two with 30, ids 0 and 2, keep their order.
    EXPECT_THAT(order, ElementsAre(1, 3, 0, 2));

    user.listAchievements.push_back(std::make_shared<AchievementsInfo>(AchievementsInfo{.type = 4, .level = 0}));
    EXPECT_EQ(getAchievementLevel(4), 0);
    // An achievement the user does not hold counts as level 1, whereas a held one at level 0 stays
    // 0.
    EXPECT_EQ(getAchievementLevel(5), 1);
}

/// A network that is only its number.
class Network : public SocialAccess {
public:
    int id = 0;
    int networkId() const override { return id; }
    // B is in both lists, so it is the one left out when the friends who do not play are asked
    // for.
    SocialProfiles getApplicationFriends() const override { return {profile("B")}; }
    SocialProfiles getAllFriends() const override { return {profile("A"), profile("B"), profile("C")}; }

private:
    static std::shared_ptr<const SocialProfile> profile(std::string id) {
        auto one = std::make_shared<SocialProfile>();
        one->id = std::move(id);
        return one;
    }
};

class NetworkRules : public test::ModelTest {
protected:
    NetworkRules() {
        // Every text is its key's number.
        Json file = Json::object();
        for (int key = 0; key <= Language::LAST_KEY; ++key) file.add("id" + std::to_string(key), std::to_string(key));
        EXPECT_TRUE(Language::initialize(file.dump()));
        SocialProxy::initialize(network, scope());
    }
    // The text table and the proxy are global, so both are reset for the next test. This body runs
    // before the members are destroyed, so network still exists during finalize.
    ~NetworkRules() override {
        SocialProxy::finalize();
        Language::reset();
    }

    Network network;
};

TEST_F(NetworkRules, TextsFollowTheNetworkAndTheWebNetworksAloneHaveNews) {
    using Names = std::vector<std::string>;
    struct Case {
        int network;
        const char* text;
        Names money;
        const char* news;
        const char* depositHelp;
        bool fb;
    };
    // Names(3, "4878") in parentheses makes three equal entries. Networks 9, 10 and 0 fall back to
    // the "vk" text, but have neither news nor deposit help.
    const Case cases[] = {
        {2, "vk", {"1231", "1847", "1850"}, "gameNews", "819", false},
        {3, "mr", {"4360", "4361", "4362"}, "gameNewsMR", "4363", false},
        {4, "ok", Names(3, "4878"), "gameNewsOK", "4879", false},
        {5, "fb", Names(3, "7047"), "gameNewsFB", "7046", true},
        {9, "vk", Names(3, "7209"), "", "", false},
        {10, "vk", Names(3, "7209"), "", "", false},
        {0, "vk", {"1231", "1847", "1850"}, "", "", false},
    };
    for (const Case& each : cases) {
        // The registered object itself is renumbered, so the helpers must read the number anew on
        // each call.
        network.id = each.network;
        EXPECT_EQ(textBySocial("vk", "mr", "ok", "fb"), each.text) << each.network;
        EXPECT_EQ(socialMoneyName(), each.money) << each.network;
        EXPECT_EQ(newsBySocial(), each.news) << each.network;
        EXPECT_EQ(firstDepositDialogHelp(), each.depositHelp) << each.network;
        EXPECT_EQ(isFb(), each.fb) << each.network;
    }

    // The loop ended on network 0, for which isFb was false; the "local" profile alone now makes
    // it true.
    user.profile.network = "local";
    EXPECT_TRUE(isFb() && isLocal() && !languageNetwork());
    user.profile.network = "vkontakte";
    EXPECT_TRUE(!isLocal() && languageNetwork());
}

TEST_F(NetworkRules, FriendsWhoDoNotPlayKeepTheirOrder) {
    std::vector<std::string> ids;
    for (const auto& friendOf : SocialProxy::getNotAppFriends()) ids.push_back(friendOf->id);
    EXPECT_THAT(ids, ElementsAre("A", "C"));
}

using GameFacade = test::ModelTest;

TEST_F(GameFacade, HandsOutCopiesCountsTheStartAndForgetsEditModeOnARestart) {
    game->newsRead = {3, 4};
    game->listChatMsgAll.push_back(std::make_shared<ChatMessageInfo>());
    // Both getters hand out copies, so clearing the results must not touch what the game holds.
    GameProxy::newsReadId().clear();
    GameProxy::listChatMessageAll().clear();
    EXPECT_EQ(game->newsRead.size(), 2);
    EXPECT_EQ(game->listChatMsgAll.size(), 1);

    EXPECT_DOUBLE_EQ(GameProxy::gameLoadProgress(true), 0.02);
    game->firstLoadGameData = game->secondLoadGameData = true;
    // The two loaded parts give 0.98 together, and the argument adds the remaining 0.02.
    EXPECT_DOUBLE_EQ(GameProxy::gameLoadProgress(false), 0.98);
    EXPECT_DOUBLE_EQ(GameProxy::gameLoadProgress(true), 1);

    GameProxy::setEditMode(true);
    GameProxy::setCloseGame(true);
    // Edit mode is cleared here, but the close flag survives and has to be set back by hand below,
    // or it would stay set after this test.
    GameProxy::finalize();
    EXPECT_TRUE(!GameProxy::editMode() && GameProxy::closeGame() && !GameProxy::gameStart());
    GameProxy::setCloseGame(false);
}

} // namespace
} // namespace qm::model
