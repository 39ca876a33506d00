/*
 * Checks the forge's rules as plain functions, then drives its three pages inside a building
 * dialog. The page tests share ForgeTest, which puts a forge, three armour pieces and four
 * materials into the user's model. They open a tab, tap or select as a player would, and collect
 * the intents sent to UserActionStream. Those listeners merely record, so where a page must react
 * to an outcome, the test changes the model itself and then dispatches the matching ManagerStream
 * event.
 */
#include "game/core/events/armor.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/model/holdings.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/forge/combine_tab.hpp"
#include "view/dialogs/building/forge/forge_rules.hpp"
#include "view/dialogs/building/forge/inventory_tab.hpp"
#include "view/dialogs/building/forge/recipe_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingData;

// Ids in the armour dictionary. The page tests lean on its data: Mace and Hunting Bow are what
// class filter 2 leaves among the weapons, and the Halberd is locked by a requirement whose text
// mentions 7.
constexpr int DAGGER = 1;
constexpr int MACE = 3;
constexpr int HUNTING_BOW = 4;
constexpr int HALBERD = 5;

// A tab's index is its position here plus one, because the dialog puts its Info page at 0: Recipes
// is 1, Combine 2 and Inventory 3. Reordering the rows breaks the indexes passed to openPage.
const BuildingPage PAGES[]{
    {B::TYPE_FORGE, BuildingPage::of<RecipeTab>, Language::craftDialog::tabNameRecept, 0, 160},
    {B::TYPE_FORGE, BuildingPage::of<CombineTab>, Language::craftDialog::tabNameCombine, -5, 160},
    {B::TYPE_FORGE, BuildingPage::of<InventoryTab>, Language::craftDialog::tabNameInventory, 0, 160},
};

struct WithForge : BuildingDialog {
    WithForge() : BuildingDialog(PAGES) {}
};

/// Stands in for a dialog that a tap leads to.
struct Elsewhere : BaseDialog {};

// A text of 70 characters or fewer comes back whole. A longer one keeps 70 minus the second
// argument and gains an ellipsis: 71 characters with 1 leave 69 and the mark, with 5 they leave 65
// and the mark.
TEST(ForgeRules, CutsOnlyALongDescription) {
    const std::string seventy(70, 'a');
    // Repeats a whole UTF-8 unit. The Cyrillic letter takes two bytes, so 70 of them are 140 bytes
    // and still must not be cut: the limit counts characters, and a cut may not split one.
    const auto repeated = [](std::string_view unit, int count) {
        std::string text;
        for (int index = 0; index < count; ++index) text += unit;
        return text;
    };
    const std::tuple<std::string, int, std::string> cases[]{
        {"Dirk", 1, "Dirk"},
        {"Dirk", 5, "Dirk"},
        {seventy, 1, seventy},
        {seventy + "b", 1, std::string(69, 'a') + "…"},
        {seventy + "b", 5, std::string(65, 'a') + "…"},
        {repeated("ж", 70), 1, repeated("ж", 70)},
        {repeated("ж", 71), 1, repeated("ж", 69) + "…"},
        {repeated("ж", 71), 5, repeated("ж", 65) + "…"},
    };
    for (const auto& [text, dropped, expected] : cases) {
        EXPECT_EQ(ForgeRules::cutDescription(text, dropped), expected) << text << ' ' << dropped;
    }
}

// The level decides first and the id breaks ties, so the two records of level 10 come out as ids 2
// and 7. Compared as text, 10 and 15 would stand before 2.
TEST(ForgeRules, OrdersRecipesByTheirLevelAsANumberAndThenById) {
    std::vector<std::shared_ptr<const ArmorData>> records;
    for (const auto& [id, level] : {std::pair{4, 15}, {1, 2}, {7, 10}, {3, 1}, {2, 10}}) {
        ArmorData record;
        record.id = id;
        record.classData.minGeneralLevel = level;
        records.push_back(std::make_shared<const ArmorData>(record));
    }
    ForgeRules::sortRecipes(records);
    std::vector<std::pair<int, int>> order;
    for (const auto& record : records) order.emplace_back(record->minGeneralLevel(), record->id);
    EXPECT_THAT(order, ElementsAre(Pair(1, 3), Pair(2, 1), Pair(10, 2), Pair(10, 7), Pair(15, 4)));
}

// The time is the seconds reduced by the bonus in percent and rounded up: 120 with 11 gives 106.8,
// so 107. The first case expects 59 where exact arithmetic gives 58, because 1 - 0.42 in doubles
// lies slightly above 0.58 and rounding up then takes the next second. An integer formula would
// change that result.
TEST(ForgeRules, ShortensTheCraftingTimeToTheNextWholeSecond) {
    EXPECT_EQ(ForgeRules::craftTime(100, 42), 59);
    EXPECT_EQ(ForgeRules::craftTime(1000, 7), 930);
    EXPECT_EQ(ForgeRules::craftTime(3600, 10), 54 * 60);
    EXPECT_EQ(ForgeRules::craftTime(120, 11), 107);
    EXPECT_EQ(ForgeRules::craftTime(120, 0), 120);
    // A bonus far beyond the rules' gives a time beyond any integer, which is read as every such figure is.
    EXPECT_EQ(ForgeRules::craftTime(1000, INT32_MIN), toInt(std::ceil((1 + INT32_MIN * -0.01) * 1000)));
}

// Tiles go by count from high to low, then by class from high to low, then by material id from low
// to high. After the count of 9, three counts of 3 are ordered by classes 2, 1, 1, and the two of
// class 1 by ids 2 and 7. Bonuses fill two columns row by row, so the fifth lands at x 0, y 140.
TEST(ForgeRules, OrdersTilesAndRowsAndPlacesBonuses) {
    SharedList<model::MaterialInfo> materials{
        std::make_shared<model::MaterialInfo>(model::MaterialInfo{7, {{1, 3}, {2, 3}, {3, 0}}}),
        std::make_shared<model::MaterialInfo>(model::MaterialInfo{2, {{1, 3}, {4, 9}}}),
    };
    EXPECT_THAT(ForgeRules::materialTiles(materials, 0),
                ElementsAre(CombineTileInfo{4, 2, 9}, CombineTileInfo{2, 7, 3}, CombineTileInfo{1, 2, 3},
                            CombineTileInfo{1, 7, 3}));
    // Class 3 exists only in material 7 and with a count of 0. An empty stack makes no tile, so
    // this filter leaves nothing, while 0 as the filter lets all classes through.
    EXPECT_THAT(ForgeRules::materialTiles(materials, 3), IsEmpty());
    // Classes and counts at the ends of the range keep the same order.
    const SharedList<model::MaterialInfo> extremes{
        std::make_shared<model::MaterialInfo>(model::MaterialInfo{5, {{INT32_MIN, INT32_MAX}, {INT32_MAX, 1}}}),
        std::make_shared<model::MaterialInfo>(model::MaterialInfo{INT32_MIN, {{INT32_MIN, 1}, {0, INT32_MAX}}}),
    };
    // A comparator that subtracted one value from the other would overflow on these numbers, so
    // the order has to come from real comparisons.
    EXPECT_THAT(ForgeRules::materialTiles(extremes, 0),
                ElementsAre(CombineTileInfo{0, INT32_MIN, INT32_MAX}, CombineTileInfo{INT32_MIN, 5, INT32_MAX},
                            CombineTileInfo{INT32_MAX, 5, 1}, CombineTileInfo{INT32_MIN, INT32_MIN, 1}));
    EXPECT_THAT(ArmorTiles::bonusPlaces(5, 384, 70),
                ElementsAre(ArmorTiles::BonusPlace{0, 0}, ArmorTiles::BonusPlace{384, 0}, ArmorTiles::BonusPlace{0, 70},
                            ArmorTiles::BonusPlace{384, 70}, ArmorTiles::BonusPlace{0, 140}));
}

class ForgeTest : public DialogTest {
protected:
    ForgeTest() {
        registerPanel<Elsewhere>(Panels::SHOP_ITEM_DIALOG);
        registerPanel<Elsewhere>(Panels::FAST_ITEMS_DIALOG);
        // The city and the dialog share this one object. Its default member initializer has run
        // before the constructor body, although it is declared further down.
        user().city(1)->listBuildings.push_back(_forge);
        // Two pieces of one kind and one of another, which the inventory shows as two rows. Their
        // own ids become a0, a1 and a2.
        for (const int id : {DAGGER, DAGGER, 9}) piece(id);
        // Eight of class 1 are enough for a merge of four, two of class 2 are not; the combine
        // test needs both cases.
        for (const int id : {1, 3, 6, 8}) {
            user().listMaterials.push_back(
                std::make_shared<model::MaterialInfo>(model::MaterialInfo{id, {{1, 8}, {2, 2}}}));
        }
        game().settings->setParams("1*" + std::to_string(B::FORGE_1), "");
    }

    // The piece's id comes from the current length of the list, so ids stay unique as long as
    // pieces are added before a test erases one.
    void piece(int id) {
        user().listArmors.push_back(
            std::make_shared<model::ArmorInfo>(model::ArmorInfo{"a" + std::to_string(user().listArmors.size()), id}));
    }
    // Page must match the index, because the cast to it is unchecked. The frames let the dialog
    // build the page first, and _dialog keeps the dialog, since the caller gets no more than a
    // reference to its page.
    template <class Page>
    Page& openPage(int index) {
        _dialog = open<WithForge>(Panels::BUILDING_DIALOG, _forge);
        _dialog->applyTab(index);
        runFrames(2);
        return static_cast<Page&>(*_dialog->currentPage());
    }
    // The queue and the task manager hold the same entry: it is added to the user's list and that
    // very pointer is then started.
    void craft(int armorId, int seconds) {
        const model::Queue head(1, "c", seconds, seconds + 50);
        user().queueArmors.push_back(std::make_shared<model::QueueArmors>(head, armorId));
        game().taskManager->startTask(model::Task::ARMOR, user().queueArmors.back());
    }
    // Keeps the order of the rows, so one result can show both sorting and filtering.
    std::vector<int> listed(RecipeTab& page) {
        std::vector<int> ids;
        for (const auto& row : page.list().rows().items()) ids.push_back(row.armorData->id);
        return ids;
    }

    std::shared_ptr<model::BuildingInfo> _forge = std::make_shared<model::BuildingInfo>("f", B::FORGE_1, 4);
    Ref<WithForge> _dialog;
};

TEST_F(ForgeTest, TheMenuHoldsTheInfoPageAndTheThreePagesOfTheForge) {
    _dialog = open<WithForge>(Panels::BUILDING_DIALOG, _forge);
    saveScreenshot("forge_menu");
    // Three pages come from PAGES, and the fourth tab is the Info page that BuildingDialog adds
    // itself.
    EXPECT_EQ(_dialog->tabCount(), 4);
    for (const auto* title : {"Info", "Recipes", "Combine", "Inventory"}) EXPECT_TRUE(shows(title)) << title;
}

TEST_F(ForgeTest, RecipesOpenOnArmourByLevelAndFollowTabsAndTheFilter) {
    auto& page = openPage<RecipeTab>(1);
    saveScreenshot("forge_recipes");
    // Category 1 lists the armour, whose pieces carry protectionId 2 below: the two numbers are on
    // different scales.
    EXPECT_EQ(page.list().currentCategory(), 1);
    const auto ids = listed(page);
    ASSERT_FALSE(ids.empty());
    for (std::size_t index = 1; index < ids.size(); ++index) {
        const auto& before = *DictionaryInfo::armors()[ids[index - 1]];
        const auto& after = *DictionaryInfo::armors()[ids[index]];
        // Pairs compare the level first and the id second, the order that sortRecipes gives. If
        // each row is in order with the one before it, the whole list is.
        EXPECT_LE(std::pair(before.minGeneralLevel(), before.id), std::pair(after.minGeneralLevel(), after.id));
        EXPECT_EQ(after.protectionId, 2);
    }

    // The class is chosen while armour is still listed and the tab changes afterwards, so the
    // weapons must arrive already filtered.
    page.list().filter().selectIndex(2);
    tapText(Language::craftDialog::radioType(0));
    EXPECT_THAT(listed(page), ElementsAre(MACE, HUNTING_BOW));
    // The class is kept across the tabs.
    page.list().filter().selectIndex(5);
    tapText(Language::craftDialog::headProtectWord());
    EXPECT_EQ(page.list().classFilter(), 5);
    for (const auto& row : page.list().rows().items()) EXPECT_EQ(row.armorData->classId(), 5);
    // Holds with or without rows: the placeholder is there exactly when class 5 leaves this tab
    // empty.
    EXPECT_EQ(page.list().plug() != nullptr, page.list().rows().length() == 0);
}

TEST_F(ForgeTest, ARecipeShowsItsPriceItsCraftAndItsLock) {
    auto& page = openPage<RecipeTab>(1);
    tapText(Language::craftDialog::radioType(0));
    // Index -1 leaves no row selected, so the tap below is what picks the Mace.
    page.list().rows().setSelectedIndex(-1);
    Scope scope;
    std::vector<CraftStart> starts;
    listen(scope, UserActionStream::ARMOR_CRAFT_START, [&](const CraftStart& start) { starts.push_back(start); });

    tapText("Mace");
    ASSERT_TRUE(page.showsView());
    EXPECT_EQ(page.view().target()->id, MACE);
    // This is 107 seconds, the same result craftTime gives for 120 seconds and a bonus of 11.
    EXPECT_EQ(page.view().craftTimeText(), "01m 47s");
    EXPECT_EQ(page.view().premiumText(), "106");
    // Lead is needed twice and timber once: the rows come in the reverse of the price's order.
    ASSERT_EQ(page.view().materialRows().size(), 3u);
    EXPECT_EQ(page.view().materialRows()[0]->labelText(), "Lead");
    EXPECT_EQ(page.view().bonusRows().size(), 2u);
    tap(page.view().craftBar().button());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].armorType, MACE);
    EXPECT_FALSE(starts[0].isReal);

    // No update call follows. The open view has to notice the task for its own recipe and swap the
    // craft button for the progress.
    craft(MACE, 400);
    EXPECT_TRUE(page.view().showsProgress());
    EXPECT_FALSE(page.view().showsCraft());
    saveScreenshot("forge_recipe_running");

    // Another recipe asks to go to the one under way.
    page.view().update(DictionaryInfo::armors()[HUNTING_BOW]);
    EXPECT_TRUE(page.view().showsCraft());
    tap(page.view().craftBar().button());
    ASSERT_TRUE(alert());
    // The earlier tap made the one intent. This tap must add none, because a craft is already
    // running and the question takes its place.
    EXPECT_EQ(starts.size(), 1u);
    alert()->yes.press();
    PanelManager::close(Panels::ALERT_DIALOG);
    EXPECT_EQ(page.view().target()->id, MACE);

    page.view().update(DictionaryInfo::armors()[HALBERD]);
    EXPECT_TRUE(page.view().showsLock());
    ASSERT_EQ(page.view().requirementBlocks().size(), 1u);
    EXPECT_THAT(page.view().requirementBlocks()[0]->labelText(), HasSubstr("7"));
    saveScreenshot("forge_recipe_locked");
}

// The HUD's craft entry opens the page and asks for the craft in one go.
TEST_F(ForgeTest, TheRunningCraftAskedForBeforeThePageIsBuiltShowsOnceItIs) {
    craft(MACE, 400);
    registerPanel<WithForge>(Panels::BUILDING_DIALOG);
    // The second value names the tab to open on: 1 is the Recipes page, which the cast below
    // counts on.
    game().settings->setParams("1*" + std::to_string(B::FORGE_1), "1");
    PanelManager::open(Panels::BUILDING_DIALOG, _forge);
    // No frame has run since the panel was opened, so the request comes before the page is built
    // and has to be kept for it. Running frames above this line would test the simpler case of a
    // finished page.
    dispatch(ManagerStream::CRAFT_ACTIVE_CHANGE);
    runFrames(3);
    auto* dialog = findPanel<WithForge>(Panels::BUILDING_DIALOG);
    ASSERT_TRUE(dialog);
    auto& page = static_cast<RecipeTab&>(*dialog->currentPage());
    EXPECT_TRUE(page.showsView());
    EXPECT_EQ(page.view().target()->id, MACE);
    EXPECT_TRUE(page.view().showsProgress());
    // Untouched, the page opens on category 1. The Mace is a weapon, so showing its craft has to
    // switch the tabs to 0 as well.
    EXPECT_EQ(page.tabs().selectedTab(), 0);
}

TEST_F(ForgeTest, ATileOfFourOrMoreMergesAtOnceAndFewerOnlyAsk) {
    auto& page = openPage<CombineTab>(2);
    CombineTabUI& ui = *page.ui();
    Scope scope;
    std::vector<CraftMaterial> asked;
    listen(scope, UserActionStream::ARMOR_CRAFT_MATERIAL,
           [&](const CraftMaterial& intent) { asked.push_back(intent); });
    saveScreenshot("forge_combine_description");

    // The largest stacks come first, in the order checked for materialTiles. Four of the eight
    // pieces fill the slots, which is what enables the merge.
    ui.strip().setSelectedIndex(0); // eight of class 1
    runFrames(10);
    EXPECT_EQ(ui.visibleSlots(), 4);
    EXPECT_TRUE(ui.combineEnabled());
    EXPECT_TRUE(ui.showsConversion());
    saveScreenshot("forge_combine_selected");
    tap(&ui.combineButton());
    ASSERT_EQ(asked.size(), 1u);
    // The tile is of class 1 and the intent says 2: it names the class to be made, not the one
    // used up.
    EXPECT_EQ(asked[0].classType, 2);
    EXPECT_TRUE(ui.isCombining());
    EXPECT_EQ(ui.strip().selectedIndex(), -1);
    // Halfway through the merge: the picture must be taken without the wait that lets animations end.
    advance(Milliseconds(400));
    StageTest::saveScreenshot("forge_combine_merging");
    runFrames(40);
    EXPECT_FALSE(ui.isCombining());
    EXPECT_FALSE(ui.combineEnabled());

    // Stacks of eight stand before stacks of two, so the first class 2 tile is searched for and
    // its position turned into the index that the strip takes.
    const auto second = std::ranges::find(ui.tiles(), 2, &CombineTileInfo::classId) - ui.tiles().begin();
    ui.strip().setSelectedIndex(static_cast<int>(second));
    runFrames(10);
    EXPECT_EQ(ui.visibleSlots(), 2);
    tap(&ui.combineButton());
    // Two pieces fall short of four: the intent still goes out, but the page starts no merge
    // animation.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(ui.isCombining());

    ui.filter().selectIndex(5);
    EXPECT_TRUE(ui.showsNoMaterial());
    // The count is changed in place, and the event makes the page read it again. One piece of
    // class 5 ends the empty state, yet the page shows its maximum notice and hides the merge
    // area.
    user().listMaterials.front()->classes[5] = 1;
    dispatch(ManagerStream::ARMOR_MATERIALS_UPDATE);
    EXPECT_TRUE(ui.showsMaximum());
    EXPECT_FALSE(ui.showsArea());
    saveScreenshot("forge_combine_maximum");
}

TEST_F(ForgeTest, TheInventoryShowsCardsAndARemovalClosesOnlyACard) {
    auto& page = openPage<InventoryTab>(3);
    saveScreenshot("forge_inventory");
    ASSERT_EQ(page.list().rows().length(), 2);
    // Armour 9 is body armour, and so comes after the weapons.
    EXPECT_EQ(page.list().rows().items()[0].armor->id, DAGGER);

    Scope scope;
    std::vector<std::string> destroyed;
    listen(scope, UserActionStream::ARMOR_DESTROY,
           [&](const ArmorDestroy& intent) { destroyed.push_back(intent.armorId); });
    // The card is filled and shown by hand instead of through a tap, so the list is hidden by hand
    // too. The first argument is 0 for an armour row and 1 for a material row.
    page.card().update(0, page.list().rows().items()[0]);
    page.card().setVisible(true);
    page.list().setVisible(false);
    runFrames(2);
    EXPECT_EQ(page.card().bonusRows().size(), 1u);
    saveScreenshot("forge_inventory_armour");
    tap(&page.card().destroyButton());
    // The row stands for both daggers, and the intent names the first of them.
    EXPECT_THAT(destroyed, ElementsAre("a0"));

    // The test takes the piece away itself and then reports it. The first removal closes the open
    // card. The second meets no card and must leave the dialog and its tab alone; armour 9
    // remains, hence one row.
    user().listArmors.erase(user().listArmors.begin());
    dispatch(ManagerStream::ARMOR_ARMORS_DELETE);
    EXPECT_FALSE(page.showsCard());
    user().listArmors.erase(user().listArmors.begin());
    dispatch(ManagerStream::ARMOR_ARMORS_DELETE);
    EXPECT_FALSE(_dialog->disposed());
    EXPECT_EQ(_dialog->currentTab(), 3);
    EXPECT_EQ(page.list().rows().length(), 1);

    tapText(Language::craftDialog::labelMaterial());
    EXPECT_EQ(page.category(), InventoryTab::MATERIALS);
    EXPECT_EQ(page.list().rows().items()[0].material.count, 8);
    page.card().update(1, page.list().rows().items()[0]);
    EXPECT_THAT(page.card().ownedText(), EndsWith(" 8"));
    EXPECT_FALSE(page.card().adviceText().empty());
    page.card().setVisible(true);
    page.list().setVisible(false);
    runFrames(2);
    saveScreenshot("forge_inventory_material");
}

} // namespace
} // namespace qm::test
