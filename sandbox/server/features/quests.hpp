#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// What a quest asks for. But for the last, these are the types of the ordinary quests.
enum class Goal {
    NONE = 0,
    BUILD = 1,
    UPGRADE = 2,
    RESEARCH = 3,
    TRAIN = 4,
    HIRE_MARSHAL = 5,
    ATTACK_CAMP = 7,
    BEAT_CAMP = 8,
    SPY_ON_CAMP = 9,
    TAKE_FIELD = 10,
    RENAME_CITY = 11,
    USE_ITEM = 12,
    BUY_ITEM = 13,
    /// The quest type that the client calls posting an outpost; here it asks for troops hidden in the stash.
    HIDE_IN_STASH = 14,
    MOVE_BUILDING = 15,
    HEAL_UNITS = 16,
    BUY_UNITS = 17,
    BUILD_SEVERAL = 18,
    UPGRADE_SEVERAL = 19,
    ATTACK_CITY = 20,
    BEAT_CITY = 21,
    SPY_ON_CITY = 22,
    RENAME_PLAYER = 100,
};

/// Counts a deed toward the quests that ask for it. Buildings, researches and marshals need no telling: those quests
/// look at what the player has.
void countDeed(Turn& turn, Goal goal, int subject = 0, int amount = 1);
/// The same for a deed at a place of that level, which counts toward quests that ask for that level or less.
void countDeedAt(Turn& turn, Goal goal, int subject, int level);

/// Makes this the next quest of its chain: those before it count as done, those after it as not.
void jumpToQuest(Turn& turn, int questId);

} // namespace qm::sandbox
