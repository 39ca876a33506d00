/*
 * Checks two rules for another ruler's city: whether the player sees an invitation row and which
 * marches are offered. Both work on plain values without opening a dialog. The invitation's rows
 * start from one accepted standing and change a single member each, so a failing row points at its
 * condition.
 */
#include "view/dialogs/location/other_city_rules.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using other_city::InviteRow;
using other_city::Standing;

// Meets the conditions for an invitation: level 12 reaches the least of 5, role 2 may invite, and
// the owner is not in alliance 2.
constexpr Standing OUTSIDER{.ownerLevel = 12, .playerAllianceId = 2, .playerRole = 2, .minLevel = 5};

TEST(OtherCityRules, ALeaderOrDeputyMayInviteAnOutsiderOfTheLevelAndSeesAPendingInvitation) {
    // Changes a copy, so no row affects another.
    auto with = [](auto change) {
        Standing standing = OUTSIDER;
        change(standing);
        return standing;
    };
    const std::pair<Standing, InviteRow> cases[] = {
        {OUTSIDER, InviteRow::OFFERED},
        {with([](Standing& s) { s.invitationPending = true; }), InviteRow::PENDING},
        {with([](Standing& s) { s.ownerAllianceId = 4; }), InviteRow::OFFERED},
        {with([](Standing& s) { s.playerRole = 1; }), InviteRow::OFFERED},
        {with([](Standing& s) { s.playerRole = 3; }), InviteRow::HIDDEN},
        {with([](Standing& s) { s.ownerLevel = 4; }), InviteRow::HIDDEN},
        {with([](Standing& s) { s.ownerIsMember = true; }), InviteRow::HIDDEN},
        {with([](Standing& s) { s.ownerAllianceId = 2; }), InviteRow::HIDDEN},
        {with([](Standing& s) { s.playerAllianceId = 0; }), InviteRow::HIDDEN},
        {with([](Standing& s) { s.hasOwner = false; }), InviteRow::HIDDEN},
    };
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        EXPECT_EQ(other_city::inviteRowOf(cases[each].first), cases[each].second) << "case " << each;
    }
}

TEST(OtherCityRules, AnAllysCityOffersReinforcementAloneAndAnyOtherAllThree) {
    const auto buttons = [](int player, int owner) {
        const auto shown = other_city::marchButtonsOf({.ownerAllianceId = owner, .playerAllianceId = player});
        return std::tuple(shown.attack, shown.spy, shown.reinforce);
    };
    // Equal ids make an ally only when they are not 0: 2 and 2 leave reinforcement alone, 0 and 0
    // show all three.
    EXPECT_EQ(buttons(2, 2), std::tuple(false, false, true));
    EXPECT_EQ(buttons(2, 3), std::tuple(true, true, true));
    EXPECT_EQ(buttons(0, 0), std::tuple(true, true, true)) << "neither in an alliance";
    EXPECT_EQ(buttons(2, 0), std::tuple(true, true, true));
    EXPECT_EQ(buttons(0, 3), std::tuple(true, true, true));
}

} // namespace
} // namespace qm::test
