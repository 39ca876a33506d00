/*
 * Names the numbers used for buildings: types, ids, zones and two sets of categories. A type says
 * what a building is and an id says which one it is, so MARKET_1, MARKET_2 and MARKET_3 are ids 71
 * to 73 while TYPE_MARKET is the single type 39. The sets overlap and are all plain int, so the
 * compiler does not notice an id passed as a type.
 */
#pragma once

namespace qm {

/// The constants of `BuildingData`.
struct BuildingCodes {
    // Types.
    static constexpr int TYPE_CASTLE = 1;
    static constexpr int TYPE_ACADEMY = 2;
    static constexpr int TYPE_MARSHAL_STAFF = 3;
    static constexpr int TYPE_PREFECTURE = 4;
    static constexpr int TYPE_STASH = 5;
    static constexpr int TYPE_RADAR = 6;
    static constexpr int TYPE_WALL = 7;
    static constexpr int TYPE_COMMAND_CENTER = 8;
    static constexpr int TYPE_TRAINING_CAMP = 9;
    static constexpr int TYPE_CITY_PORTAL = 10;
    static constexpr int TYPE_SWORDSMAN_HOME = 11;
    static constexpr int TYPE_FAUN_HOME = 12;
    static constexpr int TYPE_SUCCUBUS_HOME = 13;
    static constexpr int TYPE_PALADIN_HOME = 14;
    static constexpr int TYPE_SPIES_HOME = 15;
    static constexpr int TYPE_WARLOCK_HOME = 16;
    static constexpr int TYPE_HARPY_HOME = 17;
    static constexpr int TYPE_BARRACKS = 18;
    static constexpr int TYPE_HOME = 19;
    static constexpr int TYPE_FOOD = 20;
    static constexpr int TYPE_WOOD = 21;
    static constexpr int TYPE_METAL = 22;
    static constexpr int TYPE_STONE = 23;
    static constexpr int TYPE_DEFFENCE_1 = 24;
    static constexpr int TYPE_DEFFENCE_2 = 25;
    static constexpr int TYPE_DEFFENCE_3 = 26;
    static constexpr int TYPE_DEFFENCE_4 = 27;
    static constexpr int TYPE_FORTRESS = 28;
    static constexpr int TYPE_MANTICORE_HOME = 29;
    static constexpr int TYPE_TROLLS_HOME = 30;
    static constexpr int TYPE_GOLEMS_HOME = 31;
    static constexpr int TYPE_REAPERS_HOME = 32;
    static constexpr int TYPE_TOWN_HALL = 33;
    static constexpr int TYPE_BERSERKERS_HOME = 34;
    static constexpr int TYPE_PUNISHERS_HOUSE = 35;
    static constexpr int TYPE_DARKNESS_GATES = 36;
    static constexpr int TYPE_REVENGE_BASTION = 37;
    static constexpr int TYPE_MANTICORE_LAIR = 38;
    static constexpr int TYPE_MARKET = 39;
    static constexpr int TYPE_ROLETE = 40;
    static constexpr int TYPE_FORGE = 41;
    // Equal to the highest type, TYPE_FORGE, since the types start at 1 and leave no gap; it has
    // to grow with a type added at the end. A table indexed directly by type needs TYPES_LENGTH +
    // 1 entries, 42 here, and a loop over the types must include the bound.
    static constexpr int TYPES_LENGTH = 41;

    // Ids: a kind of building has one for each city that can hold it.
    static constexpr int CASTLE = 1;
    // Ids 1 to 28 equal the type numbers of the same buildings: STASH_1 and TYPE_STASH are both 5.
    // Mixing up the two therefore goes unnoticed for these buildings and shows only from 29 on,
    // where the id is COMMAND_CENTER_2 but the type is TYPE_MANTICORE_HOME.
    static constexpr int ACADEMY = 2;
    static constexpr int MARSHAL_STAFF = 3;
    static constexpr int PREFECTURE = 4;
    static constexpr int STASH_1 = 5;
    static constexpr int RADAR_1 = 6;
    static constexpr int WALL_1 = 7;
    static constexpr int COMMAND_CENTER_1 = 8;
    static constexpr int TRAINING_CAMP_1 = 9;
    static constexpr int CITY_PORTAL_1 = 10;
    static constexpr int SWORDSMAN_HOME = 11;
    static constexpr int FAUN_HOME = 12;
    static constexpr int SUCCUBUS_HOME = 13;
    static constexpr int PALADIN_HOME = 14;
    static constexpr int HOME_SPIES = 15;
    static constexpr int WARLOCK_HOME = 16;
    static constexpr int HARPY_HOME = 17;
    static constexpr int BARRACKS_1 = 18;
    static constexpr int HOME_1 = 19;
    static constexpr int FOOD_1 = 20;
    static constexpr int WOOD_1 = 21;
    static constexpr int METAL_1 = 22;
    static constexpr int STONE_1 = 23;
    // The DEFFENCE ids come in three runs of four, 24 to 27, 45 to 48 and 64 to 67, and the number
    // in the name counts on across them. There are only four DEFFENCE types, so DEFFENCE_5 has no
    // type of the same name.
    static constexpr int DEFFENCE_1 = 24;
    static constexpr int DEFFENCE_2 = 25;
    static constexpr int DEFFENCE_3 = 26;
    static constexpr int DEFFENCE_4 = 27;
    static constexpr int FORTRESS = 28;
    // The second run does not keep the order of the first: stash, radar, wall and command center
    // are 5, 6, 7 and 8 there but 30, 32, 31 and 29 here. No fixed offset leads from a _1 id to
    // its _2 id; the stash moves by 25 and the radar by 26.
    static constexpr int COMMAND_CENTER_2 = 29;
    static constexpr int STASH_2 = 30;
    static constexpr int WALL_2 = 31;
    static constexpr int RADAR_2 = 32;
    static constexpr int TRAINING_CAMP_2 = 33;
    static constexpr int CITY_PORTAL_2 = 34;
    static constexpr int MANTICORE_HOME = 35;
    static constexpr int TROLLS_HOME = 36;
    static constexpr int GOLEMS_HOME = 37;
    static constexpr int REAPERS_HOME = 38;
    static constexpr int BARRACKS_2 = 39;
    static constexpr int HOME_2 = 40;
    static constexpr int FOOD_2 = 41;
    static constexpr int WOOD_2 = 42;
    static constexpr int METAL_2 = 43;
    static constexpr int STONE_2 = 44;
    static constexpr int DEFFENCE_5 = 45;
    static constexpr int DEFFENCE_6 = 46;
    static constexpr int DEFFENCE_7 = 47;
    static constexpr int DEFFENCE_8 = 48;
    static constexpr int TOWN_HALL = 49;
    // From the _2 to the _3 ids the step is 21 up to the city portal, 34 to 55, but 19 from the
    // barracks on, 39 to 58, because four ids stand between portal and barracks in the second run
    // and only two in the third.
    static constexpr int COMMAND_CENTER_3 = 50;
    static constexpr int STASH_3 = 51;
    static constexpr int WALL_3 = 52;
    static constexpr int RADAR_3 = 53;
    static constexpr int TRAINING_CAMP_3 = 54;
    static constexpr int CITY_PORTAL_3 = 55;
    static constexpr int BERSERKERS_HOME = 56;
    static constexpr int PUNISHERS_HOUSE = 57;
    static constexpr int BARRACKS_3 = 58;
    static constexpr int HOME_3 = 59;
    static constexpr int FOOD_3 = 60;
    static constexpr int WOOD_3 = 61;
    static constexpr int METAL_3 = 62;
    static constexpr int STONE_3 = 63;
    static constexpr int DEFFENCE_9 = 64;
    static constexpr int DEFFENCE_10 = 65;
    static constexpr int DEFFENCE_11 = 66;
    static constexpr int DEFFENCE_12 = 67;
    // From here to MARKET_1 an id is its type plus 32, as with 68 and 36. MARKET_2 and MARKET_3
    // then take two more ids, which puts ROLETE_1 and FORGE_1 34 above their types.
    static constexpr int DARKNESS_GATES = 68;
    static constexpr int REVENGE_BASTION = 69;
    static constexpr int MANTICORE_LAIR = 70;
    static constexpr int MARKET_1 = 71;
    static constexpr int MARKET_2 = 72;
    static constexpr int MARKET_3 = 73;
    static constexpr int ROLETE_1 = 74;
    static constexpr int FORGE_1 = 75;

    // Zones.
    static constexpr int TYPE_ZONE_CASTLE = 1;
    static constexpr int TYPE_ZONE_RESIDENTIAL = 2;
    static constexpr int TYPE_ZONE_INDUSTRIAL = 3;

    // Shop categories.
    static constexpr int CATEGORY_MAIN = 1;
    static constexpr int CATEGORY_COMMAND = 2;
    static constexpr int CATEGORY_MILITARY = 3;
    static constexpr int CATEGORY_RESIDENTIAL = 4;
    static constexpr int CATEGORY_PROTECT = 5;

    // Categories of equipment, which no building has.
    static constexpr int CATEGORY_WEAPON = 1;
    // This set reuses the values 1 to 3 of the shop categories, so 2 is also CATEGORY_COMMAND. It
    // runs in the same order as the PROTECTION_ slots of ArmorCodes.
    static constexpr int CATEGORY_ARMOR = 2;
    static constexpr int CATEGORY_HELMETS = 3;
};

} // namespace qm
