/*
 * Builds the picture names that follow a rule, so that they need no table.
 */
#include "view/scenes/alliance/alliance_map_constants.hpp"

#include <fmt/format.h>

namespace qm::AllianceMapConstants {

std::vector<std::string> borderNames() {
    constexpr int NEIGHBOURS = 6;
    std::vector<std::string> names;
    // Starts at 1 because "000000" has no picture. Code 5 gives "000101": the fourth and the sixth
    // neighbour.
    for (int code = 1; code < 1 << NEIGHBOURS; ++code) {
        std::string name;
        // The first character is the upper left neighbour.
        for (int side = NEIGHBOURS - 1; side >= 0; --side) name += (code >> side & 1) ? '1' : '0';
        names.push_back(std::move(name));
    }
    return names;
}

std::string wonderIcon(int subtype, int level) {
    // Subtype 2 at level 3 gives "icon_12_2_3".
    return fmt::format("icon_12_{}_{}", subtype, level);
}

std::string obeliskIcon(int level) {
    return fmt::format("icon_13_{}", level);
}

} // namespace qm::AllianceMapConstants
