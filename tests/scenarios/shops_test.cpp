/*
 * Plays the shops, the boosts, the castle skins and the bank by taps, swipes and keys, and checks
 * the outcome in the texts on the screen as well as in the sandbox server's own records. Each case
 * begins with start(), and where it needs a special situation change() then edits the server's
 * state directly. The expected counts and crystals follow from what the player holds at the start,
 * for example 5000 crystals, so a change to that stock shifts the numbers here.
 */
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/item_data.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/bank.hpp"
#include "sandbox/server/features/cities.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
using B = BuildingData;

/// Each is played on a tablet and on a phone.
class Shops : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Shops() : Scenario({.size = GetParam()}) {}

    // The second lets the screen come to rest before the shot. The width keeps the two sizes
    // apart, as in shops_farm_768, so two sizes of equal width would share a name.
    void look(std::string_view name) {
        advance(1s);
        saveShot(fmt::format("shops_{}_{}", name, GetParam().width));
    }
    void pick(std::string_view target) {
        scrollTo(target);
        tap(target);
    }

    // Leaves the item's own page open above its category's list, so a single back key returns to
    // that list.
    void openMyItem(std::string_view category, std::string_view name) {
        tap("#itemsButton");
        tap("My items");
        pick(category);
        pick(name);
    }

    /// Drags from the middle of a text by that much, sideways or up and down.
    void swipe(std::string_view text, Point way) {
        const auto shown = sandbox::Screen::findText(text);
        // A fatal assertion leaves just this helper: the failure is recorded, but the calling test
        // goes on with its next line.
        ASSERT_TRUE(shown) << text;
        const Point from = shown->area.center();
        drag(from, from + way);
    }

    const sandbox::Player& player() { return server().player(); }
    int owned(int itemId) { return valueAt(player().items, itemId); }
    double stock(int resource, int cityId = 1) { return player().cities.at(cityId).resources.at(resource); }
    /// Of the city's buildings of that record, oldest first.
    std::vector<int> levelsOf(int id) {
        // A building still under its first construction is in the list too, with level 0.
        std::vector<int> levels;
        for (const auto& building : player().cities.at(1).buildings)
            if (building.id == id) levels.push_back(building.level);
        return levels;
    }
    void setLevel(int id, int level) {
        change([&](Turn& turn) {
            for (auto& building : turn.city().buildings)
                if (building.id == id) building.level = level;
        });
    }
};

// The width becomes the last part of the test's name. Names must be unique within a suite, so each
// size needs a width of its own.
INSTANTIATE_TEST_SUITE_P(, Shops, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_P(Shops, AFarmIsChosenPlacedAndFinished) {
    start();
    tap("#buildButton");
    EXPECT_TRUE(sees("You have built everything in the Command section"));
    tap("Residential");
    EXPECT_TRUE(sees("There is room for 3 more buildings"));
    look("buildings");
    tap("Farm");
    look("farm");
    tap("Build");
    EXPECT_FALSE(isOpen("shopBuildingDialog"));

    // Build has closed the dialog and left the place open; once a slot is tapped the server holds
    // the farm, at level 0.
    tap("#slot");
    // The server finishes it five seconds after the order, by its own clock.
    EXPECT_THAT(levelsOf(B::FOOD_1), ElementsAre(8, 7, 4, 0));
    look("farm_placed");
    advance(8s);
    EXPECT_THAT(levelsOf(B::FOOD_1), ElementsAre(8, 7, 4, 1));

    tap("#buildButton");
    EXPECT_TRUE(sees("There is room for 2 more buildings"));
}

/// A row opens on a tap; a swipe that no list follows leaves it be, in the building shop and in the item shop.
TEST_P(Shops, ASwipeOverARowOpensNothing) {
    // The slanted way and the short one of 30 come closest to a scroll and to a tap.
    const std::vector<Point> ways{{160, 0}, {-160, 0}, {120, 40}, {0, 30}};
    start();
    tap("#buildButton");
    tap("Residential");
    look("swipe_buildings_before");
    for (const Point way : ways) {
        swipe("Farm", way);
        EXPECT_FALSE(sees("Price")) << way.x << ", " << way.y;
    }
    look("swipe_buildings_after");
    // Shows that the row does react to a tap, without which the checks above would also pass on a
    // dead row.
    tap("Farm");
    EXPECT_TRUE(sees("Price"));

    key("back");
    key("back");
    tap("#itemsButton");
    look("swipe_categories_before");
    for (const Point way : ways) swipe("General", way);
    EXPECT_TRUE(sees("Resources")) << "still the categories";
    tap("General");
    look("swipe_items_before");
    for (const Point way : ways) {
        swipe("Wanderer's Compass", way);
        EXPECT_FALSE(sees("Buy")) << way.x << ", " << way.y;
    }
    look("swipe_items_after");
    pick("Wanderer's Compass");
    EXPECT_TRUE(sees("Buy"));
}

TEST_P(Shops, ALockedBuildingLeadsToItsRequirement) {
    start();
    // A Castle of level 2 both locks the tower and uses up the room for farms. It is also why the
    // last check reads level 3, the next one up.
    setLevel(B::CASTLE, 2);
    tap("#buildButton");
    tap("Military");
    look("locked_list");
    tap("Warlock Tower");
    EXPECT_TRUE(sees("Castle (lvl "));
    EXPECT_FALSE(sees("Price"));
    look("locked");

    key("back");
    tap("Residential");
    tap("Farm");
    EXPECT_TRUE(sees("Upgrade your Castle to make room for 1 more building"));
    look("no_room");
    tap("Go there");
    wait("buildingDialog");
    EXPECT_TRUE(sees("Upgrade to level 3"));
}

TEST_P(Shops, TheMissingPackIsBoughtAndThePlayerReturns) {
    start();
    change([](Turn& turn) {
        // Without wood and without the larger pack, the packs of 1000 are what is left to fill the
        // gap.
        turn.city().resources[sandbox::WOOD] = 0;
        turn.player.items.erase(ItemData::RESOURCE_WOOD_5000);
    });
    tap("#buildButton");
    tap("Military");
    tap("Harpy Roost");
    look("short");
    tap("Build");
    tap("Yes");
    wait("FastItemsDialog");
    look("fast_items");

    tap("#item7");
    // Five packs less one. 1000 wood does not yet pay for the building, so the dialog stays open.
    EXPECT_EQ(owned(ItemData::RESOURCE_WOOD_1000), 4);
    EXPECT_TRUE(isOpen("FastItemsDialog"));
    change([](Turn& turn) { turn.player.items.erase(ItemData::RESOURCE_WOOD_1000); });
    // With none left the same button buys a pack and uses it at once, for 5 of the 5000 crystals.
    // Two packs make 2000 wood, and what the city produces meanwhile may add to it.
    tap("#item7");
    EXPECT_EQ(player().money, 4995);
    EXPECT_GE(stock(sandbox::WOOD), 2000);

    wait("shopBuildingDialog");
    tap("Build");
    tap("#slot");
    EXPECT_THAT(levelsOf(B::HARPY_HOME), ElementsAre(0));
}

TEST_P(Shops, WorkIsSpedUpWithItems) {
    start();
    tap("@9");
    wait("buildingDialog");
    tap("Info");
    tap("Upgrade");
    tap("Speed up");
    wait("speedUpDialog");
    look("speed_up");

    scrollTo("#item25");
    // The server refuses the next order once. The item must not be spent, so the count stays at
    // 10, and the second tap goes through and makes it 9.
    server().disturb("act.bds", {.code = 1090});
    tap("#item25");
    EXPECT_EQ(owned(25), 10);
    tap("Close");
    tap("#item25");
    EXPECT_EQ(owned(25), 9);

    // This item finishes the work at once, so the level is checked before any time passes; the
    // dialog then closes by itself.
    change([](Turn& turn) { turn.player.items[34] = 1; });
    advance(1s);
    pick("#item34");
    EXPECT_THAT(levelsOf(B::TRAINING_CAMP_1), ElementsAre(9));
    advance(2s);
    EXPECT_FALSE(isOpen("speedUpDialog"));
}

TEST_P(Shops, AChestIsBoughtAndOpened) {
    start();
    tap("#itemsButton");
    look("categories");
    tap("General");
    look("items");
    pick("Sphere of Plenty");
    look("chest");
    tap("Buy");
    // The chest costs 170 of the 5000 crystals.
    EXPECT_EQ(player().money, 4830);

    tap("My items");
    tap("General");
    pick("Sphere of Plenty");
    tap("Use");
    wait("unpackItemDialog");
    EXPECT_TRUE(sees("You opened the Sphere of Plenty"));
    look("unpacked");
    EXPECT_EQ(owned(ItemData::SPHERE_4), 0);
    EXPECT_EQ(owned(ItemData::STONE_BOOST_V), 1);
}

TEST_P(Shops, ABoostIsUsedAndCountsDown) {
    start();
    openMyItem("All", "Keen Saws");
    look("my_item");
    tap("Use");
    EXPECT_EQ(owned(ItemData::WOOD_BOOST_V), 0);
    // The page stays open on the used-up item, while the list behind it drops the row.
    EXPECT_TRUE(sees("Owned: 0"));
    key("back");
    EXPECT_FALSE(sees("Keen Saws"));
    pick("Peace Pact: 8 hours");
    tap("Use");
    for (int level = 0; level < 3; ++level) key("back");

    advance(1s);
    tap("#boostPanel");
    look("boosts");
    EXPECT_TRUE(sees("Wood output +25%"));
    EXPECT_TRUE(sees("Peace pact"));
}

TEST_P(Shops, ASkinIsPutOnAndTakenOff) {
    start();
    openMyItem("Castle", "Greenwood Hold");
    tap("Apply");
    EXPECT_EQ(player().cities.at(1).skin, 1);
    EXPECT_TRUE(sees("In use"));
    look("skin");
    tap("Abandon");
    EXPECT_EQ(player().cities.at(1).skin, 0);
    EXPECT_TRUE(sees("Not in use"));
}

TEST_P(Shops, WithTwoCitiesAPackAsksWhichOne) {
    start();
    change([](Turn& turn) { sandbox::foundCity(turn, 2, "Eastwatch", sandbox::randomSite(turn)); });
    // Read after the founding, because the city's entry does not exist before it.
    const double before = stock(sandbox::FOOD, 2);
    openMyItem("Resources", "1 000 Food");
    tap("Use");
    wait("selectCityDialog");
    tap("Eastwatch");
    look("select_city");
    tap("Use");
    EXPECT_FALSE(isOpen("selectCityDialog"));
    // The margin of 10 allows for what the city produces or eats in the meantime.
    EXPECT_NEAR(stock(sandbox::FOOD, 2), before + 1000, 10);
    EXPECT_EQ(owned(ItemData::RESOURCE_FOOD_1000), 4);
}

TEST_P(Shops, CrystalsAreBoughtInTheBank) {
    start();
    tap("5 000");
    look("bank");
    tap("#superOffer");
    // Waits for the client's own count, 5000 + 450; the server's is compared at the end, after
    // another 1150.
    waitUntil("the crystals", [] { return UserProxy::money() == 5450; });
    settle();

    // The first purchase ends the super offer and starts a promotion.
    EXPECT_FALSE(sees("Best value!"));
    EXPECT_TRUE(sees("Sale"));
    look("bank_sale");
    pick("#product3");
    waitUntil("more crystals", [] { return UserProxy::money() == 6600; });
    EXPECT_EQ(player().money, 6600);
}

TEST_P(Shops, ThePromotionIsOfferedAtTheStart) {
    start();
    change([](Turn& turn) { turn.start({.kind = sandbox::PROMOTION, .subject = 1, .duration = sandbox::DAY}); });
    // The second start loads the game with the promotion already running, which brings up its
    // dialog unasked.
    start();
    wait("firstDipositDialog");
    look("first_deposit");
    tap("Buy");
    EXPECT_FALSE(isOpen("firstDipositDialog"));
    waitUntil("the crystals", [] { return UserProxy::money() == 5550; });
    EXPECT_EQ(player().money, 5550);
}

} // namespace
} // namespace qm::test
