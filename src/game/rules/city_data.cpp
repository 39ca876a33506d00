/*
 * Reads cities, their builders and the conditions for founding a city from JSON. Prices and
 * requirements are lists of typed entries, so the founding conditions are picked out by type.
 */
#include "game/rules/city_data.hpp"

#include "game/rules/reading.hpp"
#include "platform/base/containers.hpp"

namespace qm {
namespace {

// Points into the given list, so it is valid only as long as that list; null when no element has
// the type.
const Json* firstOfType(const Json& list, int type) {
    return findIf(list.items(), [&](const Json& element) { return element["type"].toInt() == type; });
}

} // namespace

BuildersData::BuildersData(const Json& entry)
    : id(entry["id"].toInt()),
      obtains(Obtains::creatFromJSON(entry["obtains"])),
      sale(entry["enabled"].toBool()),
      eventEnabled(entry["eventEnabled"].toBool()),
      eventMoney(entry["eventMoney"].toInt()) {}

int BuildersData::realMany() const {
    return elementAt(obtains->path(true).price, 0).value;
}

// Counts the builders just read, so builders must stay declared before buildersMax.
CityData::CityData(const Json& entry)
    : id(entry["id"].toInt()),
      builders(rules::readList<BuildersData>(entry["builders"])),
      buildersMax(static_cast<int>(std::ranges::count(builders, true, &BuildersData::sale))) {}

// Only the first path is read; a missing item or level condition leaves its fields at 0.
CityRequirementData::CityRequirementData(const Json& entry) : id(entry["id"].toInt()) {
    const Json& path = entry["obtains"][0];
    if (const Json* item = firstOfType(path["prices"], Condition::ITEM)) {
        itemId = (*item)["id"].toInt();
        itemCount = (*item)["value"].toInt();
    }
    if (const Json* userLevel = firstOfType(path["requirements"], Condition::USER_LEVEL)) {
        level = (*userLevel)["value"].toInt();
    }
}

} // namespace qm
