#pragma once

#include "game/model/shared_lists.hpp"
#include "game/rules/building_data.hpp"
#include "view/components/requirement_slot.hpp"

/// What the building shop offers to the city on screen, and on which terms.
namespace qm {

/// The buildings of a shop category that may still be built, now or after the castle has grown, by rising `sortId`.
SharedList<const BuildingData> buildingsOnSale(int category);

/// The terms of a building's first level, as they stood when it was made.
struct BuildingOffer {
    explicit BuildingOffer(const BuildingData& building);

    /// Something other than a price stands in the way.
    bool locked() const;
    /// Names what a locked offer waits for.
    std::string obstacleText() const;
    /// The item that must be found before it can be built, or null.
    const RequirementSlot* neededItem() const;

    std::shared_ptr<const Obtains> obtains;
    RequirementSlots slots;
    bool needCastleLevel = false; ///< the city has no free place until its castle grows
};

} // namespace qm
