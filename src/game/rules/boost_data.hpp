#pragma once

#include "game/rules/codes/boost_codes.hpp"

namespace qm {

/// One effect on the player.
struct BoostData : BoostCodes {
    int id = 0;
    double value = 0;
    int sortId = 0;

    BoostData(int id, double value, int sortId = 0) : id(id), value(value), sortId(sortId) {}
};

} // namespace qm
