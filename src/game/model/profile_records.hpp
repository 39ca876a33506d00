#pragma once

#include "game/protocol/records/profile.hpp"
#include "game/protocol/records/rating.hpp"

/// The small records of the player's profile. Only managers write them; each `I...` name is the read-only view
/// that the interface gets.
namespace qm::model {

// Other players' cards carry these three too, so they are defined with the decoded records.
using qm::AchievementsInfo;
using qm::LegendAchievesInfo;
using qm::StatisticInfo;

/// A bookmark on the world map. Its `type` is the flag's colour: 1 red, 2 green, 3 purple, 4 yellow, 5 black.
struct BookmarkInfo : BookmarkDataObject {
    explicit BookmarkInfo(BookmarkDataObject data) : BookmarkDataObject(std::move(data)) {}

    void update(int newType, std::string newMsg) {
        type = newType;
        msg = std::move(newMsg);
    }
};

struct ContactInfo {
    std::string key;
    int userId = 0;
    std::string name; ///< as the player named the contact
    std::string photo;

    void update(std::string newName) { name = std::move(newName); }
};

/// The state of the prize roulette.
struct RoleteInfo {
    int roleteIdSlot = 0;    ///< the set of prizes on the wheel
    int roleteIdAward = 0;   ///< where the last spin stops
    int roleteFreeCount = 0; ///< free spins left

    void update(int idSlot, int freeCount) {
        roleteIdSlot = idSlot;
        roleteFreeCount = freeCount;
    }
    void updateAvard(int idAward) { roleteIdAward = idAward; }
};

/// One rating table. Its maps are keyed by category and have no entry for one that was never received.
struct RatingInfo {
    explicit RatingInfo(int ofType) : type(ofType) {}

    int type;
    int time = 0; ///< seconds until the tournament ends, as of the last list received
    std::map<int, int> place;
    std::map<int, SharedList<UserDataObject>> dicts; ///< the leaders, in the server's order
    std::map<int, double> myRating;

    void update(const RatingDataObject& ratingData) {
        time = ratingData.time;
        place[ratingData.category] = ratingData.place;
        dicts[ratingData.category] = ratingData.list;
    }
    void updateRating(int category, double count) { myRating[category] = count; }
};

struct Rating {
    RatingInfo tournament{RatingDataObject::TYPE_WEEK};
    RatingInfo winners{RatingDataObject::TYPE_WINNERS};
    RatingInfo total{RatingDataObject::TYPE_TOTAL};
    RatingInfo alliance{RatingDataObject::TYPE_TOTAL};
};

using IAchievementsInfo = const AchievementsInfo;
using ILegendAchievesInfo = const LegendAchievesInfo;
using IBookmarkInfo = const BookmarkInfo;
using IContactInfo = const ContactInfo;
using IRoleteInfo = const RoleteInfo;

} // namespace qm::model
