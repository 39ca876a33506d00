/*
 * Copies a message's data onto an alliance map hex in place, so holders of the hex see the change.
 */
#include "game/model/world_location.hpp"

#include "game/protocol/records/alliance.hpp"

namespace qm::model {

void AllianceLocation::update(const AllianceLocationDataObject& data, int newUpdateTime) {
    worldX = data.worldX;
    worldY = data.worldY;
    type = data.type;
    alliance = data.aliance;
    colorId = data.colorId;
    state = data.state;
    time = data.time;
    level = data.level;
    isChild = data.isChild;
    parentX = data.parentX;
    parentY = data.parentY;
    subtype = data.subtype;
    // Written on every update: omitting the argument resets an earlier time to 0.
    updateTime = newUpdateTime;
}

} // namespace qm::model
