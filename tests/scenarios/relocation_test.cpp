/*
 * Drives the two map dialogs, the coordinate form and the city move, through taps and typed keys
 * at two window sizes. The first test listens for the world location event and compares the points
 * it collects with what was typed. The second prepares the server's state, opens the dialog on a
 * chosen cell and checks where the city ends up.
 */
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/item_data.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

class MapDialogs : public Scenario, public WithParamInterface<PixelSize> {
protected:
    MapDialogs() : Scenario({.size = GetParam()}) {}

    // The width keeps the two sizes' shots apart, as in coordinates_768 and coordinates_1080.
    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }
};

INSTANTIATE_TEST_SUITE_P(Screens, MapDialogs, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(MapDialogs, CoordinatesAreFilteredAsTheyAreTyped) {
    start();
    Scope scope;
    std::vector<Point> targets;
    listen(scope, ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
           [&](const WorldTarget& target) { targets.push_back(*target.position); });
    const auto open = [&] {
        PanelManager::open(Panels::SELECT_LOCATION_DIALOG);
        wait("selectLocationDialog");
    };
    const auto enter = [&](std::string_view field, std::string_view keys) {
        tap(field);
        // Keys go in one at a time, so the field has to filter each against what it already holds.
        for (const char character : keys) type({character});
    };

    open();
    look("coordinates");
    tap("Go");

    open();
    enter("#X", "");
    tap("Go"); // an empty field keeps it open
    enter("#X", "--1a-2");
    enter("#Y", "00429");
    tap("Go");

    open();
    enter("#X", "-");
    enter("#Y", "1-");
    tap("Go");
    // Four taps on Go give three points: untouched fields give the city's own position, the empty
    // X sends nothing, "--1a-2" with "00429" gives (-12, 42), and a lone "-" counts as 0.
    EXPECT_THAT(targets, ElementsAre(CityProxy::position(), Point(-12, 42), Point(0, 1)));
    EXPECT_FALSE(isOpen("selectLocationDialog"));
}

TEST_P(MapDialogs, BuysTheItemAndRelocates) {
    start();
    // A city moves only with all its troops at home: the veteran's squads away are called back.
    change([](sandbox::Turn& turn) {
        sandbox::makePeace(turn);
        // With none of the item in stock, the dialog has to offer Buy before Relocate.
        turn.player.items.erase(ItemData::CITY_RELOCATE);
    });
    const auto cell = std::make_shared<model::WorldLocation>();
    cell->location->x = 31;
    cell->location->y = 47;
    PanelManager::open(Panels::MOVE_CYTY_DIALOG, {cell});
    wait("moveCytyDialog");
    look("relocate_buy");

    tap("Buy");
    look("relocate");
    tap("Relocate");
    EXPECT_FALSE(isOpen("moveCytyDialog"));
    EXPECT_EQ(CityProxy::position(), Point(31, 47));
}

} // namespace
} // namespace qm::test
