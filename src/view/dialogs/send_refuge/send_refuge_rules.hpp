#pragma once

#include <map>
#include <memory>
#include <vector>

namespace qm {

struct UnitData;

/// What the stash dialog works out, without a display.
namespace SendRefugeRules {

/// The units that have a row: every unit record that is no bot's, in the table's order, of which the city holds any at
/// home or in the stash. A unit missing from a list counts 0 there.
std::vector<int> rowUnits(const std::vector<std::shared_ptr<const UnitData>>& records, const std::map<int, int>& home,
                          const std::map<int, int>& stash);

/// What one send moves: each unit whose chosen count is above 0.
std::map<int, int> payload(const std::vector<std::pair<int, int>>& chosen);

/// The count that the stash lesson puts on the first row: 5, or all there are when fewer.
int prefill(int maximum);

/// A row's maximum from the chosen list: 0 for a unit that is not in it or that it counts below 0.
int maximumOf(const std::map<int, int>& chosen, int unitId);

} // namespace SendRefugeRules

} // namespace qm
