/*
 * Names the numbers for units: ids, groups, owners and ways to pay, plus two constants for event
 * units and healing. The ids carry the prefix TYPE_ although each names one unit. RECOVERY_PRICE
 * is a fraction and the only value that is not an int: a premium price of 100 makes healing cost
 * 30.
 */
#pragma once

namespace qm {

/// The constants of `UnitData`.
struct UnitCodes {
    // Ids.
    static constexpr int TYPE_GOBLIN = 1;
    static constexpr int TYPE_TRAIN = 2;
    static constexpr int TYPE_SPY = 3;
    static constexpr int TYPE_RIDERS = 4;
    static constexpr int TYPE_SCOUT = 5;
    static constexpr int TYPE_SNIPER = 6;
    static constexpr int TYPE_ASSASIN = 7;
    static constexpr int TYPE_ORC_BATTLE = 8;
    static constexpr int TYPE_AIRSHIP = 9;
    static constexpr int TYPE_BERSERKER = 10;
    static constexpr int TYPE_HEADHUNTER = 11;
    static constexpr int TYPE_MERCENARY = 12;
    static constexpr int TYPE_VETERAN = 13;
    // The bot ids repeat the first thirteen in the same order, 13 higher: TYPE_SNIPER is 6 and
    // TYPE_BOT_SNIPER is 19.
    static constexpr int TYPE_BOT_GOBLIN = 14;
    static constexpr int TYPE_BOT_TRAIN = 15;
    static constexpr int TYPE_BOT_SPY = 16;
    static constexpr int TYPE_BOT_RIDERS = 17;
    static constexpr int TYPE_BOT_SCOUT = 18;
    static constexpr int TYPE_BOT_SNIPER = 19;
    static constexpr int TYPE_BOT_ASSASIN = 20;
    static constexpr int TYPE_BOT_ORC_BATTLE = 21;
    static constexpr int TYPE_BOT_AIRSHIP = 22;
    static constexpr int TYPE_BOT_BERSERKER = 23;
    static constexpr int TYPE_BOT_HEADHUNTER = 24;
    static constexpr int TYPE_BOT_MERCENARY = 25;
    static constexpr int TYPE_BOT_VETERAN = 26;
    // The event ids continue 26 above the first run but name only its first four units.
    // TYPE_TEMPLE_EVENT at 35 stands outside this pattern.
    static constexpr int TYPE_EVENT_GOBLIN = 27;
    static constexpr int TYPE_EVENT_TRAIN = 28;
    static constexpr int TYPE_EVENT_SPY = 29;
    static constexpr int TYPE_EVENT_RIDERS = 30;
    static constexpr int TYPE_TEMPLE_EVENT = 35;

    // Groups.
    static constexpr int GROUP_MELEE = 1;
    static constexpr int GROUP_RANGE = 2;
    static constexpr int GROUP_SPEED = 3;
    static constexpr int GROUP_UBER = 4;

    // Owners.
    static constexpr int UNIT_ACCESSORY_USER = 1;
    static constexpr int UNIT_ACCESSORY_BOT = 2;
    static constexpr int UNIT_ACCESSORY_EVENT = 3;
    // Owners 1 to 3 match the ACCESSORY_ codes of ArmorCodes; this one has no counterpart there.
    static constexpr int UNIT_ACCESSORY_TEMPLE = 4;

    // Ways to pay.
    static constexpr int UNIT_BUY_VIRTUAL = 1;
    static constexpr int UNIT_BUY_REAL = 2;
    static constexpr int UNIT_BUY_EVENT = 3;

    static constexpr int EVENT_UNIT_LEVEL = 1;
    /// The share of a unit's premium price that healing it costs.
    static constexpr double RECOVERY_PRICE = 0.3;
};

} // namespace qm
