#include "view/scenes/world/world_dictionary.hpp"

namespace qm::WorldDictionary {

// The suffix is the row's parity, then the column's: a sector of even column and odd row takes the "10" tables.

const Anchors& locations(bool oddColumn, bool oddRow) {
    if (oddColumn) return oddRow ? LOCATIONS11 : LOCATIONS01;
    return oddRow ? LOCATIONS10 : LOCATIONS00;
}

std::span<const Decor> middle(bool oddColumn, bool oddRow) {
    if (oddColumn) return oddRow ? std::span<const Decor>(MIDLE11) : std::span<const Decor>(MIDLE01);
    return oddRow ? std::span<const Decor>(MIDLE10) : std::span<const Decor>();
}

std::span<const Decor> bottom(bool oddColumn, bool oddRow) {
    if (oddColumn) return oddRow ? std::span<const Decor>() : std::span<const Decor>(BOTTOM01);
    return oddRow ? std::span<const Decor>(BOTTOM10) : std::span<const Decor>();
}

} // namespace qm::WorldDictionary
