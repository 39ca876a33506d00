#include "game/core/buses.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/troops.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/military/march_info_tab.hpp"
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

const BuildingPage PAGES[]{
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<MyMilitaryTab>, Language::buildingDialog::myUnitsTab, 0, 155},
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<MarchTab>, Language::buildingDialog::onWayTab, 0, 155},
};

struct Centre : BuildingDialog {
    Centre() : BuildingDialog(PAGES) {}
};

/// Stands in for the dialogs that a tap leads to.
struct Elsewhere : BaseDialog {};

constexpr int SWORDSMAN = 1;
constexpr int ARMY_PAGE = 1;
constexpr int MARCH_PAGE = 2;

class CommandCentreTest : public DialogTest {
protected:
    explicit CommandCentreTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        city().name = "Highmoor";
        city().position = Point(50, 50);
        user().profile.firstName = "Ada";
        user().profile.lastName = "Quill";
        registerPanel<Elsewhere>(Panels::SPEED_UP_DIALOG);
        registerPanel<Elsewhere>(Panels::MENU_DIALOG);
    }

    model::CityInfo& city() { return *user().city(1); }
    void addCityAt(int id, Point at) {
        auto other = std::make_shared<model::CityInfo>(id);
        other->name = "Second";
        other->position = at;
        user().cities[id] = other;
    }
    void buildTower(int level) {
        city().listBuildings.push_back(std::make_shared<model::BuildingInfo>("tower", B::RADAR_1, level));
    }
    Ref<Centre> openCentre(int page) {
        const auto centre = std::make_shared<model::BuildingInfo>("centre", B::COMMAND_CENTER_1, 3);
        city().listBuildings.push_back(centre);
        game().settings->setParams("1*" + std::to_string(centre->id), std::to_string(page));
        return open<Centre>(Panels::BUILDING_DIALOG, centre);
    }
    template <class Page>
    Page& page(Centre& centre) {
        return dynamic_cast<Page&>(*centre.currentPage());
    }

    static UnitGroups units(std::map<int, int> counts) {
        UnitGroups groups;
        for (const auto& [id, count] : counts) {
            groups[id] = std::make_shared<UnitsDataObject>(UnitsDataObject{.id = id, .count = count, .level = 2});
        }
        return groups;
    }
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
        user().queueMarch.push_back(entry);
        game().taskManager->startTask(model::Task::MARCH, entry);
        return entry;
    }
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
    static std::vector<std::string> shownKeys(MarchTab& tab) {
        std::vector<std::string> keys;
        for (const auto& child : tab.list()->children()) keys.push_back(dynamic_cast<MarchTabTile&>(*child).key());
        return keys;
    }
};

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
    const int before = army.rebuilds();
    for (int squad = 0; squad < 5; ++squad) {
        DefenceDataObject data{.key = "d" + std::to_string(squad)};
        data.user->id = 900;
        data.units->listUnits = units({{SWORDSMAN, 10}});
        auto defence = std::make_shared<model::DefenceInfo>(data);
        user().listDefence.push_back(defence);
        dispatch(ManagerStream::UNITS_DEFENCE_ADD, defence);
    }
    runFrames(1);
    EXPECT_EQ(army.rebuilds(), before + 1);
    EXPECT_EQ(army.rows().front()->counts().stash, 9);
    EXPECT_EQ(army.rows().front()->counts().allies, 50);
}

TEST_F(CommandCentreTest, ANewPlayersArmyPageShowsItsPlug) {
    const auto centre = openCentre(ARMY_PAGE);
    ASSERT_TRUE(centre);
    auto& army = page<MyMilitaryTab>(*centre);
    EXPECT_TRUE(army.rows().empty());
    ASSERT_TRUE(army.plug());
    saveScreenshot("command_centre_army_empty");
}

TEST_F(CommandCentreTest, MarchesComeFirstThenTheNoticesTheTowerRevealsInTheCityOnScreen) {
    buildTower(9);
    addCityAt(2, Point(70, 70));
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
    EXPECT_EQ(tab.tiles().size(), 4u);
    saveScreenshot("command_centre_marches");

    march("m3", QueueMarch::TYPE_MARCH_REINFORCE, 1, 500, 600);
    dispatch(ManagerStream::UNITS_MARCH_ADD_QUEUE, user().queueMarch.back());
    EXPECT_THAT(shownKeys(tab), ElementsAre("m1", "m3", "n1", "n3"));
}

TEST_F(CommandCentreTest, ThePlugShowsWhenTheCityFilterHidesEveryLine) {
    addCityAt(2, Point(70, 70));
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
    const auto spy = march("m1", QueueMarch::TYPE_MARCH_SPY, 1, 900, 900 + window - 2);
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    const Ref<MarchTabTile> tile = tab.tiles().front();
    EXPECT_TRUE(tile->cancelVisible());
    const std::string outbound = tile->caption()->text();
    advance(std::chrono::seconds(3));
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_FALSE(tile->cancelVisible());

    spy->updateData(QueueMarch::DIRECTION_BACKWARD, spy->listUnits, {});
    dispatch(ManagerStream::UNITS_MARCH_UPDATE_QUEUE, spy);
    EXPECT_EQ(tab.tiles().front(), tile);
    EXPECT_NE(tile->caption()->text(), outbound);
    EXPECT_EQ(tile->direction(), -1);
    EXPECT_TRUE(tile->bar()->reverseFillDirection());
}

TEST_F(CommandCentreTest, ATapOpensTheMarchsPageAndBackBringsTheListAgain) {
    march("m1", QueueMarch::TYPE_MARCH_ATTACK, 1, 500, 600);
    const auto centre = openCentre(MARCH_PAGE);
    ASSERT_TRUE(centre);
    auto& tab = page<MarchTab>(*centre);
    tap(tab.tiles().front()->bar());
    ASSERT_TRUE(tab.infoTab());
    EXPECT_FALSE(tab.list()->visible());
    saveScreenshot("march_info_own");
    back();
    EXPECT_FALSE(tab.infoTab());
    EXPECT_TRUE(tab.list()->visible());
}

TEST_F(CommandCentreTest, AnAttackNoticeTellsAsMuchAsTheWatchtowerSees) {
    for (int level : {0, 12}) {
        user().queueNotes.clear();
        city().listBuildings.clear();
        if (level > 0) buildTower(level);
        notice("n" + std::to_string(level), QueueNotes::TYPE_NOTES_ATTACK, Point(50, 50), LocationData::TYPE_CITY, 300);
        const auto centre = openCentre(MARCH_PAGE);
        ASSERT_TRUE(centre);
        auto& tab = page<MarchTab>(*centre);
        ASSERT_FALSE(tab.tiles().empty());
        const auto& tile = *tab.tiles().front();
        EXPECT_EQ(tile.link()->text() == "x: ?; y: ?", level < 4) << level;
        tap(tile.bar());
        ASSERT_TRUE(tab.infoTab());
        const auto& info = *tab.infoTab();
        ASSERT_EQ(info.blocks().size(), 1u);
        EXPECT_EQ(info.blocks().front()->rows().empty(), level < 5) << level;
        EXPECT_EQ(info.blocks().front()->marshalShown(), false) << level;
        EXPECT_EQ(info.rightLink()->text() == "x: ?; y: ?", level < 4) << level;
        saveScreenshot("march_info_notice_" + std::to_string(level));
        PanelManager::closeAllDialog();
        runFrames(2);
    }
}

} // namespace
} // namespace qm::test
