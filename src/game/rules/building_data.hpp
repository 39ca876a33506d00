#pragma once

#include "game/rules/codes/building_codes.hpp"
#include "game/rules/level.hpp"
#include "game/rules/record_map.hpp"

namespace qm {

/// One level of a building. Only the values of the building's own type are read; the others stay 0.
struct BuildingLevel : Level {
    int maxResidentalBuildings = 0; ///< castle: how many buildings of the types 18 to 23 the city may hold
    int maxMarshal = 0;             ///< general staff
    int maxWilds = 0;               ///< prefecture: how many wild locations the city may hold
    int maxLevelWilds = 0;          ///< prefecture: the highest level that it may capture
    int capacity = 0;               ///< stash: what it keeps safe; resource building: what it stores
    int searchRadius = 0;           ///< watchtower, in kilometres
    int defence = 0;                ///< wall, in percent
    int maxUnitsMarch = 0;          ///< command centre
    int speedTrain = 0;             ///< training camp: percent off the training time
    int manaCapacity = 0;           ///< portal
    int maxTrain = 0;               ///< barracks: units in training at once
    int population = 0;             ///< house
    double rate = 0;                ///< resource building, per second
    int workers = 0;                ///< resource building
    int exchange = 0;               ///< market: the most that one exchange may give
    int craftTimeBonus = 0;         ///< forge: percent off the crafting time

    BuildingLevel() = default;
    BuildingLevel(const Json& entry, int buildingType);

    /// Market: how much of the second resource one unit of the first buys. A pair that the table lacks raises the
    /// soft assertion and gives 0.
    double getCourse(int idResource1, int idResource2) const;

private:
    std::map<std::pair<int, int>, double> _courses;
};

using BarackLevel = BuildingLevel;
using CastleLevel = BuildingLevel;
using CommandCenterLevel = BuildingLevel;
using ForgeLevel = BuildingLevel;
using HomeLevel = BuildingLevel;
using MarketLevel = BuildingLevel;
using MarshalLevel = BuildingLevel;
using PrefectureLevel = BuildingLevel;
using RadarLevel = BuildingLevel;
using ResourceLevel = BuildingLevel;
using StahLevel = BuildingLevel;
using TeleportLevel = BuildingLevel;
using TrainningCampLevel = BuildingLevel;
using WallLevel = BuildingLevel;

/// A kind of building in one of the three cities.
struct BuildingData : BuildingCodes {
    int id = 0;
    int type = 0;
    int cityId = 0;
    bool moveable = false;
    bool remove = false; ///< may be demolished
    bool single = false; ///< a city holds at most one
    RecordMap<BuildingLevel> levels;
    int maxLevelUpgrade = 0; ///< as configured, whatever `levels` holds
    int width = 0;
    int height = 0;
    int zone = 0;
    bool sell = false; ///< the building shop offers it
    int category = 0;
    int sortId = 0;

    BuildingData() = default;
    explicit BuildingData(const Json& entry);

    /// The main building of a city: castle, fortress or town hall.
    static constexpr bool isCastle(int type) {
        return type == TYPE_CASTLE || type == TYPE_FORTRESS || type == TYPE_TOWN_HALL;
    }
    /// The types whose number the castle's level limits.
    static constexpr bool isResidential(int type) { return type >= TYPE_BARRACKS && type <= TYPE_STONE; }

    const std::string& name() const;
    const std::string& descriptionInfoTab() const;
    const std::string& descriptionShop() const;

    /// The folder of its models, with the closing slash.
    std::string model() const;
    std::string iconSource() const;
    std::string previewSource() const;
    std::string iconLockSmall() const;
    std::string iconLockBig() const;
    /// Empty above the highest level.
    std::string getPreviewSourceByLevel(int level) const;
};

} // namespace qm
