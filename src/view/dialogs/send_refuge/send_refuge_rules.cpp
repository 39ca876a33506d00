/*
 * Pure functions that turn records and count maps into what a dialog lists and sends. They share
 * no state and read a negative count as 0.
 */
#include "view/dialogs/send_refuge/send_refuge_rules.hpp"

#include "game/rules/unit_data.hpp"
#include "platform/base/containers.hpp"

#include <algorithm>

namespace qm::SendRefugeRules {

namespace {

constexpr int LESSON_COUNT = 5;

} // namespace

std::vector<int> rowUnits(const std::vector<std::shared_ptr<const UnitData>>& records, const std::map<int, int>& home,
                          const std::map<int, int>& stash) {
    std::vector<int> units;
    for (const auto& record : records) {
        if (!record || record->accessory == UnitData::UNIT_ACCESSORY_BOT) continue;
        // Counts come from the server: a negative one holds nothing.
        const long long held =
            std::max(valueAt(home, record->id), 0) + static_cast<long long>(std::max(valueAt(stash, record->id), 0));
        // The sum is 64 bits wide, so two counts near the int limit cannot overflow into a
        // negative one.
        if (held > 0) units.push_back(record->id);
    }
    return units;
}

std::map<int, int> payload(const std::vector<std::pair<int, int>>& chosen) {
    std::map<int, int> units;
    // A unit listed twice is not added up: its last positive count stands, and a later 0 does not
    // erase it.
    for (const auto& [unit, count] : chosen)
        if (count > 0) units[unit] = count;
    return units;
}

int prefill(int maximum) {
    // A maximum of 9 gives 5, 3 gives 3 and -2 gives 0.
    return std::clamp(maximum, 0, LESSON_COUNT);
}

int maximumOf(const std::map<int, int>& chosen, int unitId) {
    return std::max(valueAt(chosen, unitId), 0);
}

} // namespace qm::SendRefugeRules
