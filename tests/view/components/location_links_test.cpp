/*
 * Checks the jump from a shown position to the map, and the owner's name beside it. The fixture
 * notes which map notice came, with what position, and which window requests had been made by
 * then. That last note is how the tests tell closing before the jump from closing after it.
 */
#include "game/core/events/world.hpp"
#include "game/protocol/records/user.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/components/location_links.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

class LocationLinks : public ViewTest {
protected:
    LocationLinks() : ViewTest(LOADED, {768, 1024}) {
        listen(_ears, ManagerStream::WORLD_OPEN,
               [&](const WorldTarget& to) { went.push_back("open"), where = to.position; });
        listen(_ears, ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
               [&](const WorldTarget& to) { went.push_back("look"), where = to.position; });
        // `takeCalls` empties the log, so what came before the notice lands in `windowsAtOpen` and
        // what comes after stays in `_windows`.
        listen(_ears, ManagerStream::WORLD_OPEN, [&](const WorldTarget&) { windowsAtOpen = _windows.takeCalls(); });
    }

    std::vector<std::string> went;
    std::optional<Point> where;
    std::vector<std::string> windowsAtOpen;
    Scope _ears;
    RecordingWindows _windows;
};

TEST_F(LocationLinks, EachWayGoesToTheShownPlaceAndClosesTheDialogsWhenItIsAsked) {
    struct Case {
        GoTo how;
        bool worldOnScreen;
        const char* expected;
    };
    // The first two cases set the screen against the way asked for, to show that it has no say
    // there. Only `BY_SCREEN` heeds it: it looks when the world is shown and opens it otherwise.
    for (const Case each : {Case{GoTo::LOOK_AT, false, "look"}, Case{GoTo::OPEN_WORLD, true, "open"},
                            Case{GoTo::BY_SCREEN, true, "look"}, Case{GoTo::BY_SCREEN, false, "open"}}) {
        went.clear();
        game().openWorld = each.worldOnScreen;
        goToPosition({-12, 340}, each.how);
        EXPECT_THAT(went, ElementsAre(each.expected));
        EXPECT_EQ(where, Point(-12, 340));
    }
    EXPECT_THAT(_windows.takeCalls(), IsEmpty());

    game().openWorld = false;
    goToPosition({1, 2}, GoTo::OPEN_WORLD, Closing::ALL_BEFORE);
    EXPECT_THAT(windowsAtOpen, ElementsAre("closeAllDialog")) << "closed before the map is told";
    goToPosition({1, 2}, GoTo::OPEN_WORLD, Closing::ALL_AFTER);
    // Nothing had been closed when the map was told; the request turns up only in the log read
    // next.
    EXPECT_THAT(windowsAtOpen, IsEmpty());
    EXPECT_THAT(_windows.takeCalls(), ElementsAre("closeAllDialog"));
}

TEST(OwnerName, TheTagStandsInBracketsOnlyForAnAllianceWithAnId) {
    UserDataObject owner;
    owner.firstName = "Edda";
    owner.lastName = "Vane";
    EXPECT_EQ(getOwnerName(&owner), "Edda Vane");
    owner.alliance = std::make_shared<AllianceDataObject>();
    owner.alliance->tag = "OLD";
    // The tag "OLD" is set but the id is not, so no brackets appear. With id 2 the tag shows.
    EXPECT_EQ(getOwnerName(&owner), "Edda Vane");
    owner.alliance->id = 2;
    owner.alliance->tag = "HMR";
    EXPECT_EQ(getOwnerName(&owner), "[HMR] Edda Vane");
    EXPECT_EQ(getOwnerName(nullptr), "");
}

} // namespace
} // namespace qm::test
