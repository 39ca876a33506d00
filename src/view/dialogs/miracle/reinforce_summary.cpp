/*
 * Adds up the unit groups of several squads into one line per unit id; the std::map gives
 * ascending ids, and no groups give an empty result.
 */
#include "view/dialogs/miracle/reinforce_summary.hpp"

#include <algorithm>
#include <map>

namespace qm::miracle {

std::vector<UnitLine> unitSummary(const std::vector<std::vector<Group>>& reinforcements) {
    struct Sum {
        UnitLine line;
        int firstLevel = 0;
    };
    std::map<int, Sum> byUnit;
    for (const auto& groups : reinforcements) {
        for (const Group& group : groups) {
            auto [entry, isNew] = byUnit.try_emplace(group.unitId);
            Sum& sum = entry->second;
            if (isNew) {
                sum.line = {.unitId = group.unitId, .count = group.count, .minLevel = group.level};
                sum.firstLevel = group.level;
                continue;
            }
            sum.line.count += group.count;
            sum.line.minLevel = std::min(sum.line.minLevel, group.level);
            // Compared with the first level, since minLevel has just been lowered: 100 at level 3
            // and then 50 at level 2 give 150, lowest 2, mixed, where a test against minLevel
            // would find 2 equal to 2.
            sum.line.mixed = sum.line.mixed || group.level != sum.firstLevel;
        }
    }
    std::vector<UnitLine> lines;
    for (const auto& [id, sum] : byUnit) lines.push_back(sum.line);
    return lines;
}

} // namespace qm::miracle
