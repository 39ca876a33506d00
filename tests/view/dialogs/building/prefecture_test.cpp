/*
 * Exercises the prefecture dialog's page of held lands, from its texts and tiles to the requests
 * its buttons send. The fixture keeps one city at (50, 50); a test adds lands to that city's list,
 * opens the dialog and reads the page's tiles, or listens on a bus to catch what a tap sends out.
 * Lands that are in the list before the dialog opens get their tiles at once, while lands added
 * afterwards are announced with a USER_LOCATION_ADD dispatch before the tiles are read. Two tests
 * also save screenshots of the empty and the filled page.
 */
#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/language.hpp"
#include "game/language/location.hpp"
#include "game/language/prefecture_dialog.hpp"
#include "game/model/troops.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/prefecture/location_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingCodes;

// The table holds one page, so the page that tab() casts is a LocationTab as long as the dialog is
// on it.
const BuildingPage PAGES[]{
    {B::TYPE_PREFECTURE, BuildingPage::of<LocationTab>, Language::buildingDialog::locationTab, 0, 250},
};

struct Prefecture : BuildingDialog {
    Prefecture() : BuildingDialog(PAGES) {}
};

/// Stands in for the dialog of the squads at a place.
struct Elsewhere : BaseDialog {};

class PrefectureTest : public DialogTest {
protected:
    // The screen size is a parameter so that a derived fixture can run the same dialog on another
    // screen. Elsewhere is registered under the squads panel's name so that a test can ask whether
    // that panel was opened.
    explicit PrefectureTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        city().position = Point(50, 50);
        registerPanel<Elsewhere>(Panels::SQVAD_IN_REIFOTCE_DIALOG);
    }

    model::CityInfo& city() { return *user().city(1); }
    // Changes the model alone and tells nobody. A test whose dialog is already open has to
    // dispatch USER_LOCATION_ADD itself. The city id is fixed at 1, the city that city() returns.
    std::shared_ptr<model::LocationInfo> hold(const std::string& key, int type, Point at, int level) {
        auto info = std::make_shared<model::LocationInfo>(model::LocationInfo{
            .key = key, .type = type, .x = toInt(at.x), .y = toInt(at.y), .level = level, .cityId = 1});
        city().listLocations.push_back(info);
        return info;
    }
    // Adds the building to the city and stores the tab choice before opening, because the dialog
    // must come up on the page from PAGES for tab() to work. The list gains another building with
    // each call, so a test calls this once.
    Ref<Prefecture> openPrefecture(int level = 2) {
        const auto prefecture = std::make_shared<model::BuildingInfo>("pref", B::PREFECTURE, level);
        city().listBuildings.push_back(prefecture);
        game().settings->setParams("1*" + std::to_string(prefecture->id), "1");
        return open<Prefecture>(Panels::BUILDING_DIALOG, prefecture);
    }
    // The cast is to a reference, so it throws std::bad_cast if the dialog is on another kind of
    // page.
    static LocationTab& tab(Prefecture& dialog) { return dynamic_cast<LocationTab&>(*dialog.currentPage()); }
};

// The word's form follows the Russian plural rule: 1 and 21 take form 0, 2, 4 and 22 take form 1,
// and 0 and 5 take form 2. The 11 is the exception worth keeping in the table, since it ends in 1
// and still takes form 2.
TEST_F(PrefectureTest, TheLimitTakesTheWordOfItsNumber) {
    using Language::location::wildsSklonenie;
    for (const auto& [limit, form] :
         std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {21, 0}, {22, 1}}) {
        EXPECT_THAT(LocationTab::titleText(limit), HasSubstr(wildsSklonenie(form))) << limit;
    }
}

TEST_F(PrefectureTest, ALandsYieldReadsInItsLanguagesOrder) {
    const auto& food = *DictionaryInfo::locations()[LocationData::TYPE_FOOD];
    // The level's rate is per second, so it is multiplied by 3600 and rounded before it is
    // formatted. The level list counts from zero: levels[2] belongs to level 3, the level passed
    // to productionText below.
    const std::string hourly = MathEX::numberToString(roundHalfUp(food.levels[2].r * 3600));
    // The sign stands against the amount, as every gain of the client is written.
    const std::pair<const char*, std::string> cases[] = {
        {"en", "+" + hourly + " food per hour"},
        {"ru", "+" + hourly + " еды в час"},
        {"de", "+" + hourly + " Nahrung pro Stunde"},
        {"fr", "+" + hourly + " unités de nourriture par heure"},
    };
    for (const auto& [language, text] : cases) {
        // The language is global state. Each pass replaces it, and English is loaded again after
        // the loop so that later tests read the texts they expect.
        ASSERT_TRUE(
            Language::initialize(samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        EXPECT_EQ(LocationTile::productionText(food, 3), text) << language;
    }
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-en.json")));
    EXPECT_EQ(LocationTile::productionText(food, 0), "") << "no such level";
}

TEST_F(PrefectureTest, WithoutLandsThePlugShowsUnderTheLimitAndACaptureIsListedLast) {
    const auto dialog = openPrefecture();
    ASSERT_TRUE(dialog);
    auto& page = tab(*dialog);
    EXPECT_TRUE(page.tiles().empty());
    EXPECT_TRUE(page.emptyPanel()->visible());
    EXPECT_TRUE(shows(Language::prefectureDialog::noLocations()));
    saveScreenshot("prefecture_empty");

    hold("l1", LocationData::TYPE_FOOD, Point(52, 49), 3);
    // The page is already open, so the event is what makes it take up the land just added to the
    // model.
    dispatch(ManagerStream::USER_LOCATION_ADD, city().listLocations.back());
    hold("l2", LocationData::TYPE_WOOD, Point(40, 44), 1);
    dispatch(ManagerStream::USER_LOCATION_ADD, city().listLocations.back());
    ASSERT_EQ(page.tiles().size(), 2u);
    EXPECT_FALSE(page.emptyPanel()->visible());
    EXPECT_EQ(page.tiles().back()->info()->key, "l2");
    // A separator stands between neighbours: the first of the two tiles shows one and the last
    // does not.
    EXPECT_TRUE(page.tiles().front()->separator()->visible());
    EXPECT_FALSE(page.tiles().back()->separator()->visible());
    saveScreenshot("prefecture_lands");
}

TEST_F(PrefectureTest, ATileCountsItsSquadsAndReinforcesUpToTheLimit) {
    hold("l1", LocationData::TYPE_FOOD, Point(52, 49), 3);
    const auto dialog = openPrefecture();
    ASSERT_TRUE(dialog);
    auto& tile = *tab(*dialog).tiles().front();
    // The space before the figure and the semicolon after it pin the whole number, so a count of
    // 10 would not pass for 0.
    EXPECT_THAT(tile.squadLine()->text(), HasSubstr(" 0;"));

    std::vector<MarchPreAttack> marches;
    Scope ears;
    listen(ears, UserActionStream::MARCH_PRE_ATTACK, [&](const MarchPreAttack& march) { marches.push_back(march); });
    tap(tile.reinfButton());
    ASSERT_EQ(marches.size(), 1u);
    EXPECT_EQ(marches.front().mType, 3);
    EXPECT_EQ(marches.front().location->location->x, 52);

    // Each pass adds one squad at the land's coordinates, (52, 49), as a reinforcement and as a
    // standing defence with the same key. After the loop the land holds exactly the permitted
    // number.
    for (int squad = 0; squad < DictionaryInfo::maxWildReinforces(); ++squad) {
        ReinforceDataObject data{.key = "r" + std::to_string(squad), .cityId = 1};
        data.location->x = 52;
        data.location->y = 49;
        data.units->listUnits[1] = std::make_shared<UnitsDataObject>(UnitsDataObject{.id = 1, .count = 10});
        user().listReinforce.push_back(std::make_shared<model::ReinforceInfo>(data));
        DefenceDataObject standing{.key = data.key};
        standing.locationCurrent->x = 52;
        standing.locationCurrent->y = 49;
        standing.units->listUnits = data.units->listUnits;
        user().listDefence.push_back(std::make_shared<model::DefenceInfo>(standing));
        dispatch(ManagerStream::UNITS_REINFORCE_ADD, user().listReinforce.back());
    }
    runFrames(1);
    EXPECT_THAT(tile.squadLine()->text(), HasSubstr(std::to_string(DictionaryInfo::maxWildReinforces()) + ";"));
    // At the limit the same button raises an alert in place of a march, so the list of marches
    // keeps its single entry from the first tap.
    tap(tile.reinfButton());
    EXPECT_EQ(marches.size(), 1u);
    ASSERT_TRUE(alert());
}

// A server's counts may be anything: the men of all the squads at a land stop at the greatest figure.
TEST_F(PrefectureTest, ATilesArmyHoldsAtTheGreatestFigure) {
    // The two squads together have 425 + 2147483647 men, which is more than an int can hold, so
    // the sum has to stop at 2147483647 and not wrap to a negative figure. Only the defence list
    // is filled here, and the line still counts 2 squads.
    hold("l1", LocationData::TYPE_FOOD, Point(52, 49), 3);
    for (const int count : {425, INT32_MAX}) {
        DefenceDataObject standing{.key = "d" + std::to_string(count)};
        standing.locationCurrent->x = 52;
        standing.locationCurrent->y = 49;
        standing.units->listUnits[1] = std::make_shared<UnitsDataObject>(UnitsDataObject{.id = 1, .count = count});
        user().listDefence.push_back(std::make_shared<model::DefenceInfo>(standing));
    }
    const auto dialog = openPrefecture();
    ASSERT_TRUE(dialog);
    const auto& line = tab(*dialog).tiles().front()->squadLine()->text();
    EXPECT_THAT(line, HasSubstr(" 2;"));
    EXPECT_THAT(line, EndsWith(MathEX::numberToString(INT32_MAX)));
}

TEST_F(PrefectureTest, AbandoningAsksAndSendsTheKeyAndTheHolder) {
    hold("l1", LocationData::TYPE_FOOD, Point(52, 49), 3);
    const auto dialog = openPrefecture();
    ASSERT_TRUE(dialog);
    std::vector<LocationRemove> removals;
    Scope ears;
    listen(ears, UserActionStream::LOCATION_REMOVE,
           [&](const LocationRemove& removal) { removals.push_back(removal); });
    // The tap on its own only raises the question. The removal is sent after the yes button is
    // pressed, which is why the list is checked on both sides of that press.
    tap(tab(*dialog).tiles().front()->deleteButton());
    ASSERT_TRUE(alert());
    EXPECT_TRUE(removals.empty());
    alert()->yes.press();
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals.front().key, "l1");
    EXPECT_EQ(removals.front().cityId, 1);
}

TEST_F(PrefectureTest, ADragOverTheBodyLeavesTheCoordinatesWorking) {
    hold("l1", LocationData::TYPE_FOOD, Point(52, 49), 3);
    const auto dialog = openPrefecture();
    ASSERT_TRUE(dialog);
    auto& tile = *tab(*dialog).tiles().front();
    std::vector<Point> trips;
    Scope ears;
    // A target without a position is recorded as a default point, which then fails the comparison
    // with the land's own coordinates.
    listen(ears, ManagerStream::WORLD_OPEN,
           [&](const WorldTarget& target) { trips.push_back(target.position.value_or(Point())); });
    const Point body = centerOf(tile.plusLabel());
    // The pointer goes down on the tile's body and travels 40 pixels, which must count as a
    // scroll: the squads panel stays closed, and the coordinates link still answers the next tap.
    drag(body, body + Point(0, 40));
    EXPECT_FALSE(PanelManager::isOpen(Panels::SQVAD_IN_REIFOTCE_DIALOG.name));
    tap(tile.link());
    ASSERT_EQ(trips.size(), 1u);
    EXPECT_EQ(trips.front(), Point(52, 49));
}

// The size goes in through the constructor, so a second screen needs a fixture of its own.
class PrefectureTall : public PrefectureTest {
protected:
    PrefectureTall() : PrefectureTest({1080, 1920}) {}
};

TEST_F(PrefectureTall, BothStatesFitATallScreen) {
    const auto dialog = openPrefecture();
    ASSERT_TRUE(dialog);
    saveScreenshot("prefecture_tall_empty");
    hold("l1", LocationData::TYPE_FOOD, Point(52, 49), 3);
    // The first screenshot was taken with the dialog open and empty, so the land has to be
    // announced to bring the same page into its other state.
    dispatch(ManagerStream::USER_LOCATION_ADD, city().listLocations.back());
    EXPECT_EQ(tab(*dialog).tiles().size(), 1u);
    saveScreenshot("prefecture_tall_lands");
}

} // namespace
} // namespace qm::test
