/*
 * Pins down the arithmetic of the alliance map: from world places and hex indices to pixels, from
 * the map's extent to its edges and the hexes drawn, and from a picture's colours to kinds of
 * ground. A hex column is 126 pixels and a row 69, and most expected numbers follow from these
 * two. The ground tests build their pictures in memory, and the last test checks the names under
 * which borders and icons are looked up.
 */
#include "game/managers/alliance/alliance_manager.hpp"
#include "view/scenes/alliance/alliance_ground.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/world/tile_range.hpp"

#include <gmock/gmock.h>

#include <set>

namespace qm {
namespace {

using testing::ElementsAre;

class CellSize : public testing::Test {
protected:
    // The cell size is static and outlives a test. Putting it back in the destructor works even
    // when an assertion ends the test early.
    ~CellSize() override { AllianceWorld::setCellSize("local"); }
};

TEST_F(CellSize, FollowsTheNetworkAndMapsTheOriginAlike) {
    const std::vector<std::tuple<std::string, int, int>> networks{
        {"facebook", 50, 25},       {"ios", 50, 25},    {"android", 50, 25}, {"vkontakte", 100, 50},
        {"odnoklassniki", 100, 50}, {"local", 100, 50},
    };
    for (const auto& [network, x, y] : networks) {
        AllianceWorld::setCellSize(network);
        EXPECT_EQ(AllianceWorld::cellDiametrX, x) << network;
        EXPECT_EQ(AllianceWorld::cellDiametrY, y) << network;
        // The origin's offset of 126 and 35 does not depend on the size of a cell.
        EXPECT_EQ(AllianceWorld::worldCoordsToPixels(0, 0), Point(126, 35)) << network;
    }
}

TEST_F(CellSize, MapsWorldPlacesKeepingTheirFraction) {
    AllianceWorld::setCellSize("local");
    // A place is divided by the cell, multiplied by 126 or 69 and moved by the offset: 100 / 100 *
    // 126 + 126 = 252 and 50 / 50 * 69 + 35 = 104. With the smaller cells of "ios" the same place
    // lies two cells out, at 2 * 126 + 126 = 378.
    EXPECT_EQ(AllianceWorld::worldCoordsToPixels(100, 50), Point(252, 104));
    EXPECT_EQ(AllianceWorld::worldCoordsToPixels(-100, -50), Point(0, -34));
    EXPECT_EQ(AllianceWorld::worldCoordsToPixels(25, 10), Point(157.5, 48.8));
    AllianceWorld::setCellSize("ios");
    EXPECT_EQ(AllianceWorld::worldCoordsToPixels(100, 50), Point(378, 173));
}

TEST(AllianceGeometry, EvenRowsAreShiftedByHalfAPicture) {
    EXPECT_EQ(GexagoneMap::calculatePosition(0, 0), Point(64, 0));
    // Row -1 must count as odd. In C++ the remainder -1 % 2 is -1, so a comparison with 1 would
    // miss it.
    EXPECT_EQ(GexagoneMap::calculatePosition(0, -1), Point(0, -69));
    EXPECT_EQ(GexagoneMap::calculatePosition(0, -2), Point(64, -138));
    EXPECT_EQ(GexagoneMap::calculatePosition(3, 1), Point(378, 69));
    // Column -2 in an even row: -2 * 126 + 64 = -188.
    EXPECT_EQ(GexagoneMap::calculatePosition(-2, 2), Point(-188, 138));
}

TEST(AllianceGeometry, TheMapsExtentHasItsLeftAndTopEdgesInside) {
    // The extent until the server sends one.
    EXPECT_EQ(AllianceManager::rectangle(), Rect(-10, -10, 20, 20));
    EXPECT_EQ(AllianceWorld::mapPixels(), Rect(-1260, -690, 2520, 1380));
    EXPECT_TRUE(AllianceWorld::insideMap({-1260, -690}));
    // The right edge is -1260 + 2520 = 1260 and already lies outside, as does the lower one at
    // 690.
    EXPECT_FALSE(AllianceWorld::insideMap({1260, 0}));
    EXPECT_FALSE(AllianceWorld::insideMap({0, 690}));
    EXPECT_FALSE(AllianceWorld::insideMap({-1261, 0}));
}

TEST(AllianceGeometry, HexesAreDrawnWithinTheExtentBothEndsIncluded) {
    // A screen far larger than the extent, centred on the origin.
    const TileGrid grid{.tile = {126, 69}, .margin = {100, 100}, .clamp = AllianceManager::rectangle()};
    const auto range = visibleTileRange(grid, 0.6, {4000, 3000}, {8000, 6000});
    // Here the far end belongs to the map: the extent ends at -10 + 20 = 10, hex 10 is still
    // drawn, and the range stops at 11.
    EXPECT_EQ(range, (TileRange{-10, -10, 11, 11}));
}

TEST(AllianceGround, ThePixelsColourPicksTheGround) {
    Bitmap bitmap(100, 100);
    // The cases agree with dividing the colour by 2097151 and holding the result at 7. White,
    // 16777215, would give 8 without that limit.
    const std::vector<std::pair<std::uint32_t, int>> cases{
        {0, 0}, {2097150, 0}, {2097151, 1}, {3 * 2097151 + 5, 3}, {0xFFFFFF, 7}, {0xE00000, 7}, {0x200000, 1}};
    for (const auto& [colour, index] : cases) {
        bitmap.setPixel(5, 7, Rgba::fromRgb(colour));
        EXPECT_EQ(AllianceGround::groundIndex(&bitmap, 5, 7), index) << std::hex << colour;
    }
    EXPECT_EQ(AllianceGround::groundIndex(nullptr, 5, 7), 0);
}

TEST(AllianceGround, RepeatsEveryHundredTilesMirroredAboutZero) {
    Bitmap bitmap(100, 100);
    for (int x = 0; x < 100; ++x) {
        // The colours are steps of 2097152, so the ground at x, y is (x + y) % 8.
        for (int y = 0; y < 100; ++y) bitmap.setPixel(x, y, Rgba::fromRgb(((x + y) % 8) * 2097152u));
    }
    EXPECT_EQ(AllianceGround::groundIndex(&bitmap, -1, 5), AllianceGround::groundIndex(&bitmap, 1, 5));
    EXPECT_EQ(AllianceGround::groundIndex(&bitmap, 100, 5), AllianceGround::groundIndex(&bitmap, 0, 5));
    // -203 is mirrored to 203 and then wrapped to 3.
    EXPECT_EQ(AllianceGround::groundIndex(&bitmap, 3, -203), AllianceGround::groundIndex(&bitmap, 3, 3));
    // The value itself is checked once, (1 + 5) % 8 = 6, as the equalities above would also hold
    // for a picture of one colour.
    EXPECT_EQ(AllianceGround::groundIndex(&bitmap, 1, 5), 6);

    // A picture of another size reads as transparent where it ends.
    const Bitmap small(10, 10, Rgba::fromRgb(0xFFFFFF));
    EXPECT_EQ(AllianceGround::groundIndex(&small, 9, 9), 7);
    EXPECT_EQ(AllianceGround::groundIndex(&small, 50, 9), 0);
}

TEST(AllianceGround, ReadsAPngAndRefusesABrokenFile) {
    const Bitmap bitmap(100, 100, Rgba::fromRgb(0x400000));
    const auto file = bitmap.encodePng();
    const auto read = AllianceGround::read(file);
    EXPECT_EQ(AllianceGround::groundIndex(read.get(), 42, -42), 2);
    // Forty bytes keep the PNG signature and header, 33 bytes together, but not the whole pixel
    // data.
    const Bytes broken(file.begin(), file.begin() + 40);
    EXPECT_THROW(AllianceGround::read(broken), DataError);
}

TEST(AllianceMapNames, EverySixNeighbourCodeButNoneHasABorder) {
    const auto names = AllianceMapConstants::borderNames();
    // Six neighbours give 2^6 = 64 codes, less the one with none.
    EXPECT_EQ(names.size(), 63U);
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), 63U);
    EXPECT_EQ(names.front(), "000001");
    EXPECT_EQ(names.back(), "111111");
    for (const auto& name : names) {
        EXPECT_EQ(name.size(), 6U);
        EXPECT_NE(name, AllianceMapConstants::NO_BORDER);
        EXPECT_EQ(name.find_first_not_of("01"), std::string::npos) << name;
    }
    // The subtype comes before the level.
    EXPECT_EQ(AllianceMapConstants::wonderIcon(2, 3), "icon_12_2_3");
    EXPECT_EQ(AllianceMapConstants::obeliskIcon(4), "icon_13_4");
}

} // namespace
} // namespace qm
