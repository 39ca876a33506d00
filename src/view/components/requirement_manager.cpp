/*
 * Turns the requirements and prices of one thing into an ordered list of slots, marked as met or
 * unmet. getIconsRequirements has parseObtains sort the conditions into the rule set's fields and
 * then has check build the list, so parsing must come first. A check chooses which find methods
 * run, in which order, and whether met entries stay; the find methods compare the parsed figures
 * with the player's present state. The parsed fields are the state they share. constructionTime
 * stands apart and works out a shortened building time.
 */
#include "view/components/requirement_manager.hpp"

#include "game/core/new_error.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/alliance.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

using Slot = RequirementSlot;

// A later element with a known id overwrites the earlier one in its place, so the list keeps its
// order and holds one element for an id. Only `id` is compared: a second research 7 with level 5
// replaces a first one with level 3.
void replaceOrAdd(std::vector<BaseRequirement>& list, const BaseRequirement& element) {
    if (auto* earlier = findIf(list, [&](const auto& other) { return other.id == element.id; })) {
        *earlier = element;
    } else {
        list.push_back(element);
    }
}

void append(RequirementSlots& slots, const RequirementSlots& more) {
    slots.insert(slots.end(), more.begin(), more.end());
}

/// One by one, so that they end up last first.
void prepend(RequirementSlots& slots, const RequirementSlots& more) {
    // The reverse iterators turn the order round: putting {a, b} before {x} gives {b, a, x}.
    slots.insert(slots.begin(), more.rbegin(), more.rend());
}

/// Figures beyond 32 bits stay at the limit, so that a huge order never looks cheap.
int saturated(double figure) {
    return toInt(clampTo(figure, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Whether the price is met is decided on the uncut doubles, before both figures are saturated for
// display. With a price of 1,000,000, a multiplier of 3000 and 2.5 billion owned, both shown
// figures stop at 2147483647, yet the slot is rightly unmet.
Slot priceSlot(Slot::Kind kind, int id, double price, int multiplier, double owned) {
    const double amount = price * multiplier;
    return {kind, id, amount <= owned, saturated(amount), saturated(owned)};
}

// Judges slots one by one: without `metToo` the met ones go and the unmet ones keep their order.
RequirementSlots eachOf(RequirementSlots slots, bool metToo) {
    if (!metToo) std::erase_if(slots, [](const Slot& slot) { return slot.allowed; });
    return slots;
}

// Judges the slots as a group: a single unmet slot keeps the met ones beside it. An empty list
// counts as all met and stays empty.
RequirementSlots groupOf(RequirementSlots slots, bool metToo) {
    const bool allMet = std::all_of(slots.begin(), slots.end(), [](const Slot& slot) { return slot.allowed; });
    if (allMet && !metToo) slots.clear();
    return slots;
}

// Looks at the whole-number amount, so a resource price that boosts have brought down to 0.4 is
// dropped as well.
RequirementSlots withoutFree(RequirementSlots slots) {
    std::erase_if(slots, [](const Slot& slot) { return slot.amount < 1; });
    return slots;
}

} // namespace

// Level, population and event money keep the last value read, and researches, items and resources
// keep the last element for an id. Buildings and materials are simply added, so a second parse
// into the same rule set would list them twice.
void AbstractRules::parseObtains(const Obtains& obtains, const std::vector<int>& boostIds) {
    const bool classic = _reading == CLASSIC;
    const Condition& condition = obtains.path(false);
    for (const auto& element : condition.requirement) {
        switch (element.type) {
        case Condition::USER_LEVEL: _level = element.value; break;
        // Needs for the same building type in different cities share an `id`, so they are kept
        // side by side instead of replacing each other.
        case Condition::BUILDINGS: _buildingsInfo.push_back(element); break;
        case Condition::RESEARCH: replaceOrAdd(_researchInfo, element); break;
        case Condition::LOCATION:
            if (classic) replaceOrAdd(_location, element);
            break;
        default: break;
        }
    }
    // A fraction of the price: with boosts adding up to 0.15, a price of 1000 becomes 850.
    const double boost = boostIds.empty() ? 0 : HelperUserInfo::boostSum(boostIds);
    for (const auto& element : condition.price) {
        switch (element.type) {
        case Condition::ITEM: replaceOrAdd(_itemInfo, element); break;
        case Condition::MONEY: break;
        case Condition::RESOURCE: {
            // The fraction is kept until priceSlot has multiplied. A price of 5 with a boost of
            // 0.1 is 4.5, and three of them cost 13.5, shown as 13; cutting first would give 12.
            const Resource resource{element.id, element.value * (1 - boost)};
            if (auto* earlier = findIf(_resourcesInfo, [&](const auto& other) { return other.id == element.id; }))
                *earlier = resource;
            else
                _resourcesInfo.push_back(resource);
            break;
        }
        case Condition::EVENT_MONEY: _eventManey = element.value; break;
        case Condition::POPULATION: _population = element.value; break;
        case Condition::ALLIANCE_MONEY:
            if (classic)
                _allianceMoney = element.value;
            else
                NewError::add("price not found");
            break;
        case Condition::MATERIAL: _material.push_back(element); break;
        default: NewError::add("price not found");
        }
    }
}

RequirementSlots AbstractRules::findLevel(Listing listing) const {
    if (_level < 1) return {};
    return eachOf({{Slot::LEVEL, 0, _level <= UserProxy::level(), _level}}, listing == ALL);
}

// A need names a building type, while the slot carries the id of the building's record, or 0 if no
// record is found. openShop looks the building up by that record id.
RequirementSlots AbstractRules::findBuildings(Listing listing) const {
    RequirementSlots slots;
    for (const auto& need : _buildingsInfo) {
        // A need in a city that the player does not have yet is unmet without a lookup: city 2
        // with one city owned gives 2 <= 1, so `built` stays null.
        const bool hasCity = need.cityId <= UserProxy::countCities();
        const auto built = hasCity ? HelperUserInfo::getCityBuildingInfoMaxLevel(need.cityId, need.id) : nullptr;
        const auto record = GameUtils::getBuildingByType(need.cityId, need.id);
        slots.push_back({Slot::BUILDING, record ? record->id : 0, built && built->level >= need.value, need.value});
    }
    return eachOf(std::move(slots), listing == ALL);
}

// A research that the player has not got at all counts as unmet, like one whose level is too low.
RequirementSlots AbstractRules::findResearches(Listing listing) const {
    RequirementSlots slots;
    for (const auto& need : _researchInfo) {
        const auto research = UserProxy::getResearchForType(need.id);
        slots.push_back({Slot::RESEARCH, need.id, research && research->level >= need.value, need.value});
    }
    return groupOf(std::move(slots), listing == ALL);
}

RequirementSlots AbstractRules::findItems(Listing listing, int multiplier) const {
    if (_itemInfo.empty()) return {};
    const auto inventory = UserProxy::items();
    RequirementSlots slots;
    for (const auto& price : _itemInfo) {
        slots.push_back(priceSlot(Slot::ITEM, price.id, price.value, multiplier, valueAt(inventory, price.id)));
        // An item absent from the inventory is unmet whatever priceSlot decided. The flag must be
        // set before groupOf reads it, since one unmet item makes UNMET list the group.
        if (!inventory.contains(price.id)) slots.back().allowed = false;
    }
    return withoutFree(groupOf(std::move(slots), listing == ALL));
}

RequirementSlots AbstractRules::findResourse(Listing listing, int multiplier) const {
    RequirementSlots slots;
    for (const auto& price : _resourcesInfo) {
        const double stock = CityProxy::getResourceValue(price.id);
        slots.push_back(priceSlot(Slot::RESOURCE, price.id, price.price, multiplier, stock));
    }
    return withoutFree(groupOf(std::move(slots), listing == ALL));
}

RequirementSlots AbstractRules::findPopulation(Listing listing, int multiplier) const {
    if (_population < 1) return {};
    return eachOf({priceSlot(Slot::POPULATION, 0, _population, multiplier, CityProxy::idle())}, listing == ALL);
}

// Without a running event there is no purse to compare with, so the price is left out even under
// ALL.
RequirementSlots AbstractRules::findEventManey(Listing listing, int multiplier) const {
    const auto event = HelperUserInfo::runningEvent();
    if (_eventManey < 1 || !event) return {};
    return eachOf({priceSlot(Slot::EVENT_MONEY, 0, _eventManey, multiplier, event->money)}, listing == ALL);
}

// Materials are counted by id and class together, and the slot carries the class along, because
// the id alone does not tell which stock was compared.
RequirementSlots AbstractRules::findMaterials(Listing listing) const {
    RequirementSlots slots;
    for (const auto& price : _material) {
        const int owned = HelperUserInfo::getMaterialValue(price.id, price.classId);
        slots.push_back({Slot::MATERIAL, price.id, price.value <= owned, price.value, owned, price.classId});
    }
    return eachOf(std::move(slots), listing == ALL);
}

RequirementSlots AbstractRules::findAllianceManey(Listing listing, int multiplier) const {
    const auto alliance = UserProxy::alliance();
    if (listing != ALL || (_allianceMoney < 1 && !alliance)) return {};
    auto slot = priceSlot(Slot::ALLIANCE_MONEY, 0, _allianceMoney, multiplier, alliance ? alliance->allianceMoney : 0);
    slot.allowed = true;
    return {slot};
}

RequirementSlots AbstractRules::findLocations() const {
    const auto alliance = UserProxy::alliance();
    for (const auto& need : _location) {
        const bool held =
            alliance && std::any_of(alliance->listPrefecturelocations.begin(), alliance->listPrefecturelocations.end(),
                                    [&](const auto& location) {
                                        return location && location->type == need.id && location->level >= need.value;
                                    });
        if (!held) return {{Slot::LOCATION, need.id, false, need.value}};
    }
    return {};
}

// Missing researches are looked for first, and they decide the layout. If nothing is missing,
// `slots` stays untouched and the answer is false.
bool AbstractRules::addLocks(RequirementSlots& slots) const {
    if (const auto researches = findResearches(UNMET); !researches.empty()) {
        append(slots, researches);
        append(slots, findBuildings(ALL));
        return true;
    }
    const auto buildings = findBuildings(UNMET);
    if (buildings.empty()) return false;
    append(slots, buildings);
    // The researches are all met here and go ahead of whatever `slots` already held. With
    // {population}, met researches r1 and r2 and a missing building b, the result is {r2, r1,
    // population, b}.
    prepend(slots, findResearches(ALL));
    return true;
}

RequirementSlots FarmRules::check(int multiplier) const {
    auto slots = findEventManey(ALL, multiplier);
    append(slots, findLevel(ALL));
    append(slots, findBuildings(UNMET));
    append(slots, findResearches(ALL));
    append(slots, findItems(ALL, multiplier));
    append(slots, findResourse(ALL, multiplier));
    append(slots, findPopulation(ALL));
    return slots;
}

// The answer of addLocks is ignored on purpose of the listing: a locked research still shows its
// items and resources. The multiplier has no effect here.
RequirementSlots ResearchRules::check(int) const {
    RequirementSlots slots;
    addLocks(slots);
    append(slots, findItems(UNMET));
    append(slots, findResourse(ALL));
    return slots;
}

RequirementSlots BuildingRules::check(int) const {
    auto slots = findPopulation(ALL);
    // A locked building shows no item or resource prices, so the list ends here.
    if (addLocks(slots)) return slots;
    append(slots, findItems(UNMET));
    append(slots, findResourse(ALL));
    return slots;
}

// Built from the back: resources first, then buildings ahead of them, then materials ahead of
// both. Materials m1 and m2, building b and resource r come out as {m2, m1, b, r}.
RequirementSlots ArmorRules::check(int multiplier) const {
    auto slots = findResourse(ALL, multiplier);
    prepend(slots, findBuildings(UNMET));
    prepend(slots, findMaterials(ALL));
    return slots;
}

// Takes the rule set as an rvalue because parsing fills it and it is then used up; pass a fresh
// one for each call.
RequirementSlots RequirementManager::getIconsRequirements(const Obtains& obtains, AbstractRules&& rules, int multiplier,
                                                          const std::vector<int>& boostIds) {
    rules.parseObtains(obtains, boostIds);
    return rules.check(multiplier);
}

int constructionTime(const Obtains& obtains) {
    const int seconds = obtains.time();
    const auto research = UserProxy::getResearchForType(ResearchData::TYPE_CONSTRUCTION);
    if (!research || research->level < 1) return seconds;
    const auto& record = DictionaryInfo::research().orEmpty(ResearchData::TYPE_CONSTRUCTION);
    // The research level's value is a percentage taken off: 99 seconds with a value of 15 give 99
    // * 85 / 100 = 84.15, cut to 84. Working in double avoids overflow in the product.
    return toInt(double(seconds) * (100 - record.levels.orEmpty(research->level).value) / 100);
}

} // namespace qm
