/*
 * Sends the player to a world map position by dispatching one of two map events, and builds the
 * display name of a place's owner.
 */
#include "view/components/location_links.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/protocol/records/user.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

void goToPosition(Point position, GoTo how, Closing closing) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    if (closing == Closing::ALL_BEFORE) PanelManager::closeAllDialog();
    // BY_SCREEN is settled here, after any closing beforehand: an open world map is only
    // re-centred, otherwise WORLD_OPEN brings it up.
    const bool lookAt = how == GoTo::LOOK_AT || (how == GoTo::BY_SCREEN && GameProxy::openWorld());
    const WorldTarget target{.position = position};
    if (lookAt) {
        dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, target);
    } else {
        dispatch(ManagerStream::WORLD_OPEN, target);
    }
    if (closing == Closing::ALL_AFTER) PanelManager::closeAllDialog();
}

std::string getOwnerName(const UserDataObject* owner) {
    if (!owner) return {};
    std::string name;
    // A record with id 0 counts as no alliance, so no brackets appear.
    if (owner->alliance && owner->alliance->id > 0) name = "[" + owner->alliance->tag + "] ";
    return name + GameUtils::fullName(owner->firstName, owner->lastName);
}

} // namespace qm
