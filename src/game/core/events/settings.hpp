#pragma once

#include "game/core/events/payloads.hpp"

#include <string>

namespace qm {

struct AnimationSwitch {
    bool start = false;
};

namespace ManagerStream {

inline constexpr Event<Bus> USER_SETTINGS_UPDATE{"userSettingsUpdate"};
/// The server's copy was read.
inline constexpr Event<Bus> USER_SETTINGS_LOAD{"userSettingsLoad"};
/// The whole record as JSON, to be sent to the server.
inline constexpr Event<Bus, std::string> USER_SETTINGS_SAVE{"userSettingsSave"};
inline constexpr Event<Bus, AnimationSwitch> USER_ANIMATION_UPDATE{"userAnimationUpdate"};

} // namespace ManagerStream

} // namespace qm
