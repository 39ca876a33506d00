/*
 * Keeps the chosen number of units of each type for a march within two bounds: what is at home and
 * a limit on the total. Changes to counts, offers or the limit end in settle, which cuts any
 * excess and works out each type's maximum again, and setCount relies on those maxima.
 */
#include "view/dialogs/march/army_composition.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

// The pointer leads into _entries, so do not keep it across offer, which adds and erases entries.
const ArmyComposition::Entry* ArmyComposition::find(int type) const {
    const auto found = std::ranges::find(_entries, type, &Entry::type);
    return found == _entries.end() ? nullptr : &*found;
}

std::map<int, int> ArmyComposition::army() const {
    std::map<int, int> units;
    for (const auto& entry : _entries)
        if (entry.count > 0) units[entry.type] = entry.count;
    return units;
}

int ArmyComposition::total() const {
    int sum = 0;
    for (const auto& entry : _entries) sum += entry.count;
    return sum;
}

// Types no longer offered are dropped with their counts; those that stay keep their place and
// their count, lowered to what is at home. New types start at the end and are returned.
std::vector<int> ArmyComposition::offer(const std::vector<Offer>& offers) {
    std::erase_if(_entries, [&](const Entry& entry) {
        return std::ranges::find(offers, entry.type, &Offer::type) == offers.end();
    });
    std::vector<int> added;
    for (const auto& offered : offers) {
        const int home = std::max(0, offered.allUnits);
        auto found = std::ranges::find(_entries, offered.type, &Entry::type);
        if (found == _entries.end()) {
            _entries.push_back({.type = offered.type, .allUnits = home, .group = offered.group});
            added.push_back(offered.type);
        } else {
            found->allUnits = home;
            found->group = offered.group;
            found->count = std::min(found->count, home);
        }
    }
    settle();
    return added;
}

void ArmyComposition::setLimit(int limit) {
    _limit = std::max(0, limit);
    settle();
}

// The maximum already includes the free room, so raising one type never takes units from another.
// With a limit of 100, counts of 60 and 30 and 80 of the first at home, its maximum is 70, and
// asking for 90 gives 70.
void ArmyComposition::setCount(int type, int count) {
    const auto found = std::ranges::find(_entries, type, &Entry::type);
    if (found == _entries.end()) return;
    found->count = std::clamp(count, 0, found->maximum);
    settle();
}

void ArmyComposition::selectAll(std::optional<int> group) {
    const auto inGroup = [&](const Entry& entry) { return !group || entry.group == *group; };
    for (auto& entry : _entries) entry.count = 0;
    long long atHome = 0;
    for (const auto& entry : _entries)
        if (inGroup(entry)) atHome += entry.allUnits;

    if (atHome > _limit) {
        const double share = static_cast<double>(_limit) / static_cast<double>(atHome);
        // Shares are rounded up and the surplus is taken back one unit per type from the front.
        // Three types of 70 with a limit of 100 get 34 each, 102 in all, and end as 33, 33 and 34.
        long long excess = -_limit;
        for (auto& entry : _entries) {
            entry.count = inGroup(entry) ? static_cast<int>(std::ceil(entry.allUnits * share)) : 0;
            excess += entry.count;
        }
        for (auto& entry : _entries) {
            if (excess <= 0) break;
            if (entry.count > 0 && inGroup(entry)) {
                --entry.count;
                --excess;
            }
        }
    } else {
        for (auto& entry : _entries) entry.count = inGroup(entry) ? entry.allUnits : 0;
    }
    settle();
}

void ArmyComposition::restore(const std::map<int, int>& counts) {
    for (auto& entry : _entries) entry.count = 0;
    // Settling the zeroed counts reopens the maxima; otherwise setCount would clamp to those of
    // the previous choice. Lower type numbers are then restored first and win when the limit is
    // short.
    settle();
    for (const auto& [type, count] : counts)
        if (count > 0) setCount(type, count);
}

// Cuts from the first entries on: counts of 40 and 30 under a limit of 50 become 20 and 30. The
// room is measured after the cut, so it is not negative.
void ArmyComposition::settle() {
    int excess = total() - _limit;
    for (auto& entry : _entries) {
        if (excess <= 0) break;
        const int off = std::min(entry.count, excess);
        entry.count -= off;
        excess -= off;
    }
    const int room = _limit - total();
    for (auto& entry : _entries) entry.maximum = std::min(entry.allUnits, entry.count + room);
}

} // namespace qm
