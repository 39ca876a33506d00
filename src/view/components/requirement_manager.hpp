#pragma once

#include "view/components/requirement_slot.hpp"

namespace qm {

/// Which of a thing's requirements and prices are listed, and in which order. Only the path paid in resources is read.
/// A rule set serves one call.
class AbstractRules {
public:
    /// The dialogs' reading reports an alliance-money price as unknown and passes over alliance locations; the
    /// overlay's reading keeps both.
    enum Reading { GPU, CLASSIC };

    explicit AbstractRules(Reading reading = GPU) : _reading(reading) {}
    virtual ~AbstractRules() = default;

    /// Resource prices are lowered by the player's active boosts of `boostIds`.
    void parseObtains(const Obtains& obtains, const std::vector<int>& boostIds = {});
    virtual RequirementSlots check(int multiplier) const = 0;

protected:
    /// With UNMET, researches, items and resources are each listed whole if one of them is unmet, or else not at all.
    enum Listing { UNMET, ALL };

    RequirementSlots findLevel(Listing listing) const;
    RequirementSlots findBuildings(Listing listing) const;
    RequirementSlots findResearches(Listing listing) const;
    RequirementSlots findItems(Listing listing, int multiplier = 1) const;
    RequirementSlots findResourse(Listing listing, int multiplier = 1) const;
    RequirementSlots findPopulation(Listing listing, int multiplier = 1) const;
    RequirementSlots findEventManey(Listing listing, int multiplier = 1) const;
    RequirementSlots findMaterials(Listing listing) const;
    /// Always met; listed only with ALL, and then if there is a price or an alliance.
    RequirementSlots findAllianceManey(Listing listing, int multiplier = 1) const;
    /// The first location that the player's alliance lacks at its level; met ones are never listed.
    RequirementSlots findLocations() const;

    /// Adds the researches and buildings if one of them is missing, and tells whether it did.
    bool addLocks(RequirementSlots& slots) const;

private:
    struct Resource {
        int id = 0;
        double price = 0; ///< after boosts, uncut
    };

    Reading _reading;
    int _population = 0;
    int _level = 0;
    int _eventManey = 0;
    int _allianceMoney = 0;
    std::vector<BaseRequirement> _material;
    std::vector<BaseRequirement> _buildingsInfo;
    // One element for each id.
    std::vector<BaseRequirement> _researchInfo;
    std::vector<Resource> _resourcesInfo;
    std::vector<BaseRequirement> _itemInfo;
    std::vector<BaseRequirement> _location; ///< `id` is the location type
};

/// Units, a building's next level and the price of armour: event money, level, missing buildings, researches, items,
/// resources, population.
class FarmRules : public AbstractRules {
public:
    using AbstractRules::AbstractRules;
    RequirementSlots check(int multiplier) const override;
};

/// A research's next level: researches and buildings if one is missing, items if one is short, resources.
class ResearchRules : public AbstractRules {
public:
    using AbstractRules::AbstractRules;
    RequirementSlots check(int multiplier) const override;
};

/// A new building: population, and then either what locks it, or items if one is short and resources.
class BuildingRules : public AbstractRules {
public:
    using AbstractRules::AbstractRules;
    RequirementSlots check(int multiplier) const override;
};

/// Crafting: materials and missing buildings, each last first, then resources.
class ArmorRules : public AbstractRules {
public:
    using AbstractRules::AbstractRules;
    RequirementSlots check(int multiplier) const override;
};

namespace RequirementManager {

/// `getIconsRequirements(*level.obtains, FarmRules())`. It only reads the model.
RequirementSlots getIconsRequirements(const Obtains& obtains, AbstractRules&& rules, int multiplier = 1,
                                      const std::vector<int>& boostIds = {});

} // namespace RequirementManager

/// The names under which the overlay's widgets know the engine: the same rule sets, read the overlay's way.
namespace classic {

namespace RequirementManager = qm::RequirementManager;
using AbstractRules = qm::AbstractRules;
using IRequirementIconSlot = qm::IRequirementIconSlot;

class FarmRules : public qm::FarmRules {
public:
    FarmRules() : qm::FarmRules(CLASSIC) {}
};

class BuildingRules : public qm::BuildingRules {
public:
    BuildingRules() : qm::BuildingRules(CLASSIC) {}
};

} // namespace classic

/// The seconds that building or upgrading takes once the player's construction research has cut them, toward zero.
int constructionTime(const Obtains& obtains);

} // namespace qm
