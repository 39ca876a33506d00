#pragma once

#include "game/protocol/records/march.hpp"
#include "game/protocol/records/profile.hpp"

/// An alliance's territory and its members' affairs. The alliance itself is in user.hpp.
namespace qm {

/// One location or cell of the alliance map.
struct AllianceLocationDataObject {
    static constexpr int STATE_FREE = 1;
    static constexpr int STATE_COMPETITION = 2;
    static constexpr int STATE_NONAGGRESSION = 3;
    static constexpr int STATE_CAPTURED = 4;

    std::shared_ptr<AllianceDataObject> aliance; ///< the owner
    int level = 0;
    int locationX = 0; ///< on the alliance map
    int locationY = 0;
    int worldX = 0;
    int worldY = 0;
    int type = 0; ///< 0 where there is no location
    int state = 0;
    int colorId = 0;
    int time = 0;         ///< server time at which `state` ends
    bool isChild = false; ///< part of the larger location at `parentX`, `parentY`
    int parentX = 0;
    int parentY = 0;
    Maybe<SharedList<DignityDataObject>> positiv;
    Maybe<SharedList<DignityDataObject>> negativ;
    int subtype = 0;
    Maybe<SharedList<AllianceDataObject>> winners;

    void parse(const Json& data, const DecodeContext& context);
};

/// The detail of one alliance location.
struct LocationInfoDataObject : AllianceLocationDataObject {
    int upgradeCount = 0;
    int allianceMoney = 0;
    Maybe<SharedList<DefenceDataObject>> listDefence;

    /// Takes over all that can change about a location: level, upgrades, money, owner, troops, titles and state.
    void updateAll(const LocationInfoDataObject& changed);

    void parse(const Json& data, const DecodeContext& context);
};

/// An application to join, or an invitation.
struct AllianceRequestDataObject {
    std::string key;
    std::string text;
    Nested<UserDataObject> user; ///< who applied or is invited

    void parse(const Json& data, const DecodeContext& context);
};

/// A member's request for items.
struct AllianceWantDataObject {
    std::string key;
    int count = 0;
    int time = 0;
    int itemId = 0;
    int price = 0;
    int alliaceId = 0;
    bool confirm = false;
    std::shared_ptr<UserDataObject> sender;
    std::shared_ptr<UserDataObject> responser;

    void parse(const Json& data, const DecodeContext& context);
};

/// An entry of a location's money or upgrade history.
struct LocationHistoryDataObject {
    std::shared_ptr<AllianceLocationDataObject> location;
    std::shared_ptr<UserDataObject> user;
    int money = 0;
    int time = 0;

    void parse(const Json& data, const DecodeContext& context);
};

/// A line of the alliance wall.
struct WallDataObject {
    std::string key;
    std::string text; ///< a chat line in its JSON form
    int time = 0;

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
