#pragma once

#include <map>
#include <optional>
#include <vector>

namespace qm {

/// The army being put together on the attack page, one entry a unit type, in the order the entries were made. It only
/// counts: the page shows each entry on a tile and hands every change to it.
///
/// Its rule is that the army never exceeds the limit and no count exceeds its maximum: each maximum is the count plus
/// what the limit still leaves, and at most the units at home.
class ArmyComposition {
public:
    struct Entry {
        int type = 0;
        int count = 0;
        int maximum = 0;  ///< the most the tile lets the player choose now
        int allUnits = 0; ///< at home in the city
        int group = 0;    ///< the unit's group in the rules
    };
    struct Offer {
        int type = 0;
        int allUnits = 0;
        int group = 0;
    };

    int limit() const { return _limit; }
    const std::vector<Entry>& entries() const { return _entries; }
    const Entry* find(int type) const;
    /// Counts above 0 by unit type.
    std::map<int, int> army() const;
    int total() const;

    /// The types now offered, with their units at home. A type not offered before is appended; one no longer offered
    /// goes. Returns the types that are new.
    std::vector<int> offer(const std::vector<Offer>& offers);
    /// A new limit, as another marshal or a notice brings. What exceeds it comes off the entries in their order.
    void setLimit(int limit);
    /// The player's count for one type, within its maximum.
    void setCount(int type, int count);
    /// As many as the limit lets go, of the group or of every type: over the limit each type in proportion to its
    /// units at home, rounded up and then trimmed one by one in entry order until the army is exactly the limit.
    void selectAll(std::optional<int> group = std::nullopt);
    /// Saved counts back, each within what is at home and what the limit still allows.
    void restore(const std::map<int, int>& counts);

private:
    /// Takes what exceeds the limit off the entries in their order, then gives each its maximum.
    void settle();

    int _limit = 0;
    std::vector<Entry> _entries;
};

} // namespace qm
