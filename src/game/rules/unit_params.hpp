#pragma once

#include "game/rules/codes/unit_codes.hpp"

namespace qm {

/// A unit's figures apart from any level. The rules themselves keep them in `UnitLevel`.
struct UnitParams {
    static constexpr int GROUP_MELEE = UnitCodes::GROUP_MELEE;
    static constexpr int GROUP_RANGE = UnitCodes::GROUP_RANGE;
    static constexpr int GROUP_SPEED = UnitCodes::GROUP_SPEED;
    static constexpr int GROUP_UBER = UnitCodes::GROUP_UBER;

    static constexpr int TIER_1 = 1;
    static constexpr int TIER_2 = 2;
    static constexpr int TIER_3 = 3;
    static constexpr int TIER_4 = 4;

    double attack = 0;
    double life = 0;
    double load = 0;
    double speed = 0;
    double upkeep = 0;
    int upkeepType = 0; ///< a resource id
    int group = 0;
    int tier = 0;
};

} // namespace qm
