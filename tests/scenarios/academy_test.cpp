/*
 * Plays research in the academy as the player does, by tapping through the dialog, then compares
 * the words on the screen with the player and city that the sandbox server holds. Levels and
 * stocks are set on the server through change(), and the clock is advanced so that the client
 * takes them up before the next tap. The fixture's readers ask the server anew at each call, so a
 * value needed for a later comparison is copied first. A second fixture repeats the card's states
 * at two screen sizes for screenshots.
 */
#include "game/model/holdings.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
using B = BuildingData;

constexpr int HUSBANDRY = 1;
constexpr int LOGISTICS = 5;
constexpr int LEADERSHIP = 6;
constexpr int PLUNDER = 9;

class AcademyScenario : public Scenario {
protected:
    using Scenario::Scenario;

    // City 1 is the one these tests research and pay in; at() throws if the player has no city of
    // that number.
    const sandbox::City& city() { return server().player().cities.at(1); }
    double stock(int resource) { return city().resources.at(resource); }
    int levelOf(int research) { return valueAt(server().player().researches, research); }
    // Null while no research runs, which the tests take as the sign that it was finished or
    // cancelled. The result points into the server's state, so it is asked for again after a tap
    // instead of being kept.
    const sandbox::Job* research() {
        return findIf(server().player().jobs, [](const sandbox::Job& job) { return job.kind == "research"; });
    }
    void prepare(int research, int level) {
        // Writes the level straight into the player, without a price or a job, and a missing entry
        // is created.
        change([=](Turn& turn) { turn.player.researches[research] = level; });
        advance(1s);
    }
    void openAcademy() {
        tap("@" + std::to_string(B::TYPE_ACADEMY));
        wait("buildingDialog");
        tap("Research");
    }
    void openCard(const std::string& name) {
        scrollTo(name);
        tap(name);
    }
};

TEST_F(AcademyScenario, AResearchIsPaidRunsAndIsFinishedFree) {
    start();
    openAcademy();
    for (const auto* name : {"Husbandry (level 5)", "Forestry (level 4)", "Smelting (level 3)", "Masonry (level 3)"}) {
        EXPECT_TRUE(sees(name)) << name;
    }
    scrollTo("Plunder");
    EXPECT_TRUE(sees("Leadership"));

    const double food = stock(sandbox::FOOD);
    const double metal = stock(sandbox::METAL);
    openCard("Leadership");
    EXPECT_THAT(texts(), IsSupersetOf({"400", "300"}));
    saveShot("academy_price");
    tap("#research");
    ASSERT_TRUE(research());
    // The city goes on producing meanwhile.
    EXPECT_NEAR(stock(sandbox::FOOD), food - 400, 60);
    EXPECT_NEAR(stock(sandbox::METAL), metal - 300, 60);
    EXPECT_TRUE(sees("Researching"));
    saveShot("academy_running");

    // Forty seconds: the work may be finished for nothing at once.
    tap("Free");
    EXPECT_EQ(levelOf(LEADERSHIP), 1);
    EXPECT_FALSE(research());
    EXPECT_TRUE(sees("Leadership (level 1)"));
    EXPECT_TRUE(sees("Research complete: Leadership"));
}

TEST_F(AcademyScenario, ALongResearchIsSpedUpCancelledGuardedAndBought) {
    start();
    prepare(HUSBANDRY, 6);
    openAcademy();
    openCard("Husbandry (level 6)");
    const double food = stock(sandbox::FOOD);
    tap("#research");
    ASSERT_TRUE(research());
    const auto ends = research()->ends;

    tap("Speed up");
    wait("speedUpDialog");
    scrollTo("#item26");
    const int glasses = server().player().items.at(26);
    tap("#item26");
    EXPECT_EQ(server().player().items.at(26), glasses - 1);
    ASSERT_TRUE(research());
    // The item moves the end 300 earlier and leaves the job running: an end of 10 000 becomes 9
    // 700.
    EXPECT_EQ(research()->ends, ends - 300);
    key("back");
    EXPECT_FALSE(isOpen("speedUpDialog"));

    tap("#cancel");
    tap("Yes");
    EXPECT_FALSE(research());
    // Cancelling gives the price back. The stock may be higher than before, since the city has
    // produced in between.
    EXPECT_GE(stock(sandbox::FOOD), food);

    tap("#research");
    ASSERT_TRUE(research());
    key("back");
    openCard("Forestry (level 4)");
    tap("#research");
    // With Husbandry's research running, a second one is not started: the question's Yes leads to
    // the card of the running one.
    tap("Yes");
    EXPECT_TRUE(sees("Husbandry (level 6)"));
    EXPECT_TRUE(sees("Researching"));

    key("back");
    openCard("Forestry (level 4)");
    const int money = server().player().money;
    tap("#buy");
    // Research 2 is Forestry, whose card read level 4 a moment ago; buying lifts it to 5 at once.
    EXPECT_EQ(levelOf(2), 5);
    EXPECT_LT(server().player().money, money);
}

TEST_F(AcademyScenario, AShortResourceLocksItsCellWithinASecond) {
    start();
    openAcademy();
    openCard("Husbandry (level 5)");
    // The card is already open when the wood falls to 10, so its cell has to change without being
    // drawn anew by a reopening.
    change([](Turn& turn) { turn.city().resources[sandbox::WOOD] = 10; });
    advance(1s);
    saveShot("academy_locked_cell");
    tap("1 600");
    wait("FastItemsDialog");
}

TEST_F(AcademyScenario, WhatIsMissingIsNamedAndLedTo) {
    start();
    // Each level meets a different obstacle: Husbandry 7 needs academy 8 where 7 stands, Plunder 2
    // needs Logistics 3 where 2 is known, and Leadership 15 is at its top.
    prepare(HUSBANDRY, 7);
    prepare(PLUNDER, 2);
    prepare(LOGISTICS, 2);
    prepare(LEADERSHIP, 15);
    openAcademy();
    openCard("Husbandry (level 7)");
    EXPECT_TRUE(sees("Academy lvl 8"));
    saveShot("academy_requirement");
    tap("Go there");
    EXPECT_TRUE(sees("Academy (lvl 7)"));

    tap("Research");
    key("back");
    openCard("Plunder (level 2)");
    EXPECT_TRUE(sees("Requires Logistics lvl 3"));
    tap("Go there");
    EXPECT_TRUE(sees("Logistics (level 2)"));

    key("back");
    openCard("Leadership (level 15)");
    EXPECT_TRUE(sees("Your scholars have mastered this field"));
    EXPECT_FALSE(sees("Cost:"));
    saveShot("academy_top");
}

class AcademyGallery : public AcademyScenario, public WithParamInterface<PixelSize> {
protected:
    AcademyGallery() : AcademyScenario({.size = GetParam()}) {}

    void shoot(const std::string& name) {
        advance(1200ms);
        // The width keeps the two sizes apart, as in academy_768_list and academy_1080_list.
        saveShot(fmt::format("academy_{}_{}", GetParam().width, name));
    }
};

TEST_P(AcademyGallery, EveryStateOfTheCardDraws) {
    start();
    prepare(PLUNDER, 15);
    prepare(HUSBANDRY, 7);
    openAcademy();
    shoot("list");
    openCard("Forestry (level 4)");
    shoot("price");
    tap("#research");
    shoot("running");
    key("back");
    openCard("Husbandry (level 7)");
    // Stops the test here if the requirement is not shown, so that the next picture cannot be of
    // another state.
    ASSERT_TRUE(sees("Go there"));
    shoot("requirement");
    key("back");
    openCard("Plunder (level 15)");
    shoot("top");
}

INSTANTIATE_TEST_SUITE_P(Screens, AcademyGallery, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& screen) { return std::to_string(screen.param.width); });

} // namespace
} // namespace qm::test
