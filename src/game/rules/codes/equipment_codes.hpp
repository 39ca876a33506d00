/*
 * Names the numbers for a marshal's equipment, for materials and for runes. The sets written as
 * literals each start at 1, so a number is unique only within its own set. The rune effects are
 * different: they take their values from BoostDataObject, which lets a rune's effect be compared
 * directly with an equipment boost. That is why this header needs boost.hpp, whose constants must
 * be usable at compile time.
 */
#pragma once

#include "game/protocol/records/boost.hpp"

namespace qm {

/// The constants of `ArmorData`.
struct ArmorCodes {
    // Slots.
    static constexpr int PROTECTION_WEAPON = 1;
    // Slots count from 1, so an array of SLOTS entries is indexed by slot - 1: the helmet, slot 3,
    // goes to index 2.
    static constexpr int PROTECTION_ARMOR = 2;
    static constexpr int PROTECTION_HELMET = 3;
    /// A marshal wears a piece in each.
    static constexpr int SLOTS = 3;

    // Owners; the forge offers only the first kind.
    static constexpr int ACCESSORY_USER = 1;
    static constexpr int ACCESSORY_BOT = 2;
    static constexpr int ACCESSORY_EVENT = 3;

    // The first ids.
    static constexpr int ARMOR_DAGGER = 1;
    // ARMOR_ is the prefix of every id in this list, weapons included, so it does not tell the
    // slot and has nothing to do with PROTECTION_ARMOR.
    static constexpr int ARMOR_AX = 2;
    static constexpr int ARMOR_MACE = 3;
    static constexpr int ARMOR_HUNTINGBOW = 4;
    static constexpr int ARMOR_HALBERD = 5;
    static constexpr int ARMOR_MACHETE = 6;
    static constexpr int ARMOR_CROSSBOW = 7;
    static constexpr int ARMOR_FLAMBERGE = 8;
    static constexpr int ARMOR_ROBEPROTECTION = 9;
    static constexpr int ARMOR_KORATSIN = 10;
    static constexpr int ARMOR_LEATHERARMOR = 11;
    static constexpr int ARMOR_LIGHTARMOR = 12;
    static constexpr int ARMOR_MAIL = 13;
    static constexpr int ARMOR_CHAOSARMOR = 14;
    static constexpr int ARMOR_CUIRASS = 15;
    static constexpr int ARMOR_PLATEVALOR = 16;
    static constexpr int ARMOR_HOOD = 17;
    static constexpr int ARMOR_CHAPELLE = 18;
    static constexpr int ARMOR_HORRORMASK = 19;
    static constexpr int ARMOR_ROYALSALLET = 20;
    static constexpr int ARMOR_CROWN = 21;
    static constexpr int ARMOR_SPINEARMET = 22;
    static constexpr int ARMOR_ANTIQUEHELMET = 23;
    static constexpr int ARMOR_CROWNAUTHORITIES = 24;
};

/// The ids of `MaterialData`.
struct MaterialCodes {
    static constexpr int COTTON = 1;
    static constexpr int BONE = 2;
    static constexpr int BARS = 3;
    static constexpr int THREAD = 4;
    static constexpr int HIDE = 5;
    static constexpr int LEAD = 6;
    static constexpr int PAINT = 7;
    static constexpr int ROPE = 8;
    static constexpr int LEATHER = 9;
    static constexpr int STEEL = 10;
    static constexpr int GLASS = 11;
    static constexpr int ADAMANTIUM = 12;
};

/// The constants of `RuneData`.
struct RuneCodes {
    // Types.
    static constexpr int TYPE_POWER = 1;
    static constexpr int TYPE_CURSE = 2;
    static constexpr int TYPE_ADDITIONAL = 3;

    // Effects, which are the boosts of equipment.
    static constexpr int ADD_HEALTH_ALL = BoostDataObject::ADD_HEALTH_ALL;
    // Each effect is an alias spelled exactly as in BoostDataObject. A number changed there
    // reaches this struct on the next build, while a constant renamed or removed there stops the
    // build here.
    static constexpr int ADD_HEALTH_MELEE = BoostDataObject::ADD_HEALTH_MELEE;
    static constexpr int ADD_HEALTH_RANGE = BoostDataObject::ADD_HEALTH_RANGE;
    // SPEED at the end of a health or attack effect stands beside MELEE, RANGE and UBER, which are
    // also the group names in UnitCodes. ADD_SPEED further down has no stat in its name and is an
    // effect of its own.
    static constexpr int ADD_HEALTH_SPEED = BoostDataObject::ADD_HEALTH_SPEED;
    static constexpr int ADD_HEALTH_UBER = BoostDataObject::ADD_HEALTH_UBER;
    static constexpr int ADD_ATTACK_ALL = BoostDataObject::ADD_ATTACK_ALL;
    static constexpr int ADD_ATTACK_MELEE = BoostDataObject::ADD_ATTACK_MELEE;
    static constexpr int ADD_ATTACK_RANGE = BoostDataObject::ADD_ATTACK_RANGE;
    static constexpr int ADD_ATTACK_SPEED = BoostDataObject::ADD_ATTACK_SPEED;
    static constexpr int ADD_ATTACK_UBER = BoostDataObject::ADD_ATTACK_UBER;
    static constexpr int DEC_HEALT_HALL = BoostDataObject::DEC_HEALT_HALL;
    static constexpr int DEC_HEALT_HMELEE = BoostDataObject::DEC_HEALT_HMELEE;
    static constexpr int DEC_HEALT_HRANGE = BoostDataObject::DEC_HEALT_HRANGE;
    static constexpr int DEC_HEALT_HSPEED = BoostDataObject::DEC_HEALT_HSPEED;
    static constexpr int DEC_HEALT_HUBER = BoostDataObject::DEC_HEALT_HUBER;
    static constexpr int DEC_ATTACK_ALL = BoostDataObject::DEC_ATTACK_ALL;
    static constexpr int DEC_ATTACK_MELEE = BoostDataObject::DEC_ATTACK_MELEE;
    static constexpr int DEC_ATTACK_RANGE = BoostDataObject::DEC_ATTACK_RANGE;
    static constexpr int DEC_ATTACK_SPEED = BoostDataObject::DEC_ATTACK_SPEED;
    static constexpr int DEC_ATTACK_UBER = BoostDataObject::DEC_ATTACK_UBER;
    // The last three effects exist only as ADD; no DEC counterpart is aliased here.
    static constexpr int ADD_SPEED = BoostDataObject::ADD_SPEED;
    static constexpr int ADD_LOAD = BoostDataObject::ADD_LOAD;
    static constexpr int ADD_MAX_UNITS = BoostDataObject::ADD_MAX_UNITS;
};

} // namespace qm
