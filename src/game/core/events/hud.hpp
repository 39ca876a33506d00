#pragma once

#include "game/core/buses.hpp"
#include "platform/base/geometry.hpp"

namespace qm {

/// Where the world map wants its pointer to the player's city.
struct HomePointerCoords {
    Point point;         ///< Its centre, in logical units. A coordinate may be NaN.
    double distance = 0; ///< From there to the city, in locations.
    double angle = 0;    ///< Degrees from -180 to 180, of the direction from the city to the point.
};

namespace ManagerStream {

inline constexpr Event<Bus, HomePointerCoords> HOME_POINTER_PLACE{"homePointerPlace"};
/// The city is in view.
inline constexpr Event<Bus> HOME_POINTER_HIDE{"homePointerHide"};

} // namespace ManagerStream

} // namespace qm
