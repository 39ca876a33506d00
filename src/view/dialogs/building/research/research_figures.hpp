#pragma once

#include "view/components/info_tab_bonuses.hpp"

namespace qm {

struct ResearchData;
struct ResearchLevel;

/// What the academy's card shows of one research at the player's level, worked out without a display.
struct ResearchFigures {
    int level = 0;   ///< the player's
    int current = 0; ///< the effect now
    int next = 0;    ///< the effect at the next level, 0 at the top
    int maximum = 0; ///< the effect at the highest level
    bool atTop = false;
    int mightBase = 0;
    int mightNext = -1; ///< -1 before the first level
    std::string description;
    /// "Might: 55", and "+ 12" below the top, which stands a blank's width after it.
    std::string mightMain;
    std::string mightExtra;
    /// "Experience: +19", empty at the top.
    std::string experience;
    /// Without an icon for a research that the card gives no bar.
    BonusRow bonus;

    static ResearchFigures of(const ResearchData& record, int level, int nextExperience);
};

namespace ResearchTexts {

/// The name in the list and on the card: "Husbandry", and "Husbandry lvl 5" from the first level on.
std::string caption(const ResearchData& record, int level);
/// The bar's GUI texture, empty for a research without one.
std::string bonusIcon(int researchId);
/// The level record after `level`, or none at the top. A level beyond the rules, as a server may send, has none.
const std::shared_ptr<const ResearchLevel>& nextLevel(const ResearchData& record, int level);
/// The experience that the level after `level` brings, or 0 at the top.
int nextExperience(const ResearchData& record, int level);

} // namespace ResearchTexts

/// The resource cells of a price, side by side over a row of `width`, in the order of their resources.
struct ResourceCellPlace {
    double x = 0;
    double width = 0;

    bool operator==(const ResourceCellPlace&) const = default;
};
std::vector<ResourceCellPlace> resourceCellPlaces(int count, double width);

} // namespace qm
