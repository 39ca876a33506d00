#pragma once

#include <map>
#include <vector>

/// What the joint attack dialog counts, without a display.
namespace qm::CooperativeRules {

struct Counts {
    int squads = 0;
    int units = 0;

    bool operator==(const Counts&) const = default;
};

/// The units of a composition. A count below 0 adds nothing.
int unitTotal(const std::map<int, int>& units);

/// The player's squad counts when it takes any unit; each chosen defender adds its squad and its units.
Counts counts(int marchUnits, const std::vector<int>& chosenDefenderUnits);

} // namespace qm::CooperativeRules
