#include "view/components/mail/world_link.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/world.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/sound/sound_data.hpp"

#include <fmt/format.h>

namespace qm {

std::string positionText(Point position) {
    return fmt::format("x: {}; y: {}", static_cast<long long>(position.x), static_cast<long long>(position.y));
}

void showOnWorldMap(Point position) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    const WorldTarget target{.position = position};
    if (GameProxy::openWorld()) {
        dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, target);
    } else {
        dispatch(ManagerStream::WORLD_OPEN, target);
    }
}

} // namespace qm
