/*
 * Plays the general staff's dialog by taps on two screen sizes and holds what the screen shows
 * against the player's record on the server. The tests hire a marshal, take a helmet off and put
 * it on again, try to equip a marshal who is away, and go back and forth between list and card.
 * Where a case needs a special state, it is set on the server through change or the console, and
 * the taps that follow depend on it. The small readers fetch the record afresh at each call, so
 * they can be used before and after a tap.
 */
#include "game/rules/building_data.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;

// Id of the helmet that is moved about: it is among the player's armors while nobody wears it, and
// gone from there once it is put on.
constexpr int HOOD = 17;
// Item id, which also makes the name of its row in the speed-up dialog, "#item26".
constexpr int HOURGLASS_5_MIN = 26;

/// The general staff, by taps, on both sizes of screen.
class GeneralStaff : public Scenario, public WithParamInterface<PixelSize> {
protected:
    GeneralStaff() : Scenario({.size = GetParam()}) {}

    const sandbox::Player& player() { return server().player(); }
    // The search result is dereferenced at once, so the id must belong to a marshal whom the
    // player already has.
    const sandbox::Marshal& marshal(int id) {
        return *findIf(player().marshals, [&](const auto& m) { return m.id == id; });
    }
    double stock(int resource) { return player().cities.at(1).resources.at(resource); }
    // Taking a piece off is an "undress" job on the server; none is left once it is cancelled or
    // done.
    bool removing() { return !sandbox::jobsOf(player(), "undress").empty(); }
    // The width keeps the two sizes from writing over each other's shots: staff_list_768 and
    // staff_list_1080.
    std::string shotName(const std::string& name) { return fmt::format("{}_{}", name, GetParam().width); }

    void openStaff() {
        tap("@" + std::to_string(BuildingData::TYPE_MARSHAL_STAFF));
        wait("buildingDialog");
        tap("Marshals");
    }
    // The console is closed by a command of its own, typed as a second line, so that the taps that
    // follow reach the game again.
    void console(const std::string& line) {
        key("ctrl+alt+c");
        type(line);
        key("enter");
        type("close");
        key("enter");
    }
    // Scrolls twice, since the tap on the name leads to another view, where the button may lie
    // below the edge.
    void hireNext(const std::string& name) {
        scrollTo(name);
        tap(name);
        scrollTo("Hire");
        tap("Hire");
    }
};

TEST_P(GeneralStaff, HiresAMarshalForResourcesThenNamesTheLevelThatTheStaffNeeds) {
    start();
    change(sandbox::leaveTheWonder); // the seat of the marshal who stands at the alliance's wonder
    // Has to come before the hire is tried, as the locked price further down depends on the city
    // having no stone.
    console("rs_stone_reset");
    openStaff();
    for (const char* name : {"Aldric the Steady", "Maren Ashbow", "Borin Flint", "Sir Corvane", "Hrolf Redmane"}) {
        scrollTo(name);
        EXPECT_TRUE(sees(name)) << name;
    }
    scrollTo("Aldric the Steady");
    saveShot(shotName("staff_list"));

    // Without stone, its cell is locked and leads to the offer of resources.
    scrollTo("Hrolf Redmane");
    tap("Hrolf Redmane");
    scrollTo("#price3");
    saveShot(shotName("staff_hire"));
    tap("#price3");
    wait("FastItemsDialog");
    key("back");
    // Given on the server while the dialog is open, so that the same hire can now be paid.
    change([](Turn& turn) { turn.city().resources[sandbox::STONE] = 55'000; });
    // The back chain brings the page back, on its list.
    ASSERT_TRUE(isOpen("buildingDialog"));
    const double food = stock(sandbox::FOOD);
    hireNext("Hrolf Redmane");
    EXPECT_EQ(player().marshals.size(), 5u);
    // The new marshal takes id 5 and begins in state 1, the same state to which a cancelled
    // removal returns a marshal in the next test.
    EXPECT_EQ(marshal(5).state, 1);
    EXPECT_LT(stock(sandbox::FOOD), food);
    scrollTo("Hrolf Redmane");
    EXPECT_TRUE(sees("Hrolf Redmane"));

    // The staff, raised to level 5 for the veteran's marshals at war, has room for no more.
    scrollTo("Ysolde of the Fen");
    tap("Ysolde of the Fen");
    EXPECT_TRUE(sees("upgrade the General Staff to level 6"));
    saveShot(shotName("staff_hire_locked"));
    tap("Go there");
    EXPECT_TRUE(sees("Upgrade to level 6"));
}

TEST_P(GeneralStaff, AHelmetComesOffCancelledOrSpedUpAndTheBoostsFollow) {
    start();
    openStaff();
    tap("Aldric the Steady");
    scrollTo("+3% march speed");
    EXPECT_TRUE(sees("+3% melee attack"));
    EXPECT_TRUE(sees("+3% march speed"));
    saveShot(shotName("staff_card"));

    // Used twice, for the removal that is cancelled and for the one that is sped up; the 3 in the
    // names is the helmet's slot.
    const auto takeOff = [&] {
        scrollTo("#takeOff3");
        tap("#takeOff3");
        wait("alertDialog");
        tap("Yes");
    };
    takeOff();
    EXPECT_EQ(marshal(1).state, 4);
    EXPECT_TRUE(removing());
    // The countdown starts at five minutes, and a second may have passed before the screen is
    // read.
    EXPECT_TRUE(sees("05m 00s") || sees("04m 59s"));
    saveShot(shotName("staff_removal"));

    tap("#cancel3");
    tap("Yes");
    EXPECT_EQ(marshal(1).state, 1);
    EXPECT_FALSE(removing());

    takeOff();
    tap("#speedUp3");
    wait("speedUpDialog");
    scrollTo("#item" + std::to_string(HOURGLASS_5_MIN));
    tap("#item" + std::to_string(HOURGLASS_5_MIN));
    // One hourglass covers the five minutes of the removal, so two seconds on the clock are enough
    // to see it finished.
    advance(2s);
    EXPECT_FALSE(removing());
    EXPECT_EQ(marshal(1).worn.size(), 1u);
    EXPECT_TRUE(findIf(player().armors, [](const auto& piece) { return piece.id == HOOD; }));
    // Pressed only if the dialog is still there; otherwise the key would leave the marshal's card,
    // which is read next.
    if (isOpen("speedUpDialog")) key("back");
    scrollTo("+3% melee attack");
    // The attack bonus stays and the march bonus goes, which shows that the latter came from the
    // hood alone.
    EXPECT_TRUE(sees("+3% melee attack"));
    EXPECT_FALSE(sees("+3% march speed"));
    EXPECT_TRUE(sees("No equipment worn") || sees("Equip"));
    saveShot(shotName("staff_card_after"));

    // The empty slot's button lists what fits it; the hood goes on again from its details.
    scrollTo("#putOn3");
    tap("#putOn3");
    wait("selectArmorDialog");
    EXPECT_FALSE(isOpen("buildingDialog"));
    // The better class first, and within it the higher level; the circlet is above his level.
    const auto rows = texts();
    // A name that is not listed gives the number of rows. The strict comparisons below therefore
    // also prove that all four pieces are present: a missing Hood would not stand before the
    // Kettle Hat, and the Kettle Hat itself is checked against the end.
    const auto row = [&](std::string_view name) { return std::ranges::find(rows, name) - rows.begin(); };
    EXPECT_LT(row("Mask of Horror"), row("Royal Sallet"));
    EXPECT_LT(row("Royal Sallet"), row("Hood"));
    EXPECT_LT(row("Hood"), row("Kettle Hat"));
    EXPECT_LT(row("Kettle Hat"), std::ssize(rows));
    EXPECT_TRUE(sees("x2"));
    EXPECT_FALSE(sees("Circlet of Command"));
    saveShot(shotName("select_armor"));
    tap("Hood");
    EXPECT_TRUE(sees("Equip"));
    EXPECT_TRUE(sees("+3% march speed"));
    saveShot(shotName("select_armor_details"));
    tap("Equip");
    // Both halves must hold on the server: two pieces worn again, and the hood no longer among the
    // spare armors.
    waitUntil("the hood on the marshal", [&] {
        return marshal(1).worn.size() == 2 && !findIf(player().armors, [](const auto& p) { return p.id == HOOD; });
    });
    wait("buildingDialog");
    EXPECT_FALSE(isOpen("selectArmorDialog"));
    scrollTo("+3% march speed");
    EXPECT_TRUE(sees("+3% march speed"));
}

TEST_P(GeneralStaff, AMarshalAwayIsRefusedThePieceChosenForHim) {
    start();
    // Index 1 is the second marshal, Maren Ashbow, whose id is 2. The state is set before the
    // dialog opens.
    change([](Turn& turn) { turn.player.marshals[1].state = 2; });
    openStaff();
    tap("Maren Ashbow");
    scrollTo("#putOn3");
    tap("#putOn3");
    wait("selectArmorDialog");
    tap("Kettle Hat");
    tap("Equip");
    wait("alertDialog");
    saveShot(shotName("select_armor_marshal_away"));
    EXPECT_FALSE(isOpen("selectArmorDialog"));
    EXPECT_TRUE(marshal(2).worn.empty()) << "nothing was sent";
}

TEST_P(GeneralStaff, ReopensOnTheCardUntilBackAndADragOpensNothing) {
    start();
    openStaff();
    tap("Aldric the Steady");
    // From the Info page the first back closes the whole dialog, while the Marshals page still
    // holds the card; that is why the card shows at the next opening. Back from the card leads to
    // the list, and a dialog left on the list opens on the list.
    tap("Info");
    key("back");
    EXPECT_FALSE(isOpen("buildingDialog"));
    openStaff();
    EXPECT_TRUE(sees("Your father's captain"));
    key("back");
    EXPECT_TRUE(sees("Maren Ashbow"));
    key("back");
    EXPECT_FALSE(isOpen("buildingDialog"));
    openStaff();
    EXPECT_TRUE(sees("Maren Ashbow"));

    // From a marshal's row, a drag up the list.
    const PixelSize screen = GetParam();
    // On the 768 by 1024 screen this is a drag from y 430 up to about 276, in the middle of the
    // width.
    const Point from{screen.width / 2.0, screen.height * 0.42};
    drag(from, from - Point{0, screen.height * 0.15});
    // Neither the card's story nor its equipment shows, so letting go at the end of the drag did
    // not count as a tap on the row.
    EXPECT_FALSE(sees("Your father's captain"));
    EXPECT_FALSE(sees("Equipment"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeneralStaff, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

} // namespace
} // namespace qm::test
