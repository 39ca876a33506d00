/*
 * Checks how the units of several reinforcements are folded into one line per unit, with a summed
 * count and a level text.
 */
#include "view/dialogs/miracle/reinforce_summary.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

TEST(ReinforceSummary, EachUnitIsSummedOverTheReinforcementsWithItsLowestLevelAndAPlusForMixedLevels) {
    const auto lines = miracle::unitSummary({
        {{.unitId = 4, .count = 20, .level = 1}, {.unitId = 1, .count = 40, .level = 2}},
        {{.unitId = 1, .count = 25, .level = 1}},
        {{.unitId = 4, .count = 5, .level = 1}, {.unitId = 6, .count = 100'000, .level = 3}},
    });
    // Unit 1 has 40 + 25 = 65 at levels 2 and 1, hence "1+"; unit 4 has 20 + 5 = 25, both at level
    // 1. Lines go by unit id, though unit 4 comes first in the input.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].unitId, 1);
    EXPECT_EQ(lines[0].count, 65);
    EXPECT_EQ(lines[0].levelText(), "1+");
    EXPECT_EQ(lines[1].unitId, 4);
    EXPECT_EQ(lines[1].count, 25);
    EXPECT_EQ(lines[1].levelText(), "1") << "the same level twice is not mixed";
    EXPECT_EQ(lines[2].levelText(), "3");
    EXPECT_EQ(lines[2].count, 100'000);
    // A higher level after the first also marks it, and the lowest stays.
    EXPECT_EQ(miracle::unitSummary({{{2, 1, 3}, {2, 1, 5}, {2, 1, 3}}})[0].levelText(), "3+");
    // No reinforcements at all and reinforcements without units both give no lines.
    EXPECT_THAT(miracle::unitSummary({}), IsEmpty());
    EXPECT_THAT(miracle::unitSummary({{}, {}}), IsEmpty());
}

} // namespace
} // namespace qm::test
