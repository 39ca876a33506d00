/*
 * Plays the forge's pages by taps and compares what the screen shows with the records of the
 * sandbox server behind it. ForgeScenario holds the shared steps: openForge starts from the city
 * and lands on a page, openWeapon goes on from the recipes, and the small getters read the
 * server's live state. The two parameterised fixtures run on two screen sizes and put the screen's
 * width into the names of their pictures.
 */
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
using B = BuildingData;

// Armour ids for the first two and a material id for COTTON: the shared 1 is no clash, since
// pieces() looks among armours and material() among materials.
constexpr int DAGGER = 1;
constexpr int MACE = 3;
constexpr int COTTON = 1;

class ForgeScenario : public Scenario {
protected:
    using Scenario::Scenario;

    // The reference leads into the live server, so a test that compares before and after has to
    // copy the value it needs first.
    const sandbox::City& city() { return server().player().cities.at(1); }
    const sandbox::Job* craft() {
        return findIf(server().player().jobs, [](const sandbox::Job& job) { return job.kind == "craft"; });
    }
    int pieces(int armorId) {
        return static_cast<int>(std::ranges::count(server().player().armors, armorId, &sandbox::Armor::id));
    }
    int material(int id, int grade) { return valueAt(server().player().materials.at(id), grade); }
    void openForge(const std::string& page) {
        tap("@" + std::to_string(B::TYPE_FORGE));
        wait("buildingDialog");
        tap(page);
    }
    // Expects the recipes page to be open, and scrolls first because the row may lie out of sight.
    void openWeapon(const std::string& name) {
        tap("Weapon");
        scrollTo(name);
        tap(name);
    }
};

TEST_F(ForgeScenario, AMaceIsCraftedOnTheForgesClockAndFinishedFree) {
    start();
    openForge("Recipes");
    EXPECT_TRUE(sees("Warding Robe"));
    tap("#filter");
    tap("Fine");
    tap("Weapon");
    EXPECT_TRUE(sees("Mace"));
    EXPECT_TRUE(sees("Hunting Bow"));
    EXPECT_FALSE(sees("Dagger"));
    saveShot("forge_fine_weapons");

    tap("Mace");
    EXPECT_TRUE(sees("01m 47s"));
    const double wood = city().resources.at(sandbox::WOOD);
    tap("Craft");
    ASSERT_TRUE(craft());
    // The recipe's 01m 47s is 60 + 47 = 107 seconds, so the server's job must last as long as the
    // page promised.
    EXPECT_EQ(craft()->duration, 107);
    EXPECT_LT(city().resources.at(sandbox::WOOD), wood - 800);
    EXPECT_EQ(material(6, 2), 0);
    EXPECT_TRUE(sees("Crafting"));
    saveShot("forge_crafting");

    // A second craft must not displace the running one: after Yes the Mace is still shown in work,
    // and the Free tap below yields the Mace.
    key("back");
    tap("Hunting Bow");
    tap("Craft");
    tap("Yes");
    EXPECT_TRUE(sees("Crafting"));
    EXPECT_TRUE(sees("Mace"));

    tap("Free");
    EXPECT_EQ(pieces(MACE), 1);
    EXPECT_FALSE(craft());
    key("back");
    EXPECT_TRUE(sees("x1"));
}

TEST_F(ForgeScenario, ACancelledCraftIsRefundedAndABoughtPieceComesAtOnce) {
    start();
    openForge("Recipes");
    openWeapon("Dagger");
    // auto makes a copy here; a reference into the city would compare the wood with itself after
    // the refund.
    const auto resources = city().resources;
    tap("Craft");
    ASSERT_TRUE(craft());
    tap("#cancel");
    tap("Yes");
    EXPECT_FALSE(craft());
    // At least as much rather than equal, so that wood gained in the meantime does not fail the
    // check.
    EXPECT_GE(city().resources.at(sandbox::WOOD), resources.at(sandbox::WOOD));

    const int money = server().player().money;
    const int daggers = pieces(DAGGER);
    tap("Buy now");
    EXPECT_EQ(pieces(DAGGER), daggers + 1);
    EXPECT_LT(server().player().money, money);
}

TEST_F(ForgeScenario, AHighClassRecipeNamesTheForgeLevelAndLeadsToIt) {
    start();
    openForge("Recipes");
    openWeapon("Halberd");
    EXPECT_TRUE(sees("Forge lvl 7"));
    saveShot("forge_locked");
    tap("Go there");
    EXPECT_TRUE(sees("Forge (lvl 4)"));
}

TEST_F(ForgeScenario, FourPiecesCombineAndTooFewAskForTheShop) {
    start();
    openForge("Combine");
    tap("Cotton");
    advance(1s);
    saveShot("forge_combine_four");
    tap("#combine");
    // Four Common pieces become one Fine: the 8 and 2 held at the start turn into 8 - 4 = 4 and 2
    // + 1 = 3. The server is checked first, and the client's own count two seconds later.
    EXPECT_EQ(material(COTTON, 1), 4);
    EXPECT_EQ(material(COTTON, 2), 3);
    advance(2s);
    EXPECT_EQ(HelperUserInfo::getMaterialValue(COTTON, 2), 3);

    tap("#filter");
    tap("Epic");
    EXPECT_TRUE(sees("You have no materials of this class"));
    // Written straight into the server's player: grade 5 is the Epic class that the filter shows,
    // so the empty page gains a material that has no higher class to go to.
    change([](Turn& turn) { turn.player.materials[COTTON][5] = 1; });
    advance(1s);
    EXPECT_TRUE(sees("This material is of the highest class"));
    saveShot("forge_combine_top");

    // The merge above left three Fine pieces, one short of the four needed, so combining asks
    // first and Yes leads to the shop.
    tap("#filter");
    tap("Fine");
    tap("Cotton");
    tap("#combine");
    tap("Yes");
    wait("shopItemDialog");
}

class ForgeOnAScreen : public ForgeScenario, public WithParamInterface<PixelSize> {
protected:
    ForgeOnAScreen() : ForgeScenario({.size = GetParam()}) {}
    void look(std::string_view name) { saveShot(fmt::format("forge_{}_{}", name, GetParam().width)); }
};

INSTANTIATE_TEST_SUITE_P(Screens, ForgeOnAScreen, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

/// The combining page before and after a tap on a material, whose class lights the slot of the piece to come, and a
/// recipe, whose piece hangs on the armoury's wall.
TEST_P(ForgeOnAScreen, TheResultSlotTakesTheClassOfTheTappedMaterialAndARecipeHangsInTheArmoury) {
    start();
    openForge("Combine");
    EXPECT_TRUE(sees("Combine four of a kind into one of a higher class"));
    look("combine_waiting");
    tap("Cotton");
    advance(1s);
    EXPECT_TRUE(sees("Cotton (Common)"));
    EXPECT_TRUE(sees("Cotton (Fine)"));
    look("combine_cotton");
    // Goes back until the dialog has closed, at most four times; openForge then finds the city it
    // needs for its tap on the building.
    for (int step = 0; step < 4 && isOpen("buildingDialog"); ++step) key("back");
    openForge("Recipes");
    openWeapon("Dagger");
    EXPECT_TRUE(sees("Small, plain and always to hand."));
    look("recipe_dagger");
}

TEST_F(ForgeScenario, ThePiecesAndMaterialsHeldHaveTheirCards) {
    start();
    openForge("Inventory");
    tap("Dagger");
    EXPECT_TRUE(sees("+3% melee attack"));
    // Copied before the piece is destroyed, as a reference into armours would not outlive it. The
    // key tells this Dagger from others with the same id, and the test relies on the first armour
    // being the one tapped.
    const std::string key = server().player().armors.front().key;
    tap("Destroy");
    tap("Yes");
    EXPECT_FALSE(sees("Destroy"));
    EXPECT_FALSE(findIf(server().player().armors, [&](const auto& each) { return each.key == key; }));

    tap("Materials");
    tap("Cotton");
    // Cotton is held in two classes, 8 Common and 2 Fine, and the card of either will do.
    EXPECT_TRUE(sees("You have 8") || sees("You have 2"));
    saveShot("forge_material_card");
}

class ForgeGallery : public ForgeScenario, public WithParamInterface<PixelSize> {
protected:
    ForgeGallery() : ForgeScenario({.size = GetParam()}) {}

    void shoot(const std::string& name) {
        advance(1200ms);
        saveShot(fmt::format("forge_{}_{}", GetParam().width, name));
    }
};

TEST_P(ForgeGallery, EveryPageDraws) {
    start();
    tap("@" + std::to_string(B::TYPE_FORGE));
    wait("buildingDialog");
    shoot("menu");
    tap("Recipes");
    shoot("recipes");
    openWeapon("Mace");
    shoot("recipe");
    tap("Craft");
    shoot("crafting");
    key("back");
    shoot("recipes_running");
    openWeapon("Halberd");
    shoot("locked");
    key("back");
    key("back");
    tap("Combine");
    shoot("combine");
    tap("Cotton");
    shoot("combine_selected");
    // The merge plays to its end before a tap returns.
    tap("#combine");
    advance(2s);
    tap("#filter");
    tap("Epic");
    shoot("combine_no_material");
    key("back");
    tap("Inventory");
    shoot("inventory");
    tap("War Axe");
    shoot("armour_card");
    key("back");
    tap("Materials");
    shoot("materials");
    tap("Bone");
    shoot("material_card");
}

// The width becomes the test's suffix, such as 768, in place of an index; googletest needs these
// suffixes to be unique, so two screens of one width would clash.
INSTANTIATE_TEST_SUITE_P(Screens, ForgeGallery, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& screen) { return std::to_string(screen.param.width); });

} // namespace
} // namespace qm::test
