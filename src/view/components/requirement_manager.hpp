#pragma once

#include "view/components/requirement_slot.hpp"

namespace qm {

/// Which of a thing's requirements and prices are listed, and in which order. Only the path paid in resources is read.
/// A rule set serves one call.
class AbstractRules {
public:
    virtual ~AbstractRules() = default;

    void parseObtains(const Obtains& obtains);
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

    /// Adds the researches and buildings if one of them is missing, and tells whether it did.
    bool addLocks(RequirementSlots& slots) const;

private:
    int _population = 0;
    int _level = 0;
    int _eventManey = 0;
    std::vector<BaseRequirement> _material;
    std::vector<BaseRequirement> _buildingsInfo;
    // One element for each id.
    std::vector<BaseRequirement> _researchInfo;
    std::vector<BaseRequirement> _resourcesInfo;
    std::vector<BaseRequirement> _itemInfo;
};

/// Units, a building's next level and the price of armour: event money, level, missing buildings, researches, items,
/// resources, population.
class FarmRules : public AbstractRules {
public:
    RequirementSlots check(int multiplier) const override;
};

/// A research's next level: researches and buildings if one is missing, items if one is short, resources.
class ResearchRules : public AbstractRules {
public:
    RequirementSlots check(int multiplier) const override;
};

/// A new building: population, and then either what locks it, or items if one is short and resources.
class BuildingRules : public AbstractRules {
public:
    RequirementSlots check(int multiplier) const override;
};

/// Crafting: materials and missing buildings, each last first, then resources.
class ArmorRules : public AbstractRules {
public:
    RequirementSlots check(int multiplier) const override;
};

namespace RequirementManager {

/// `getIconsRequirements(*level.obtains, FarmRules())`. It only reads the model.
RequirementSlots getIconsRequirements(const Obtains& obtains, AbstractRules&& rules, int multiplier = 1);

} // namespace RequirementManager

/// The seconds that building or upgrading takes once the player's construction research has cut them, toward zero.
int constructionTime(const Obtains& obtains);

} // namespace qm
