#pragma once

#include <vector>

/// What the camp pop-up decides before it draws: the event camp's onyx bar and the attack quest's arrow.
namespace qm::camp {

inline constexpr int BAR_STEPS = 5;
inline constexpr int FULL_BAR = 655;
inline constexpr int ENEMY_CAMP = 9;
inline constexpr int ATTACK_QUEST_HELP = 14;
inline constexpr int ACTIVE_HELP = 2;
inline constexpr int ATTACK = 1;

/// The fill's width for the bonus of that id, a step an id up to the whole bar; 0 without a bonus, which hides it.
int bonusBarWidth(int bonusId, bool hasBonus);

struct Guidance {
    int type = 0;
    int status = 0;
    /// The level of the camp that the quest sends the player against.
    int level = 0;
};

struct RunningMarch {
    int marchType = 0;
    int targetType = 0;
    int targetLevel = 0;
};

/// Whether the attack button of an enemy camp of that level gets the quest's arrow: an active attack quest for that
/// level, and no attack of the player on the way to such a camp already. An event camp never gets it.
bool wantsAttackArrow(const Guidance* guidance, int campType, int campLevel, const std::vector<RunningMarch>& marches);

} // namespace qm::camp
