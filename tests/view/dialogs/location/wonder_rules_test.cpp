/*
 * Checks the rules behind the wonder's pop-up: the text of each state, the buttons, and the ticks
 * at which a period counts as ended. The state texts need a loaded language and so use a view
 * fixture, while the other rules are tested on plain numbers.
 */
#include "game/language/world_wonder.hpp"
#include "support/view/view_test.hpp"
#include "view/dialogs/location/wonder_rules.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

class WonderRules : public ViewTest {
protected:
    WonderRules() : ViewTest(LOADED, {768, 1024}) {}
};

TEST_F(WonderRules, EachStateHasItsTextAndOnlyTheContestAndTheTruceCountDown) {
    EXPECT_EQ(wonder::stateText(1), Language::worldWonder::neutral());
    EXPECT_EQ(wonder::stateText(2), Language::worldWonder::figthForDomain());
    EXPECT_EQ(wonder::stateText(3), Language::worldWonder::atDefence());
    EXPECT_EQ(wonder::stateText(4), Language::worldWonder::captured());
    EXPECT_EQ(wonder::stateText(7), "");
    for (const int state : {0, 1, 4, 7}) EXPECT_FALSE(wonder::showsTimeLeft(state)) << state;
    for (const int state : {2, 3}) EXPECT_TRUE(wonder::showsTimeLeft(state)) << state;
}

TEST(WonderButtons, MembersReinforceOthersAttackUnlessATruceOrNoAllianceDisablesItAndViewWaitsForTheRecord) {
    // The arguments are the holder's alliance, the player's alliance, the state and whether the
    // record has come.
    const auto members = wonder::buttonsOf(2, 2, 3, true);
    EXPECT_TRUE(members.reinforce);
    EXPECT_FALSE(members.attacks);
    EXPECT_TRUE(members.viewEnabled);
    const auto rivals = wonder::buttonsOf(2, 4, 4, false);
    EXPECT_FALSE(rivals.reinforce);
    EXPECT_TRUE(rivals.attacks);
    EXPECT_TRUE(rivals.attacksEnabled);
    EXPECT_FALSE(rivals.viewEnabled) << "no record has come yet";
    EXPECT_FALSE(wonder::buttonsOf(2, 4, 3, true).attacksEnabled) << "a truce";
    EXPECT_FALSE(wonder::buttonsOf(2, 0, 1, true).attacksEnabled) << "outside an alliance";
    // Two ids of 0 do not make the player a member: attacks are shown, reinforcement is not.
    EXPECT_TRUE(wonder::buttonsOf(0, 0, 1, true).attacks) << "nobody holds it";
    EXPECT_FALSE(wonder::buttonsOf(0, 0, 1, true).reinforce);
}

TEST(WonderButtons, APeriodEndsAtTheTickWithNothingLeftAndTheNextOnlyWhileContestedOrUnderATruce) {
    // The arguments are the end, the present time and the state. With 0 or -1 left the period has
    // ended, with 1 it still runs, and at -2 it is no longer reported.
    EXPECT_TRUE(wonder::periodEnded(100, 100, 2));
    EXPECT_TRUE(wonder::periodEnded(100, 101, 3));
    EXPECT_FALSE(wonder::periodEnded(100, 99, 2));
    EXPECT_FALSE(wonder::periodEnded(100, 102, 2));
    EXPECT_FALSE(wonder::periodEnded(100, 100, 4));
    EXPECT_FALSE(wonder::periodEnded(100, 100, 1));
}

} // namespace
} // namespace qm::test
