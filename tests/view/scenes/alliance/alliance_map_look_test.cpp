/*
 * Fills a whole alliance map from the sample pack's atlas, checks a hovered wonder and saves one
 * screenshot for each of two screen sizes. Sites are first only noted in a list, together with the
 * hexes around them; fill() then works out colours and borders and puts each hex into the cache,
 * which tells the map. So the holdSite() calls of a test must come before its fill().
 */
#include "game/model/game.hpp"
#include "game/model/game_utils.hpp"
#include "view/scenes/alliance/alliance_map_fixture.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/alliance/gexagone_hint.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

/// The pack's art: a temple, two held wonders and an obelisk, each with its domain, as the cache would hold them.
class AllianceMapLook : public test::AllianceMapTest, public testing::WithParamInterface<PixelSize> {
protected:
    AllianceMapLook() : AllianceMapTest(GetParam(), false) {}
    ~AllianceMapLook() override { _world.reset(); }

    // Notes the site and then its surrounding hexes as plain domain (type 14) of the same colour
    // and world position. Neighbour keys read "column#row", so "-3#1" splits into -3 and 1.
    void holdSite(int column, int row, Site site) {
        _sites.emplace_back(column, row, site);
        for (const auto& key : GameUtils::getRound(column, row)) {
            const auto hash = key.find('#');
            Site domain{.type = 14, .colorId = site.colorId, .worldX = site.worldX, .worldY = site.worldY};
            _sites.emplace_back(std::stoi(key.substr(0, hash)), std::stoi(key.substr(hash + 1)), domain);
        }
    }
    /// Every hex in reach, with borders where the holder changes, as the manager works them out.
    void fill(int from, int to) {
        // Colours are gathered for the whole range before any border is made, since a border
        // compares a hex with neighbours that the second loop may not have reached yet.
        std::map<std::string, int> colours;
        for (int column = from; column <= to; ++column) {
            for (int row = from; row <= to; ++row) colours[GameUtils::getKeyXY(column, row)] = 0;
        }
        // Where two domains overlap, the site noted later wins. The search below has no break, so
        // it picks the same one.
        for (const auto& [column, row, site] : _sites) colours[GameUtils::getKeyXY(column, row)] = site.colorId;
        for (const auto& [key, colour] : colours) {
            const auto hash = key.find('#');
            const int column = std::stoi(key.substr(0, hash)), row = std::stoi(key.substr(hash + 1));
            Site site{.type = 14, .colorId = colour};
            for (const auto& [c, r, held] : _sites) {
                if (c == column && r == row) site = held;
            }
            // One digit for each neighbour, in getRound's order: 1 for another colour or for a
            // neighbour outside the map, 0 for the same colour. The wonder at (2, 2) lies inside
            // its own domain and gets zeros alone.
            std::string border;
            for (const auto& neighbour : GameUtils::getRound(column, row)) {
                const auto found = colours.find(neighbour);
                border += found == colours.end() || found->second != colour ? '1' : '0';
            }
            // Colour 0 means no holder, so such a hex gets no border even beside a held one.
            site.border = colour == 0 ? "000000" : border;
            put(column, row, site);
        }
    }

    std::vector<std::tuple<int, int, Site>> _sites;
    Ref<AllianceWorld> _world;
};

TEST_P(AllianceMapLook, ShowsDomainsInTheirColoursWithBordersAtTheirRims) {
    _world = make<AllianceWorld>(Point(0, 0), &stage());
    _world->initialize();
    // Time for the atlas to load and the view to be built before hexes are put.
    advance(2s);
    holdSite(0, 0, {.type = 11, .colorId = 4, .level = 1, .state = 1, .allianceId = 2, .worldX = 0, .worldY = 0});
    holdSite(2, 2,
             {.type = 12,
              .colorId = 9,
              .level = 1,
              .subtype = 1,
              .state = 3,
              .allianceId = 3,
              .worldX = 200,
              .worldY = 100});
    holdSite(-3, 1, {.type = 12, .colorId = 0, .level = 0, .subtype = 2, .state = 1, .worldX = -300, .worldY = 50});
    holdSite(-1, -4,
             {.type = 13, .colorId = 12, .level = 2, .state = 2, .allianceId = 5, .worldX = -100, .worldY = -200});
    fill(-8, 8);
    advance(3s);
    // The wonder in state 3, the state that shows the pact effect; its hint needs the pointer over
    // it.
    auto* wonder = _world->view()->gexagones()->gexagoneAt(2, 2);
    ASSERT_NE(wonder, nullptr);
    moveTo(wonder->localToGlobal({64, 50}));
    runFrames(2);
    EXPECT_NE(wonder->hint(), nullptr);
    EXPECT_TRUE(wonder->showsPactEffect());
    saveScreenshot(fmt::format("alliance_map_{}x{}", GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Screens, AllianceMapLook, testing::Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

} // namespace
} // namespace qm
