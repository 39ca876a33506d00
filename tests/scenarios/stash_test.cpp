#include "platform/base/containers.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/tutorial_arrow.hpp"

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
namespace Screen = sandbox::Screen;

constexpr int TUTORIAL_ATTACK = 9;
constexpr int TUTORIAL_HIDING = 10;

/// The stash's page and the tutorial's arrows on the pages of war, by taps, on both sizes of screen.
class Stash : public Scenario, public WithParamInterface<PixelSize> {
protected:
    explicit Stash(sandbox::DriverOptions options = {.size = GetParam()}) : Scenario(std::move(options)) {}

    std::string shotName(const std::string& name) { return fmt::format("{}_{}", name, GetParam().width); }
    Rect areaOf(std::string_view text) {
        const auto found = Screen::findText(text);
        if (!found) throw std::runtime_error(std::string(text) + " is not on the screen");
        return found->area;
    }
    /// The pointer lies over the object, or just beside it.
    ::testing::AssertionResult pointsAt(const Rect& area) { return pointerPointsAt(area, 0.15 * GetParam().width); }
    void openStash() {
        tap("@5");
        wait("buildingDialog");
        tap("Troops");
    }
};

TEST_P(Stash, ListsTheHiddenUnitsInIdOrderAndShowsThePlugWhenThereAreNone) {
    start();
    change([](Turn& turn) { turn.city().stashed = {{12, 40}, {3, 7}, {7, 1500}}; });
    openStash();
    const Rect spy = areaOf("Spy");
    const Rect warlock = areaOf("Warlock");
    const Rect golem = areaOf("Golem");
    EXPECT_LT(spy.x, warlock.x);
    EXPECT_LT(warlock.x, golem.x);
    EXPECT_TRUE(sees("1 500"));
    EXPECT_TRUE(sees("Bring back"));
    saveShot(shotName("stash_units"));

    change([](Turn& turn) { turn.city().stashed.clear(); });
    EXPECT_TRUE(sees("The Stash is empty"));
    EXPECT_FALSE(sees("Bring back"));
    EXPECT_TRUE(sees("Hide"));
    saveShot(shotName("stash_empty"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Stash, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

/// The veteran with one lesson left and nothing else to do, since the client guides the player through his first
/// quest. A camp of level 1 is worth the march of a small castle only.
sandbox::DriverOptions withLesson(PixelSize size, int quest, int castle = 0) {
    return {.prepare =
                [quest, castle](Turn& turn) {
                    for (const Json& record : turn.rules["quests"].items())
                        if (const int id = record["id"].toInt(); id != quest) turn.player.questsDone.insert(id);
                    turn.player.quests = {{.key = turn.newKey(), .id = quest, .status = sandbox::Quest::ACTIVE}};
                    for (auto& building : turn.city().buildings)
                        if (castle > 0 && building.id == 1) building.level = castle;
                },
            .size = size};
}

struct HidingLesson : Stash {
    HidingLesson() : Stash(withLesson(GetParam(), TUTORIAL_HIDING)) {}
};

struct AttackLesson : Stash {
    AttackLesson() : Stash(withLesson(GetParam(), TUTORIAL_ATTACK, 2)) {}
};

TEST_P(HidingLesson, PointsAtTheHideButtonsAndEndsOnTheCityWithFiveHidden) {
    start();
    openStash();
    EXPECT_TRUE(isOpen("questWindowHelpDialog"));
    EXPECT_TRUE(pointsAt(areaOf("Hide")));
    saveShot(shotName("stash_lesson"));

    const int home = server().player().cities.at(1).units.at(1);
    const int hidden = valueAt(server().player().cities.at(1).stashed, 1);
    tap("Hide");
    wait("sendRefugeDialog");
    EXPECT_FALSE(isOpen("buildingDialog")) << "the dialog takes the building's place in the back chain";
    EXPECT_TRUE(sees("Choose the troops to hide"));
    // The lesson chose five of the first row, and so points at the dialog's own button.
    EXPECT_TRUE(pointsAt(areaOf("Hide")));
    saveShot(shotName("send_refuge_lesson"));
    tap("Hide");
    waitUntil("five hidden", [&] { return valueAt(server().player().cities.at(1).stashed, 1) == hidden + 5; });
    EXPECT_EQ(server().player().cities.at(1).units.at(1), home - 5);
    waitUntil("the city", [&] { return !isOpen("sendRefugeDialog") && !isOpen("buildingDialog"); });
}

/// The veteran's stash, by taps: units brought back, an empty send, and the card of a row's unit.
TEST_P(Stash, BringsThreeBackAlertsOnNothingAndReturnsFromTheCardInTheSameMode) {
    start();
    openStash();
    const int home = server().player().cities.at(1).units.at(1);
    const int hidden = server().player().cities.at(1).stashed.at(1);
    tap("Bring back");
    wait("sendRefugeDialog");
    EXPECT_TRUE(sees("Choose the troops to bring back"));
    saveShot(shotName("send_refuge_return"));
    tap("Bring back");
    wait("alertDialog");
    EXPECT_TRUE(isOpen("sendRefugeDialog"));
    tap("Close");
    EXPECT_FALSE(isOpen("alertDialog"));
    EXPECT_TRUE(isOpen("sendRefugeDialog"));

    tap("#count");
    type("3");
    key("enter");
    tap("Bring back");
    waitUntil("three back", [&] { return server().player().cities.at(1).stashed.at(1) == hidden - 3; });
    EXPECT_EQ(server().player().cities.at(1).units.at(1), home + 3);
    wait("buildingDialog");

    tap("Bring back");
    wait("sendRefugeDialog");
    tap("#unitPicture");
    wait("unitParamsDialog");
    EXPECT_FALSE(isOpen("sendRefugeDialog"));
    saveShot(shotName("send_refuge_card"));
    key("back");
    wait("sendRefugeDialog");
    EXPECT_TRUE(sees("Choose the troops to bring back")) << "the same mode";
    EXPECT_FALSE(isOpen("unitParamsDialog"));
}

TEST_P(AttackLesson, PointsAtNextAndThenAtTheAttackButton) {
    start();
    tap("@6");
    wait("buildingDialog");
    tap("Search");
    // The lesson's camp is of level 1, the first range.
    const auto& camp = server().player().campSite;
    const std::string place = std::to_string(camp.x) + "," + std::to_string(camp.y);
    scrollTo("#attack" + place);
    tap("#attack" + place);
    wait("attackDialog");
    EXPECT_TRUE(isOpen("questWindowHelpDialog"));
    EXPECT_TRUE(pointsAt(areaOf("Next")));
    saveShot(shotName("attack_lesson_marshals"));
    tap("Next");
    // Everything at home is chosen, and the arrow moves on.
    EXPECT_FALSE(sees("Army: 0/"));
    EXPECT_TRUE(pointsAt(Screen::visibleArea(*Screen::findNamed("sendMarch"))));
    saveShot(shotName("attack_lesson_units"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HidingLesson, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });
INSTANTIATE_TEST_SUITE_P(Sizes, AttackLesson, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

} // namespace
} // namespace qm::test
