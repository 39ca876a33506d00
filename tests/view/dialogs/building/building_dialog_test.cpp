/*
 * Tests the building dialog with a short page table of its own, along with the state behind its
 * info page and the arithmetic of the market and the storage bars. A test puts a building into
 * city 1, opens the dialog on it and drives it by taps, page indices, tasks and clock events. Work
 * in progress lives in two places that share one object: it enters the city's queue first, and
 * then its task is started.
 */
#include "view/dialogs/building/building_dialog.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/game_market.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/building/castle/castle_tab.hpp"
#include "view/dialogs/building/castle/resource_tables.hpp"
#include "view/dialogs/building/info/info_tab_state.hpp"
#include "view/dialogs/building/market/market_rate.hpp"
#include "view/dialogs/building/market/market_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingData;

// Returns a reference, so the string is static and outlives the call.
const std::string& pageTitle() {
    static const std::string title = "Page";
    return title;
}

// The info page is not in this table: it is page 0 of a building, and these follow from 1. The
// castle therefore has pages 0 and 1, and the training camp, listed twice, has 0 to 2.
const BuildingPage PAGES[]{
    {B::TYPE_CASTLE, BuildingPage::of<CastleTab>, pageTitle, 0, 250},
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<Section>, pageTitle, 0, 175},
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<Section>, pageTitle, 0, 155},
    {B::TYPE_MARKET, BuildingPage::of<MarketTab>, pageTitle, 0, 233},
};

// Hands the table to the dialog in a type that can be opened by default construction.
struct WithPages : BuildingDialog {
    WithPages() : BuildingDialog(PAGES) {}
};

/// Stands in for a dialog that a tap leads to.
struct Elsewhere : BaseDialog {};

class BuildingDialogTest : public DialogTest {
protected:
    model::CityInfo& city() { return *user().city(1); }
    // The key is made from the number of buildings before the new one is added, so keys stay
    // distinct as long as no building is removed.
    std::shared_ptr<model::BuildingInfo> build(int id, int level) {
        const auto key = "b" + std::to_string(city().listBuildings.size());
        return city().listBuildings.emplace_back(std::make_shared<model::BuildingInfo>(key, id, level));
    }
    // The result is empty when the dialog refuses the building.
    Ref<WithPages> openOn(const std::shared_ptr<model::BuildingInfo>& building) {
        return open<WithPages>(Panels::BUILDING_DIALOG, building);
    }
    // Starts an upgrade to the next level with its whole time still left. Tests later find or
    // remove the task by the id "w".
    void startWork(const model::BuildingInfo& building, int seconds) {
        const model::Queue head(1, "w", seconds, seconds);
        city().queueBuilding.push_back(std::make_shared<model::QueueBuilding>(head, building.key, building.level + 1));
        game().taskManager->startTask(model::Task::BUILDING, city().queueBuilding.back());
    }
    /// A castle that may rise to level 12, for which it lacks everything.
    std::shared_ptr<model::BuildingInfo> poorCastle() {
        build(B::FOOD_1, 15);
        build(B::STASH_1, 15);
        return build(B::CASTLE, 11);
    }
};

TEST_F(BuildingDialogTest, EveryBuildingHasAnInfoPageAtItsFirstAndLastLevel) {
    for (const int id : {2, 3}) user().cities[id] = std::make_shared<model::CityInfo>(id);
    for (const auto& [id, record] : DictionaryInfo::buildings()) {
        for (const int level : {1, record->maxLevelUpgrade}) {
            // Page 0 is saved for the building so that it opens on its info page; without this a
            // training camp would open on its menu.
            game().settings->setParams("1*" + std::to_string(id), "0");
            const auto dialog = openOn(build(id, level));
            ASSERT_TRUE(dialog) << id;
            EXPECT_TRUE(shows(record->name() + " (lvl " + std::to_string(level) + ")")) << id;
            if (id == B::WALL_1 || id == B::GOLEMS_HOME) {
                dialog->currentPage()->setVerticalScrollPosition(id == B::WALL_1 ? 0 : 400);
                saveScreenshot("building_" + std::to_string(id) + "_level_" + std::to_string(level));
            }
            dialog->close();
        }
    }
}

// No building at all and a building whose id the rules do not know are both refused.
TEST_F(BuildingDialogTest, OpensNothingWithoutAKnownBuilding) {
    EXPECT_FALSE(openOn(nullptr));
    EXPECT_FALSE(openOn(build(9999, 1)));
}

TEST_F(BuildingDialogTest, StartsOnTheSavedPageIfThereIsOne) {
    // A saved page counts only if the building has it. The castle has pages 0 and 1, so "5" and
    // "-1" fall back to 0; the camp has 0 to 2, so "2" stands while "7" gives -1, the menu with no
    // page open.
    const std::tuple<int, const char*, int> cases[]{{B::CASTLE, "1", 1},           {B::CASTLE, "5", 0},
                                                    {B::CASTLE, "-1", 0},          {B::TRAINING_CAMP_1, "2", 2},
                                                    {B::TRAINING_CAMP_1, "7", -1}, {B::TRAINING_CAMP_1, "", -1}};
    for (const auto& [id, saved, expected] : cases) {
        game().settings->setParams("1*" + std::to_string(id), saved);
        const auto dialog = openOn(build(id, 1));
        EXPECT_EQ(dialog->currentTab(), expected) << id << " " << saved;
        dialog->close();
    }
}

TEST_F(BuildingDialogTest, TheBackChainRestoresAMenusPageOnce) {
    const auto camp = build(B::TRAINING_CAMP_1, 1);
    openOn(camp)->applyTab(1);
    // Closing the dialog that was opened over the building brings the building back, on the page
    // that it had.
    open<Elsewhere>(Panels::BOOST_DIALOG)->close();
    auto* restored = findPanel<WithPages>(Panels::BUILDING_DIALOG);
    EXPECT_EQ(restored->currentTab(), 1);

    game().taskManager->startTask(model::Task::TRAINING, std::make_shared<model::Queue>(1, "u", 9, 9));
    EXPECT_EQ(restored->currentTab(), 2) << "ordered units are shown in their queue";
    restored->close();
    // The page is restored by the way back alone: after a plain close, a new opening starts at the
    // menu.
    EXPECT_EQ(openOn(camp)->currentTab(), -1);
}

TEST_F(BuildingDialogTest, ShortPricesLeadToTheirShops) {
    // These take the place of the two shops, so that the test can read which data the taps passed
    // on.
    registerPanel<Elsewhere>(Panels::FAST_ITEMS_DIALOG);
    registerPanel<Elsewhere>(Panels::SHOP_ITEM_DIALOG);
    const auto castle = poorCastle();
    const auto state = InfoTabState::of(*castle, *castle->data());
    // The points tapped below fit a row of four slots, so the count is asserted first.
    ASSERT_EQ(state.slots.size(), 4);
    openOn(castle);
    saveScreenshot("building_lacks_all");

    const int y = 590;
    tap(Point(100, y));
    EXPECT_EQ(PanelManager::topPanel(Panels::FAST_ITEMS_DIALOG)->dataAs(Panels::FAST_ITEMS_DIALOG)->obtains,
              state.obtains);
    back();
    tap(Point(660, y));
    EXPECT_EQ(PanelManager::topPanel(Panels::SHOP_ITEM_DIALOG)->dataAs(Panels::SHOP_ITEM_DIALOG)->showedId, 46);
}

TEST_F(BuildingDialogTest, FiveMissingWeathervanesAreOfferedAsAPack) {
    // The price asks for six of item 46. With one owned five are missing and the pack, item 65, is
    // offered; with two owned four are missing and the single item is.
    const Obtains price{.real = {}, .virtual_ = Condition{0, {{Condition::ITEM, 6, 46}}, {}}};
    user().items[46] = 1;
    EXPECT_EQ(itemToOffer(price, 46), 65);
    user().items[46] = 2;
    EXPECT_EQ(itemToOffer(price, 46), 46);
    // A server's count may lie at either end of the range of int.
    user().items[46] = INT32_MIN;
    // Six less INT32_MIN is 2,147,483,654, more than an int holds, and it must still count as five
    // or more missing. With INT32_MAX owned nothing is missing, and the single item is offered.
    EXPECT_EQ(itemToOffer(price, 46), 65);
    user().items[46] = INT32_MAX;
    EXPECT_EQ(itemToOffer(price, 46), 46);
}

TEST_F(BuildingDialogTest, ResearchShortensTheUpgrade) {
    const auto castle = poorCastle();
    // Taken before the research is added, as the reference for the shortened time.
    const int base = InfoTabState::of(*castle, *castle->data()).upgradeTime;
    user().listResearches.push_back(std::make_shared<model::ResearchInfo>(model::ResearchInfo{7, "r", 3}));
    const int percent = DictionaryInfo::research()[7]->levels[3]->value;
    // Multiplied before dividing, in whole numbers: at 10 percent, 1001 seconds become 90090 / 100
    // = 900.
    EXPECT_EQ(InfoTabState::of(*castle, *castle->data()).upgradeTime, base * (100 - percent) / 100);
}

TEST_F(BuildingDialogTest, CancellingANewBuildingClosesAtOnce) {
    // Level 0 means that the building is still going up, so there is nothing to demolish yet and
    // cancelling leaves nothing to show.
    const auto site = build(B::FOOD_1, 0);
    startWork(*site, 900);
    const auto dialog = openOn(site);
    EXPECT_FALSE(shows("Demolish"));
    tap(dialog->find("cancel"));
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(BuildingDialogTest, AnInfoPageBehindAnotherReadsItsBuildingAgainWhenShownAndClosesTheDialogWhenTheWorkEnds) {
    const auto castle = poorCastle();
    const auto dialog = openOn(castle);
    // The info page is left before the work starts, so it has not yet seen the upgrade when it is
    // shown again.
    dialog->applyTab(1);
    startWork(*castle, 900);
    const auto task = game().taskManager->findTask(1, model::Task::BUILDING, "w");
    ASSERT_TRUE(task);
    // The seconds that pass behind the other page, which from the first of them the info page does not hear, are caught
    // up as it is shown.
    const auto listeners = [] { return ManagerStream::Bus::dispatcher().listenerCount(); };
    // Sends one event for each second, after moving the clock, as a running game would.
    const auto seconds = [this](int count) {
        for (int second = 0; second < count; ++second) {
            advance(1s);
            dispatch(ManagerStream::UPDATE_TIME);
        }
    };
    const std::size_t listening = listeners();
    seconds(7);
    EXPECT_EQ(listeners(), listening - 1);
    EXPECT_FALSE(shows("Upgrading"));
    EXPECT_FALSE(shows(GameUtils::getFullTime(task->timeLeftSecond())));

    dialog->applyTab(0);
    // Showing the page takes up its listener again, which brings the count back.
    EXPECT_EQ(listeners(), listening);
    EXPECT_TRUE(shows("Upgrading"));
    EXPECT_TRUE(shows(GameUtils::getFullTime(task->timeLeftSecond())));
    // Seven seconds more is the 900 that the work began with, the figure a page that had not
    // caught up would show.
    EXPECT_FALSE(shows(GameUtils::getFullTime(task->timeLeftSecond() + 7)));
    seconds(2);
    EXPECT_TRUE(shows(GameUtils::getFullTime(task->timeLeftSecond()))) << "and it follows the seconds again";
    dialog->applyTab(1);
    advance(1s);
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_FALSE(dialog->disposed());
    // The tick before this came while the info page was hidden, so the end of the work has to
    // reach the dialog by another way than the clock.
    game().taskManager->removeTask(1, model::Task::BUILDING, "w");
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(BuildingDialogTest, TheTutorialPointsAtTheTabThenAtEachButton) {
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto guide = make<FakeQuestHelp>();
    guide->questType = 11;
    guide->subject = B::CASTLE;
    user().listQuests.push_back(std::make_shared<model::QuestInfo>());
    user().listQuests.back()->id = 5;
    game().questHelp = guide;
    game().openCity = true;
    Scope scope;
    Point pointer;
    // The arrow is placed in the coordinates of its template, so the point 68 right of and below
    // its position is converted to the screen's, where the areas of the texts are given.
    listen(scope, ManagerStream::QUEST_DIALOG_ADD_ARROW, [&](const QuestArrow& arrow) {
        pointer = arrow.template_.get()->localToGlobal({arrow.x + 68, arrow.y + 68});
    });
    // False also when the text is not on the screen at all.
    const auto pointsAt = [&](const std::string& text) {
        const auto shown = texts();
        const auto* found = findIf(shown, [&](const ShownText& each) { return each.text == text; });
        return found && found->area.contains(pointer);
    };

    const auto castle = poorCastle();
    // Opens the castle on its own page, so that the first step has to point at the Info tab and
    // not yet at a button.
    game().settings->setParams("1*1", "1");
    openOn(castle);
    EXPECT_TRUE(pointsAt("Info"));
    tapText("Info");
    EXPECT_TRUE(pointsAt("Upgrade"));
    saveScreenshot("building_tutorial");
    // Once work runs, the arrow moves to the button that shortens it.
    startWork(*castle, 900);
    EXPECT_TRUE(pointsAt("Speed up"));
}

TEST_F(BuildingDialogTest, TheCastlesCoordinatesLeadToTheMap) {
    // Set before the dialog opens, so that the castle's page shows these coordinates.
    city().position = Point(12, 34);
    Scope scope;
    std::optional<Point> shown;
    listen(scope, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) { shown = target.position; });
    const auto dialog = openOn(build(B::CASTLE, 1));
    dialog->applyTab(1);
    runFrames(1);

    tapText("x: 12; y: 34");
    EXPECT_TRUE(dialog->disposed());
    EXPECT_EQ(shown, Point(12, 34));
}

TEST_F(BuildingDialogTest, TheMarketWaitsForAnOffer) {
    openOn(build(B::MARKET_1, 1))->applyTab(1);
    saveScreenshot("market_empty");
    EXPECT_TRUE(shows(Language::gameMarket::noMarket()));

    // The offer is in the queue before its task starts, and the open page then shows it without
    // being opened again.
    city().queueMarket.push_back(std::make_shared<model::QueueMarket>(1, "m", 600, 2000));
    game().taskManager->startTask(model::Task::MARKET, city().queueMarket.back());
    EXPECT_FALSE(shows(Language::gameMarket::noMarket()));
    EXPECT_TRUE(shows("2 000"));
}

// What is received is cut to a whole number: 3 * 0.5 = 1.5 gives 1 and 3 * 0.31 = 0.93 gives 0,
// but 3 * 0.333 = 0.999 is close enough to count as 1. What is needed is rounded up, 10 / 3 to 4,
// and held to the limit of 100. A rate of 0 needs 0 and must not divide.
TEST(MarketRate, RoundsOnlyWhatIsNearlyWhole) {
    EXPECT_EQ(MarketRate{0.5}.received(3), 1);
    EXPECT_EQ(MarketRate{0.333}.received(3), 1);
    EXPECT_EQ(MarketRate{0.31}.received(3), 0);
    EXPECT_EQ(MarketRate{3}.needed(10, 100), 4);
    EXPECT_EQ(MarketRate{0.5}.needed(99'999'999, 100), 100);
    EXPECT_EQ(MarketRate{0}.needed(5, 100), 0);
}

// 2 of 3 is 66.7 percent and is cut to 66, not rounded to 67. Two thousand million times 100 is
// past the range of int, yet must still end at 100%, and a capacity of 0 gives 0%.
TEST(StorageBars, PercentIsCutAndBounded) {
    EXPECT_EQ(StorageBars::toPercent(2, 3), "66%");
    EXPECT_EQ(StorageBars::toPercent(2'000'000'000, 3), "100%");
    EXPECT_EQ(StorageBars::toPercent(5, 0), "0%");
}

} // namespace
} // namespace qm::test
