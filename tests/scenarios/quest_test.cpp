#include "game/model/user_proxy.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"
#include "view/hud/pop_up_panel.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

class Quests : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Quests() : Scenario({.size = GetParam()}) {}

    void SetUp() override { start(); }
    void openList() {
        tap("Quests");
        wait("questDialog");
    }
    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }
    bool holds(int questId) { return std::ranges::count(server().player().quests, questId, &sandbox::Quest::id) > 0; }
};

INSTANTIATE_TEST_SUITE_P(Screens, Quests, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Quests, AnAwardBringsTheNextQuest) {
    change([](sandbox::Turn& turn) { turn.player.quests.back().progress = 7; });
    openList();
    look("quests");
    EXPECT_THAT(texts(), IsSupersetOf({"Construction", "Army", "Train: Swordsman (7/20)", "35%"}));

    tap("Castle: level 8");
    look("quest_complete");
    key("back");
    const int money = UserProxy::money();
    tap("Collect");
    EXPECT_GT(UserProxy::money(), money);
    EXPECT_FALSE(holds(110));
    EXPECT_FALSE(sees("Castle: level 8"));
    look("quests_new");

    tap("Castle: level 10");
    look("quest_new");
    scrollTo("Continue");
    tap("Continue");
    EXPECT_THAT(sentNames(), Contains("act.qss"));
    EXPECT_FALSE(isOpen("questDialog"));
}

/// A toast that comes over a completed quest stands in the middle, as near to it as leaves the page's header, its bands
/// and its button in sight.
TEST_P(Quests, AToastLeavesTheHeaderAndTheButtonsInSight) {
    openList();
    tap("Castle: level 8");
    change([](sandbox::Turn& turn) { turn.popup(2, {{"cid", 1}, {"bid", 1}, {"bl", 1}}); });
    waitUntil("the toast", [this] { return sees("Castle built"); });
    const auto caption = sandbox::Screen::findText("Castle built");
    ASSERT_TRUE(caption);
    const DisplayObject* toast = caption->object;
    while (toast && !dynamic_cast<const PopUpTile*>(toast)) toast = toast->parent();
    ASSERT_TRUE(toast);
    const Rect area = toast->boundsIn(nullptr);
    look("quest_toast");
    EXPECT_NEAR(area.center().x, GetParam().width / 2.0, 2);
    for (const char* text : {"Quests", "Quest complete!", "Reward", "Collect"}) {
        const auto shown = sandbox::Screen::findText(text);
        ASSERT_TRUE(shown) << text;
        EXPECT_FALSE(shown->area.intersects(area)) << "the toast covers " << text;
    }
}

TEST_P(Quests, AnAwardTakenOnThePageReturnsToTheList) {
    openList();
    tap("Castle: level 8");
    tap("Collect");
    EXPECT_FALSE(holds(110));
    EXPECT_TRUE(sees("Army"));
    key("back");
    EXPECT_FALSE(isOpen("questDialog"));
}

TEST_P(Quests, LeaveNoOverlayBehindAfterTheTutorial) {
    openList();
    ASSERT_TRUE(sees("Collect"));
    key("back");
    EXPECT_THAT(panels(), Not(Contains("questWindowHelpDialog")));
}

TEST_P(Quests, ALevelAndTwoAchievementsEachTakeTheirOwnTap) {
    change([](sandbox::Turn& turn) { turn.player.xp += turn.rules["levels"][turn.player.level - 1]["xp"].toInt(); });
    push(Json::parse(R"({"e":"acv.lvu","acv":[{"tid":1,"l":5,"prs":[{"pid":1,"xp":7}]},{"tid":3,"l":4}]})"));
    ASSERT_THAT(panels(), Contains("newAchivmentsDialog").Times(2));
    tap("Collect");
    look("achievement");
    EXPECT_TRUE(sees("Achievement \"Builder\""));
    tap("Collect");

    EXPECT_FALSE(isOpen("newAchivmentsDialog"));
    EXPECT_THAT(texts(), IsSupersetOf({"19", "10 pieces"}));
    look("new_level");
    tap("Collect");
    EXPECT_FALSE(isOpen("newLevelDialog"));
}

} // namespace
} // namespace qm::test
