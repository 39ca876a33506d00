#pragma once

namespace qm {

/// The constants of `LocationData`.
struct LocationCodes {
    // Types. The fields are not in the order of the resource ids.
    static constexpr int TYPE_UNDEFINED = 0;
    static constexpr int TYPE_EMPTY = 1;
    static constexpr int TYPE_LAND = 2;
    static constexpr int TYPE_CITY = 3;
    static constexpr int TYPE_WASTE = 4;
    static constexpr int TYPE_FOOD = 5;
    static constexpr int TYPE_METAL = 6;
    static constexpr int TYPE_WOOD = 7;
    static constexpr int TYPE_STONE = 8;
    static constexpr int TYPE_ENEMY = 9;
    static constexpr int TYPE_CRAZY = 10;
    static constexpr int TYPE_TEMPLE_POWER = 11;
    static constexpr int TYPE_WONDER = 12;
    static constexpr int TYPE_OBELUS = 13;
    static constexpr int TYPE_WONDER_CHILD = 14;

    // The highest level of each band of enemy camps.
    static constexpr int LEVEL_LIMIT_1 = 5;
    static constexpr int LEVEL_LIMIT_2 = 10;
    static constexpr int LEVEL_LIMIT_3 = 14;
    static constexpr int LEVEL_LIMIT_4 = 15;

    // States of a location that alliances hold.
    static constexpr int STATE_FREE = 1;
    static constexpr int STATE_COMPETITION = 2;
    static constexpr int STATE_NON_AGGRESSION = 3;
    static constexpr int STATE_CAPTURED = 4;
};

} // namespace qm
