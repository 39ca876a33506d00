/*
 * Decodes what commands say about a city, its buildings, its researches and its units. Each
 * `parse` runs the message through one table of keys, and smaller tables decode the objects nested
 * in it. Resources take another path: two reader functions put ordinary resources and mana into
 * one map by id, so that users of the payload need not treat mana apart.
 */
#include "game/protocol/decoders/city_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Mana comes under a key of its own and its table reads no id, so `readMana` files it in the
// resource map under this one.
constexpr int MANA_ID = 5;

// The numbers are optional, so an element with only "rid" and "v" sets `value` and leaves the
// others empty, which means unchanged, not zero.
const Fields<CityDataPlugin::Resource> RESOURCE{
    NOT_FOUND,
    {
        {"rid", &CityDataPlugin::Resource::id},
        {"v", &CityDataPlugin::Resource::value},
        {"g", &CityDataPlugin::Resource::gain},
        {"c", &CityDataPlugin::Resource::capacity},
        {"t", &CityDataPlugin::Resource::gainBase},
        {"b", &CityDataPlugin::Resource::boost},
        {"w", &CityDataPlugin::Resource::wild},
        {"r", &CityDataPlugin::Resource::research},
        {"u", &CityDataPlugin::Resource::unitsUse},
    },
};

const Fields<CityDataPlugin::Resource> MANA{
    SILENT,
    {
        {"v", &CityDataPlugin::Resource::value},
        {"g", &CityDataPlugin::Resource::gain},
        {"c", &CityDataPlugin::Resource::capacity},
    },
};

// Adds to a map that is already present instead of restarting it, so what was read into it before
// stays. The entry is assigned whole: when an id comes twice, the later element replaces the
// earlier one, and numbers that only the earlier one had are lost.
void readResources(CityDataPlugin& city, const Json& value, const DecodeContext& context) {
    if (city.resource.absent()) restart(city.resource, value);
    for (const Json& element : value.items()) {
        const auto entry = RESOURCE.decode(element, context);
        city.resource[entry.id] = entry;
    }
}

// A null value leaves the map as it was. Otherwise {"v": 120, "g": 2} becomes `resource[5]` with
// value 120, gain 2 and no capacity.
void readMana(CityDataPlugin& city, const Json& value, const DecodeContext& context) {
    if (value.isNull()) return;
    auto entry = MANA.decode(value, context);
    // Must come before the entry is stored, since the id is also the map's key.
    entry.id = MANA_ID;
    city.resource[entry.id] = entry;
}

const Fields<CityDataPlugin::Population> POPULATION{
    NOT_FOUND,
    {
        {"i", &CityDataPlugin::Population::idle},
        {"p", &CityDataPlugin::Population::population},
        {"w", &CityDataPlugin::Population::workers},
    },
};

// "rss" and "mna" need functions because both feed `resource`; a plain row ties a key to a whole
// field.
const Fields<CityDataPlugin> CITY{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"cid", &CityDataPlugin::cityId},
        {"nam", &CityDataPlugin::name},
        {"x", &CityDataPlugin::x},
        {"y", &CityDataPlugin::y},
        {"cnt", &CityDataPlugin::builders},
        {"rss", readResources},
        {"mna", readMana},
        {"ppl", recordOf(&CityDataPlugin::population, POPULATION)},
        {"csi", &CityDataPlugin::skinId},
    },
};

// Both keys append to one list, so a message that carries buildings and queue entries yields them
// together.
const Fields<BuildingDataPlugin> BUILDINGS{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"cid", &BuildingDataPlugin::cityId},
        {"bld", appendedTo(&BuildingDataPlugin::listBuilding)},
        {"blq", appendedTo(&BuildingDataPlugin::listBuilding)},
    },
};

const Fields<ResearchDataPlugin> RESEARCHES{
    NOT_FOUND_NO_KEY,
    {
        {"e", IGNORED},
        {"rsc", appendedTo(&ResearchDataPlugin::listResearch)},
        {"rsq", appendedTo(&ResearchDataPlugin::listResearch)},
    },
};

// Serves unit groups and training queue entries alike; a field whose key an element lacks is not
// filled from it.
const Fields<UnitsDataObject> UNIT_ENTRY{
    NOT_FOUND,
    {
        {"uid", &UnitsDataObject::id},
        {"c", &UnitsDataObject::count},
        {"tkk", &UnitsDataObject::queueKey},
        {"t", &UnitsDataObject::timeLeft},
        {"s", &UnitsDataObject::allTime},
    },
};

// In "unt", "utq" and "aut" the inner "uid" is a unit's id, whereas the alliance table reads its
// own "uid" as a member's.
const Fields<UnitDataPlugin> UNITS{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"cid", &UnitDataPlugin::cityId},
        {"unt", appendedTo(&UnitDataPlugin::listUnits, UNIT_ENTRY)},
        {"utq", appendedTo(&UnitDataPlugin::listUnits, UNIT_ENTRY)},
        {"aut", idsOf(&UnitDataPlugin::accesUnits, "uid")},
    },
};

} // namespace

CityDataPlugin CityDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return CITY.decode(message, context);
}

BuildingDataPlugin BuildingDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return BUILDINGS.decode(message, context);
}

ResearchDataPlugin ResearchDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return RESEARCHES.decode(message, context);
}

UnitDataPlugin UnitDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return UNITS.decode(message, context);
}

} // namespace qm
