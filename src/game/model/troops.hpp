#pragma once

#include "game/protocol/records/march.hpp"

/// Where squads stand outside their cities, and the wild locations that the player holds. The squads share the
/// nested records of the message that they were built from.
namespace qm::model {

/// A squad of the player's that stands away from home as reinforcement.
struct ReinforceInfo : ReinforceDataObject {
    explicit ReinforceInfo(ReinforceDataObject data) : ReinforceDataObject(std::move(data)) {}

    void update(std::shared_ptr<UnitsDataObject> newUnits) { units = std::move(newUnits); }
    void updateLocation(std::shared_ptr<LocationDataObject> newLocation) { location = std::move(newLocation); }
    void updateAlliance(std::shared_ptr<AllianceDataObject> alliance) { user->alliance = std::move(alliance); }
};

/// A squad, the player's or an ally's, that stands at one of the player's locations.
struct DefenceInfo : DefenceDataObject {
    explicit DefenceInfo(DefenceDataObject data) : DefenceDataObject(std::move(data)) {}

    void update(std::shared_ptr<UnitsDataObject> newUnits) { units = std::move(newUnits); }
    void updateUserAlliance(std::shared_ptr<AllianceDataObject> alliance) { user->alliance = std::move(alliance); }
    void updateDefenderCityName(std::string name) { locationDefence->name = std::move(name); }
};

/// A wild location held by one of the player's cities. A change arrives as a removal and an addition.
struct LocationInfo {
    std::string key;
    int type = 0;
    int x = 0;
    int y = 0;
    int level = 0;
    int cityId = 0; ///< the holder
};

using ILocationInfo = const LocationInfo;

} // namespace qm::model
