/*
 * Totals squads and units with saturating sums, counting a negative number as 0.
 */
#include "view/dialogs/cooperative/cooperative_rules.hpp"

#include "platform/base/numbers.hpp"

#include <algorithm>

namespace qm::CooperativeRules {

int unitTotal(const std::map<int, int>& units) {
    int total = 0;
    for (const auto& [unit, count] : units) total = saturatingSum(total, std::max(count, 0));
    return total;
}

Counts counts(int marchUnits, const std::vector<int>& chosenDefenderUnits) {
    int units = std::max(marchUnits, 0);
    // A march of 0 with chosen defenders of 50 and 0 gives 2 squads and 50 units.
    int squads = units > 0 ? 1 : 0;
    for (const int defender : chosenDefenderUnits) {
        units = saturatingSum(units, std::max(defender, 0));
        ++squads;
    }
    return {squads, units};
}

} // namespace qm::CooperativeRules
