#pragma once

#include "game/protocol/records/army.hpp"
#include "game/protocol/records/boost.hpp"
#include "game/protocol/records/user.hpp"

/// Troops outside their city: on the march, coming at the player, or standing somewhere.
namespace qm {

/// One participant of a joint attack.
struct CorporativeDataObject {
    Nested<UserDataObject> user;
    Nested<UnitsDataObject> units;
    Nested<LocationDataObject> location;
    Nested<MarshalDataObject> marshal;

    void parse(const Json& data, const DecodeContext& context);
};

/// One march of the player.
struct MarchDataObject {
    int cityId = 0;
    int type = 0; ///< 1 attack, 2 spy, 3 reinforcement, 4 joint attack, 5 temple march
    std::string key;
    int direction = 0; ///< 1 out, 2 waiting at the target, 3 back
    int marshalId = 0;
    int timeLeft = 0;
    int allTime = 0;
    Maybe<UnitGroups> listUnits;
    Maybe<SharedList<CorporativeDataObject>> listCooperative;
    Nested<LocationDataObject> attacked;

    void parse(const Json& data, const DecodeContext& context);
};

/// The notice of a march coming at a location of the player.
struct NotesDataObject {
    int type = 0; ///< 1 attack, 2 spy, 3 reinforcement
    std::string key;
    int timeLeft = 0;
    int allTime = 0;
    Maybe<UnitGroups> listUnits;
    std::shared_ptr<MarshalDataObject> marshal;
    Maybe<std::vector<BoostDataObject>> boosts; ///< the sender's
    Nested<LocationDataObject> myLocation;
    Nested<UserDataObject> enemy;

    void parse(const Json& data, const DecodeContext& context);
};

/// A squad of the player standing at another player's location.
struct ReinforceDataObject {
    std::string key;
    int cityId = 0; ///< the city that sent it
    int marshalId = 0;
    Nested<UnitsDataObject> units;
    Nested<LocationDataObject> location;
    Nested<UserDataObject> user; ///< the host

    void parse(const Json& data, const DecodeContext& context);
};

/// A squad standing at a location.
struct DefenceDataObject {
    std::string key;
    std::shared_ptr<MarshalDataObject> marshal;
    Nested<LocationDataObject> locationCurrent; ///< where it stands
    Nested<LocationDataObject> locationDefence; ///< the city that it came from
    Nested<UnitsDataObject> units;
    Nested<UserDataObject> user; ///< its owner

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
