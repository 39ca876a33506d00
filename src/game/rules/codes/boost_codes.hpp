/*
 * Numbers the player boosts in one sequence from 1 to 41, so a single int tells both what a boost
 * changes and which family it belongs to. The same effect therefore has several codes: unit attack
 * is 6, 8, 17, 29 or 34, depending on the prefix. Code that totals an effect has to look up each
 * of them.
 */
#pragma once

namespace qm {

/// The player boost codes, which are the constants of `BoostData`.
struct BoostCodes {
    static constexpr int TYPE_FOOD = 1;
    static constexpr int TYPE_WOOD = 2;
    static constexpr int TYPE_METAL = 3;
    static constexpr int TYPE_STONE = 4;
    static constexpr int TYPE_UNIT_DEFENSE = 5;
    static constexpr int TYPE_UNIT_ATTACK = 6;
    static constexpr int TYPE_NON_AGGRESSION = 7;
    static constexpr int DIGNITY_POSITIV_UNIT_ATTACK = 8;
    static constexpr int DIGNITY_POSITIV_UNIT_HEALTH = 9;
    static constexpr int DIGNITY_POSITIV_MINING_RESOURCES = 10;
    static constexpr int DIGNITY_POSITIV_TRAIN_COST = 11;
    static constexpr int DIGNITY_POSITIV_RESEARCHES_SPEED = 12;
    static constexpr int DIGNITY_POSITIV_CONSTRACT_SPEED = 13;
    static constexpr int DIGNITY_POSITIV_TRAIN_TIME = 14;
    static constexpr int DIGNITY_POSITIV_LOAD = 15;
    static constexpr int DIGNITY_POSITIV_MARCH_SPEED = 16;
    // The negative codes are not the positive ones plus a constant. Attack goes from 8 to 17, a
    // step of 9, but DIGNITY_POSITIV_RESEARCHES_SPEED at 12 has no negative twin, so from
    // CONTRACT_SPEED on, 13 to 21, the step is 8.
    static constexpr int DIGNITY_NEGATIV_UNIT_ATTACK = 17;
    static constexpr int DIGNITY_NEGATIV_UNIT_HEALTH = 18;
    static constexpr int DIGNITY_NEGATIV_MINING_RESOURCES = 19;
    static constexpr int DIGNITY_NEGATIV_TRAIN_COST = 20;
    static constexpr int DIGNITY_NEGATIV_CONSTRACT_SPEED = 21;
    static constexpr int DIGNITY_NEGATIV_TRAIN_TIME = 22;
    static constexpr int DIGNITY_NEGATIV_LOAD = 23;
    static constexpr int DIGNITY_NEGATIV_MARCH_SPEED = 24;
    // This code and the next have no positive twin.
    static constexpr int DIGNITY_NEGATIV_MAX_UNITS = 25;
    static constexpr int DIGNITY_NEGATIV_FORPOST_DEFENCE = 26;
    static constexpr int ALLIANCE_ITEM_DEC_UPKEEP = 27;
    static constexpr int ALLIANCE_ITEM_DEC_TRAIN_TIME = 28;
    static constexpr int ALLIANCE_ITEM_ADD_UNIT_ATTACK = 29;
    static constexpr int ALLIANCE_ITEM_ADD_UNIT_HEALTH = 30;
    static constexpr int VIP_MINING_RESOURCES = 31;
    static constexpr int VIP_MARCH_SPEED = 32;
    static constexpr int VIP_MARCH_LOAD = 33;
    static constexpr int VIP_UNIT_ATTACK = 34;
    static constexpr int VIP_UNIT_HEALTH = 35;
    static constexpr int VIP_CRAFT_SPEED = 36;
    static constexpr int VIP_UPKEEP = 37;
    static constexpr int VIP_MATERIAL_DROP = 38;
    static constexpr int VIP_DETRIT_RESTORE_TIME = 39;
    static constexpr int VIP_UNIT_HIDE = 40;
    static constexpr int VIP_CHAT = 41;
};

} // namespace qm
