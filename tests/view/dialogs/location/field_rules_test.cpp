#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "support/view/view_test.hpp"
#include "view/dialogs/location/field_rules.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

TEST(FieldRules, TheCaseFollowsWhoHoldsTheFieldAndWhetherHeIsAnAlly) {
    using field::Holding;
    const std::pair<Holding, field::Case> cases[] = {
        {{.isHeld = true, .ownerId = 1004, .playerId = 1}, field::LOCATION_MINE},
        {{.isHeld = false, .ownerId = 0, .playerId = 1}, field::LOCATION_EMPTY},
        {{.isHeld = false, .ownerId = 1, .playerId = 1}, field::LOCATION_EMPTY},
        {{.ownerId = 1004, .ownerAllianceId = 2, .playerId = 1, .playerAllianceId = 2}, field::LOCATION_ALLIANCE},
        {{.ownerId = 1004, .ownerAllianceId = 3, .playerId = 1, .playerAllianceId = 2}, field::LOCATION_ENEMY},
        {{.ownerId = 1004, .ownerAllianceId = 0, .playerId = 1, .playerAllianceId = 0}, field::LOCATION_ENEMY},
    };
    for (const auto& [holding, expected] : cases) EXPECT_EQ(field::caseOf(holding), expected) << holding.ownerId;
}

class FieldBonus : public ViewTest {
protected:
    FieldBonus() : ViewTest(LOADED, {768, 1024}) {}
};

TEST_F(FieldBonus, AnHoursWorthOfTheRateIsWrittenInDigitGroupsWithTheResource) {
    const std::string label = " " + Language::locationViewDialog::toProductionLabel() + " ";
    EXPECT_EQ(field::bonusText(0.5, 5), "1 800" + label + Language::common::foodGen());
    EXPECT_EQ(field::bonusText(2.00013, 8), "7 200" + label + Language::common::stoneGen());
    EXPECT_EQ(field::bonusText(0.1, 7), "360" + label + Language::common::woodGen());
    EXPECT_EQ(field::bonusText(1, 9), "") << "a camp has no yield";
}

} // namespace
} // namespace qm::test
