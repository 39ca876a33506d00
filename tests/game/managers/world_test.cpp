#include "game/core/events/alliance_territory.hpp"
#include "game/core/logger.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/managers/world/world_manager.hpp"
#include "support/managers/manager_test.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::SizeIs;
using namespace ManagerStream;

class WorldTest : public ManagerTest {
protected:
    /// Has sector (0, 0) in the cache, with a wonder in its top-left cell.
    void loadCentre() {
        world->getSector(0, 0);
        advance(300ms);
        EXPECT_TRUE(sent(CENTRE));
        push(R"({"e":"wld.upd","cs":[{"lx":-1,"ly":-1,"lid":12}]})");
        PanelManager::closeAll();
    }
    model::WorldLocation& corner() { return *user().listLocation.at("-1#-1"); }

    static constexpr auto CENTRE = R"({"e":"act.wls","sec":[{"x":0,"y":0}]})";
    Ref<WorldManager> world = start<WorldManager>();
};

TEST_F(WorldTest, OneRequestLeavesWhenTheMapStopsAsking) {
    for (const int x : {-2, -1, 0, 1}) {
        EXPECT_THAT(world->getSector(x, 0), SizeIs(9));
        advance(250ms);
    }
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(windows.timesOpened("LoadingMapPanel"), 1);
    advance(100ms);
    EXPECT_TRUE(sent(R"({"e":"act.wls","sec":[{"x":-1,"y":0},{"x":0,"y":0}]})"));

    world->getSector(9, 9);
    world->finalize();
    advance(1s);
    EXPECT_TRUE(sent("[]"));
}

TEST_F(WorldTest, OldCellsAreFetchedAgainAndGoOnlyFromAFullCache) {
    loadCentre();
    advance(29s);
    world->getSector(0, 0);
    advance(2s);
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(world->getSector(0, 0).front()->location->type, 12);
    advance(1s);
    EXPECT_TRUE(sent(CENTRE));

    for (int x = 1; x < 333; ++x) world->getSector(x, 0);
    push(R"({"e":"wld.upd","cs":[{"lx":0,"ly":50},{"lx":0,"ly":51},{"lx":0,"ly":52}]})");
    EXPECT_THAT(user().listLocation, SizeIs(3000));
    push(R"({"e":"wld.upd","cs":[{"lx":0,"ly":53}]})");
    EXPECT_THAT(user().listLocation, SizeIs(4));
}

TEST_F(WorldTest, AResetRefreshesRefetchesOrForgetsTheCell) {
    loadCentre();
    BusRecorder updates(WORLD_UPDATE_LOCATION);
    user().listBookmark["-1#-1"] = std::make_shared<model::BookmarkInfo>(BookmarkDataObject{});
    dispatch(RESET_WORLD, {.x = -1, .y = -1});
    dispatch(RESET_WORLD, {.x = 40, .y = 40});
    EXPECT_TRUE(corner().isBookmark());
    EXPECT_THAT(updates.take(), SizeIs(1));

    game->openWorld = true;
    dispatch(RESET_WORLD, {.x = -1, .y = -1, .reset = true});
    EXPECT_THAT(windows.openNames(), ElementsAre());
    advance(300ms);
    EXPECT_TRUE(sent(CENTRE));

    game->openWorld = false;
    dispatch(RESET_WORLD, {.x = -1, .y = -1, .reset = true});
    EXPECT_FALSE(user().listLocation.contains("-1#-1"));
}

TEST_F(WorldTest, TheEventsCampStandsInForItsCell) {
    WorldProxy::eventLocation(std::make_shared<LocationDataObject>(LocationDataObject{.type = 10, .x = -1, .y = -1}));
    loadCentre();
    EXPECT_EQ(corner().location->type, 10);
    WorldProxy::finalize();
}

TEST_F(WorldTest, ALocationsDetailReachesBothCaches) {
    const auto alliances = start<AllianceManager>();
    loadCentre();
    push(R"({"e":"aln.map","cs":[{"x":2,"y":2,"wx":-1,"wy":-1,"lid":12}]})");
    push(R"({"e":"lcn.inf","inf":{"lcn":{"wx":-1,"wy":-1,"l":2,"sid":3,"st":900}}})");
    EXPECT_EQ(corner().location->level, 2);
    EXPECT_EQ(corner().location->locationState, 3);
    EXPECT_EQ(alliances->allianceMapGetData(2, 2)->time, 900);
}

TEST_F(WorldTest, TheHeldListsChangesReachTheCellThatThePopUpHolds) {
    const auto alliances = start<AllianceManager>();
    loadCentre();
    push(R"([{"e":"aln.add","aln":{"aid":1,"n":"Larks","t":"LRK","rid":1,"sid":1}},
             {"e":"alc.add","aln":{"aid":1},"alc":[{"lcn":{"wx":-1,"wy":-1,"l":1,"sid":1}},{"lcn":{"wx":4,"wy":4}}]},
             {"e":"lcn.inf","inf":{"lcn":{"wx":-1,"wy":-1,"l":1,"sid":1}}}])");
    // The change also asks for the cell anew, which forgets it while no world map is on screen; a pop-up keeps it.
    const auto held = user().listLocation.at("-1#-1");
    push(R"({"e":"alc.upd","alc":[{"lcn":{"wx":-1,"wy":-1,"l":3,"sid":2,"st":1200}}]})");
    EXPECT_EQ(held->location->level, 3);
    EXPECT_EQ(held->location->locationState, 2);
    EXPECT_EQ(held->location->statusTime, 1200);
    EXPECT_FALSE(user().listLocation.contains("-1#-1"));

    // With the map on screen the cell stays cached while its sector is fetched again.
    game->openWorld = true;
    loadCentre();
    push(R"({"e":"alc.upd","alc":[{"lcn":{"wx":-1,"wy":-1,"l":4,"sid":4,"st":0}}]})");
    EXPECT_EQ(corner().location->level, 4);
    EXPECT_EQ(corner().location->locationState, 4);
}

/// A batch of `count` cells in a row of the map, from column `first`.
std::string cellsFrom(int first, int count) {
    Json cells = Json::array();
    for (int x = first; x < first + count; ++x) cells.push(Json::object({{"lx", x}, {"ly", 3}}));
    return Json::object({{"e", "wld.upd"}, {"cs", cells}}).dump();
}

// However many fresh cells a server sends, the cache keeps its size; those that go are the oldest, and never the cells
// that have just come.
TEST_F(WorldTest, AFloodOfFreshCellsKeepsTheNewest) {
    constexpr auto MOST = static_cast<int>(WorldManager::MAX_CELLS);
    WorldCells told;
    listen(world->scope(), WORLD_UPDATE_LOCATION, [&](const WorldCells& cells) { told = cells; });
    push(cellsFrom(0, 100));
    advance(1s);
    push(cellsFrom(100, MOST - 50));
    EXPECT_THAT(user().listLocation, SizeIs(MOST));
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("50 world cells beyond the {} kept; the oldest went", MOST)));
    EXPECT_THAT(told, SizeIs(MOST - 50));
    advance(1s);
    push(cellsFrom(-100, 100));
    EXPECT_THAT(user().listLocation, SizeIs(MOST));
    const auto heldOf = [this](int first, int count) {
        int held = 0;
        for (int x = first; x < first + count; ++x) held += user().listLocation.contains(fmt::format("{}#3", x));
        return held;
    };
    EXPECT_EQ(heldOf(0, 100), 0) << "the first batch was the oldest";
    EXPECT_EQ(heldOf(100, MOST - 50), MOST - 100) << "of the second, as many as the third needed";
    EXPECT_EQ(heldOf(-100, 100), 100);

    // One batch beyond the size: only its last cells are made, and they are all that is told.
    push(cellsFrom(-200'000, MOST + 7));
    EXPECT_THAT(user().listLocation, SizeIs(MOST));
    EXPECT_FALSE(user().listLocation.contains("-199994#3"));
    EXPECT_TRUE(user().listLocation.contains("-199993#3"));
    EXPECT_THAT(told, SizeIs(MOST));
}

// A player's card comes again in place of the one held, and beyond the size the card that came longest ago goes.
TEST_F(WorldTest, PlayersCardsKeepTheirSize) {
    const auto card = [this](int player) { push(fmt::format(R"({{"e":"lac.usr","usr":{{"uid":{}}}}})", player)); };
    constexpr auto MOST = static_cast<int>(WorldManager::MAX_PLAYER_CARDS);
    for (int player = 1; player <= MOST; ++player) card(player);
    card(1);
    card(MOST + 1);
    const auto& cards = user().listPlayerInfos;
    EXPECT_THAT(cards, SizeIs(MOST));
    EXPECT_TRUE(cards.contains(1)) << "renewed, so not the oldest";
    EXPECT_FALSE(cards.contains(2));
    EXPECT_TRUE(cards.contains(MOST + 1));
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("player cards beyond the {} kept; the oldest went", MOST)));
}

class AllianceMapTest : public ManagerTest {
protected:
    AllianceMapTest() {
        push(R"({"e":"alm.rct","x1":-9,"y1":-9,"x2":9,"y2":9})");
        listen(map->scope(), ALLIANCE_UPDATE_LOCATION, [this](const AllianceMapChanges& update) { changes = update; });
    }

    Ref<AllianceManager> map = start<AllianceManager>();
    AllianceMapChanges changes;
};

TEST_F(AllianceMapTest, ABurstOfHexesIsFetchedAsOneRectangle) {
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 2}, {10, 0}, {-10, 7}}) {
        map->allianceMapGetData(x, y);
        advance(40ms);
    }
    advance(100ms);
    EXPECT_TRUE(sent(R"({"e":"act.alm","x1":-10,"y1":0,"x2":5,"y2":7})"));

    push(R"({"e":"aln.map","cs":[{"x":5,"y":2,"wx":50,"wy":20,"lid":12}]})");
    game->openAllianceWorld = true;
    dispatch(RESET_ALLIANCE_MAP, {Point(50, 20)});
    advance(100ms);
    EXPECT_TRUE(sent(R"({"e":"act.alm","x1":4,"y1":1,"x2":6,"y2":3})")); // with the domain around it

    dispatch(RESET_ALLIANCE_MAP, {});
    map->clearAllianceMapCharche();
    advance(1s);
    EXPECT_TRUE(sent("[]"));
}

// However many hexes a server sends, the cache keeps its size: those first cached go, and never those of the reply.
TEST_F(AllianceMapTest, AFloodOfHexesKeepsTheNewest) {
    const auto hexes = [](int row, int first, int count, std::optional<int> again = std::nullopt) {
        Json cells = Json::array();
        if (again) cells.push(Json::object({{"x", *again}, {"y", 100}, {"lid", 1}}));
        for (int x = first; x < first + count; ++x) cells.push(Json::object({{"x", x}, {"y", row}, {"lid", 1}}));
        return Json::object({{"e", "aln.map"}, {"cs", cells}}).dump();
    };
    const auto held = [this](int x, int y) { return !map->checkShadow(fmt::format("{}#{}", x, y)); };
    constexpr auto MOST = static_cast<int>(AllianceManager::MAX_HEXES);
    const auto placeholder = map->allianceMapGetData(0, 0);
    push(hexes(100, 0, 100));
    push(hexes(200, 0, MOST - 50, 10));
    EXPECT_NE(map->allianceMapGetData(0, 0), placeholder) << "the first cached went first";
    EXPECT_FALSE(held(50, 100));
    EXPECT_TRUE(held(10, 100)) << "named again by the reply";
    EXPECT_TRUE(held(51, 100));
    EXPECT_TRUE(held(0, 200));
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("51 alliance map hexes beyond the {} kept", MOST)));

    // One reply beyond the size: only its last hexes are made, and only they are told.
    push(hexes(300, 0, MOST + 5));
    EXPECT_FALSE(held(4, 300));
    EXPECT_TRUE(held(5, 300));
    EXPECT_FALSE(held(99, 100));
    EXPECT_THAT(changes, SizeIs(MOST));
}

TEST_F(AllianceMapTest, BordersPartHoldersButNotALocationsOwnHexes) {
    const auto hex = map->allianceMapGetData(4, 2);
    push(R"({"e":"aln.map","cs":[{"x":4,"y":2,"wx":40,"wy":20,"lid":12,"aln":{"aid":1}},{"x":0,"y":0,"lid":1}]})");
    EXPECT_EQ(hex->border, "111111");

    push(R"({"e":"aln.map","cs":[{"x":5,"y":1,"wx":1,"wy":1,"lid":1,"aln":{"aid":1}},
                                 {"x":5,"y":2,"wx":2,"wy":2,"lid":1,"aln":{"aid":2}},
                                 {"x":4,"y":3,"wx":3,"wy":3,"lid":14,"prn":{"x":4,"y":2}}]})");
    EXPECT_EQ(hex->border, "101101");
    EXPECT_EQ(map->allianceMapGetData(4, 3)->border, "101111");
    EXPECT_THAT(changes, ElementsAre(Pair("4#2", ""), Pair("4#3", "3#3"), Pair("5#1", "1#1"), Pair("5#2", "2#2")));
}

/// Land of nobody around a wonder of alliance 1 at (3, 3), whose domain is the six hexes around it; row 0 is held by
/// alliance 0, and (5, 3), beside the domain, by alliance 1.
TEST_F(AllianceMapTest, BordersJoinOnlyOneRealAllianceOrOneDomain) {
    std::string cells;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            std::string owner = y == 0 ? R"(,"aln":{"aid":0})" : "";
            if (x == 5 && y == 3) owner = R"(,"aln":{"aid":1})";
            std::string cell = fmt::format(R"({{"x":{},"y":{},"wx":{},"wy":{},"lid":14{}}})", x, y, x, y, owner);
            if (x == 3 && y == 3) cell = R"({"x":3,"y":3,"wx":3,"wy":3,"lid":12,"cid":3,"aln":{"aid":1}})";
            for (const auto& [dx, dy] : {std::pair{2, 2}, {3, 2}, {4, 3}, {3, 4}, {2, 4}, {2, 3}}) {
                if (x == dx && y == dy) {
                    cell = fmt::format(R"({{"x":{},"y":{},"wx":{},"wy":{},"lid":14,"cid":3,"prn":{{"x":3,"y":3}}}})", x,
                                       y, x, y);
                }
            }
            cells += (cells.empty() ? "" : ",") + cell;
        }
    }
    push(R"({"e":"aln.map","cs":[)" + cells + "]}");
    for (const auto& [x, y, border] : {std::tuple{1, 1, "111111"}, // nobody's among nobody's
                                       {1, 0, "111111"},           // alliance 0 among alliance 0
                                       {3, 3, "000000"},           // the wonder inside its domain
                                       {3, 2, "111000"},           // the domain toward open land
                                       {4, 2, "111111"},           // open land toward the domain
                                       {4, 3, "011100"},           // the domain is not its heart's alliance ...
                                       {5, 3, "111111"},           // ... so its alliance's neighbour is cut from it
                                       {0, 0, "111111"}}) {        // the world's edge
        SCOPED_TRACE(fmt::format("{}#{}", x, y));
        EXPECT_EQ(map->allianceMapGetData(x, y)->border, border);
    }
}

} // namespace
} // namespace qm::test
