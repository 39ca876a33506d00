#pragma once

#include "game/protocol/records/present_data.hpp"

namespace qm {

/// One field of the roulette.
struct RoleteAward {
    int id = 0;
    int type = 0; ///< one of GameConstants::TYPE_PRESENT_...
    int itemId = 0;
    int unitId = 0;
    int resourseId = 0;
    int count = 0; ///< 0 for a material, which only `presentData` holds
    PresentData presentData;

    RoleteAward() = default;
    explicit RoleteAward(const Json& entry);
};

struct RoleteSetsData {
    int id = 0;
    std::vector<RoleteAward> awards;

    RoleteSetsData() = default;
    explicit RoleteSetsData(const Json& entry);
};

struct RoleteObjectSkinData {
    int skinId = 0;
    int x = 0;
    int y = 0;
};

} // namespace qm
