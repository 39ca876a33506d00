/*
 * Drives the view of a single map cell from outside and checks what it shows and what it asks for.
 * Cells come from the fixture's hand-kept world; place() puts a view of one on the stage, and
 * taps, manager events, clock steps and update() then move it on. Results are read back from the
 * recorded windows, from bus recorders and from the view's accessors. The cell's record is shared
 * by test and view, so a test can change it in place and then call update(). Constants of the map,
 * skins and the parsing of skin files are covered as well.
 */
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/harness/faults.hpp"
#include "view/scenes/world/location_city.hpp"
#include "view/scenes/world/location_level_icon.hpp"
#include "view/scenes/world/location_skin.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/world_fire_manager.hpp"
#include "world_fixture.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;

// Adds what tests of a single cell share to the world fixture: placing a view, joining an alliance
// and reading a dialog's data.
class LocationCityTest : public test::WorldViewTest {
protected:
    // The view joins the stage before initialize(), and two frames run afterwards so that a test
    // sees it settled. The default point lies in the middle of the 768 wide stage, within reach of
    // taps.
    Ref<LocationCity> place(const std::shared_ptr<model::WorldLocation>& made, Point at = {384, 600}) {
        auto location = makeLocationCity(made, Callback<>(scope(), [this] { ++_ready; }));
        location->setPosition(at);
        stage().addChild(location);
        location->initialize();
        runFrames(2);
        return location;
    }
    // Replaces the user's whole alliance, so friends and enemies from an earlier call are gone. No
    // event is sent from here; the test dispatches one itself when a placed view has to follow.
    void joinAlliance(int id, std::set<int> friends = {}, std::set<int> enemies = {}) {
        AllianceDataObject data;
        data.id = id;
        data.tag = "OAK";
        user().alliance = model::AllianceInfo::createOwn(data);
        user().alliance->friends = std::move(friends);
        user().alliance->enemy = std::move(enemies);
    }
    // The panel must have been opened already, since the data of its last opening is dereferenced
    // at once. Assert the number of openings first.
    const LocationDialogData& dataOf(std::string_view panel) {
        return *_windows.last(panel).data.get<LocationDialogData>();
    }

    int _ready = 0;
};

TEST_F(LocationCityTest, EachKindOfCellAsksForItsPopUpAfterTheBlinkAndOnlyOnce) {
    // The temple's skin is named after its level, and the cells below have level 3, so this one is
    // cached before the temple is placed.
    cacheSkin("temple_power_3", {300, 380});
    struct Case {
        int type;
        int ownerId;
        std::string_view panel;
    };
    // The fixture makes the player user 1, so the first city is the player's own and the city of
    // owner 7 is somebody else's. Owner 0 means that the record gets no user at all.
    const std::vector<Case> cases{{3, 1, "myLocationViewDialog"},        {3, 7, "otherCityDialog"},
                                  {4, 0, "emptyLocationViewDialog"},     {5, 0, "resourcesLocationViewDialog"},
                                  {8, 0, "resourcesLocationViewDialog"}, {9, 0, "enemyLocationViewDialog"},
                                  {11, 0, "templePowerLocationDialog"},  {12, 0, "wonderLocationDialog"},
                                  {13, 0, "obelusLocationDialog"}};
    int x = 0;
    for (const auto& [type, ownerId, panel] : cases) {
        // A column of its own for each case keeps a cell from replacing an earlier one in the
        // cache.
        auto made = cell(x++, 0, type, 3);
        made->location->subtype = 1;
        if (ownerId) made->location->user = owner(ownerId, 3);
        const auto location = place(made);
        // Panels recur, as for types 5 and 8, and the recorder counts on over the cases, so only
        // the growth since this point tells what the taps did.
        const int before = _windows.timesOpened(panel);
        tap(location->localToGlobal({0, 0}));
        tap(location->localToGlobal({0, 0})); // a second tap during the blink
        EXPECT_TRUE(location->blinking());
        EXPECT_EQ(_windows.timesOpened(panel), before) << type;
        advance(500ms);
        ASSERT_EQ(_windows.timesOpened(panel), before + 1) << type;
        EXPECT_EQ(dataOf(panel).location, made) << "the cell itself, not a copy";
        // The views are all placed on the same point, so this one is finished before the next
        // comes to lie there.
        location->finalise();
    }
}

TEST_F(LocationCityTest, TheTempleOnlyInformsAlsoDuringItsEvent) {
    // The winners list is present though empty. The tap must still lead to the temple's info
    // dialog and to no second window, which is why the whole list of open names is compared.
    user().templeWinners = SharedList<AllianceDataObject>{};
    cacheSkin("temple_power_1", {300, 380});
    const auto location = place(cell(0, 0, 11, 1));
    tap(location->localToGlobal({0, 0}));
    advance(500ms);
    EXPECT_THAT(_windows.openNames(), ElementsAre("templePowerLocationDialog"));
}

TEST_F(LocationCityTest, CellsThatShowNothingOrNewPlayersLandTakeNoTaps) {
    // The type doubles as the column, which gives each cell its own key.
    for (const int type : {0, 1, 2, 20}) {
        const auto location = place(cell(type, 0, type));
        EXPECT_FALSE(location->touchable()) << type;
        location->finalise();
    }
    const auto nothing = place(cell(5, 5, 1));
    EXPECT_FALSE(nothing->picture()->parent()->visible());
}

// Requests that arrive while the cell is still of type 0 are kept by the view and carried out by
// the first update() that brings real data. They are then forgotten, so a later update() repeats
// nothing.
TEST_F(LocationCityTest, RequestsForALoadingCellWaitForItsDataAndActOnce) {
    auto made = cell(4, 4, 0);
    const auto location = place(made);
    test::BusRecorder bus(UserActionStream::MARCH_PRE_ATTACK);
    dispatch(ManagerStream::WORLD_LOCATON_OPEN_INFO, Point(4, 4));
    dispatch(ManagerStream::WORLD_LOCATON_OPEN_ATTACK, {1, Point(4, 4)});
    dispatch(ManagerStream::WORLD_LOCATON_SHOW_ARROW, {Point(4, 4), true});
    // Were this request taken by the view at (4, 4) as well, the dialog would be counted twice
    // after the update.
    dispatch(ManagerStream::WORLD_LOCATON_OPEN_INFO, Point(5, 4)); // another cell's
    EXPECT_TRUE(_windows.openNames().empty());
    EXPECT_FALSE(location->hasArrow());

    auto loaded = cell(4, 4, 9, 1);
    location->update(loaded);
    EXPECT_EQ(_windows.timesOpened("enemyLocationViewDialog"), 1);
    EXPECT_THAT(bus.take(), ElementsAre("marchPreAttack"));
    // The same cell once more: with the kept requests used up, neither a window nor a bus message
    // may follow.
    location->update(loaded);
    EXPECT_EQ(_windows.timesOpened("enemyLocationViewDialog"), 1);
    EXPECT_TRUE(bus.take().empty());
}

// Pictures change at level bounds: a field of type 5 shows huntingland_1 at level 5 and
// huntingland_2 at level 6. Cities go by the owner's city level instead of the cell's, with names
// starting with e_ for a foreign owner. A wonder's name takes its subtype first, then 1 at level 0
// or 2 from level 1, so level 3 of subtype 3 gives wonder_3_2.
TEST_F(LocationCityTest, PicturesFollowTypeLevelAndOwner) {
    struct Case {
        int type;
        int level;
        int ownerId;
        int cityLevel;
        int subtype;
        std::string_view picture;
    };
    const std::vector<Case> cases{
        {5, 5, 0, 0, 0, "huntingland_1"},  {5, 6, 0, 0, 0, "huntingland_2"},
        {5, 15, 0, 0, 0, "huntingland_4"}, {3, 1, 1, 6, 0, "citadel_6"},
        {3, 1, 7, 6, 0, "e_citadel_4"},    {9, 15, 0, 0, 0, "boss_location_4"},
        {12, 0, 0, 0, 2, "wonder_2_1"},    {12, 1, 0, 0, 2, "wonder_2_2"},
        {12, 3, 0, 0, 3, "wonder_3_2"},    {6, 3, 0, 0, 0, "ironland_flip_1"},
        {13, 2, 0, 0, 0, "obelisk_1"},     {4, 1, 0, 0, 0, "wasteland_move_place_flip"},
    };
    int x = 0;
    for (const auto& [type, level, ownerId, cityLevel, subtype, picture] : cases) {
        auto made = cell(x++, 1, type, level);
        made->location->subtype = subtype;
        if (ownerId) made->location->user = owner(ownerId, cityLevel);
        const auto location = place(made);
        EXPECT_EQ(location->pictureName(), picture) << type << " " << level;
        EXPECT_TRUE(location->isViewReady());
        location->finalise();
    }
    // A field beyond its levels has none, and comes back when the level does.
    auto made = cell(20, 1, 5, 16);
    // Level 16 lies past the last picture of a field. The view then has a null picture and is not
    // ready, so callers must check picture() before using it.
    const auto location = place(made);
    EXPECT_EQ(location->picture(), nullptr);
    EXPECT_FALSE(location->isViewReady());
    location->update(cell(20, 1, 5, 2));
    EXPECT_EQ(location->pictureName(), "huntingland_1");
}

TEST_F(LocationCityTest, FlipPicturesAreMirroredOnEvenColumns) {
    const auto even = place(cell(2, 0, 6, 1));
    const auto odd = place(cell(3, 0, 6, 1));
    // In C++ -3 % 2 is -1, so a check for a remainder of 1 would take this column for an even one
    // and mirror it.
    const auto negativeOdd = place(cell(-3, 0, 6, 1));
    EXPECT_EQ(even->picture()->scaleX(), -1);
    EXPECT_EQ(odd->picture()->scaleX(), 1);
    EXPECT_EQ(negativeOdd->picture()->scaleX(), 1);
    // Centred on the point either way.
    EXPECT_EQ(even->picture()->boundsIn(even.get()).center(), odd->picture()->boundsIn(odd.get()).center());
}

TEST_F(LocationCityTest, TitlesAndTheShieldStandByTheTable) {
    // Cached early because the record takes skin 1 further down, and the positions expected there
    // must hold right after update().
    cacheSkin("1", {220, 230});
    auto made = cell(0, 0, 3, 1);
    made->location->user = owner(7, 3);
    const auto& titles = DictionaryInfo::positiveDignities();
    // Two different titles are needed below, so the rules must hold at least two positive
    // dignities.
    ASSERT_GE(titles.size(), 2u);
    made->location->listDignityPositiv = std::map<int, int>{{titles.begin()->first, 100}};
    auto location = place(made);
    ASSERT_EQ(location->titleIcons().size(), 1u);
    EXPECT_EQ(location->titleIcons()[0]->position(), Point(-24, -82));
    EXPECT_EQ(location->shieldPosition(), std::nullopt);

    made->location->listBoost = std::map<int, double>{{LocationCity::BOOST_PEACE, 5000}};
    // The same cell is passed again with its record changed in place, so update() must read the
    // record anew and not stop at an equal pointer. The shield pushes the title from x -24 to 5.
    location->update(made);
    EXPECT_EQ(location->titleIcons()[0]->position(), Point(5, -82));
    EXPECT_EQ(location->shieldPosition(), Point(-130, -40));

    made->location->listDignityPositiv =
        std::map<int, int>{{titles.begin()->first, 1}, {std::next(titles.begin())->first, 1}};
    made->location->skinId = 1;
    location->update(made);
    // Two titles stand 49 apart, from -24 to 25. With the skin they rise by 20, from -82 to -102,
    // and the shield moves by (-30, -20) from its place without one.
    EXPECT_EQ(location->titleIcons()[0]->position(), Point(-24, -102));
    EXPECT_EQ(location->titleIcons()[1]->position(), Point(25, -102));
    EXPECT_EQ(location->shieldPosition(), Point(-160, -60));

    auto wonder = cell(1, 0, 12, 1);
    wonder->location->subtype = 1;
    wonder->location->locationState = 3;
    // State 3 is what gives a wonder its shield, and the subtype sets the height: -80 for subtype
    // 1 and -140 for subtype 2.
    EXPECT_EQ(place(wonder)->shieldPosition(), Point(-106, -80));
    auto unbuilt = cell(2, 0, 12, 0);
    unbuilt->location->subtype = 2;
    unbuilt->location->locationState = 3;
    EXPECT_EQ(place(unbuilt)->shieldPosition(), Point(-106, -140)) << "a wonder's at any level";
    wonder->location->subtype = 2;
    EXPECT_EQ(place(cell(1, 0, 12, 1))->shieldPosition(), std::nullopt);
}

// A camp is shielded when the castle is more than the gap above it. With a castle of 15 and a gap
// of, say, 5, a camp of level 10 stays open and one of level 9 gets the shield.
TEST_F(LocationCityTest, AWeakCampIsShieldedOnlyBeyondTheLevelGap) {
    user().cities[model::MAIN_CITY]->castleLevel = 15;
    const int castle = CityProxy::castleLevel();
    const int gap = DictionaryInfo::minDifferenceLevels();
    // The lower camp must still have a real level of at least 1, whatever gap the rules give.
    ASSERT_GE(castle - gap - 1, 1);
    EXPECT_EQ(place(cell(0, 0, 9, castle - gap))->shieldPosition(), std::nullopt);
    EXPECT_EQ(place(cell(1, 0, 9, castle - gap - 1))->shieldPosition(), Point(-106, -40));
    // Levels that no rule gives, at the ends of the range, are judged as well.
    user().cities[model::MAIN_CITY]->castleLevel = INT32_MIN;
    // INT32_MIN minus 1 does not fit into 32 bits. Wrapped round it would be a huge positive gap
    // and shield the camp, so the difference has to be judged in a wider type or without
    // subtracting.
    EXPECT_EQ(place(cell(2, 0, 9, 1))->shieldPosition(), std::nullopt);
    EXPECT_EQ(place(cell(3, 0, 9, INT32_MAX))->shieldPosition(), std::nullopt);
    user().cities[model::MAIN_CITY]->castleLevel = INT32_MAX;
    EXPECT_EQ(place(cell(4, 0, 9, 1))->shieldPosition(), Point(-106, -40));
}

// The icon depends on the player's alliance as well as on the owner's, so it must be worked out
// again on alliance events, without an update() of the cell. The owner stays in alliance 40
// throughout while the player's side changes.
TEST_F(LocationCityTest, TheStatusIconFollowsJoiningLeavingAndRelations) {
    auto made = cell(0, 0, 3, 1);
    made->location->user = owner(7, 3, 40);
    const auto location = place(made);
    EXPECT_EQ(location->allianceStatusName(), "");

    joinAlliance(40);
    dispatch(ManagerStream::ALLIANCE_CREATED);
    EXPECT_EQ(location->allianceStatusName(), "allance_member");
    EXPECT_TRUE(location->badge()->hasAliance());

    // The player is now in 41, which counts 40 among its enemies. The next call builds a new
    // alliance with 40 as a friend and no enemies, so the icon turns from alliance_status_2 to
    // alliance_status_1.
    joinAlliance(41, {}, {40});
    dispatch(ManagerStream::ALLIANCE_UPDATE);
    EXPECT_EQ(location->allianceStatusName(), "alliance_status_2");

    joinAlliance(41, {40});
    dispatch(ManagerStream::ALLIANCE_UPDATE);
    EXPECT_EQ(location->allianceStatusName(), "alliance_status_1");

    user().alliance = nullptr;
    dispatch(ManagerStream::ALLIANCE_REMOVED);
    EXPECT_EQ(location->allianceStatusName(), "");
    EXPECT_FALSE(location->badge()->hasAliance());
}

TEST_F(LocationCityTest, AWonderAsksForItsStateAtTheEndAndTakesTheAnswer) {
    auto made = cell(6, 6, 12, 1);
    made->location->subtype = 2;
    made->location->locationState = 2;
    made->location->statusTime = 110;
    const auto location = place(made);
    // Created after the view, so that only requests caused by the clock below are recorded.
    test::BusRecorder bus(UserActionStream::ALLIANCE_GET_LOCATION_INFO);
    // The state ends at 110. The view asks in that second and once more at 111, and is silent
    // before and from 112 on, so an unanswered wonder does not send a request with every tick.
    for (const int now : {108, 109, 110, 111, 112}) {
        game().serverTime = now;
        dispatch(ManagerStream::UPDATE_TIME);
        EXPECT_EQ(bus.take().size(), now == 110 || now == 111 ? 1u : 0u) << now;
    }

    auto info = std::make_shared<LocationInfoDataObject>();
    info->worldX = 6;
    info->worldY = 6;
    info->state = 3;
    info->time = 500;
    // The answer is matched by its coordinates and written into the cell's own record, which the
    // test still holds. The shield follows at once, without a call of update().
    dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, info);
    EXPECT_EQ(made->location->locationState, 3);
    EXPECT_EQ(made->location->statusTime, 500);
    EXPECT_EQ(location->shieldPosition(), Point(-106, -140));

    // State 4 sends no request, even when the clock equals the status time.
    made->location->locationState = 4;
    game().serverTime = 500;
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_TRUE(bus.take().empty());
}

TEST_F(LocationCityTest, FlagsAndBookmarksStandOverThePicture) {
    auto made = cell(0, 0, 5, 1);
    made->isMyLocation = true;
    BookmarkDataObject mark;
    mark.type = 6;
    made->bookmark = std::make_shared<model::BookmarkInfo>(mark);
    const auto location = place(made);
    ASSERT_EQ(location->flags().size(), 2u);
    const double width = location->picture()->naturalSize().width;
    // With a picture 180 wide the first flag stands at 180 / 2.9 = 62.07, so 62, and the second at
    // 117.07, so 117. The 55 is added before the conversion to int; the other order could differ
    // by one for other widths if the step were not whole.
    EXPECT_EQ(location->flags()[0]->position(), Point(toInt(width / 2.9), -30));
    EXPECT_EQ(location->flags()[1]->position(), Point(toInt(width / 2.9 + 55), -30));
}

TEST_F(LocationCityTest, RestoringCampsBurnUntilTheyHaveRestored) {
    // The manager is static, so it is set up here and finalised at the end, or its list would
    // reach into later tests.
    WorldFireManager::initialize();
    auto camp = cell(0, 0, 9, 3);
    camp->location->restore = 200;
    const auto burning = place(camp);
    const auto loading = place(cell(1, 0, 0));
    const auto field = place(cell(2, 0, 5, 1));
    for (const auto& each : {burning, loading, field}) WorldFireManager::addLocation(*each);

    game().serverTime = 199;
    WorldFireManager::check();
    EXPECT_TRUE(burning->burns());
    // check() drops cells that can never burn but keeps those still of type 0, because their data
    // may yet turn out to be a camp's, as happens below.
    EXPECT_EQ(WorldFireManager::count(), 2) << "the field left, the loading cell may still be a camp";

    auto later = cell(1, 0, 9, 3);
    later->location->restore = 300;
    // The view registered before its data came is not added again; the next check() finds the camp
    // in it.
    loading->update(later);
    game().serverTime = 200;
    WorldFireManager::check();
    EXPECT_FALSE(burning->burns()) << "a restore time equal to the clock is over";
    EXPECT_TRUE(loading->burns());

    WorldFireManager::removeLocation(*burning);
    EXPECT_EQ(WorldFireManager::count(), 1);
    WorldFireManager::finalise();
}

// The badge's y is the height for the cell minus 10. A skin 230 high gives -240, type 13 has
// height 0 and gives -10, and a field stands at -150. An empty cell of type 4 has no badge, so
// badge() may be null.
TEST_F(LocationCityTest, TheBadgeStandsAtItsHeightWithTheDevicesOffsets) {
    cacheSkin("8", {220, 230});
    auto skinned = cell(0, 0, 3, 1);
    skinned->location->user = owner(7, 3);
    skinned->location->skinId = 8;
    EXPECT_EQ(place(skinned)->badge()->position(), Point(-39, -230 - 10));
    EXPECT_EQ(place(cell(1, 0, 13, 4))->badge()->position(), Point(-39, -10));
    EXPECT_EQ(place(cell(2, 0, 5, 4))->badge()->position(), Point(-39, -150));
    EXPECT_EQ(place(cell(3, 0, 4, 4))->badge(), nullptr);
}

// Finishing the view must also cancel the opening that waits for the blink. The second that
// follows is twice the 500 ms after which the other tests expect the window.
TEST_F(LocationCityTest, FinishingDuringTheBlinkOpensNothing) {
    const auto location = place(cell(0, 0, 4, 1));
    tap(location->localToGlobal({0, 0}));
    location->finalise();
    advance(1s);
    EXPECT_TRUE(_windows.openNames().empty());
}

TEST(WorldConstants, BadgeHeightsAndTheirEdges) {
    EXPECT_EQ(WorldConstants2D::getLevelHintY(3, 9, 1, 0), 0);
    EXPECT_EQ(WorldConstants2D::getLevelHintY(12, 0, 1, 4), 0);
    // Subtype 2 lifts the badge to -245 at levels 0, 1 and 5 alike, while subtype 4 stays at 0.
    EXPECT_EQ(WorldConstants2D::getLevelHintY(12, 0, 1, 2), -245);
    EXPECT_EQ(WorldConstants2D::getLevelHintY(12, 0, 5, 2), -245);
    // By the subtype alone, a wonder's first level too.
    EXPECT_EQ(WorldConstants2D::getLevelHintY(12, 0, 0, 2), -245);
    EXPECT_EQ(WorldConstants2D::getLevelHintY(12, 0, 0, 4), 0);
    EXPECT_EQ(WorldConstants2D::getLevelHintY(11, 0, 1, 0), -385);
    EXPECT_EQ(WorldConstants2D::getLevelHintY(10, 0, 1, 0, 1), -270);
    EXPECT_EQ(WorldConstants2D::getLevelHintY(9, 0, 1, 0), -140);
    EXPECT_EQ(WorldConstants2D::pictureName({.type = 10, .runningEventType = 4}), "dragon_gate");
    // This test has no fixture to build the tables, so they are built before the lookups, where
    // at() throws for a missing name.
    WorldConstants2D::buildAnimationDictionary();
    EXPECT_EQ(WorldConstants2D::ANIMATED_OBJECTS().at("dragon_gate"), 76);
    EXPECT_EQ(WorldConstants2D::ANIMATED_OBJECTS().at("huntingland_2"), 59);
    EXPECT_EQ(WorldConstants2D::FIRE_OBJECTS().at("boss_location_3"), 71);
    EXPECT_FALSE(WorldConstants2D::ANIMATED_OBJECTS().contains("citadel_1"));
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// Gives the skin tests a suite name of their own with the same helpers.
class LocationSkinTest : public LocationCityTest {};

TEST_F(LocationSkinTest, ASkinInTheCacheShowsAtOnceCentredOnItsFootprint) {
    // The skin is 200 by 240, so its picture goes to minus half of each, (-100, -120), to be
    // centred on the cell's point.
    cacheSkin("3", {200, 240}, Json::parse(R"({"list": [{"animId": 999999, "x": 5}]})"));
    auto made = cell(0, 0, 3, 1);
    made->location->user = owner(7, 3);
    made->location->skinId = 3;
    const auto location = place(made);
    ASSERT_TRUE(location->picture());
    EXPECT_TRUE(location->picture()->isApplied());
    EXPECT_EQ(location->picture()->position(), Point(-100, -120));
    EXPECT_TRUE(location->picture()->listAnimationConfig().empty()) << "an unknown animation is left out";
    EXPECT_EQ(location->pictureName(), "3");
}

TEST_F(LocationSkinTest, ASkinThatCannotBeHadKeepsItsStandInAndSaysSoOnce) {
    // Set up before the view is placed, so that the failed load is collected here from its start.
    test::ExpectedFaults faults;
    auto made = cell(0, 0, 3, 1);
    made->location->user = owner(7, 3);
    made->location->skinId = 77;
    const auto location = place(made);
    // Leaves time for the load to fail. Anything reported again in these seconds would be a second
    // element and break the last check.
    advance(5s);
    ASSERT_TRUE(location->picture());
    EXPECT_FALSE(location->picture()->isApplied());
    EXPECT_EQ(location->picture()->texture().size(), MapTile::getTexture("citadel_1").size());
    EXPECT_THAT(faults.take(), ElementsAre(testing::HasSubstr("loadErrorHandler skin")));
}

// Both files must be sound for a result. The first and last rows pair a valid size with placements
// that are no JSON or no object; the others break the size: cut short, a word for a number, zero,
// or far too large. A fraction such as 231.5 is kept.
TEST(LocationSkinFiles, BrokenFilesAreALoadFailure) {
    const auto good = LocationSkin::parseSkinFiles(R"({"list": []})", R"({"width": 220, "height": 231.5})");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->second, Size(220, 231.5));
    for (const auto& [placements, size] : std::vector<std::pair<std::string, std::string>>{
             {"not json", R"({"width": 1, "height": 1})"},
             {"{}", "{"},
             {"{}", R"({"width": "wide", "height": 5})"},
             {"{}", R"({"width": 0, "height": 5})"},
             {"{}", R"({"width": 1e9, "height": 5})"},
             {"[]", R"({"width": 1, "height": 1})"},
         }) {
        EXPECT_EQ(LocationSkin::parseSkinFiles(placements, size), std::nullopt) << placements << " " << size;
    }
}

} // namespace
} // namespace qm
