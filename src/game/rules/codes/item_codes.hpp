/*
 * Names item groups, item types and the ids of single items. These are three independent
 * numberings: the rune group is 6, the rune type is 18 and the rune ids run from 86 to 108. The
 * named ids have gaps, such as 25 to 34, and one value appears under two names, so they cannot be
 * walked as one range. The two arrays at the end gather ids that are used as a set or picked by
 * position.
 */
#pragma once

#include <array>

namespace qm {

/// The constants of `ItemData`.
struct ItemCodes {
    // Groups.
    static constexpr int GROUP_RESOURCE = 1;
    static constexpr int GROUP_SPEEDUP = 2;
    static constexpr int GROUP_GENERAL = 3;
    static constexpr int GROUP_CHEST = 4;
    static constexpr int GROUP_ARSENAL = 5;
    static constexpr int GROUP_RUNE = 6;
    static constexpr int GROUP_CASTLE = 7;
    static constexpr int GROUP_ALLIANCE = 8;

    // Types.
    static constexpr int TYPE_RESOURCE_FOOD = 1;
    static constexpr int TYPE_RESOURCE_WOOD = 2;
    static constexpr int TYPE_RESOURCE_METAL = 3;
    static constexpr int TYPE_RESOURCE_STONE = 4;
    static constexpr int TYPE_SPEEDUP = 5;
    static constexpr int TYPE_SPEEDUP_MARCH = 6;
    static constexpr int TYPE_SPEEDUP_TRAINING = 7;
    // The production types keep the resource order of the TYPE_RESOURCE_ types, 7 higher: metal is
    // 3 and 10. LocationCodes puts metal before wood, so no such step leads to its types.
    static constexpr int TYPE_PRODUCTION_FOOD = 8;
    static constexpr int TYPE_PRODUCTION_WOOD = 9;
    static constexpr int TYPE_PRODUCTION_METAL = 10;
    static constexpr int TYPE_PRODUCTION_STONE = 11;
    static constexpr int TYPE_GENERAL = 12;
    static constexpr int TYPE_CHEST = 13;
    static constexpr int TYPE_UNIT_TRAIN = 14;
    static constexpr int TYPE_UNIT_ITEM = 15;
    static constexpr int TYPE_LIFE_BOOST = 16;
    static constexpr int TYPE_BOOST_TRAIN_COST = 17;
    static constexpr int TYPE_RUNE = 18;
    static constexpr int TYPE_ALLIANCE = 19;
    static constexpr int TYPE_UNIT_ACCESS = 20;

    // Ids.
    static constexpr int RESOURCE_FOOD_1000 = 1;
    static constexpr int RESOURCE_FOOD_5000 = 2;
    static constexpr int RESOURCE_FOOD_10000 = 3;
    static constexpr int RESOURCE_FOOD_50000 = 4;
    static constexpr int RESOURCE_FOOD_100000 = 5;
    static constexpr int RESOURCE_FOOD_250000 = 6;
    // Each resource has the same six pack sizes in the same order, which makes an id (resource
    // type - 1) * 6 + position of the size. RESOURCE_METAL_10000 is the third size of type 3: 2 *
    // 6 + 3 = 15.
    static constexpr int RESOURCE_WOOD_1000 = 7;
    static constexpr int RESOURCE_WOOD_5000 = 8;
    static constexpr int RESOURCE_WOOD_10000 = 9;
    static constexpr int RESOURCE_WOOD_50000 = 10;
    static constexpr int RESOURCE_WOOD_100000 = 11;
    static constexpr int RESOURCE_WOOD_250000 = 12;
    static constexpr int RESOURCE_METAL_1000 = 13;
    static constexpr int RESOURCE_METAL_5000 = 14;
    static constexpr int RESOURCE_METAL_10000 = 15;
    static constexpr int RESOURCE_METAL_50000 = 16;
    static constexpr int RESOURCE_METAL_100000 = 17;
    static constexpr int RESOURCE_METAL_250000 = 18;
    static constexpr int RESOURCE_STONE_1000 = 19;
    static constexpr int RESOURCE_STONE_5000 = 20;
    static constexpr int RESOURCE_STONE_10000 = 21;
    static constexpr int RESOURCE_STONE_50000 = 22;
    static constexpr int RESOURCE_STONE_100000 = 23;
    static constexpr int RESOURCE_STONE_250000 = 24;
    static constexpr int DASH = 35;
    static constexpr int FORSAGE = 36;
    static constexpr int ACCELERATOR = 37;
    static constexpr int FOOD_BOOST_V = 38;
    static constexpr int FOOD_BOOST_K = 39;
    // V and K alternate, so each resource starts 2 after the one before: food 38, wood 40, metal
    // 42, stone 44.
    static constexpr int WOOD_BOOST_V = 40;
    static constexpr int WOOD_BOOST_K = 41;
    static constexpr int METAL_BOOST_V = 42;
    static constexpr int METAL_BOOST_K = 43;
    static constexpr int STONE_BOOST_V = 44;
    static constexpr int STONE_BOOST_K = 45;
    static constexpr int FLUGER = 46;
    static constexpr int CITY_RELOCATE_RANDOM = 48;
    static constexpr int CITY_RELOCATE = 49;
    static constexpr int CITY_PAKT_1 = 57;
    static constexpr int CITY_PAKT_2 = 58;
    static constexpr int CITY_PAKT_3 = 59;
    static constexpr int MORPHOSIS = 60;
    static constexpr int SPHERE_1 = 61;
    static constexpr int SPHERE_2 = 62;
    static constexpr int SPHERE_3 = 63;
    static constexpr int SPHERE_4 = 64;
    static constexpr int SPHERE_5 = 65;
    static constexpr int SPHERE_6 = 66;
    static constexpr int SPHERE_7 = 67;
    static constexpr int SPHERE_8 = 68;
    static constexpr int SPHERE_9 = 69;
    static constexpr int CHASTENER_ELIXIR = 70;
    static constexpr int REAPER_ELIXIR = 71;
    // The distance from an elixir to its first pack varies: CHASTENER goes from 70 to 72, REAPER
    // from 71 to 75 and GOLEM from 78 to 79. Pack ids have to be named, not computed from the
    // elixir.
    static constexpr int CHASTENER_100 = 72;
    static constexpr int CHASTENER_500 = 73;
    static constexpr int CHASTENER_1000 = 74;
    static constexpr int REAPER_100 = 75;
    static constexpr int REAPER_500 = 76;
    static constexpr int REAPER_1000 = 77;
    static constexpr int GOLEM_ELIXIR = 78;
    static constexpr int GOLEM_100 = 79;
    static constexpr int GOLEM_500 = 80;
    static constexpr int GOLEM_1000 = 81;
    static constexpr int FIRST_RUNE = 86;
    // Belongs to the range: with both ends included it covers 108 - 86 + 1 = 23 ids.
    // RUNE_INSERT_ITEM follows directly at 109 and must stay outside a range check.
    static constexpr int LAST_RUNE = 108;
    static constexpr int RUNE_INSERT_ITEM = 109;
    static constexpr int FISHKA = 110;
    static constexpr int FISHKA_PACK_1 = 111;
    static constexpr int FISHKA_PACK_2 = 112;
    static constexpr int FISHKA_PACK_3 = 113;
    // The same number as the first entry of CITY_SKINS, which repeats it as a literal, so the two
    // have to change together.
    static constexpr int DEFAULT_SKIN_ID = 114;
    static constexpr int USUAL_MATERIAL = 151;
    static constexpr int UNUSUAL_MATERIAL = 152;
    static constexpr int KEEPER_ELIXIR = 159;
    // A second name for the value of KEEPER_ELIXIR. A lookup cannot tell the two apart, and one
    // switch cannot have a case for both.
    static constexpr int HRANITEL_ELIXIR = 159;
    static constexpr int HRANITEL_10 = 160;
    static constexpr int HRANITEL_50 = 161;
    static constexpr int HRANITEL_100 = 162;
    static constexpr int HRANITEL_250 = 163;
    static constexpr int HRANITEL_500 = 164;
    static constexpr int HEIM_ELIXIR = 165;
    // First in CHESTS_MATERIAL although its id is the highest of the three: classes 1, 2 and 3
    // give 171, 151 and 152. The index is class - 1, and no arithmetic leads from class to id.
    static constexpr int SECOND_RATE_MATERIAL = 171;
    static constexpr int VIP_POINT = 176;
    static constexpr int VIP_POINTS_1000 = 177;
    static constexpr int VIP_POINTS_5000 = 178;
    static constexpr int VIP_POINTS_10000 = 179;

    // Element type and length are deduced from the list, nine ints here, so a skin added to it
    // reaches loops over the array with no separate count to update.
    static constexpr std::array CITY_SKINS{114, 115, 116, 117, 118, 119, 120, 121, 122};
    /// By material class, from 1.
    static constexpr std::array CHESTS_MATERIAL{SECOND_RATE_MATERIAL, USUAL_MATERIAL, UNUSUAL_MATERIAL};
};

} // namespace qm
