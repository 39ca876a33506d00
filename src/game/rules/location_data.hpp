#pragma once

#include "game/rules/codes/location_codes.hpp"
#include "game/rules/obtains.hpp"
#include "game/rules/record_map.hpp"

namespace qm {

/// A level of a temple, a wonder or an obelisk. The client reads only `obtains` and `rating`.
struct AllianceLocationLevelData {
    int id = 0;
    std::shared_ptr<const Obtains> obtains = Obtains::none();
    int count = 0;
    int rating = 0;
    std::vector<int> dignityNegatives;
    std::vector<int> dignityPositives;
    int applyTime = 0;
    int attackByNpcTime = 0;
    int attackTimeByNpcRandomFactor = 0;
    int competitionModeTime = 0;
    int resaaignmentTime = 0;
    int restoreUnitsTime = 0;
    int ruby = 0;
    int rubyCapacity = 0;

    AllianceLocationLevelData() = default;
    explicit AllianceLocationLevelData(const Json& entry);
};

struct LocationLevel {
    double r = 0; ///< what a field yields its holder each second

    LocationLevel() = default;
    explicit LocationLevel(const Json& entry);
};

struct LocationModifiers {
    bool fire = false; ///< a burning camp
};

/// A kind of cell on the world map.
///
/// An event camp is named and drawn after its event: `eventId` where the caller knows the camp's own, or else
/// `runningEvent`, the type of the global event that runs now. With neither it gets a neutral name and picture.
struct LocationData : LocationCodes {
    int type = 0;
    std::vector<LocationLevel> levels;                   ///< element n - 1 is level n; empty for the types 11 to 13
    RecordMap<AllianceLocationLevelData> allianceLevels; ///< only for the types 11 to 13

    LocationData() = default;
    explicit LocationData(const Json& entry);

    static const std::string& nameStatic(int type, int eventId = -1, int runningEvent = 0);
    const std::string& name(int runningEvent = 0) const { return nameStatic(type, -1, runningEvent); }
    const std::string& getFullName(int eventId = -1, int runningEvent = 0) const {
        return nameStatic(type, eventId, runningEvent);
    }

    /// For a city `level` is its skin; 0 gives the plain picture.
    std::string getIconSource(int level, LocationModifiers modifiers = {}, int eventId = -1, int subType = -1) const;
    static std::string iconSourceByType(int type, int level, int eventId = -1);
    /// The name of the texture in the world map's atlas.
    static std::string iconNameWorldMap(int type, int level, int runningEvent = 0);
};

} // namespace qm
