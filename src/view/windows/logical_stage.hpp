#pragma once

#include "platform/base/geometry.hpp"

/// The screen as panels see it: always 768 units wide, and as high as the device's shape makes it (1024 at 3:4).
namespace qm::LogicalStage {

inline constexpr int WIDTH = 768;
inline constexpr int BOTTOM_BAR_HEIGHT = 183;

int height();
inline Rect area() {
    return {0, 0, WIDTH, height()};
}

/// The height above the HUD's bottom bar, or all of it while that is away: on the full-screen world map, and while
/// the city is edited or a building placed.
int contentHeight();

} // namespace qm::LogicalStage
