#pragma once

#include "game/model/city_info.hpp"
#include "game/model/task.hpp"
#include "view/components/requirement_slot.hpp"

namespace qm {

/// All that the info page shows of a building, as the model has it at one moment.
struct InfoTabState {
    /// Which group of parts stands beside and under the picture.
    enum Group { MAX_LEVEL_GROUP, UNLOCK_GROUP, LOCK_GROUP, PROGRESS_GROUP };

    /// Of a building of the city on screen.
    static InfoTabState of(const model::BuildingInfo& building, const BuildingData& record);

    Group group = UNLOCK_GROUP;
    std::shared_ptr<model::Task> task; ///< its construction or upgrade, or null
    int level = 0;
    bool atMaximum = false;
    std::string picture; ///< of the next level
    int power = 0;

    // The next level.
    std::shared_ptr<const Obtains> obtains;
    int nextPower = 0;
    int experience = 0;
    int upgradeTime = 0; ///< seconds, after research
    int realPrice = 0;
    RequirementSlots slots; ///< the prices, or in LOCK_GROUP the missing buildings
};

/// The item that the shop is to show for one that the price lacks.
int itemToOffer(const Obtains& obtains, int itemId);

} // namespace qm
