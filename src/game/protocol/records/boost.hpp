#pragma once

#include "game/protocol/records/fwd.hpp"

#include <limits>

namespace qm {

/// A boost in effect for the player, whose id is an item's boost id, or a boost of an armour class, whose id is one
/// of the constants.
struct BoostDataObject {
    static constexpr int ADD_HEALTH_ALL = 1;
    static constexpr int ADD_HEALTH_MELEE = 2;
    static constexpr int ADD_HEALTH_RANGE = 3;
    static constexpr int ADD_HEALTH_SPEED = 4;
    static constexpr int ADD_HEALTH_UBER = 5;
    static constexpr int ADD_ATTACK_ALL = 6;
    static constexpr int ADD_ATTACK_MELEE = 7;
    static constexpr int ADD_ATTACK_RANGE = 8;
    static constexpr int ADD_ATTACK_SPEED = 9;
    static constexpr int ADD_ATTACK_UBER = 10;
    static constexpr int DEC_HEALT_HALL = 11;
    static constexpr int DEC_HEALT_HMELEE = 12;
    static constexpr int DEC_HEALT_HRANGE = 13;
    static constexpr int DEC_HEALT_HSPEED = 14;
    static constexpr int DEC_HEALT_HUBER = 15;
    static constexpr int DEC_ATTACK_ALL = 16;
    static constexpr int DEC_ATTACK_MELEE = 17;
    static constexpr int DEC_ATTACK_RANGE = 18;
    static constexpr int DEC_ATTACK_SPEED = 19;
    static constexpr int DEC_ATTACK_UBER = 20;
    static constexpr int ADD_SPEED = 21;
    static constexpr int ADD_LOAD = 22;
    static constexpr int ADD_MAX_UNITS = 23;

    int id = 0;
    int time = 0;                                            ///< left; 0 for an armour's boost
    double value = std::numeric_limits<double>::quiet_NaN(); ///< percent

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
