/*
 * Plays the building dialog on the sandbox server: upgrades, cancelling, demolition, its pages and
 * the market. The tests tap their way to a building, note a level or a stock beforehand and
 * compare it with the server's city afterwards, along with the texts on screen. `change` alters
 * the server in the middle of a test, to cause a shortage or to bring the end of a job near, and
 * the open dialog has to follow. `BuildingGallery` reuses the same helpers to save shots of the
 * pages at two screen sizes.
 */
#include "game/core/math_ex.hpp"
#include "game/model/city_proxy.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
using B = BuildingData;

class BuildingScenario : public Scenario {
protected:
    using Scenario::Scenario;

    const sandbox::City& city() { return server().player().cities.at(1); }
    double stock(int resource) { return city().resources.at(resource); }
    /// On the server; -1 when there is no such building.
    int levelOf(int id) {
        // Takes the first building of the record when the city has several, while `setLevel`
        // changes all of them.
        const auto* building = findIf(city().buildings, [&](const auto& each) { return each.id == id; });
        return building ? building->level : -1;
    }
    /// Of every building of that record.
    void setLevel(int id, int level) {
        change([&](Turn& turn) {
            for (auto& building : turn.city().buildings)
                if (building.id == id) building.level = level;
        });
    }

    // Expects a type, one of the `TYPE_` constants, not the record's id that `levelOf` and
    // `setLevel` take.
    void openBuilding(int type) {
        tap("@" + std::to_string(type));
        wait("buildingDialog");
    }
    void openMarket() {
        openBuilding(B::TYPE_MARKET);
        tap("Exchange");
    }
    bool inDialog() { return isOpen("buildingDialog"); }
    // The first tap opens the picker for that slot, the second takes the entry, which is named by
    // the resource's number.
    void pick(const std::string& slot, int resource) {
        tap("#" + slot);
        tap("#" + std::to_string(resource));
    }
    /// Taps the field that reads so, and types over all of it.
    void retype(const std::string& shown, const std::string& text) {
        tap(shown);
        key("ctrl+a");
        type(text);
    }
};

TEST_F(BuildingScenario, AnUpgradeIsPaidAndClosesTheDialogWhenItEnds) {
    start();
    const int level = levelOf(B::MARSHAL_STAFF);
    openBuilding(B::TYPE_MARSHAL_STAFF);
    EXPECT_TRUE(sees("Upgrade to level " + std::to_string(level + 1)));
    const double food = stock(sandbox::FOOD);

    tap("Upgrade");
    EXPECT_TRUE(sees("Upgrading"));
    EXPECT_FALSE(sees("Price"));
    EXPECT_LT(stock(sandbox::FOOD), food);

    // Nothing here closes the dialog by hand; the end of the work has to do it within 300 seconds.
    waitUntil(
        "the end of the work", [&] { return !inDialog(); }, 300s);
    EXPECT_EQ(levelOf(B::MARSHAL_STAFF), level + 1);
}

TEST_F(BuildingScenario, WithoutResourcesOnlyCrystalsUpgrade) {
    start();
    // Wood alone is taken away, so one missing resource must be enough to hold back the upgrade
    // request.
    change([](Turn& turn) { turn.city().resources[sandbox::WOOD] = 0; });
    openBuilding(B::TYPE_ACADEMY);
    saveShot("building_short");
    sent();

    tap("Upgrade");
    EXPECT_THAT(sentNames(), Not(Contains("act.bdu")));
    EXPECT_TRUE(sees("not have enough resources"));
    tap("No");

    // Wood is still at nought here: the level rises all the same, and the player's money pays for
    // it.
    tap("Instant");
    EXPECT_FALSE(inDialog());
    EXPECT_EQ(levelOf(B::ACADEMY), 8);
    EXPECT_LT(server().player().money, 5000);
}

TEST_F(BuildingScenario, TheLastFiveMinutesAreFree) {
    start();
    openBuilding(B::TYPE_CASTLE);
    tap("Upgrade");
    EXPECT_TRUE(sees("Speed up"));
    saveShot("building_upgrading");

    // Three seconds more than five minutes, so "Free" must not show yet. After the five seconds
    // below 298 remain, which is under the 300 of the limit.
    change([](Turn& turn) { turn.player.jobs.back().ends = turn.now() + 303; });
    EXPECT_FALSE(sees("Free"));
    advance(5s);
    tap("Free");
    EXPECT_FALSE(inDialog());
    EXPECT_EQ(levelOf(B::CASTLE), 10);
}

TEST_F(BuildingScenario, WorkThatEndsClosesTheDialogFromAPageThatWasOpenedFirst) {
    start();
    openBuilding(B::TYPE_CASTLE);
    tap("Upgrade");
    tap("Achievements");
    key("back");

    // Opened a second time while the work runs, and no tab is tapped: the end of the work meets
    // the dialog on the page it opened with.
    openBuilding(B::TYPE_CASTLE);
    EXPECT_TRUE(sees("Builder"));
    change([](Turn& turn) { turn.player.jobs.back().ends = turn.now() + 2; });
    advance(5s);
    EXPECT_FALSE(inDialog());
}

TEST_F(BuildingScenario, CancellingRefunds) {
    start();
    const double stone = stock(sandbox::STONE);
    openBuilding(B::TYPE_CASTLE);
    tap("Upgrade");
    tap("#cancel");
    tap("No");
    EXPECT_TRUE(sees("Upgrading"));

    tap("#cancel");
    tap("Yes");
    EXPECT_FALSE(inDialog());
    EXPECT_EQ(levelOf(B::CASTLE), 9);
    // Not an exact match, which leaves room for stone that came in while the time ran.
    EXPECT_GE(stock(sandbox::STONE), stone);
}

TEST_F(BuildingScenario, DemolishingAsksFirst) {
    start();
    const auto count = city().buildings.size();
    openBuilding(B::TYPE_BARRACKS);
    scrollTo("Demolish");
    saveShot("building_barracks");
    tap("Demolish");
    // The first tap only asks; the building must still stand until "Yes".
    EXPECT_EQ(city().buildings.size(), count);

    tap("Yes");
    EXPECT_FALSE(inDialog());
    EXPECT_EQ(city().buildings.size(), count - 1);
}

TEST_F(BuildingScenario, AMissingBuildingIsOneTapAwayAndBackReturns) {
    start();
    // Brings the academy level with the castle, which is at 9. The next upgrade then waits for the
    // castle, and the page leads there instead of naming a price.
    setLevel(B::ACADEMY, 9);
    openBuilding(B::TYPE_ACADEMY);
    EXPECT_FALSE(sees("Price"));
    saveShot("building_locked");

    tap("Go there");
    EXPECT_TRUE(sees("Castle (lvl 9)"));
    key("back");
    EXPECT_TRUE(sees("Academy (lvl 9)"));
}

TEST_F(BuildingScenario, AMenuLeadsToItsPagesAndBack) {
    start();
    openBuilding(B::TYPE_TRAINING_CAMP);
    EXPECT_FALSE(sees("Upgrade"));
    tap("Info");
    EXPECT_TRUE(sees("Upgrade"));
    key("back");
    // The first back leaves the page for the menu, and only the second closes the dialog.
    EXPECT_TRUE(inDialog() && !sees("Upgrade"));
    key("back");
    EXPECT_FALSE(inDialog());
}

TEST_F(BuildingScenario, TheCastlesFiguresStayCurrent) {
    start();
    openBuilding(B::TYPE_CASTLE);
    tap("Overview");
    EXPECT_THAT(texts(), IsSupersetOf({"Rowan", "Highmoor", "18"}));
    tap("Change");
    EXPECT_TRUE(isOpen("renameCityDialog"));
    tap(Point(10, 1000));
    // Renamed on the server, not through the dialog, so the open page has to pick the new name up
    // by itself.
    change([](Turn& turn) { turn.city().name = "Lowmoor"; });
    EXPECT_TRUE(sees("Lowmoor"));

    scrollTo("Storage");
    drag({384, 700}, {384, 400});
    // More units raise what is eaten and the research raises what is grown, so both figures below
    // have to move.
    change([](Turn& turn) {
        turn.city().units[1] += 1000;
        turn.player.researches[1] += 1;
    });
    advance(3s);
    using MathEX::numberToString;
    // The expected figures are read from the client's model at this moment, as fixed numbers would
    // go stale with the city. What the units eat is shown as a loss, hence the minus.
    EXPECT_THAT(texts(), IsSupersetOf({numberToString(CityProxy::foodResearchInHour(), false),
                                       numberToString(-CityProxy::foodUnitsUseInHour(), false),
                                       numberToString(CityProxy::foodTotalInHour(), false)}));
    EXPECT_TRUE(sees(numberToString(CityProxy::food()) + "/" + numberToString(CityProxy::foodCapaCity())));

    tap("Achievements");
    EXPECT_TRUE(sees("140/300"));
    change([](Turn& turn) { turn.player.achievements[1].progress = 155; });
    EXPECT_TRUE(sees("155/300"));
    scrollTo(DictionaryInfo::achievements().rbegin()->second->name());
}

TEST_F(BuildingScenario, TheMarketTradesWithinItsOffer) {
    start();
    openMarket();
    tap("#selectedIcon1");
    key("back");
    EXPECT_TRUE(sees("You give")) << "the back key closes the picker alone";

    pick("selectedIcon1", sandbox::FOOD);
    pick("selectedIcon2", sandbox::WOOD);
    // Both resources are chosen but no amount is given, so this tap must end in an alert.
    tap("Trade");
    EXPECT_TRUE(isOpen("alertDialog"));
    tap("Close");

    // The course is 0.625, and the offer 14 000.
    retype("0", "5000");
    EXPECT_THAT(texts(), IsSupersetOf({"8 000", "5 000"}));
    saveShot("market_exchange");
    const double food = stock(sandbox::FOOD);
    const double wood = stock(sandbox::WOOD);
    tap("Trade");
    // The margin of 100 allows for stock that changes with time around the trade.
    EXPECT_NEAR(stock(sandbox::FOOD), food - 8000, 100);
    EXPECT_NEAR(stock(sandbox::WOOD), wood + 5000, 100);
    EXPECT_TRUE(sees("6 000"));

    // Far more than the offer holds, so the amount is cut to what remains: 6 000 food, which buys
    // 6 000 * 0.625 = 3 750 wood.
    retype("0", "99999");
    EXPECT_THAT(texts(), IsSupersetOf({"6 000", "3 750"}));
    tap("Trade");
    // With the trade done both slots are empty again, hence the text twice.
    EXPECT_THAT(texts(), Contains("Tap to choose").Times(2));
}

class BuildingGallery : public BuildingScenario, public WithParamInterface<PixelSize> {
protected:
    BuildingGallery() : BuildingScenario({.size = GetParam()}) {}

    void shoot(const std::string& name) {
        advance(1200ms);
        saveShot(fmt::format("building_{}_{}", GetParam().width, name));
    }
};

TEST_P(BuildingGallery, EveryPageDraws) {
    start();
    openBuilding(B::TYPE_CASTLE);
    // The name serves both as the tab to tap and as the end of the shot's name, as in
    // "building_768_Info".
    for (const std::string page : {"Info", "Overview", "Achievements"}) {
        tap(page);
        shoot(page);
    }
    key("back");

    openBuilding(B::TYPE_SWORDSMAN_HOME);
    shoot("unit");
    key("back");

    openMarket();
    pick("selectedIcon1", sandbox::STONE);
    // Done in two taps instead of by `pick`, so that the open picker can be shot in between.
    tap("#selectedIcon2");
    shoot("picker");
    tap("#3");
    shoot("market");
}

INSTANTIATE_TEST_SUITE_P(Screens, BuildingGallery, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& screen) { return std::to_string(screen.param.width); });

} // namespace
} // namespace qm::test
