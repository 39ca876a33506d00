/*
 * Drives the command centre dialog through its three pages, the army, the marches and the allied
 * squads, and checks what each page shows and sends. The fixture fills one player's city and lists
 * with made-up marches, notices and squads, opens the dialog at a chosen page and hands the test
 * that page by its type. Tests then act as the server or the player would: they change the model,
 * dispatch the matching message, run a frame and look at the tiles, or they tap and listen for the
 * request that goes out. The order matters, because a message finds in the model only what was put
 * there before it, and the pages gather their rebuilds until a frame has run.
 */
#include "game/core/buses.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/command_center_allies_tab.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/troops.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/military/march_info_tab.hpp"
#include "view/components/military/squad_list.hpp"
#include "view/components/military/squad_pages.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/command_centre/march_tab.hpp"
#include "view/dialogs/building/command_centre/march_tab_tile.hpp"
#include "view/dialogs/building/command_centre/my_military_tab.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/labels.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingCodes;
using model::QueueMarch;
using model::QueueNotes;

// The order of the rows is the order of the page numbers below, counted from 1, so a row moved
// here needs its constant moved too.
const BuildingPage PAGES[]{
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<MyMilitaryTab>, Language::buildingDialog::myUnitsTab, 0, 155},
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<MarchTab>, Language::buildingDialog::onWayTab, 0, 155},
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<AlliesTab>, Language::buildingDialog::reinforcementTab, 0, 155},
};

// Gives the building dialog just the rows of PAGES, so what the tests see does not depend on any
// other table of pages.
struct Centre : BuildingDialog {
    Centre() : BuildingDialog(PAGES) {}
};

/// Stands in for the dialogs that a tap leads to.
struct Elsewhere : BaseDialog {};

// The unit id that the helpers below put in every march, notice and squad. Tests that look for
// sums rely on city, wall and squads sharing this one id.
constexpr int SWORDSMAN = 1;
// Page numbers as openCentre writes them into the settings. They start at 1, while the rows of
// PAGES start at index 0.
constexpr int ARMY_PAGE = 1;
constexpr int MARCH_PAGE = 2;
constexpr int ALLIES_PAGE = 3;

// Each test fills the model through these helpers and then opens the dialog. The helpers write
// straight into the user's lists and dispatch no message themselves, so a change made while the
// dialog is open needs a dispatch from the test, and a frame after it, before the page is looked
// at.
class CommandCentreTest : public DialogTest {
protected:
    // The city's name and its place at (50, 50) are relied on further down: notices and squads
    // aimed at that point count as being at this city, and a squad page is expected to name it.
    explicit CommandCentreTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        city().name = "Highmoor";
        city().position = Point(50, 50);
        user().profile.firstName = "Ada";
        user().profile.lastName = "Quill";
        registerPanel<Elsewhere>(Panels::SPEED_UP_DIALOG);
        registerPanel<Elsewhere>(Panels::MENU_DIALOG);
    }

    // Dereferences without a check, so the loaded user must already have a city with id 1.
    model::CityInfo& city() { return *user().city(1); }
    // Replaces a city that already has this id. The place matters as much as the id, since a
    // notice carries only coordinates and is matched to a city by them.
    void addCityAt(int id, Point at) {
        auto other = std::make_shared<model::CityInfo>(id);
        other->name = "Second";
        other->position = at;
        user().cities[id] = other;
    }
    void buildTower(int level) {
        city().listBuildings.push_back(std::make_shared<model::BuildingInfo>("tower", B::RADAR_1, level));
    }
    // Adds a command centre to the city and opens the dialog on it. The page number is stored
    // under a key that ends in the building's id, so the building has to exist first and the
    // setting has to be written before the dialog opens. Each call adds one more centre to the
    // city's buildings.
    Ref<Centre> openCentre(int page) {
        const auto centre = std::make_shared<model::BuildingInfo>("centre", B::COMMAND_CENTER_1, 3);
        city().listBuildings.push_back(centre);
        game().settings->setParams("1*" + std::to_string(centre->id), std::to_string(page));
        return open<Centre>(Panels::BUILDING_DIALOG, centre);
    }
    // Casts to a reference, so a dialog that opened on another page throws std::bad_cast and fails
    // the test at once, where a pointer cast would give a null to trip over later.
    template <class Page>
    Page& page(Centre& centre) {
        return dynamic_cast<Page&>(*centre.currentPage());
    }

    // Turns pairs of unit id and count into the groups that the data objects hold, keyed by the
    // same id. Every unit gets level 2.
    static UnitGroups units(std::map<int, int> counts) {
        UnitGroups groups;
        for (const auto& [id, count] : counts) {
            groups[id] = std::make_shared<UnitsDataObject>(UnitsDataObject{.id = id, .count = count, .level = 2});
        }
        return groups;
    }
    // Puts a march of 120 swordsmen on its way to (53, 54) and starts its task. seconds is the
    // time left and total the whole trip, so 45 and 60 make a march with 15 seconds behind it.
    // cityId names the city it belongs to, by which the march page filters.
    std::shared_ptr<QueueMarch> march(const std::string& key, int type, int direction, int seconds, int total,
                                      int cityId = 1) {
        MarchDataObject data{.cityId = cityId,
                             .type = type,
                             .key = key,
                             .direction = direction,
                             .marshalId = 0,
                             .timeLeft = seconds,
                             .allTime = total};
        data.listUnits = units({{SWORDSMAN, 120}});
        data.attacked->type = LocationData::TYPE_CITY;
        data.attacked->name = "Ashford";
        data.attacked->x = 53;
        data.attacked->y = 54;
        data.attacked->user = std::make_shared<UserDataObject>();
        data.attacked->user->firstName = "Brand";
        auto entry = std::make_shared<QueueMarch>(data);
        // The queue and the task manager are given the same entry, so a test that alters the
        // returned march alters the one the page shows.
        user().queueMarch.push_back(entry);
        game().taskManager->startTask(model::Task::MARCH, entry);
        return entry;
    }
    // Announces 4000 enemy swordsmen coming from (60, 50) to the given place. Half of the time has
    // always gone by at the start: 45 seconds left means 90 in all.
    std::shared_ptr<QueueNotes> notice(const std::string& key, int type, Point at, int placeType, int seconds) {
        NotesDataObject data{.type = type, .key = key, .timeLeft = seconds, .allTime = seconds * 2};
        data.listUnits = units({{SWORDSMAN, 4000}});
        data.myLocation->type = placeType;
        data.myLocation->x = toInt(at.x);
        data.myLocation->y = toInt(at.y);
        data.enemy->firstName = "Ida";
        data.enemy->lastName = "Vey";
        data.enemy->location->x = 60;
        data.enemy->location->y = 50;
        data.enemy->location->name = "Coldwater";
        auto entry = std::make_shared<QueueNotes>(data);
        user().queueNotes.push_back(entry);
        game().taskManager->startTask(model::Task::NOTES, entry);
        return entry;
    }
    // Stations 250 men at the given place. The owner decides whose squad it is: one with the
    // player's own profile id is not listed among the allies. The squad stands at locationCurrent
    // and comes from Coldwater at (60, 50), and the two are kept apart so that a mix-up shows in
    // the coordinates.
    std::shared_ptr<model::DefenceInfo> defence(const std::string& key, int owner, Point at, int placeType) {
        DefenceDataObject data{.key = key};
        data.user->id = owner;
        data.user->firstName = "Ida";
        data.user->lastName = "Vey";
        data.user->userLevel = 14;
        data.locationCurrent->type = placeType;
        data.locationCurrent->x = toInt(at.x);
        data.locationCurrent->y = toInt(at.y);
        data.locationDefence->name = "Coldwater";
        data.locationDefence->x = 60;
        data.locationDefence->y = 50;
        data.units->listUnits = units({{SWORDSMAN, 250}});
        auto entry = std::make_shared<model::DefenceInfo>(data);
        user().listDefence.push_back(entry);
        return entry;
    }
    // Sends 75 men of the city cityId to stand at (40, 44), a place of level 3. No task is
    // started, as the squad has already arrived.
    std::shared_ptr<model::ReinforceInfo> reinforce(const std::string& key, int cityId, int placeType) {
        ReinforceDataObject data{.key = key, .cityId = cityId};
        data.location->type = placeType;
        data.location->level = 3;
        data.location->x = 40;
        data.location->y = 44;
        data.user->firstName = "Brand";
        data.units->listUnits = units({{SWORDSMAN, 75}});
        auto entry = std::make_shared<model::ReinforceInfo>(data);
        user().listReinforce.push_back(entry);
        return entry;
    }
    // Reads the keys from the list's children, in the order shown. This differs from the tab's
    // tiles(), which also holds the tiles that the city filter keeps off the list. A child of any
    // other type makes the cast throw.
    static std::vector<std::string> shownKeys(MarchTab& tab) {
        std::vector<std::string> keys;
        for (const auto& child : tab.list()->children()) keys.push_back(dynamic_cast<MarchTabTile&>(*child).key());
        return keys;
    }
};

// The total of 155 is 30 men in the city, 5 on the wall and 120 on the march. Two rows are
// expected for one kind of unit, because the last row holds the sums.
TEST_F(CommandCentreTest, TheArmyCountsEachUnitWhereItStandsAndRebuildsOnceForAMessageOfManySquads) {
    city().listUnits = {{SWORDSMAN, 30}};
    city().listUnitsWall = {{SWORDSMAN, 5}};
    march("m1", QueueMarch::TYPE_MARCH_SPY, 1, 100, 200);
    const auto centre = openCentre(ARMY_PAGE);
    ASSERT_TRUE(centre);
    auto& army = page<MyMilitaryTab>(*centre);
    saveScreenshot("command_centre_army");
    ASSERT_EQ(army.rows().size(), 2u);
    const auto& row = *army.rows().front();
    EXPECT_EQ(row.counts().city, 30);
    EXPECT_EQ(row.counts().stash, 5);
    EXPECT_EQ(row.counts().onTheWay, 120);
    EXPECT_THAT(row.textName()->text(), HasSubstr("155"));
    EXPECT_EQ(army.rows().back()->textMilitaryTotal()->text(), "155");

    // A stash change alone is followed, and a message of many squads is counted once, after it.
    city().listUnitsWall = {{SWORDSMAN, 9}};
    dispatch(ManagerStream::UNITS_WALL_UPDATE);
    // Read after the stash message and before the squads, so that the five additions below account
    // for a single further rebuild.
    const int before = army.rebuilds();
    for (int squad = 0; squad < 5; ++squad) {
        DefenceDataObject data{.key = "d" + std::to_string(squad)};
        data.user->id = 900;
        data.units->listUnits = units({{SWORDSMAN, 10}});
        auto defence = std::make_shared<model::DefenceInfo>(data);
        user().listDefence.push_back(defence);
        // The squad is in the user's list before its message goes out. Five squads of 10 men give
        // the 50 expected under allies.
        dispatch(ManagerStream::UNITS_DEFENCE_ADD, defence);
    }
    runFrames(1);
    EXPECT_EQ(army.rebuilds(), before + 1);
    EXPECT_EQ(army.rows().front()->counts().stash, 9);
    EXPECT_EQ(army.rows().front()->counts().allies, 50);
}

// A server's counts may be anything: each column, the line's total and the line of sums stop at the greatest figure.
TEST_F(CommandCentreTest, TheArmysSumsHoldAtTheGreatestCount) {
    // Adding 425 to INT32_MAX in plain 32-bit arithmetic would overflow, which is undefined for
    // signed integers, so the sums have to be held at the limit while they are made and not
    // afterwards.
    city().listUnits = {{SWORDSMAN, 425}};
    city().listUnitsWall = {{SWORDSMAN, INT32_MAX}};
    // Raises the count on the march already queued, before the dialog opens and counts it.
    march("m1", QueueMarch::TYPE_MARCH_SPY, 1, 100, 200)->listUnits.at(SWORDSMAN)->count = INT32_MAX;
    const auto centre = openCentre(ARMY_PAGE);
    ASSERT_TRUE(centre);
    auto& army = page<MyMilitaryTab>(*centre);
    ASSERT_EQ(army.rows().size(), 2u);
    const auto& counts = army.rows().front()->counts();
    EXPECT_EQ(counts.onTheWay, INT32_MAX);
    EXPECT_EQ(counts.total(), INT32_MAX);
    EXPECT_EQ(army.rows().back()->counts().total(), INT32_MAX);
}

// Help that stands at its place counts its men on its line as the army page does: at the greatest figure.
TEST_F(CommandCentreTest, StandingHelpCountsItsMenAtTheGreatestFigure) {
    // A waiting march has no time left and none in all, so its line must cope with a duration of
    // zero. Its units are replaced by two kinds whose sum, 425 and INT32_MAX, would overflow.
    march("m1", QueueMarch::TYPE_MARCH_REINFORCE, QueueMarch::DIRECTION_WAITING, 0, 0)->listUnits =
        units({{SWORDSMAN, 425}, {SWORDSMAN + 1, INT32_MAX}});
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    ASSERT_THAT(shownKeys(page<MarchTab>(*centre)), ElementsAre("m1"));
    EXPECT_TRUE(shows(MathEX::numberToString(INT32_MAX, false)));
}

TEST_F(CommandCentreTest, ANewPlayersArmyPageShowsItsPlug) {
    const auto centre = openCentre(ARMY_PAGE);
    ASSERT_TRUE(centre);
    auto& army = page<MyMilitaryTab>(*centre);
    // With no units at all even the row of sums is left out, so an empty army means no rows and
    // not a row of zeros.
    EXPECT_TRUE(army.rows().empty());
    ASSERT_TRUE(army.plug());
    saveScreenshot("command_centre_army_empty");
}

TEST_F(CommandCentreTest, MarchesComeFirstThenTheNoticesTheTowerRevealsInTheCityOnScreen) {
    buildTower(9);
    addCityAt(2, Point(70, 70));
    // The three notices differ in where they strike: n1 at this city, n2 at city 2 and n3 at a
    // food place where no city stands. Only n2 is to be dropped.
    notice("n1", QueueNotes::TYPE_NOTES_ATTACK, Point(50, 50), LocationData::TYPE_CITY, 300);
    notice("n2", QueueNotes::TYPE_NOTES_ATTACK, Point(70, 70), LocationData::TYPE_CITY, 300);
    notice("n3", QueueNotes::TYPE_NOTES_ATTACK, Point(80, 80), LocationData::TYPE_FOOD, 300);
    march("m1", QueueMarch::TYPE_MARCH_ATTACK, 1, 500, 600);
    march("m2", QueueMarch::TYPE_MARCH_ATTACK, 1, 500, 600, 2);
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    // City 2's march and its notice stay off this city's list; the hidden notice on city 2 has no tile at all.
    EXPECT_THAT(shownKeys(tab), ElementsAre("m1", "n1", "n3"));
    // The four tiles are m1, m2, n1 and n3. The march of city 2 has a tile that is held off the
    // list, whereas the notice on city 2 never gets one.
    EXPECT_EQ(tab.tiles().size(), 4u);
    saveScreenshot("command_centre_marches");

    // Appended last to the queue, yet it has to appear ahead of the notices, right after m1.
    march("m3", QueueMarch::TYPE_MARCH_REINFORCE, 1, 500, 600);
    dispatch(ManagerStream::UNITS_MARCH_ADD_QUEUE, user().queueMarch.back());
    // Laid out once the message has been handled.
    runFrames(1);
    EXPECT_THAT(shownKeys(tab), ElementsAre("m1", "m3", "n1", "n3"));
}

TEST_F(CommandCentreTest, ThePlugShowsWhenTheCityFilterHidesEveryLine) {
    addCityAt(2, Point(70, 70));
    // The queue is not empty, since this march belongs to city 2. The plug must therefore follow
    // the lines that are shown and not the length of the queue.
    march("m2", QueueMarch::TYPE_MARCH_ATTACK, 1, 500, 600, 2);
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    EXPECT_TRUE(shownKeys(tab).empty());
    ASSERT_TRUE(tab.plug());
    EXPECT_TRUE(tab.plug()->visible());
}

TEST_F(CommandCentreTest, RecallIsOfferedWithinTheWindowAndATurnBackKeepsTheTile) {
    const int window = DictionaryInfo::maxMarchCancelTime();
    // With window - 2 seconds already gone, two seconds remain in which the march can be recalled.
    // Three seconds later window + 1 have gone and the button must be hidden.
    const auto spy = march("m1", QueueMarch::TYPE_MARCH_SPY, 1, 900, 900 + window - 2);
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    // A reference of the test's own, kept to compare with the tile found after the update.
    const Ref<MarchTabTile> tile = tab.tiles().front();
    EXPECT_TRUE(tile->cancelVisible());
    const std::string outbound = tile->caption()->text();
    advance(std::chrono::seconds(3));
    // The clock has moved, but the tile looks at the time again when this message arrives.
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_FALSE(tile->cancelVisible());

    spy->updateData(QueueMarch::DIRECTION_BACKWARD, spy->listUnits, {});
    dispatch(ManagerStream::UNITS_MARCH_UPDATE_QUEUE, spy);
    runFrames(1);
    // Compares the tiles themselves, not their keys: a turn back must change the existing tile and
    // not put a new one in its place.
    EXPECT_EQ(tab.tiles().front(), tile);
    EXPECT_NE(tile->caption()->text(), outbound);
    EXPECT_EQ(tile->direction(), -1);
    EXPECT_TRUE(tile->bar()->reverseFillDirection());
}

TEST_F(CommandCentreTest, ALinesBarLinkAndButtonsStandApart) {
    const int window = DictionaryInfo::maxMarchCancelTime();
    // Half of the window has gone, so this line shows its cancel button and the checks on that
    // button have something to look at.
    march("m1", QueueMarch::TYPE_MARCH_SPY, 1, 900, 900 + window / 2);
    march("m2", QueueMarch::TYPE_MARCH_ATTACK, 3, 40, 60);
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    ASSERT_THAT(tab.tiles(), SizeIs(2));
    for (const auto& tile : tab.tiles()) {
        // Every rectangle here is asked for with the same null target, so they share one space and
        // can be compared across different parents.
        const Rect bar = tile->bar()->boundsIn(nullptr);
        EXPECT_FALSE(bar.intersects(tile->speedUpButton()->boundsIn(nullptr))) << tile->key();
        EXPECT_FALSE(bar.intersects(tile->link()->boundsIn(nullptr))) << tile->key();
        // Centred over the bar.
        const Rect link = tile->link()->boundsIn(nullptr);
        const Rect distance = tile->distance()->boundsIn(nullptr);
        // The gap from the bar's left end to the link must equal the gap from the distance text to
        // the bar's right end. For a bar from 100 to 300, a link that starts at 110 calls for a
        // distance that ends at 290, give or take 2.
        EXPECT_NEAR(link.x - bar.x, bar.right() - (distance.x + distance.width), 2) << tile->key();
        if (tile->cancelVisible()) {
            EXPECT_FALSE(distance.intersects(tile->cancelButton()->boundsIn(nullptr))) << tile->key();
            EXPECT_FALSE(bar.intersects(tile->cancelButton()->boundsIn(nullptr))) << tile->key();
            EXPECT_FALSE(tile->speedUpButton()->boundsIn(nullptr).intersects(tile->cancelButton()->boundsIn(nullptr)));
        }
    }
    // Without this the checks inside the condition above could all be skipped and the test would
    // still pass.
    EXPECT_TRUE(tab.tiles().front()->cancelVisible());
}

// Outbound the fill grows from the left; coming back and for a notice the bar is mirrored, and the share of the time
// gone by is filled from the right, on the line and on the page alike.
TEST_F(CommandCentreTest, ABarFillsTheTimeGoneByFromItsStartOrFromTheRight) {
    buildTower(12);
    struct Case {
        std::string key;
        bool fromRight;
    };
    march("out", QueueMarch::TYPE_MARCH_ATTACK, QueueMarch::DIRECTION_FORWARD, 45, 60);
    march("back", QueueMarch::TYPE_MARCH_ATTACK, QueueMarch::DIRECTION_BACKWARD, 45, 60);
    notice("coming", QueueNotes::TYPE_NOTES_ATTACK, Point(50, 50), LocationData::TYPE_CITY, 45);
    const std::vector<Case> cases{{"out", false}, {"back", true}, {"coming", true}};
    // The marches have 35 of their 60 seconds behind them, the notice 65 of its 90.
    advance(std::chrono::seconds(20));
    const std::map<std::string, double> gone{{"out", 35.0 / 60}, {"back", 35.0 / 60}, {"coming", 65.0 / 90}};
    // Measures the fill as a share of the bar's width, in the bar's own space. The margin of 0.03
    // covers time that passes during the test itself: the 1.1 seconds given to the glide are about
    // 0.018 of a 60-second march.
    const auto expectFill = [&](const LabeledProgressBar& bar, const Case& each, const std::string& where) {
        const Rect fill = bar.fillSkin()->boundsIn(&bar);
        const double width = bar.actualSize().width;
        EXPECT_NEAR(fill.width / width, gone.at(each.key), 0.03) << where << " " << each.key;
        // The width alone cannot tell the two directions apart, so the edge at which the fill is
        // anchored is checked as well: the right end when mirrored, zero otherwise.
        if (each.fromRight) {
            EXPECT_NEAR(fill.right(), width, 1) << where << " " << each.key;
        } else {
            EXPECT_NEAR(fill.x, 0, 1) << where << " " << each.key;
        }
    };
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    ASSERT_THAT(tab.tiles(), SizeIs(3));
    // The lines' bars glide to their values.
    advance(std::chrono::milliseconds(1100));
    for (const auto& each : cases) {
        // Looks the tile up by key, so the cases need not follow the order of the list.
        const auto tile = std::ranges::find(tab.tiles(), each.key, [](const auto& one) { return one->key(); });
        ASSERT_NE(tile, tab.tiles().end());
        (*tile)->bar()->validate();
        expectFill(*(*tile)->bar(), each, "line");
        tap((*tile)->bar());
        ASSERT_TRUE(tab.infoTab());
        // The page has only just been opened, so its bar is validated first to make the measured
        // sizes current.
        tab.infoTab()->bar()->validate();
        expectFill(*tab.infoTab()->bar(), each, "page");
        // Returns to the list, where the next case taps its own line.
        back();
    }
}

// While the bars glide, each line is given again from the quads that it last made, its bar drawn anew in its place;
// the pictures so repaired are those drawn in full.
TEST_F(CommandCentreTest, ALineKeepsItsQuadsWhileOnlyItsBarGlides) {
    for (const char* key : {"a", "b", "c"}) {
        march(key, QueueMarch::TYPE_MARCH_ATTACK, QueueMarch::DIRECTION_FORWARD, 45, 60);
    }
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    ASSERT_THAT(tab.tiles(), SizeIs(3));
    // The game's second, at which each bar starts its glide of a second.
    for (int frame = 0; frame < 45; ++frame) {
        if (frame % 30 == 0) dispatch(ManagerStream::UPDATE_TIME);
        advance(std::chrono::milliseconds(34));
        display().drawIfChanged();
    }
    for (const auto& tile : tab.tiles()) {
        // More than zero quads shows that the line is really kept, and one live place that nothing
        // in it but the bar is drawn afresh.
        EXPECT_GT(tile->flatQuads(), 0) << tile->key();
        EXPECT_EQ(tile->flatLivePlaces(), 1) << tile->key() << ": the bar";
    }
    EXPECT_EQ(repairedAgainstWhole(), 0);
}

TEST_F(CommandCentreTest, ATapOpensTheMarchsPageAndBackBringsTheListAgain) {
    march("m1", QueueMarch::TYPE_MARCH_ATTACK, 1, 500, 600);
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    tap(tab.tiles().front()->bar());
    ASSERT_TRUE(tab.infoTab());
    // The list is hidden and not thrown away, so that going back can show it again.
    EXPECT_FALSE(tab.list()->visible());
    saveScreenshot("march_info_own");
    back();
    EXPECT_FALSE(tab.infoTab());
    EXPECT_TRUE(tab.list()->visible());
}

TEST_F(CommandCentreTest, AnAttackNoticeTellsAsMuchAsTheWatchtowerSees) {
    for (int level : {0, 12}) {
        // Both lists are emptied for each round. A notice left from the first round could
        // otherwise be the front tile, and a building left behind would stay in the city next to
        // the new ones.
        user().queueNotes.clear();
        city().listBuildings.clear();
        if (level > 0) buildTower(level);
        notice("n" + std::to_string(level), QueueNotes::TYPE_NOTES_ATTACK, Point(50, 50), LocationData::TYPE_CITY, 300);
        const auto centre = openCentre(MARCH_PAGE);
        ASSERT_TRUE(centre);
        auto& tab = page<MarchTab>(*centre);
        ASSERT_FALSE(tab.tiles().empty());
        const auto& tile = *tab.tiles().front();
        // The rounds are level 0, with no tower at all, and level 12. Each comparison with 4 or 5
        // is therefore true in the first round and false in the second: the place is a question
        // mark without a tower and is given with one.
        EXPECT_EQ(tile.link()->text() == "x: ?; y: ?", level < 4) << level;
        tap(tile.bar());
        ASSERT_TRUE(tab.infoTab());
        const auto& info = *tab.infoTab();
        ASSERT_EQ(info.blocks().size(), 1u);
        EXPECT_EQ(info.blocks().front()->rows().empty(), level < 5) << level;
        // The marshal stays hidden in both rounds, even at level 12.
        EXPECT_EQ(info.blocks().front()->marshalShown(), false) << level;
        EXPECT_EQ(info.rightLink()->text() == "x: ?; y: ?", level < 4) << level;
        saveScreenshot("march_info_notice_" + std::to_string(level));
        // The next round opens the dialog anew, so the old one is closed first and given two
        // frames to go.
        PanelManager::closeAllDialog();
        runFrames(2);
    }
}

TEST_F(CommandCentreTest, TheSquadsPageFiltersItsTwoGroupsAndRebuildsOnceForAMessageOfManySquads) {
    // Matches the owner of the squad "own" below, which makes that squad the player's and keeps it
    // out of the allies.
    user().profile.id = 7;
    reinforce("r1", 1, LocationData::TYPE_FOOD);
    defence("own", 7, Point(50, 50), LocationData::TYPE_CITY);
    const auto centre = openCentre(ALLIES_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<AlliesTab>(*centre);
    EXPECT_EQ(tab.reinforcementTiles().size(), 1u);
    // The player's own squad at home is no ally's.
    EXPECT_TRUE(tab.alliesTiles().empty());
    // The plug object exists throughout, so whether it is on screen is told by its having a
    // parent.
    EXPECT_FALSE(tab.plug()->parent());

    // Under the allies filter the one reinforcement no longer counts, so the page is empty and the
    // plug comes up.
    tapText(Language::buildingDialog::alliesTab());
    EXPECT_EQ(tab.filter(), AlliesTab::ALLIES);
    EXPECT_TRUE(tab.plug()->parent());
    EXPECT_TRUE(shows(Language::commandCenterAlliesTab::noAlliesTroops()));

    const int before = tab.rebuilds();
    for (int squad = 0; squad < 4; ++squad) {
        // The helper runs as an argument, so each squad is already in the user's list when its
        // message is handled.
        dispatch(ManagerStream::UNITS_DEFENCE_ADD,
                 defence("d" + std::to_string(squad), 900, Point(50, 50), LocationData::TYPE_CITY));
    }
    runFrames(1);
    EXPECT_EQ(tab.rebuilds(), before + 1);
    ASSERT_EQ(tab.alliesTiles().size(), 4u);
    // Separators stand between lines, so the last line has none.
    EXPECT_TRUE(tab.alliesTiles().front()->separatorVisible());
    EXPECT_FALSE(tab.alliesTiles().back()->separatorVisible());
    saveScreenshot("command_centre_allies");

    // A later message keeps the lines of the squads that it leaves alone, built as they were; a changed squad's line
    // is made anew, and so is the last line's separator.
    const auto lines = tab.alliesTiles();
    ASSERT_TRUE(lines.front()->built());
    const auto changed = lines[1]->info();
    // Changes the squad in place. The tile that is made anew holds this same squad, so the page
    // has to go by the message to notice the change.
    changed->units->listUnits = units({{SWORDSMAN, 7}});
    dispatch(ManagerStream::UNITS_DEFENCE_UPDATE, changed);
    dispatch(ManagerStream::UNITS_DEFENCE_ADD, defence("d4", 900, Point(50, 50), LocationData::TYPE_CITY));
    runFrames(1);
    // The update and the addition come before the same frame and cost one rebuild between them.
    EXPECT_EQ(tab.rebuilds(), before + 2);
    ASSERT_EQ(tab.alliesTiles().size(), 5u);
    EXPECT_EQ(tab.alliesTiles()[0], lines[0]);
    EXPECT_TRUE(tab.alliesTiles()[0]->built());
    EXPECT_NE(tab.alliesTiles()[1], lines[1]);
    EXPECT_EQ(tab.alliesTiles()[1]->info(), changed);
    // This was the last line before d4 came. It stays the same tile but now gains a separator, as
    // another line follows it.
    EXPECT_EQ(tab.alliesTiles()[3], lines[3]);
    EXPECT_TRUE(tab.alliesTiles()[3]->separatorVisible());
    EXPECT_FALSE(tab.alliesTiles()[4]->separatorVisible());
    // A kept line still opens its squad's page.
    tap(tab.alliesTiles()[0]->layout()->directionArrow);
    ASSERT_TRUE(tab.alliesInfo());
    EXPECT_EQ(tab.alliesInfo()->defence(), lines[0]->info());
}

TEST_F(CommandCentreTest, ALineOutOfSightIsBuiltWhenScrolledToAndThenOpensItsSquad) {
    for (int squad = 0; squad < 12; ++squad) {
        defence("d" + std::to_string(squad), 900, Point(50, 50), LocationData::TYPE_CITY);
    }
    const auto centre = openCentre(ALLIES_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<AlliesTab>(*centre);
    ASSERT_EQ(tab.alliesTiles().size(), 12u);
    // Held by the test, so that the very same tile can be followed through scrolling, a rebuild
    // and two openings of its page.
    const auto last = tab.alliesTiles().back();
    EXPECT_TRUE(tab.alliesTiles().front()->built());
    EXPECT_FALSE(last->built()) << "a line below the list's end waits";

    tab.list()->scrollToEnd();
    runFrames(1);
    // Asserted before the line's layout is used below, as the line was not built until it was
    // scrolled to.
    ASSERT_TRUE(last->built());
    // A message that leaves it alone keeps it, and it still opens its squad's page.
    dispatch(ManagerStream::UNITS_DEFENCE_ADD, defence("d12", 900, Point(50, 50), LocationData::TYPE_CITY));
    runFrames(1);
    // The new squad takes index 12, so the former last line must still be found at 11.
    ASSERT_EQ(tab.alliesTiles()[11], last);
    tap(last->layout()->directionArrow);
    ASSERT_TRUE(tab.alliesInfo());
    EXPECT_EQ(tab.alliesInfo()->defence(), last->info());
    // Calls the tab's own handler for going back, which closes the squad's page and leaves the tab
    // open for the second tap.
    tab.clickBackHandler();
    EXPECT_FALSE(tab.alliesInfo());
    tap(last->layout()->directionArrow);
    ASSERT_TRUE(tab.alliesInfo()) << "it opens again after its page was closed";
    EXPECT_EQ(tab.alliesInfo()->defence(), last->info());
}

TEST_F(CommandCentreTest, AnAllysSquadIsSentHomeFromItsPageWhichClosesWhenTheServerRemovesIt) {
    const auto squad = defence("d1", 900, Point(50, 50), LocationData::TYPE_CITY);
    const auto centre = openCentre(ALLIES_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<AlliesTab>(*centre);
    ASSERT_EQ(tab.alliesTiles().size(), 1u);
    tap(tab.alliesTiles().front()->layout()->directionArrow);
    ASSERT_TRUE(tab.alliesInfo());
    saveScreenshot("squad_page_ally");
    // Where it stands is named by the city there.
    EXPECT_THAT(tab.alliesInfo()->sides().right.place, HasSubstr("Highmoor"));

    // The listener below keeps a reference to this vector, so it is declared before ears and
    // destroyed after it.
    std::vector<DefenceRemove> sent;
    Scope ears;
    listen(ears, UserActionStream::MARCH_DEFENCE_REMOVE,
           [&](const DefenceRemove& request) { sent.push_back(request); });
    // The button only brings up a question. The request is looked for once yes has been pressed.
    tap(tab.alliesInfo()->layout()->confirmButton);
    ASSERT_TRUE(alert());
    alert()->yes.press();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().key, "d1");
    // The squad stands at 50 and comes from 60, so this value shows that the request names the
    // place where it stands.
    EXPECT_EQ(sent.front().locationX, 50);

    // The message does not empty the list by itself in this test, so the squad is taken out first,
    // and the page then rebuilds from a model that no longer has it.
    user().listDefence.clear();
    dispatch(ManagerStream::UNITS_DEFENCE_REMOVE, squad);
    runFrames(1);
    EXPECT_FALSE(tab.alliesInfo());
    EXPECT_TRUE(tab.list()->visible());
    EXPECT_TRUE(tab.alliesTiles().empty());
}

TEST_F(CommandCentreTest, AnotherCitysReinforcementIsNamedByAndRecalledForItsOwnCity) {
    addCityAt(2, Point(70, 70));
    // The dialog is opened for city 1, but the squad belongs to city 2. The name, the link and the
    // request must all follow the squad's city.
    const auto squad = reinforce("r1", 2, LocationData::TYPE_FOOD);
    const auto centre = openCentre(ALLIES_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<AlliesTab>(*centre);
    ASSERT_EQ(tab.reinforcementTiles().size(), 1u);
    const auto& tile = *tab.reinforcementTiles().front();
    EXPECT_EQ(tile.layout()->textCityName->text(), "Second");
    EXPECT_EQ(tile.layout()->leftLink->text(), "x: 70; y: 70");
    tap(tile.layout()->directionArrow);
    ASSERT_TRUE(tab.reinforcementInfo());
    saveScreenshot("squad_page_reinforcement");

    std::vector<ReinforceReturn> sent;
    Scope ears;
    listen(ears, UserActionStream::MARCH_REINFORCE_RETURN,
           [&](const ReinforceReturn& request) { sent.push_back(request); });
    tap(tab.reinforcementInfo()->layout()->confirmButton);
    ASSERT_TRUE(alert());
    alert()->yes.press();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().cityId, 2);
    // Closed by name so that the alert no longer lies over the page on which the test goes on.
    PanelManager::close(Panels::ALERT_DIALOG.name);

    // Another squad's removal leaves the page; its own closes it.
    dispatch(ManagerStream::UNITS_REINFORCE_REMOVE, reinforce("r2", 1, LocationData::TYPE_FOOD));
    runFrames(1);
    EXPECT_TRUE(tab.reinforcementInfo());
    user().listReinforce.clear();
    dispatch(ManagerStream::UNITS_REINFORCE_REMOVE, squad);
    runFrames(1);
    EXPECT_FALSE(tab.reinforcementInfo());
    // No squad page is open any more, so this step back leaves the tab itself.
    back();
    EXPECT_FALSE(tab.visible());
}

TEST_F(CommandCentreTest, ASquadsLineTellsItsSidesByWhereItStands) {
    user().profile.firstName = "Ada";
    // One row for each kind of place: who is named on the right, and whether the owner's level and
    // the place's level are given.
    struct Case {
        int type;
        std::string rightName;
        bool ownerLevel, placeLevel;
    };
    // At a city only the owner has a level, at a food place both owner and place do, at a wonder
    // only the place does, and at an obelus neither. Where no owner's level is given, the name is
    // empty too.
    for (const auto& each : std::vector<Case>{{LocationData::TYPE_CITY, "Brand", true, false},
                                              {LocationData::TYPE_FOOD, "Brand", true, true},
                                              {LocationData::TYPE_WONDER, "", false, true},
                                              {LocationData::TYPE_OBELUS, "", false, false}}) {
        const auto squad = reinforce("r" + std::to_string(each.type), 1, each.type);
        const auto sides = SquadSides::ofReinforce(*squad);
        EXPECT_EQ(sides.right.name, each.rightName) << each.type;
        EXPECT_EQ(sides.right.level.has_value(), each.ownerLevel) << each.type;
        EXPECT_EQ(sides.right.placeLevel.has_value(), each.placeLevel) << each.type;
        EXPECT_EQ(sides.right.link, "x: 40; y: 44");
    }
    const auto ally = SquadSides::ofDefence(*defence("d1", 900, Point(5, 7), LocationData::TYPE_FOOD));
    // The exact text is compared, and this side writes no space after the colon, unlike the link
    // of a reinforcement above. The left side carries the place where the squad stands, the right
    // side its owner.
    EXPECT_EQ(ally.left.link, "x:5; y:7");
    EXPECT_EQ(ally.right.name, "Ida Vey");
    EXPECT_EQ(ally.total, 250);
}

/// The same pages on a tall screen.
class CommandCentreTall : public CommandCentreTest {
protected:
    // Only the screen's size differs. The city, the user and the helpers are those of the base
    // fixture.
    CommandCentreTall() : CommandCentreTest({1080, 1920}) {}
};

// Mostly a source of pictures: beyond the dialog and the notice's page opening, the layout is left
// to the screenshots.
TEST_F(CommandCentreTall, EveryPageFitsATallScreen) {
    buildTower(12);
    city().listUnits = {{SWORDSMAN, 30}};
    march("m1", QueueMarch::TYPE_MARCH_REINFORCE, 1, 500, 600);
    notice("n1", QueueNotes::TYPE_NOTES_ATTACK, Point(50, 50), LocationData::TYPE_CITY, 300);
    reinforce("r1", 1, LocationData::TYPE_FOOD);
    defence("d1", 900, Point(50, 50), LocationData::TYPE_CITY);
    // The model is filled once and the dialog opened three times, so every page is drawn from the
    // same data.
    for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{
             {ARMY_PAGE, "army"}, {MARCH_PAGE, "marches"}, {ALLIES_PAGE, "squads"}}) {
        const auto centre = openCentre(index);
        ASSERT_TRUE(centre);
        saveScreenshot("command_centre_tall_" + name);
        if (index == MARCH_PAGE) {
            auto& tab = page<MarchTab>(*centre);
            // Marches come before notices, so the last tile is the notice, whose page is drawn
            // here with a tower of level 12.
            tap(tab.tiles().back()->bar());
            ASSERT_TRUE(tab.infoTab());
            saveScreenshot("command_centre_tall_notice_12");
        }
        if (index == ALLIES_PAGE) {
            auto& tab = page<AlliesTab>(*centre);
            // No filter has been tapped, so the allies and the reinforcements are both on the page
            // and each can be opened in turn.
            tap(tab.alliesTiles().front()->layout()->directionArrow);
            saveScreenshot("command_centre_tall_ally_page");
            // Closes the ally's page first, since the reinforcement's line is tapped on the list
            // behind it.
            back();
            tap(tab.reinforcementTiles().front()->layout()->directionArrow);
            saveScreenshot("command_centre_tall_reinforcement_page");
        }
        PanelManager::closeAllDialog();
        runFrames(2);
    }
}

} // namespace
} // namespace qm::test
