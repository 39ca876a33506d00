/*
 * Sorts a resource field by its holder and words its hourly yield, from plain values and the
 * language texts.
 */
#include "view/dialogs/location/field_rules.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"

#include <cmath>

namespace qm::field {

namespace {

constexpr int FOOD_FIELD = 5;
constexpr int METAL_FIELD = 6;
constexpr int WOOD_FIELD = 7;
constexpr int STONE_FIELD = 8;
constexpr double SECONDS_AN_HOUR = 3600;

// Null marks a type that is no resource field, which bonusText turns into an empty line.
const std::string* resourceWord(int type) {
    switch (type) {
    case FOOD_FIELD: return &Language::common::foodGen();
    case METAL_FIELD: return &Language::common::metalGen();
    case WOOD_FIELD: return &Language::common::woodGen();
    case STONE_FIELD: return &Language::common::stoneGen();
    default: return nullptr;
    }
}

} // namespace

Case caseOf(const Holding& holding) {
    // Being held by one of the player's cities outranks the owner record. A record that names the
    // player without such a city counts as empty.
    if (holding.isHeld) return LOCATION_MINE;
    if (holding.ownerId == 0 || holding.ownerId == holding.playerId) return LOCATION_EMPTY;
    // The test for an id above 0 keeps two players without an alliance, both 0, from passing as
    // allies.
    const bool ally = holding.playerAllianceId > 0 && holding.ownerAllianceId == holding.playerAllianceId;
    return ally ? LOCATION_ALLIANCE : LOCATION_ENEMY;
}

std::string bonusText(double ratePerSecond, int type) {
    const std::string* word = resourceWord(type);
    if (!word) return {};
    // A rate of 0.5 a second gives 0.5 * 3600 = 1800; rounding comes after the multiplication, so
    // small rates are not lost.
    const double hourly = std::round(ratePerSecond * SECONDS_AN_HOUR);
    return StringUtils::format(Language::locationViewDialog::productionPerHour(), MathEX::numberToString(hourly, false),
                               *word);
}

} // namespace qm::field
