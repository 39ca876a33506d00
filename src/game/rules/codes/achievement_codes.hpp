/*
 * Gives names to the integers that mark an achievement's type and its category. The two sets are
 * separate numberings that overlap: 5 is both TYPE_COLLECTIONER and BATTLE, so a value means
 * something only next to the field it came from. All are plain int, and the compiler accepts one
 * set where the other is expected.
 */
#pragma once

namespace qm {

/// The constants of `AchievementData`.
struct AchievementCodes {
    // Types.
    static constexpr int TYPE_BUILDER = 1;
    static constexpr int TYPE_MAYOR = 2;
    static constexpr int TYPE_ARCHITECT = 3;
    static constexpr int TYPE_SCIENTIST = 4;
    static constexpr int TYPE_COLLECTIONER = 5;
    static constexpr int TYPE_HUNTER = 6;
    static constexpr int TYPE_WOODCUTTER = 7;
    static constexpr int TYPE_MINER = 8;
    static constexpr int TYPE_MASON = 9;
    static constexpr int TYPE_VILLAIN = 10;
    static constexpr int TYPE_ROBBER = 11;
    static constexpr int TYPE_PLUNDERER = 12;
    static constexpr int TYPE_TRASHER = 13;
    static constexpr int TYPE_SUPER_SCOUT = 14;
    static constexpr int TYPE_STRATEGIST = 15;
    static constexpr int TYPE_HERO = 16;
    static constexpr int TYPE_PATRON = 17;
    static constexpr int TYPE_MENTOR = 18;
    static constexpr int TYPE_DEFENDER = 19;
    // The types run from 1 to 20 without a gap, so 0 names no type.
    static constexpr int TYPE_LUCKY = 20;

    // Categories.
    static constexpr int RESERCH = 1;
    static constexpr int BULDINGS = 2;
    static constexpr int MINING = 3;
    static constexpr int LOOTING = 4;
    static constexpr int BATTLE = 5;
    static constexpr int DAILY_BONUSES = 6;
    static constexpr int TRAINING_UNITS = 7;
    static constexpr int ITEMS = 8;
    static constexpr int LEVEL = 9;
};

} // namespace qm
