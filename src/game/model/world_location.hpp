#pragma once

#include "game/model/profile_records.hpp"
#include "game/protocol/records/user.hpp"

namespace qm::model {

/// One cell of the world map. A push replaces the whole cell.
struct WorldLocation {
    bool isBookmark() const { return bookmark != nullptr; }
    int bookmarkType() const { return bookmark ? bookmark->type : 0; }

    void update(std::shared_ptr<BookmarkInfo> newBookmark, bool isMine) {
        bookmark = std::move(newBookmark);
        isMyLocation = isMine;
    }

    std::string keyXY; ///< may be empty for a cell that was made up for a dialog and is in no cache
    std::shared_ptr<LocationDataObject> location = std::make_shared<LocationDataObject>();
    std::shared_ptr<BookmarkInfo> bookmark;
    bool isMyLocation = false;   ///< held by one of the player's cities
    std::int64_t lastUpdate = 0; ///< in `uptimeMs`
};

/// Another player's card.
struct LocationUserInfo {
    std::shared_ptr<UserDataObject> user;
    int count = 0;
};

/// One hex of the alliance map. It changes in place, so a view that keeps it sees every update.
struct AllianceLocation {
    /// A placeholder until its data arrives.
    AllianceLocation(int locationX, int locationY) : locationX(locationX), locationY(locationY) {}

    /// Leaves the border and the shadow, which depend on the neighbours.
    void update(const AllianceLocationDataObject& data, int newUpdateTime = 0);
    void updateState(int value) { state = value; }

    const int locationX;
    const int locationY;
    int type = 0; ///< of the location; 0 without data
    int subtype = 0;
    int level = 0;
    int worldX = 0;
    int worldY = 0;
    std::shared_ptr<AllianceDataObject> alliance; ///< its holder
    int updateTime = 0;
    int colorId = 0;
    int state = 0; ///< 1 free, 2 contested, 3 under a truce, 4 captured
    int time = 0;  ///< of the state
    bool isChild = false;
    int parentX = 0;
    int parentY = 0;

    std::string border; ///< a character for each neighbour, in the order of `GameUtils::getRound`
    bool shadow = false;
    std::string shadowId; ///< the shadow's texture
};

} // namespace qm::model
