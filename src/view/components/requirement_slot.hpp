#pragma once

#include "game/rules/obtains.hpp"

#include <string_view>

namespace qm {

/// One requirement or price, as the player stood when the requirement engine listed it.
struct RequirementSlot {
    enum Kind {
        RESOURCE = 1,
        BUILDING = 2,
        RESEARCH = 3,
        ITEM = 4,
        POPULATION = 5,
        LEVEL = 6,
        EVENT_MONEY = 7,
        ALLIANCE_MONEY = 8,
        LOCATION = 9, ///< of the alliance: `subType` is the location type
        MATERIAL = 10,
    };
    /// For `openShop`: no building's dialog is open.
    static constexpr int NO_BUILDING = -1;

    Kind type = RESOURCE;
    int subType = 0;      ///< the id of the resource, building record, research, item, location type or material
    bool allowed = false; ///< met
    int amount = 0;       ///< or the level needed
    int owned = -1;       ///< what the player has, for a price
    int classId = -1;     ///< of a material

    bool operator==(const RequirementSlot&) const = default;

    /// The code of `Condition` that it stands for.
    int condType() const;
    /// With `<b>` and `<font>` runs.
    std::string hintText() const;
    /// One plain line.
    std::string nameItem() const;
    /// The GUI texture of a resource, an item or the population; otherwise empty.
    std::string iconTexture() const;

    /// How an open building shop is told of a building: the dialogs turn it to the building's tab and name its type;
    /// the overlay leaves its tab and names the record.
    enum ShopUpdate { TURN_TAB, KEEP_TAB };

    /// Leads the player to whatever would supply it. `caller` is the name of the building shop when the tap comes from
    /// there, `buildingType` that of the building whose dialog is open, and `count` multiplies a resource price.
    void openShop(std::string_view caller, const std::shared_ptr<const Obtains>& obtains,
                  int buildingType = NO_BUILDING, int count = 1, ShopUpdate update = TURN_TAB) const;
};

using IRequirementIconSlot = RequirementSlot;
using RequirementSlots = std::vector<RequirementSlot>;

/// Those of one kind, in their order.
RequirementSlots slotsOfKind(const RequirementSlots& slots, RequirementSlot::Kind kind);

} // namespace qm
