#pragma once

#include "game/protocol/records/achievements.hpp"
#include "game/protocol/records/maybe.hpp"
#include "game/protocol/records/nested.hpp"
#include "platform/base/geometry.hpp"

#include <string>

/// Players, their places on the world map and their alliances: three records that nest in each other.
namespace qm {

/// One cell of the world map.
struct LocationDataObject {
    int type = 0; ///< the kind of location, by its id in the rules
    std::string key;
    int level = 0;
    std::string name;
    int x = 0;
    int y = 0;
    int skinId = 0;
    int restore = 0;    ///< server time until which it restores after an attack
    int statusTime = 0; ///< server time at which `locationState` ends
    int locationState = 0;
    int subtype = 0;
    std::shared_ptr<AllianceDataObject> allianceOwner;
    std::shared_ptr<UserDataObject> user;         ///< the owner
    Maybe<std::map<int, double>> listBoost;       ///< boost id to its end in server time, or else its value
    Maybe<std::map<int, int>> listDignityNegativ; ///< title id to its time
    Maybe<std::map<int, int>> listDignityPositiv;
    Maybe<SharedList<AllianceDataObject>> winners;
    double distance = 0; ///< never sent: the radar fills it in

    Point position() const { return {x, y}; }

    void parse(const Json& data, const DecodeContext& context);
};

/// A player as others see him: a friend, a member, an owner, a sender, a line of a rating.
struct UserDataObject {
    int id = 0;
    std::string loginId; ///< on the player's social network
    std::string firstName;
    std::string lastName;
    int userLevel = 0;
    int rating = 0;
    int place = 0;
    int money = 0;
    int cityLevel = 0;
    int lastVisit = 0; ///< seconds since the player was last in the game
    bool online = false;
    Nested<LocationDataObject> location;
    int role = 0; ///< rank in the alliance
    std::string specialization;
    int countUnits = 0;
    std::shared_ptr<AllianceDataObject> alliance;
    Maybe<std::vector<LegendAchievesInfo>> listLegendAchieves;
    Maybe<std::vector<AchievementsInfo>> listAchieves;
    Maybe<std::vector<StatisticInfo>> listStatistic;
    std::shared_ptr<PowerDataObject> power;

    /// The photo's address; a social network's placeholder picture reads as the game's own.
    std::string photo() const;
    void setPhoto(std::string address) { _photo = std::move(address); }

    void parse(const Json& data, const DecodeContext& context);

private:
    std::string _photo;
};

/// An alliance as lists, the world map and reports show it.
struct AllianceDataObject {
    struct Relation {
        int id = 0;       ///< the other alliance
        int relation = 0; ///< 1 friendly, 2 hostile
    };

    int id = 0;
    std::string name;
    std::string tag;
    std::string description;
    std::string arms; ///< the emblem's file name
    int level = 0;
    int role = 0; ///< the player's rank in it
    Nested<UserDataObject> leader;
    int status = 0; ///< 1 admission by application, 2 free admission
    int member = 0; ///< number of members
    int money = 0;
    int rating = 0;
    int place = 0;
    int countUnits = 0;
    std::vector<Relation> relation;

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
