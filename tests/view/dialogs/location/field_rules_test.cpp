/*
 * Checks which case a field falls into for a given holder, and the text of its hourly bonus. The
 * case test works on plain records, while the bonus test needs language files, so its fixture
 * boots the view support and each row loads its language before asking for the text.
 */
#include "game/language/language.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/view_test.hpp"
#include "view/dialogs/location/field_rules.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

TEST(FieldRules, TheCaseFollowsWhoHoldsTheFieldAndWhetherHeIsAnAlly) {
    using field::Holding;
    // Being held wins over a foreign owner id, and the player's own id without being held counts
    // as empty. Alliance ids of 0 on both sides are equal yet make no ally.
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

TEST_F(FieldBonus, AnHoursWorthOfTheRateIsWrittenInDigitGroupsWithTheResourceInTheLanguagesOrder) {
    const auto inLanguage = [](const char* code) {
        return Language::initialize(samplePack().read(std::string("settings/language/mobile-") + code + ".json"));
    };
    struct Case {
        const char* language;
        double rate;
        int type;
        const char* text;
    };
    const Case cases[] = {
        {"en", 0.5, 5, "1 800 food per hour"}, {"en", 2.00013, 8, "7 200 stone per hour"},
        {"en", 0.1, 7, "360 wood per hour"},   {"en", 1, 9, ""},
        {"ru", 0.26, 5, "936 еды в час"},      {"ru", 0.5, 6, "1 800 металла в час"},
    };
    // The rate is per second: 2.00013 * 3600 = 7200.468, written as "7 200". Type 9 has no
    // resource text and gives an empty string.
    for (const auto& [language, rate, type, text] : cases) {
        ASSERT_TRUE(inLanguage(language));
        EXPECT_EQ(field::bonusText(rate, type), text) << language << " " << type;
    }
    // The last row leaves Russian loaded, so English is put back for what runs next.
    ASSERT_TRUE(inLanguage("en"));
}

} // namespace
} // namespace qm::test
