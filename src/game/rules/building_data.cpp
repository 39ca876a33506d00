/*
 * Reads building kinds and their levels from JSON, and builds the paths of their pictures. A
 * level's fields depend on the building's type, so the building passes its type to each level it
 * reads, and a table says which keys that type has. Markets also get a map of exchange courses,
 * which getCourse searches by a pair of resource ids.
 */
#include "game/rules/building_data.hpp"

#include "game/content/file_list.hpp"
#include "game/core/new_error.hpp"
#include "game/language/buildings.hpp"
#include "game/language/buildings_mobile.hpp"
#include "game/rules/reading.hpp"
#include "platform/base/containers.hpp"

#include <set>

#include <fmt/format.h>

namespace qm {
namespace {

// One row ties a building type and a JSON key to the int member that receives the value.
struct LevelField {
    int type;
    std::string_view key;
    int BuildingLevel::*field;
};

// A type may have several rows, as the prefecture has, and one member may serve several types, as
// capacity does. Castles and resource buildings are listed under their first type only, because
// firstOfKind maps the others to it.
constexpr LevelField LEVEL_FIELDS[] = {
    {BuildingData::TYPE_CASTLE, "maxResidentalBuildings", &BuildingLevel::maxResidentalBuildings},
    {BuildingData::TYPE_MARSHAL_STAFF, "maxGenerals", &BuildingLevel::maxMarshal},
    {BuildingData::TYPE_PREFECTURE, "maxWilds", &BuildingLevel::maxWilds},
    {BuildingData::TYPE_PREFECTURE, "maxLevelWilds", &BuildingLevel::maxLevelWilds},
    {BuildingData::TYPE_STASH, "capacity", &BuildingLevel::capacity},
    {BuildingData::TYPE_RADAR, "searchRadius", &BuildingLevel::searchRadius},
    {BuildingData::TYPE_WALL, "defense", &BuildingLevel::defence},
    {BuildingData::TYPE_COMMAND_CENTER, "maxUnits", &BuildingLevel::maxUnitsMarch},
    {BuildingData::TYPE_TRAINING_CAMP, "speedTrain", &BuildingLevel::speedTrain},
    {BuildingData::TYPE_CITY_PORTAL, "manaCapacity", &BuildingLevel::manaCapacity},
    {BuildingData::TYPE_BARRACKS, "maxTrain", &BuildingLevel::maxTrain},
    {BuildingData::TYPE_HOME, "population", &BuildingLevel::population},
    {BuildingData::TYPE_FOOD, "capacity", &BuildingLevel::capacity},
    {BuildingData::TYPE_FOOD, "workers", &BuildingLevel::workers},
    {BuildingData::TYPE_MARKET, "exchange", &BuildingLevel::exchange},
    {BuildingData::TYPE_FORGE, "craftTimeBonus", &BuildingLevel::craftTimeBonus},
};

/// The three castles have the same values, and so have the four resource buildings.
int firstOfKind(int type) {
    // A fortress or town hall is read as a castle. The second test relies on the resource types
    // being consecutive, from TYPE_FOOD to TYPE_STONE.
    if (BuildingData::isCastle(type)) return BuildingData::TYPE_CASTLE;
    return type >= BuildingData::TYPE_FOOD && type <= BuildingData::TYPE_STONE ? BuildingData::TYPE_FOOD : type;
}

} // namespace

BuildingLevel::BuildingLevel(const Json& entry, int buildingType) : Level(entry) {
    const int kind = firstOfKind(buildingType);
    for (const auto& [type, key, field] : LEVEL_FIELDS) {
        // No break here: a food building must match both its capacity row and its workers row.
        if (type == kind) this->*field = entry[key].toInt();
    }
    // Read apart from the table, whose member pointers are for int, while a rate may have a
    // fraction.
    if (kind == BuildingData::TYPE_FOOD) rate = entry["rate"].toNumber();
    if (kind != BuildingData::TYPE_MARKET) return;

    // Only the first row of a resource given is ever looked at.
    std::set<int> given;
    for (const Json& row : entry["exchangeRatio"].items()) {
        // A repeated id is skipped as a whole row, even if it names resources that the first row
        // lacked.
        if (!given.insert(row["id"].toInt()).second) continue;
        for (const Json& taken : row["resources"].items()) {
            // try_emplace keeps the first value when one row lists the same resource twice.
            _courses.try_emplace({row["id"].toInt(), taken["id"].toInt()}, taken["value"].toNumber());
        }
    }
}

// Courses are directional: the pair (1, 2) is looked up apart from (2, 1), and neither is derived
// from the other.
double BuildingLevel::getCourse(int idResource1, int idResource2) const {
    if (const double* course = findValue(_courses, std::pair(idResource1, idResource2))) return *course;
    NewError::add(fmt::format("not finded id - id1 = {}, id2 = {}", idResource1, idResource2));
    return 0;
}

// The levels are read with the member type, so type must stay declared before levels in the class;
// members are initialised in that order.
BuildingData::BuildingData(const Json& entry)
    : id(entry["id"].toInt()),
      type(entry["type"].toInt()),
      cityId(entry["cityId"].toInt()),
      moveable(entry["movable"].toBool()),
      remove(entry["removable"].toBool()),
      single(entry["singleton"].toBool()),
      levels(rules::readMap<BuildingLevel>(entry["levels"], "id", type)),
      maxLevelUpgrade(entry["maxLevel"].toInt()),
      width(entry["width"].toInt()),
      height(entry["height"].toInt()),
      zone(entry["zone"].toInt()),
      sell(entry["sell"].toBool()),
      category(entry["category"].toInt()),
      sortId(entry["sortId"].toInt()) {}

const std::string& BuildingData::name() const {
    return Language::buildings::name(id);
}

const std::string& BuildingData::descriptionInfoTab() const {
    return Language::buildingsMobile::infoTabDescription(id);
}

const std::string& BuildingData::descriptionShop() const {
    return Language::buildingsMobile::shopDescription(id);
}

std::string BuildingData::model() const {
    return fmt::format("{}{}/", FileList::buildingPath(), id);
}

std::string BuildingData::iconSource() const {
    return model() + "icon/icon.jxr";
}

std::string BuildingData::previewSource() const {
    return model() + "icon/preview_1.jxr";
}

std::string BuildingData::iconLockSmall() const {
    return model() + "icon/icon_lock.jxr";
}

std::string BuildingData::iconLockBig() const {
    return model() + "icon/lock.jxr";
}

std::string BuildingData::getPreviewSourceByLevel(int level) const {
    // With maxLevelUpgrade 10, level 10 still gets a picture and 11 gives an empty path. Only the
    // upper end is checked here.
    return level > maxLevelUpgrade ? "" : rules::picture(model(), "icon/preview_", level);
}

} // namespace qm
