/*
 * Names quest modes, the groups of the quest list and the quest types. Type numbers start again at
 * 1 in each of the three type sets, so a type can be read only together with its mode: 2 is a
 * building upgrade under MODE_SERVER, the barracks under MODE_TUTORIAL_SERVER and a read mail in
 * the client modes. Check the mode first, then compare the type with the set of that mode.
 */
#pragma once

namespace qm {

/// The constants of `QuestData`.
struct QuestCodes {
    static constexpr int MODE_TUTORIAL_CLIENT = 1;
    static constexpr int MODE_SERVER = 2;
    static constexpr int MODE_TUTORIAL_SERVER = 3;
    // The client modes are 1 and 4 with both server modes between them, so a test for either
    // client mode needs two comparisons, not a range.
    static constexpr int MODE_CLIENT = 4;

    // The groups that the quest list sorts quests into.
    static constexpr int GLOBAL_TYPE_BUILDING = 1;
    static constexpr int GLOBAL_TYPE_SYSTEM = 2;
    static constexpr int GLOBAL_TYPE_TRAINING = 3;
    static constexpr int GLOBAL_TYPE_ATTACK = 4;

    // Types of both client modes.
    static constexpr int TYPE_TUTORIAL_CLIENT_FULLSCREAN = 1;
    static constexpr int TYPE_TUTORIAL_CLIENT_MAIL_READ = 2;

    // Types of MODE_SERVER.
    static constexpr int TYPE_SERVER_BUILDING_BUILD_SINGLE = 1;
    static constexpr int TYPE_SERVER_BUILDING_UPGRADE_SINGLE = 2;
    static constexpr int TYPE_SERVER_RESEARCH = 3;
    static constexpr int TYPE_SERVER_TRAIN = 4;
    static constexpr int TYPE_SERVER_MARCHAL_BUY = 5;
    // Sits inside the sequence and not at 0, so a range check over the server types lets it
    // through.
    static constexpr int TYPE_SERVER_UNDEFINED = 6;
    static constexpr int TYPE_SERVER_DETRIT_ATTACK = 7;
    static constexpr int TYPE_SERVER_DETRIT_WIN = 8;
    static constexpr int TYPE_SERVER_DETRIT_SPY = 9;
    static constexpr int TYPE_SERVER_BATTLE_LOCATION_ADD = 10;
    static constexpr int TYPE_SERVER_CITY_RENAME = 11;
    static constexpr int TYPE_SERVER_ITEM_USE = 12;
    static constexpr int TYPE_SERVER_ITEM_BUY = 13;
    static constexpr int TYPE_SERVER_FORPOST_ADD = 14;
    static constexpr int TYPE_SERVER_MOVE = 15;
    static constexpr int TYPE_SERVER_UNITS_RECOVERY = 16;
    static constexpr int TYPE_SERVER_UNITS_BUY = 17;
    // The MULTY types stand far from their SINGLE forms, so the building quests of this mode are
    // 1, 2, 18 and 19.
    static constexpr int TYPE_SERVER_BUILDING_BUILD_MULTY = 18;
    static constexpr int TYPE_SERVER_BUILDING_UPGRADE_MULTY = 19;
    // The city battles repeat the order of the DETRIT types, 13 higher: attack 7 and 20, win 8 and
    // 21, spy 9 and 22.
    static constexpr int TYPE_SERVER_BATTLE_CITY_ATTACK = 20;
    static constexpr int TYPE_SERVER_BATTLE_CITY_WIN = 21;
    static constexpr int TYPE_SERVER_BATTLE_CITY_SPY = 22;

    // Types of MODE_TUTORIAL_SERVER.
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_TRAINING_CAMP = 1;
    // The numbers are not those of BuildingCodes, where the barracks are type 18.
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_BARRACKS = 2;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_SWORDMAN_HOME = 3;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_FOOD = 4;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_HOME = 5;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_WOOD = 6;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_STONE = 7;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_METAL = 8;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_STASH = 9;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_RADAR = 10;
    static constexpr int TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE = 11;
    static constexpr int TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL = 12;
    // An action found in both server modes has its own number in each: this one is 13 here and 5
    // under MODE_SERVER.
    static constexpr int TYPE_TUTORIAL_SERVER_MARCHAL_BUY = 13;
    static constexpr int TYPE_TUTORIAL_SERVER_BATTLE_ATTACK_DETRIT_1_LVL = 14;
    static constexpr int TYPE_TUTORIAL_SERVER_UNITS_RECOVERY = 15;
    static constexpr int TYPE_TUTORIAL_SERVER_UNITS_BUY_GOBLIN = 16;
    static constexpr int TYPE_TUTORIAL_SERVER_FORPOST_ADD = 17;
    static constexpr int TYPE_TUTORIAL_SERVER_RENAME_USER = 18;
    static constexpr int TYPE_TUTORIAL_SERVER_STASH_UNITS_ADD = 19;
};

} // namespace qm
