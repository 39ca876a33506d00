#pragma once

#include "game/rules/codes/unit_codes.hpp"
#include "game/rules/level.hpp"
#include "game/rules/record_map.hpp"

namespace qm {

struct UnitLevel : Level {
    double attack = 0;
    double health = 0;
    double load = 0; ///< the resources that one unit carries
    int portalMana = 0;
    double speed = 0;  ///< world cells an hour
    double upkeep = 0; ///< per second

    UnitLevel() = default;
    explicit UnitLevel(const Json& entry);
};

struct UnitData : UnitCodes {
    int id = 0;
    int accessory = 0;    ///< who owns such units
    int buildingType = 0; ///< the unit's level is that of this building in `cityId`
    int cityId = 0;
    int group = 0;
    RecordMap<UnitLevel> levels;
    int sortId = 0;
    int tier = 0;
    int upkeepResourceType = 0;

    UnitData() = default;
    explicit UnitData(const Json& entry);

    const std::string& name() const;
    const std::string& description() const;
    const std::string& infoDescription() const;

    std::string iconSource() const;
    std::string miniIconSource() const;
    std::string iconLockedSource() const;
    std::string iconPreviewSource() const;
    std::string iconLockedPreviewSource() const;

    std::string toString() const;
};

} // namespace qm
