/*
 * Reads from JSON the VIP periods, the statuses sold for each and the boosts of each status.
 */
#include "game/rules/vip_data.hpp"

#include "game/rules/reading.hpp"

#include <algorithm>

namespace qm {

VipStatusData::VipStatusData(const Json& entry)
    : vipType(entry["vipType"].toInt()), vipPoint(entry["vipPoints"].toInt()) {
    for (const Json& boost : entry["boosts"].items()) {
        boosts.emplace_back(boost["boostType"].toInt(), boost["value"].toNumber(), boost["sortId"].toInt());
    }
    // Stable, so boosts with equal `sortId` keep the order of the entry: 2, 1, 2 becomes 1, then
    // both 2s as they came.
    std::ranges::stable_sort(boosts, {}, &BoostData::sortId);
}

VipTimeData::VipTimeData(const Json& entry)
    : id(entry["id"].toInt()),
      time(entry["time"].toInt()),
      vipStatuses(rules::readList<VipStatusData>(entry["vipStatuses"])) {}

} // namespace qm
