/*
 * Checks two rules of the camp dialog as plain functions: the width of the bonus bar, and whether
 * an arrow should point at the attack button.
 */
#include "view/dialogs/location/camp_rules.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

// A step is 131 wide, so id 3 gives 393, and ids above 5 stay at 655. Zero, negative ids and a
// missing bonus give 0.
TEST(CampRules, TheOnyxBarTakesAStepABonusIdUpToTheWholeBarAndNothingWithoutABonus) {
    const struct {
        int id;
        bool bonus;
        int width;
    } cases[] = {{1, true, 131}, {3, true, 393}, {5, true, 655}, {7, true, 655},
                 {3, false, 0},  {0, true, 0},   {-2, true, 0}};
    for (const auto& each : cases) EXPECT_EQ(camp::bonusBarWidth(each.id, each.bonus), each.width) << each.id;
}

TEST(CampRules, TheArrowPointsAtAnEnemyCampOfTheQuestsLevelWhileNoAttackGoesToOne) {
    const camp::Guidance quest{.type = 14, .status = 2, .level = 4};
    const std::vector<camp::RunningMarch> none;
    EXPECT_TRUE(camp::wantsAttackArrow(&quest, 9, 4, none));
    EXPECT_FALSE(camp::wantsAttackArrow(&quest, 9, 5, none)) << "another level";
    EXPECT_FALSE(camp::wantsAttackArrow(&quest, 10, 4, none)) << "an event camp";
    EXPECT_FALSE(camp::wantsAttackArrow(nullptr, 9, 4, none));
    // A march of type 1 to a target of the same type and level takes the arrow away; a difference
    // in march type or level keeps it.
    EXPECT_FALSE(camp::wantsAttackArrow(&quest, 9, 4, {{.marchType = 1, .targetType = 9, .targetLevel = 4}}));
    EXPECT_TRUE(camp::wantsAttackArrow(
        &quest, 9, 4,
        {{.marchType = 2, .targetType = 9, .targetLevel = 4}, {.marchType = 1, .targetType = 9, .targetLevel = 3}}))
        << "a spy, or an attack on another level";
    // Each of these differs from the quest above in one field, type or status, and that alone is
    // enough to refuse the arrow.
    for (const camp::Guidance other :
         {camp::Guidance{.type = 13, .status = 2, .level = 4}, camp::Guidance{.type = 14, .status = 1, .level = 4}}) {
        EXPECT_FALSE(camp::wantsAttackArrow(&other, 9, 4, none));
    }
}

} // namespace
} // namespace qm::test
