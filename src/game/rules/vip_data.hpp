#pragma once

#include "game/rules/boost_data.hpp"

#include <vector>

namespace qm {

class Json;

struct VipStatusData {
    int vipType = 0;
    int vipPoint = 0;              ///< the price for the whole period
    std::vector<BoostData> boosts; ///< by `sortId`

    VipStatusData() = default;
    explicit VipStatusData(const Json& entry);
};

/// A period for which a VIP status can be bought.
struct VipTimeData {
    static constexpr int ID_DAY = 1;
    static constexpr int ID_WEEK = 2;

    static constexpr int TYPE_SILVER = 1;
    static constexpr int TYPE_GOLD = 2;
    static constexpr int TYPE_PLATINUM = 3;

    int id = 0;
    int time = 0; ///< seconds
    std::vector<VipStatusData> vipStatuses;

    VipTimeData() = default;
    explicit VipTimeData(const Json& entry);
};

} // namespace qm
