/*
 * Checks the radar page: how it searches for places, how it lists what comes back, and what its
 * tiles let the player do. Opening the page sends a search built from the filters kept in the
 * settings; the test then plays the server with answer(), and the page sorts the places by
 * distance and shows them as rows. The fixture records the searches, marches and map requests that
 * leave the page. The plain tests cover the distance and row helpers without a window, and the
 * tile tests show single tiles and reuse them for other places.
 */
#include "view/dialogs/building/radar/radar_tab.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/common.hpp"
#include "game/language/game_radar.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/radar/radar_tiles.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/simple_combo_box.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingCodes;
using Settings = GameSettings;

// One page only, so page() finds a RadarTab once the dialog is on the tab chosen in openRadar().
const BuildingPage PAGES[]{
    {B::TYPE_RADAR, BuildingPage::of<RadarTab>, Language::gameRadar::tabName, 0, 233},
};

struct WithPages : BuildingDialog {
    WithPages() : BuildingDialog(PAGES) {}
};

// A holder is attached only when an owner or an alliance is given; otherwise the user field keeps
// its default. An owner with alliance 0, as in found(3, 1, 1, 0, 9, 0), still gets an alliance
// record, with the id 0.
std::shared_ptr<LocationDataObject> found(int type, int x, int y, int level = 2, int owner = 0, int alliance = 0) {
    auto location =
        std::make_shared<LocationDataObject>(LocationDataObject{.type = type, .level = level, .x = x, .y = y});
    if (owner != 0 || alliance != 0) {
        location->user = std::make_shared<UserDataObject>();
        location->user->id = owner;
        location->user->firstName = "Ada";
        location->user->lastName = "Vane";
        location->user->alliance = std::make_shared<AllianceDataObject>();
        location->user->alliance->id = alliance;
        location->user->alliance->tag = "OAK";
    }
    return location;
}

// The diagonal of a unit square is 1.414 and reads 1.4. The value 0.25 is exact in binary, so it
// lies truly halfway between two tenths and shows that a half goes up, to 0.3.
TEST(RadarDistance, RoundsToATenthWithHalvesUp) {
    EXPECT_DOUBLE_EQ(RadarTab::roundedDistance({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(RadarTab::roundedDistance({0, 0}, {1, 1}), 1.4);
    EXPECT_DOUBLE_EQ(RadarTab::roundedDistance({0, 0}, {0, 2}), 2);
    EXPECT_DOUBLE_EQ(RadarTab::roundedDistance({0, 0}, {0.25, 0}), 0.3);
}

// The x of each place is its index, so finding 99 in the last row proves both that the order was
// kept and that the cut fell after the first hundred of 250. The places are of type 5 while 9 is
// passed beside them: a row takes its type from its own place.
TEST(RadarRows, AtMostAHundredInTheGivenOrderAndOnlyTheFirstWithoutASeparator) {
    std::vector<std::shared_ptr<LocationDataObject>> list;
    for (int index = 0; index < 250; ++index) list.push_back(found(5, index, 0));
    const auto rows = RadarTilesContainer::rowsOf(list, 9);
    ASSERT_THAT(rows, SizeIs(100));
    EXPECT_EQ(rows[99].model->x, 99);
    EXPECT_FALSE(rows[0].separatorVisibility);
    EXPECT_TRUE(std::ranges::all_of(rows.begin() + 1, rows.end(), &RadarRow::separatorVisibility));
    EXPECT_EQ(rows[0].type, 5);
    EXPECT_THAT(RadarTilesContainer::rowsOf({}, 9), IsEmpty());
}

class RadarTabTest : public DialogTest {
protected:
    // The listeners go in before any dialog opens, because the page sends its first search while
    // it is opening.
    void SetUp() override {
        UserActionStream::Bus::dispatcher().listen(
            _scope, UserActionStream::MARCH_SEARCH_LOCATIONS,
            [this](const SearchLocations& search) { searches.push_back(search); });
        UserActionStream::Bus::dispatcher().listen(_scope, UserActionStream::MARCH_PRE_ATTACK,
                                                   [this](const MarchPreAttack& march) { marches.push_back(march); });
        ManagerStream::Bus::dispatcher().listen(_scope, ManagerStream::WORLD_OPEN,
                                                [this](const WorldTarget& target) { opened.push_back(target); });
    }

    // Level 0 stands for a watchtower that is not built yet. The tab choice is stored before the
    // dialog opens, and two frames run so that the page has settled when the test looks at it. The
    // building stays in _tower so that a test can raise its level later.
    Ref<WithPages> openRadar(int level = 3) {
        _tower = std::make_shared<model::BuildingInfo>("tower", B::RADAR_1, level);
        user().city(1)->listBuildings.push_back(_tower);
        game().settings->setParams("1*" + std::to_string(B::RADAR_1), "1");
        auto dialog = open<WithPages>(Panels::BUILDING_DIALOG, _tower);
        runFrames(2);
        return dialog;
    }
    static RadarTab& page(const Ref<WithPages>& dialog) { return *dynamic_cast<RadarTab*>(dialog->currentPage()); }
    static std::optional<std::string> setting(std::string_view key) { return GameProxy::settings().getParams(key); }
    // Here x and y are the lowest and highest level of the range searched, as in SearchLocations,
    // and not a place on the map. Type and range have to match the page's current search, or the
    // page passes the answer over.
    void answer(std::vector<std::shared_ptr<LocationDataObject>> list, int type, int x, int y) {
        dispatch(UserActionStream::MARCH_FINDED_LOCATIONS, {std::move(list), type, x, y});
        runFrames(2);
    }

    std::vector<SearchLocations> searches;
    std::vector<MarchPreAttack> marches;
    std::vector<WorldTarget> opened;
    std::shared_ptr<model::BuildingInfo> _tower;

private:
    // Declared after the vectors, so it is destroyed before them and the listeners do not outlive
    // what they write to.
    Scope _scope;
};

TEST_F(RadarTabTest, AFirstVisitSearchesTheNearestCampsAndKeepsTheFiltersInTheSettings) {
    const auto dialog = openRadar();
    ASSERT_TRUE(dialog);
    auto& tab = page(dialog);
    ASSERT_THAT(searches, SizeIs(1));
    EXPECT_EQ(searches[0].type, 9);
    EXPECT_EQ(searches[0].x, 1);
    EXPECT_EQ(searches[0].y, 3);
    // The settings keep row numbers, not the values searched for: row 0 of the types is type 9,
    // and row 0 of the levels is the range 1 to 3.
    EXPECT_EQ(setting(Settings::SHARED_RADAR_TYPE), "0");
    EXPECT_EQ(setting(Settings::SHARED_RADAR_LEVEL), "0");
    EXPECT_EQ(setting(Settings::SHARED_RADAR_PAGE), "1");
    EXPECT_TRUE(tab.waiting());
    // With a watchtower standing the notice is not even created, so a null is expected here and
    // not a hidden panel.
    EXPECT_EQ(tab.notice(), nullptr);
    EXPECT_THAT(tab.radiusLabel().text(), StartsWith(Language::gameRadar::searchRadiusDD() + " "));
    // A range of levels reads as the word for levels and the range.
    EXPECT_TRUE(shows("Levels 1–3"));

    // Nearest first; a result for another range is not this page's.
    user().city(1)->position = Point{0, 0};
    // This answer is for levels 4 to 6 while the page asked for 1 to 3, so the page goes on
    // waiting.
    answer({found(9, 5, 5, 4)}, 9, 4, 6);
    EXPECT_TRUE(tab.waiting());
    // From the city at (0, 0) the places lie 5, 1.4 and 2 away. They are sent out of order on
    // purpose, so that the rows prove the sorting.
    answer({found(9, 3, 4), found(9, 1, 1), found(9, 0, 2)}, 9, 1, 3);
    EXPECT_FALSE(tab.waiting());
    EXPECT_EQ(tab.countLabel().text(), Language::gameRadar::foundedDD() + " 3");
    ASSERT_TRUE(tab.results());
    const auto& rows = tab.results()->list()->items();
    ASSERT_THAT(rows, SizeIs(3));
    EXPECT_THAT((std::vector{rows[0].model->distance, rows[1].model->distance, rows[2].model->distance}),
                ElementsAre(1.4, 2, 5));
    saveScreenshot("radar_open");

    // The finished search with nothing found.
    tab.levelFilter().selectIndex(1);
    ASSERT_THAT(searches, SizeIs(2));
    // The search ends without an answer carrying places. The three rows of the earlier search must
    // go, and the count must read 0.
    dispatch(UserActionStream::MARCH_SUCCESS_SEARCH_LOCATION);
    EXPECT_EQ(tab.countLabel().text(), Language::gameRadar::founded() + ": 0");
    EXPECT_THAT(tab.results()->list()->items(), IsEmpty());
}

TEST_F(RadarTabTest, StoredFiltersComeBackAndAnotherTypeStartsAtItsFirstRange) {
    // Row 1 of the types is type 3 and row 6 of its levels is the range 31 to 100. Ranges belong
    // to a type, so a change of type goes back to level row 0 and the stored level is overwritten
    // with it.
    game().settings->setParams(Settings::SHARED_RADAR_TYPE, "1");
    game().settings->setParams(Settings::SHARED_RADAR_LEVEL, "6");
    const auto dialog = openRadar();
    auto& tab = page(dialog);
    ASSERT_THAT(searches, SizeIs(1));
    EXPECT_EQ(searches[0].type, 3);
    EXPECT_EQ(searches[0].x, 31);
    EXPECT_EQ(searches[0].y, 100);

    tab.typeFilter().selectIndex(2);
    ASSERT_THAT(searches, SizeIs(2));
    EXPECT_EQ(searches[1].type, 5);
    EXPECT_EQ(searches[1].x, 1);
    EXPECT_EQ(searches[1].y, 3);
    EXPECT_EQ(setting(Settings::SHARED_RADAR_TYPE), "2");
    EXPECT_EQ(setting(Settings::SHARED_RADAR_LEVEL), "0");
    // The row already selected asks nothing.
    tab.typeFilter().selectIndex(2);
    EXPECT_THAT(searches, SizeIs(2));
}

TEST_F(RadarTabTest, StoredValuesOutsideTheTablesReadAsTheFirstRows) {
    // 17 is past the end of the type table and x is not a number. Both fall back to row 0, which
    // gives type 9 and a range starting at 1.
    game().settings->setParams(Settings::SHARED_RADAR_TYPE, "17");
    game().settings->setParams(Settings::SHARED_RADAR_LEVEL, "x");
    openRadar();
    ASSERT_THAT(searches, SizeIs(1));
    EXPECT_EQ(searches[0].type, 9);
    EXPECT_EQ(searches[0].x, 1);
}

TEST_F(RadarTabTest, WithoutAWatchtowerTheNoticeStandsInForTheFiltersUntilItsFirstLevel) {
    const auto dialog = openRadar(0);
    auto& tab = page(dialog);
    ASSERT_TRUE(tab.notice());
    EXPECT_TRUE(tab.notice()->visible());
    EXPECT_FALSE(tab.filterArea().visible());
    EXPECT_EQ(tab.notice()->label().text(), Language::gameRadar::noTower());
    saveScreenshot("radar_no_tower");
    // The model changes first and the event follows, since the event is what makes the page look
    // at the tower again. The notice is then hidden but still exists, unlike on a page opened with
    // a tower.
    _tower->level = 1;
    dispatch(ManagerStream::BUILDING_UPDATE, _tower);
    EXPECT_FALSE(tab.notice()->visible());
    EXPECT_TRUE(tab.filterArea().visible());
}

TEST_F(RadarTabTest, ATilesButtonsFollowWhoHoldsThePlaceAndLeadToAMarchOrTheMap) {
    user().profile.id = 7;
    const auto dialog = openRadar();
    auto& tab = page(dialog);
    // The first place is a camp that nobody holds, the second one is held by player 8. Only the
    // first row is examined below.
    answer({found(9, 3, 4, 2), found(9, 5, 5, 2, 8, 0)}, 9, 1, 3);
    ASSERT_TRUE(tab.results());
    auto* first = dynamic_cast<RadarBaseTileRenderer*>(tab.results()->list()->rendererAt(0));
    ASSERT_TRUE(first && first->tile());
    auto& camp = *first->tile();
    EXPECT_TRUE(camp.attackButton()->isEnabled());
    EXPECT_FALSE(camp.reinforceButton()->isEnabled());
    EXPECT_FALSE(camp.separator()->visible());

    tap(camp.attackButton());
    ASSERT_THAT(marches, SizeIs(1));
    EXPECT_EQ(marches[0].mType, 1);
    ASSERT_TRUE(marches[0].location);
    EXPECT_EQ(marches[0].location->location->x, 3);
    // The camp came without a holder, and the march carries that as user id 0 and alliance owner
    // id -1.
    EXPECT_EQ(marches[0].location->location->user->id, 0);
    EXPECT_EQ(marches[0].location->location->allianceOwner->id, -1);
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "radar");
    EXPECT_EQ(AnaliticsManager::attackTypeLocation, "wild");
    // An attack leaves the radar open beneath the march. The link to the map, tapped next, closes
    // it.
    EXPECT_FALSE(dialog->disposed());

    tap(camp.link());
    ASSERT_THAT(opened, SizeIs(1));
    EXPECT_EQ(opened[0].position, Point(3, 4));
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
}

class RadarTileTest : public DialogTest {};

// The rule behind the table: attack is open unless the player holds the place, reinforcement is
// open when some player holds it, and spying goes with attack. A stranger's field therefore allows
// both, and a camp or a free field only the attack.
TEST_F(RadarTileTest, WhoHoldsAPlaceDecidesItsButtons) {
    user().profile.id = 7;
    const struct {
        std::string what;
        std::shared_ptr<LocationDataObject> place;
        bool attack, reinforce;
    } cases[]{
        {"a free field", found(8, 1, 1), true, false},
        {"the player's field", found(5, 1, 1, 2, 7), false, true},
        {"a stranger's field", found(5, 1, 1, 2, 9, 3), true, true},
        {"a stranger's city", found(3, 1, 1, 0, 9, 0), true, true},
        {"the player's own city", found(3, 1, 1, 0, 7, 0), false, true},
        {"a camp", found(9, 1, 1), true, false},
    };
    for (const auto& [what, place, attack, reinforce] : cases) {
        // Cities and camps, types 3 and 9, share one kind of tile, and the other types in the
        // table use the field tile.
        const bool city = place->type == 3 || place->type == 9;
        Ref<RadarBaseTile> tile;
        if (city) {
            tile = show<RadarCityEnemyTile>(place);
        } else {
            tile = show<RadarLocationTile>(place);
        }
        EXPECT_EQ(tile->attackButton()->isEnabled(), attack) << what;
        EXPECT_EQ(tile->spyButton()->isEnabled(), attack) << what;
        EXPECT_EQ(tile->reinforceButton()->isEnabled(), reinforce) << what;
        tile->dispose();
    }
    const auto free = show<RadarLocationTile>(found(8, 1, 1));
    EXPECT_EQ(free->secondLine()->text(), Language::gameRadar::wildsNotConquered());
}

// The time of restoring is compared with the server's clock. At 1000, a camp due at 1060 still
// burns, while one due at exactly 1000 is already restored, and so is one whose time is 0.
TEST_F(RadarTileTest, ACampBurnsUntilItHasRestoredAndAReusedRowTakesItsNewPlace) {
    game().serverTime = 1000;
    auto burning = found(9, 1, 1, 4);
    burning->restore = 1060;
    auto restored = found(9, 2, 2, 4);
    restored->restore = 1000;
    const auto tile = show<RadarCityEnemyTile>(burning);
    const std::string fire = tile->source();
    tile->update(restored);
    EXPECT_NE(tile->source(), fire);
    EXPECT_EQ(tile->link()->point(), Point(2, 2));
    EXPECT_TRUE(tile->attackButton()->name().ends_with("2,2"));
    // The same object goes in again with a changed value, so the tile has to read its fields anew
    // and may not skip the update because the place is the one it already shows.
    restored->restore = 0;
    tile->update(restored);
    EXPECT_NE(tile->source(), fire);
}

TEST_F(RadarTileTest, AReusedRowShowsTheLevelAndPictureOfItsNewPlace) {
    const auto camp = found(9, 1, 1, 4);
    const auto tile = show<RadarCityEnemyTile>(camp);
    const std::string campAtFour = tile->source();
    // The position of the badge's second child is kept to show later that changing the level to 7
    // and back leaves it where it began, with no drift added by the updates.
    const double badgeX = tile->levelBadge()->childAt(1)->x();

    tile->update(found(9, 2, 2, 7));
    EXPECT_EQ(tile->levelBadge()->text(), "7");
    EXPECT_NE(tile->source(), campAtFour);
    // A city at the camp's level has a picture of its own.
    tile->update(found(3, 3, 3, 4, 9));
    EXPECT_NE(tile->source(), campAtFour);
    tile->update(found(9, 4, 4, 4));
    EXPECT_EQ(tile->source(), campAtFour);
    EXPECT_EQ(tile->levelBadge()->text(), "4");
    EXPECT_DOUBLE_EQ(tile->levelBadge()->childAt(1)->x(), badgeX);

    // However many levels it has gone through, each shows the picture that a row new to it does.
    std::map<int, std::string> fresh;
    // The list jumps from 10 back to 1 and comes to 1, 7 and 10 twice, so the reused tile reaches
    // a level by different ways. It must match the fresh tile each time, which is built once per
    // level and kept in the map.
    for (const int level : {1, 2, 3, 5, 6, 7, 8, 9, 10, 1, 7, 4, 10}) {
        if (!fresh.contains(level)) {
            const auto other = show<RadarCityEnemyTile>(found(9, 9, 9, level));
            fresh[level] = other->source();
            other->dispose();
        }
        tile->update(found(9, 5, 5, level));
        EXPECT_EQ(tile->source(), fresh[level]) << level;
    }
}

} // namespace
} // namespace qm::test
