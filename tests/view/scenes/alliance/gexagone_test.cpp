/*
 * Checks single hexes of the alliance map and the grid that holds them: their pictures, taps,
 * hints, pact effect, shared emblems and requests for a new state. Most tests open the view and
 * then put() sites, so the change travels through the cache and a notice to a hex already on
 * screen. Tests find pictures by their atlas names and hexes by column and row, while pop-ups,
 * notices and requests carry world positions.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/common.hpp"
#include "game/model/game.hpp"
#include "game/protocol/records/user.hpp"
#include "platform/display/text/vector_text.hpp"
#include "support/harness/bus_recorder.hpp"
#include "view/scenes/alliance/alliance_emblems.hpp"
#include "view/scenes/alliance/alliance_map_fixture.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/alliance/gexagone_hint.hpp"
#include "view/scenes/camera/base_scene.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;

// Values of a site's type. The tests also use 14, a domain hex without an icon.
constexpr int TEMPLE = 11;
constexpr int WONDER = 12;
constexpr int OBELISK = 13;

class GexagoneTest : public test::AllianceMapTest {
protected:
    // Hexes exist just while they are in view, so a missing one throws here. Fetch the hex again
    // after a pan instead of keeping the reference.
    ImageGexagone& hex(int column, int row) {
        auto* found = view().gexagones()->gexagoneAt(column, row);
        if (!found) throw std::logic_error("That hex is not in view");
        return *found;
    }
    /// The point of the screen over a spot of the hex's picture.
    Point onScreen(int column, int row, Point within = {64, 60}) { return hex(column, row).localToGlobal(within); }
};

TEST_F(GexagoneTest, DrawsTheHoldersColourBorderIconAndNothingForAPlaceholder) {
    openView();
    // The colour picks the fill, the border digits are themselves a picture's name, and the icon's
    // name joins type, subtype and level: icon_12_1_2.
    put(1, 1, {.type = WONDER, .colorId = 3, .border = "110001", .level = 2, .subtype = 1, .allianceId = 7});
    // Colour 16 draws no fill at all, whereas colour 0 below draws the default one. A border of
    // zeros and an empty one both draw nothing.
    put(2, 1, {.type = 14, .colorId = 16, .border = "000000"});
    put(0, 1, {.type = 14, .colorId = 0, .border = ""});

    const auto& wonder = hex(1, 1);
    EXPECT_EQ(nameOf(wonder.fill()->texture()), "gex_3");
    EXPECT_EQ(nameOf(wonder.borderImage()->texture()), "110001");
    EXPECT_EQ(nameOf(wonder.icon()->texture()), "icon_12_1_2");
    // Centred on the picture and standing on its lower edge.
    EXPECT_EQ(wonder.icon()->position(), Point(19, -8));
    EXPECT_TRUE(wonder.touchable());

    EXPECT_EQ(hex(2, 1).fill(), nullptr);
    EXPECT_EQ(hex(2, 1).borderImage(), nullptr);
    EXPECT_EQ(nameOf(hex(0, 1).fill()->texture()), "gex_default");
    EXPECT_EQ(hex(0, 1).borderImage(), nullptr);
    EXPECT_FALSE(hex(0, 1).touchable());

    // Nothing has come for this one yet.
    const auto& waiting = hex(-1, -1);
    EXPECT_EQ(waiting.fill(), nullptr);
    EXPECT_EQ(waiting.icon(), nullptr);
    EXPECT_FALSE(waiting.touchable());
}

TEST_F(GexagoneTest, ReplacesTheIconWhenALevelOrSubtypeChangesItsName) {
    openView();
    put(1, 1, {.type = WONDER, .level = 1, .subtype = 2});
    EXPECT_EQ(nameOf(hex(1, 1).icon()->texture()), "icon_12_2_1");
    put(1, 1, {.type = WONDER, .level = 3, .subtype = 2});
    EXPECT_EQ(nameOf(hex(1, 1).icon()->texture()), "icon_12_2_3");
    put(1, 1, {.type = WONDER, .level = 3, .subtype = 1});
    EXPECT_EQ(nameOf(hex(1, 1).icon()->texture()), "icon_12_1_3");
    // An obelisk's icon is named by type and level alone, without a subtype.
    put(1, 1, {.type = OBELISK, .level = 4});
    EXPECT_EQ(nameOf(hex(1, 1).icon()->texture()), "icon_13_4");
    // A hex that loses its site must also drop the icon it had.
    put(1, 1, {.type = 14});
    EXPECT_EQ(hex(1, 1).icon(), nullptr);

    put(0, 0, {.type = TEMPLE});
    // The temple's icon stands half as high again.
    EXPECT_EQ(hex(0, 0).icon()->position(), Point(9, -12));
}

TEST_F(GexagoneTest, ATapOpensThePopUpOfItsKindWithThePlace) {
    // An empty list still counts as winners being known, which decides the pop-up the temple
    // opens.
    game().user.templeWinners = SharedList<AllianceDataObject>{};
    openView();
    put(1, 1,
        {.type = WONDER,
         .level = 2,
         .subtype = 3,
         .state = 3,
         .time = 500,
         .allianceId = 7,
         .worldX = 150,
         .worldY = 50});
    put(2, 1, {.type = OBELISK, .worldX = 250, .worldY = 50});
    put(0, 0, {.type = TEMPLE});
    put(0, 1, {.type = 14});
    runFrames(2);

    tap(onScreen(1, 1));
    // The pop-up gets the site's world position (150, 50), not its hex (1, 1), along with state,
    // end time and owner.
    const auto& location = *_windows.dataOf(Panels::WONDER_LOCATION_DIALOG).location->location;
    EXPECT_EQ(location.position(), Point(150, 50));
    EXPECT_EQ(location.type, WONDER);
    EXPECT_EQ(location.level, 2);
    EXPECT_EQ(location.subtype, 3);
    EXPECT_EQ(location.locationState, 3);
    EXPECT_EQ(location.statusTime, 500);
    ASSERT_TRUE(location.allianceOwner);
    EXPECT_EQ(location.allianceOwner->id, 7);
    EXPECT_EQ(location.allianceOwner->tag, "GLD");

    tap(onScreen(2, 1));
    // Once temple winners are known too: the temple's pop-up only informs. Beside the own city, which lies above.
    tap(onScreen(0, 0, {30, 60}));
    // A plain domain hex opens nothing, so three taps out of four leave a window, in the order of
    // the taps.
    tap(onScreen(0, 1));
    EXPECT_THAT(_windows.openNames(),
                ElementsAre("wonderLocationDialog", "obelusLocationDialog", "templePowerLocationDialog"));
}

TEST_F(GexagoneTest, ShowsThePactEffectUnderATruceUntilTheStateChanges) {
    openView();
    // State 3 shows the effect on a wonder but not on the temple, and the obelisk's state 2 does
    // not show it.
    const auto cell = put(1, 1, {.type = WONDER, .state = 3, .worldX = 150, .worldY = 50});
    put(2, 1, {.type = OBELISK, .state = 2, .worldX = 250, .worldY = 50});
    put(0, 0, {.type = TEMPLE, .state = 3});
    EXPECT_TRUE(hex(1, 1).showsPactEffect());
    EXPECT_FALSE(hex(2, 1).showsPactEffect());
    EXPECT_FALSE(hex(0, 0).showsPactEffect());

    // The cache takes the new state in before the map hears it.
    auto info = std::make_shared<LocationInfoDataObject>();
    // The notice names the site by its world position, so the map has to find the hex from that.
    info->worldX = 150;
    info->worldY = 50;
    info->state = 1;
    cell->state = 1;
    dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, info);
    EXPECT_FALSE(hex(1, 1).showsPactEffect());
}

TEST_F(GexagoneTest, AsksForTheStateOnTheTickItEndsAndOnTheNext) {
    openView();
    const int now = game().serverTime;
    put(1, 1, {.type = WONDER, .state = 2, .time = now + 1, .worldX = 150, .worldY = 50});
    put(2, 1, {.type = OBELISK, .state = 1, .time = now + 1});
    std::vector<AllianceSite> asked;
    Scope scope;
    listen(scope, UserActionStream::ALLIANCE_GET_LOCATION_INFO,
           [&](const AllianceSite& site) { asked.push_back(site); });

    // The clock moves on after each notice, so the four ticks see now, now + 1, now + 2 and now +
    // 3. The states end at now + 1; two requests in all fit one on that tick and one on the next,
    // with none for the obelisk in state 1.
    for (int tick = 0; tick < 4; ++tick) {
        dispatch(ManagerStream::UPDATE_TIME);
        game().serverTime += 1;
    }
    ASSERT_EQ(asked.size(), 2U);
    // The request's locationId holds the site's type, and its x and y the world position.
    EXPECT_EQ(asked[0].locationId, WONDER);
    EXPECT_EQ(asked[0].x, 150);
    EXPECT_EQ(asked[0].y, 50);
}

TEST_F(GexagoneTest, AHoveredWonderShowsItsHintUntilThePointerLeaves) {
    openView();
    put(1, 1, {.type = WONDER, .level = 2, .subtype = 1, .allianceId = 7, .worldX = 1500, .worldY = -250});
    put(2, 1, {.type = OBELISK, .worldX = 250, .worldY = 50});
    runFrames(2);

    moveTo(onScreen(1, 1));
    runFrames(1);
    const auto* hint = hex(1, 1).hint();
    ASSERT_NE(hint, nullptr);
    // Only the ending is checked, as the wonder's name before it comes from the language texts.
    EXPECT_THAT(hint->locationText(), testing::EndsWith(" (" + Language::common::levelShort() + " 2)"));
    // Thousands are set apart by a space, and a negative coordinate keeps its sign.
    EXPECT_EQ(hint->positionText(), "x: 1 500; y: -250");
    EXPECT_EQ(hint->ownerText(), Language::common::master());
    EXPECT_EQ(hint->allianceText(), "[GLD] The Gilded Rose");
    saveScreenshot("alliance_hex_hint");

    moveTo(onScreen(2, 1));
    runFrames(1);
    // Moving straight to a neighbour must close the first hint as well as open the second.
    EXPECT_EQ(hex(1, 1).hint(), nullptr);
    ASSERT_NE(hex(2, 1).hint(), nullptr);
    // Without an alliance the owner line says so, and the alliance line is empty.
    EXPECT_EQ(hex(2, 1).hint()->ownerText(), Language::common::masterEmpty());
    EXPECT_EQ(hex(2, 1).hint()->allianceText(), "");
    moveTo({5, 5});
    runFrames(1);
    EXPECT_EQ(hex(2, 1).hint(), nullptr);
}

TEST_F(GexagoneTest, HexesOfOneEmblemShareItsPictureWhileOneShowsIt) {
    openView();
    put(1, 1, {.type = WONDER, .allianceId = 7, .arms = "rose.png"});
    put(2, 1, {.type = OBELISK, .allianceId = 7, .arms = "rose.png"});
    put(0, 0, {.type = TEMPLE, .allianceId = 8, .arms = "lion.png"});
    // Three hexes but two emblems, since the wonder and the obelisk share one.
    EXPECT_EQ(view().emblems()->size(), 2U);
    put(0, 0, {.type = TEMPLE});
    // The temple was the last hex to show the lion, so its picture is let go while the rose stays.
    EXPECT_EQ(view().emblems()->size(), 1U);
    // The view is closed with an emblem still in use, and the frame after it must pass without
    // trouble.
    closeView();
    runFrames(1);
}

TEST_F(GexagoneTest, OnlyTheHexesInViewExistAndTheyFollowThePan) {
    openView();
    const auto& gexagones = *view().gexagones();
    // A copy, to compare with the range after the pan.
    const auto first = gexagones.range();
    EXPECT_GT(gexagones.tileCount(), 40U);
    // One hex for each place in the range: none missing, and none left over from before the pan
    // when checked again below.
    EXPECT_EQ(gexagones.tileCount(), std::size_t(first.count()));
    drag({600, 500}, {200, 300}, 8, 2);
    runFrames(2);
    EXPECT_NE(gexagones.range(), first);
    EXPECT_EQ(gexagones.tileCount(), std::size_t(gexagones.range().count()));
    EXPECT_LE(gexagones.range().endColumn, 11);
}

} // namespace
} // namespace qm
