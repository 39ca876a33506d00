#pragma once

#include <string>
#include <vector>

/// The army that stands at a wonder, summed by unit type over every reinforcement there.
namespace qm::miracle {

struct Group {
    int unitId = 0;
    long long count = 0;
    int level = 0;
};

struct UnitLine {
    int unitId = 0;
    long long count = 0;
    int minLevel = 0;
    /// The unit's groups stand at more than one level.
    bool mixed = false;

    /// The badge's text: the lowest level, and "+" when there are higher ones.
    std::string levelText() const { return std::to_string(minLevel) + (mixed ? "+" : ""); }
};

/// One line a unit type that occurs in any reinforcement, in the order of the unit ids.
std::vector<UnitLine> unitSummary(const std::vector<std::vector<Group>>& reinforcements);

} // namespace qm::miracle
