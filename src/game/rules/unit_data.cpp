/*
 * Reads units and their levels from JSON and answers for their texts and pictures. Figures that
 * change with the level sit in a map keyed by `levelId`, while group, tier and building hold for
 * the whole unit. Texts and picture paths follow from `id` alone and are fetched on each call.
 */
#include "game/rules/unit_data.hpp"

#include "game/content/file_list.hpp"
#include "game/language/units.hpp"
#include "game/rules/reading.hpp"

namespace qm {

// The base is given "levelId", the same key by which `UnitData` files the levels in its map.
UnitLevel::UnitLevel(const Json& entry)
    : Level(entry, "levelId"),
      attack(entry["attack"].toNumber()),
      health(entry["health"].toNumber()),
      load(entry["load"].toNumber()),
      portalMana(entry["portalMana"].toInt()),
      speed(entry["speed"].toNumber()),
      upkeep(entry["upkeep"].toNumber()) {
    // Runs after the base constructor, so whatever that read for `xp` is dropped.
    xp = 0;
}

UnitData::UnitData(const Json& entry)
    : id(entry["id"].toInt()),
      accessory(entry["accessory"].toInt()),
      buildingType(entry["buildingType"].toInt()),
      cityId(entry["cityId"].toInt()),
      group(entry["group"].toInt()),
      levels(rules::readMap<UnitLevel>(entry["levels"], "levelId")),
      sortId(entry["sortId"].toInt()),
      tier(entry["tier"].toInt()),
      upkeepResourceType(entry["upkeepResourceType"].toInt()) {}

const std::string& UnitData::name() const {
    return Language::units::name(id);
}

const std::string& UnitData::description() const {
    return Language::units::description(id);
}

const std::string& UnitData::infoDescription() const {
    return Language::units::infoDescription(id);
}

std::string UnitData::iconSource() const {
    return rules::picture(FileList::unitsPath(), "icon_", id);
}

std::string UnitData::miniIconSource() const {
    return rules::picture(FileList::unitsPath(), "mini_icon_", id);
}

std::string UnitData::iconLockedSource() const {
    return rules::picture(FileList::unitsPath(), "icon_lock_", id);
}

std::string UnitData::iconPreviewSource() const {
    return rules::picture(FileList::unitsPath(), "preview_", id);
}

std::string UnitData::iconLockedPreviewSource() const {
    return rules::picture(FileList::unitsPath(), "lock_", id);
}

// Doubled braces are fmt's escape for single ones: unit 7 gives a text that starts with
// "{UnitData: id=7".
std::string UnitData::toString() const {
    return fmt::format("{{UnitData: id={} name={} accessory={} cityId={} description={}}}", id, name(), accessory,
                       cityId, description());
}

} // namespace qm
