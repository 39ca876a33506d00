/*
 * Supplies the parts of a city's data that need the rules or a search: a building's rule record
 * and type, its placement, and the filling of resource slots.
 */
#include "game/model/city_info.hpp"

#include "game/model/shared_lists.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"

namespace qm::model {

void BuildingInfo::updatePosition(int newX, int newY, int newFlip) {
    x = newX;
    y = newY;
    // A flip of 0 becomes 1, as in the constructor, so the field is never 0.
    flip = newFlip != 0 ? newFlip : 1;
}

std::shared_ptr<const BuildingData> BuildingInfo::data() const {
    return DictionaryInfo::buildings()[id];
}

int BuildingInfo::type() const {
    return DictionaryInfo::buildings().orEmpty(id).type;
}

ResourceData::ResourceData(double food, double wood, double metal, double stone, int mana) {
    int id = 0;
    // The id rises before each write, so food lands in slot 1 and mana in slot 5; the order must
    // match the getters.
    for (double amount : {food, wood, metal, stone, static_cast<double>(mana)}) value.set(++id, amount);
}

std::shared_ptr<BuildingInfo> CityInfo::buildingForKey(std::string_view key) const {
    return firstWith(listBuildings, &BuildingInfo::key, key);
}

} // namespace qm::model
