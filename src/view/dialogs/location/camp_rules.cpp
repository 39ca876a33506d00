/*
 * Works out the bonus bar's width and the need for the quest arrow from plain values.
 */
#include "view/dialogs/location/camp_rules.hpp"

#include <algorithm>

namespace qm::camp {

int bonusBarWidth(int bonusId, bool hasBonus) {
    if (!hasBonus || bonusId <= 0) return 0;
    // Bonus 3 gives 3 * 655 / 5 = 393; bonus 7 is capped at 5 and gives 655.
    return std::min(bonusId, BAR_STEPS) * FULL_BAR / BAR_STEPS;
}

bool wantsAttackArrow(const Guidance* guidance, int campType, int campLevel, const std::vector<RunningMarch>& marches) {
    if (!guidance || guidance->type != ATTACK_QUEST_HELP || guidance->status != ACTIVE_HELP) return false;
    if (campType != ENEMY_CAMP || campLevel != guidance->level) return false;
    // An empty march list counts as no attack.
    return std::ranges::none_of(marches, [&](const RunningMarch& march) {
        return march.marchType == ATTACK && march.targetType == ENEMY_CAMP && march.targetLevel == guidance->level;
    });
}

} // namespace qm::camp
