#include "view/dialogs/cooperative/cooperative_rules.hpp"

#include <algorithm>
#include <limits>

namespace qm::CooperativeRules {

namespace {

/// Sums that the server's counts cannot carry past the int range.
int saturated(long long value) {
    return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

} // namespace

int unitTotal(const std::map<int, int>& units) {
    long long total = 0;
    for (const auto& [unit, count] : units) total += std::max(count, 0);
    return saturated(total);
}

Counts counts(int marchUnits, const std::vector<int>& chosenDefenderUnits) {
    long long units = std::max(marchUnits, 0);
    int squads = units > 0 ? 1 : 0;
    for (const int defender : chosenDefenderUnits) {
        units += std::max(defender, 0);
        ++squads;
    }
    return {squads, saturated(units)};
}

} // namespace qm::CooperativeRules
