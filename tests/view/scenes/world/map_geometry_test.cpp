/*
 * Checks the arithmetic that lays out the world map and the two places where it meets textures.
 * Coordinates are turned into sectors and anchors, a scrolled and scaled screen into a range of
 * tiles, and a march into the ends, tiles and army position of its line; these are plain functions
 * tested without a stage. The picture tests at the end use a stage and catch error reports, to see
 * what a missing texture and a resized ground lead to.
 */
#include "game/core/new_error.hpp"
#include "support/stage/stage_test.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/march_line.hpp"
#include "view/scenes/world/tile_range.hpp"
#include "view/scenes/world/view_background.hpp"
#include "view/scenes/world/world_constants_2d.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;

// Anchors do not repeat at a fixed step from sector to sector. From (0, 0) to (3, -3), one sector
// right and one up, y changes by -778, but from (-1, -1) to (-4, -4), also one sector up, by -560.
TEST(WorldGeometry, LocationsStandOnTheirSectorsAnchors) {
    const std::vector<std::pair<Point, Point>> cases{
        {{-1, -1}, {239, 96}}, {{0, 0}, {435, 433}},     {{1, 1}, {642, 584}},    {{2, 0}, {813, 427}},
        {{-2, 0}, {38, 435}},  {{-4, -4}, {-489, -464}}, {{3, -3}, {1137, -345}},
    };
    for (const auto& [location, anchor] : cases) {
        EXPECT_EQ(MapTile::getTilePosition(location), anchor) << location.x << "#" << location.y;
    }
}

// Sector 0 holds -1, 0 and 1, so the sector is (v + 1) / 3 rounded down and the place is what
// remains. For -2 that is -1 / 3, sector -1 and place 2; division that rounds towards zero would
// put it into sector 0.
TEST(WorldGeometry, CoordinatesFallIntoSectorsOfThree) {
    std::vector<int> sectors;
    std::vector<int> places;
    for (int v = -7; v <= 7; ++v) {
        sectors.push_back(MapTile::sectorOf(v));
        places.push_back(MapTile::placeInSector(v));
    }
    EXPECT_THAT(sectors, ElementsAre(-2, -2, -2, -1, -1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2));
    EXPECT_THAT(places, ElementsAre(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2));
    EXPECT_EQ(MapTile::sectorOf(999), 333);
    EXPECT_EQ(MapTile::sectorOf(-999), -333);

    // At the ends of the range that a server may send, in the sector that holds them.
    EXPECT_EQ(MapTile::sectorOf(INT32_MAX), 715827882);
    EXPECT_EQ(MapTile::sectorOf(INT32_MIN), -715827883);
    // Here v + 1 is 2147483648, one more than an int holds, so the sum needs a wider type. Less 3
    // * 715827882 it leaves 2.
    EXPECT_EQ(MapTile::placeInSector(INT32_MAX), 2);
    EXPECT_EQ(MapTile::placeInSector(INT32_MIN), 2);
    for (const double extreme : {double(INT32_MAX), double(INT32_MIN)}) {
        // For INT32_MIN the negated value is 2147483648, past the range of int, which a Point of
        // doubles can still carry.
        const Point anchor = MapTile::getTilePosition({extreme, -extreme});
        EXPECT_TRUE(std::isfinite(anchor.x) && std::isfinite(anchor.y));
    }
}

TEST(TileRangeTest, CoversTheScreenFromTheTileAtOrLeftOfItsEdge) {
    const TileGrid sectors{.tile = {670, 670}};
    // The map's origin in the screen's middle: sector 0 begins there.
    auto range = visibleTileRange(sectors, 1, {384, 512}, {768, 1024});
    EXPECT_EQ(range, (TileRange{-1, -1, 1, 1}));

    // At scale 0.6 a tile takes 402 pixels: 1080 / 402 = 2.69 and 1920 / 402 = 4.78 round up to 3
    // and 5. The end is exclusive, so columns 0 to 2 are drawn. Moving the map 5 pixels right and
    // down uncovers part of column -1 and row -1.
    range = visibleTileRange(sectors, 0.6, {0, 0}, {1080, 1920});
    EXPECT_EQ(range, (TileRange{0, 0, 3, 5}));
    EXPECT_EQ(visibleTileRange(sectors, 0.6, {-5, -5}, {1080, 1920}), (TileRange{0, 0, 3, 5}));
    EXPECT_EQ(visibleTileRange(sectors, 0.6, {5, 5}, {1080, 1920}), (TileRange{-1, -1, 3, 5}));
}

TEST(TileRangeTest, TakesAMarginAndAClampAndNeverRunsAway) {
    // The margin widens the view before the division: -100 / 69 rounds down to row -2. The clamp
    // ends at 10, and row 10 itself still counts, which makes the exclusive end 11.
    const TileGrid hexes{.tile = {126, 69}, .margin = {100, 100}, .clamp = Rect(-10, -10, 20, 20)};
    const auto range = visibleTileRange(hexes, 1, {0, 0}, {768, 1024});
    EXPECT_EQ(range.firstColumn, -1);
    EXPECT_EQ(range.firstRow, -2);
    EXPECT_EQ(range.endColumn, 7); // column 6 reaches past the right edge
    EXPECT_EQ(range.endRow, 11);   // 1024 / 69 would reach 15

    // A scale that is zero, negative or not finite gives an empty range, so no loop over tiles
    // starts from a meaningless division.
    for (const double scale : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(visibleTileRange(TileGrid{.tile = {670, 670}}, scale, {0, 0}, {768, 1024}).count(), 0);
    }
    // Without a limit this scale would ask for 768 / 0.00067, more than a million columns.
    const auto tiny = visibleTileRange(TileGrid{.tile = {670, 670}}, 1e-6, {0, 0}, {768, 1024});
    EXPECT_LE(tiny.endColumn - tiny.firstColumn, 2 * MAX_TILES);
}

// A short line ignores the view: the first lies far from its rectangle and the second has an empty
// one, yet both are tiled from 0. Only whole tiles count, so 1000 gives 16 where a step of 60
// would fit 16.7 times.
TEST(MarchLineTest, ShortLinesAreTiledWholeInWholeTiles) {
    const MarchLineMetrics world;
    EXPECT_EQ(visibleTiles({0, 0}, {1000, 0}, 1000, Rect(5000, 5000, 10, 10), world), (TileSpan{0, 16}));
    const MarchLineMetrics alliance{.tileLength = 36, .tileOffset = -5, .clipMargin = 80};
    EXPECT_EQ(visibleTiles({0, 0}, {0, 100}, 100, Rect(), alliance), (TileSpan{0, 2}));
}

// The expected spans agree with a step of 60. The grown view starts at 3820 / 60 = 63.7, rounded
// up to 64, and ends at 4948 / 60 = 82.5, rounded down to 82. Tiles are counted from the line's
// start, so with the ends swapped the same view yields 156 to 166 instead of 0 to 10.
TEST(MarchLineTest, LongLinesAreTiledOnlyWithinTheGrownView) {
    const MarchLineMetrics world;
    const Point start{0, 0};
    const Point end{10000, 0};
    // The view from 4000 to 4768: grown by 180, from 3820 to 4948.
    EXPECT_EQ(visibleTiles(start, end, 10000, Rect(4000, -100, 768, 1024), world), (TileSpan{64, 82}));
    // Away from the line: nothing.
    EXPECT_EQ(visibleTiles(start, end, 10000, Rect(4000, 2000, 768, 1024), world), std::nullopt);
    // Over its start: from the start to the view's edge.
    EXPECT_EQ(visibleTiles(start, end, 10000, Rect(-300, -500, 768, 1024), world), (TileSpan{0, 10}));
    // Over its end, drawn from the other way.
    EXPECT_EQ(visibleTiles(end, start, 10000, Rect(-300, -500, 768, 1024), world), (TileSpan{156, 166}));
}

// Pulling in 70 at both ends leaves 1000 - 140 = 860. Equal ends have no direction to pull along,
// so the result is empty and must be checked before use.
TEST(MarchLineTest, EndsArePulledInAndAMarchHomeHasNoLine) {
    const auto ends = marchLineEnds({0, 0}, {1000, 0}, 70);
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->start, Point(70, 0));
    EXPECT_EQ(ends->end, Point(930, 0));
    EXPECT_EQ(ends->length, 860);
    EXPECT_DOUBLE_EQ(ends->angle, 0);
    EXPECT_EQ(marchLineEnds({5, 5}, {5, 5}, 70), std::nullopt);
}

// The distance is the elapsed share of the line, (100 - 50) / 100 * 1000 = 500, held between 0 and
// its length when the time left is above the total or below zero. A total of 0 gives 0 instead of
// a division by zero.
TEST(MarchLineTest, AnArmyStandsOnItsLineWhateverTheClockSays) {
    const std::vector<std::tuple<int, int, int>> cases{
        // total, left, distance along a line of 1000
        {100, 100, 0}, {100, 50, 500}, {100, 0, 1000}, {100, 101, 0}, {100, -5, 1000}, {0, 0, 0}, {0, 10, 0},
    };
    for (const auto& [total, left, expected] : cases) {
        EXPECT_EQ(armyDistance(total, left, 1000), expected) << total << " " << left;
    }
}

// Sends error reports into a list for the length of a test. The handler, the mode and the textures
// are global, so the destructor puts them back for the tests that follow.
class MapPicturesTest : public test::StageTest {
protected:
    MapPicturesTest() {
        NewError::debugMode = false;
        NewError::callback = [](std::string_view report) { reports.emplace_back(report); };
    }
    ~MapPicturesTest() override {
        NewError::debugMode = true;
        NewError::callback = nullptr;
        reports.clear();
        // The atlas that a test adds would be there already for the next fixture that adds its own.
        TextureManager::reset();
    }
    // Static because the callback captures nothing, and therefore cleared by hand between tests.
    static inline std::vector<std::string> reports;
};

TEST_F(MapPicturesTest, AMissingPictureIsReportedAndLeavesABlank) {
    const auto texture = MapTile::getTexture("no_such_picture");
    EXPECT_EQ(texture.size(), Size(8, 8));
    EXPECT_THAT(reports, ElementsAre(testing::StartsWith("texture not found, name = no_such_picture")));
    // Emptied so that the check at the end speaks only of the picture that does exist.
    reports.clear();

    TextureAtlas atlas(Texture::fromBitmap(Bitmap(64, 64)));
    // The region is taken from the atlas's own texture, so this must come before the atlas is
    // moved away below.
    atlas.add("main_tail", atlas.texture().region({0, 0, 32, 16}));
    TextureManager::addTextureAtlas(WorldConstants2D::worldAtlasTexture, std::move(atlas), 3);
    EXPECT_EQ(MapTile::getImage("main_tail")->naturalSize(), Size(32, 16));
    EXPECT_TRUE(reports.empty());
}

TEST_F(MapPicturesTest, TheGroundFillsTheScreenAndIsLaidAgainOnlyWhenItMustBe) {
    const auto ground = make<ViewBackground>(Texture::fromBitmap(Bitmap(100, 50)));
    // The picture is 100 by 50, so 768 / 100 and 1024 / 50 round up to 8 columns and 21 rows. At
    // scale 2 a tile covers 200 by 100, which needs 4 by 11 and spans 800 by 1100. Scale 0 lays
    // nothing.
    ground->updateSise(768, 1024, 1);
    EXPECT_EQ(ground->columns(), 8);
    EXPECT_EQ(ground->rows(), 21);
    EXPECT_EQ(ground->numQuads(), 8 * 21);
    ground->updateSise(768, 1024, 2);
    EXPECT_EQ(ground->numQuads(), 4 * 11);
    EXPECT_EQ(ground->localBounds().size(), Size(800, 1100));
    ground->updateSise(768, 1024, 0);
    EXPECT_EQ(ground->numQuads(), 0);
}

} // namespace
} // namespace qm
