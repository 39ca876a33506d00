#pragma once

#include "sandbox/pack/svg.hpp"

namespace qm::pack {

/// The ground of one sector of the world map: heather, grass and stones over a moor, which meets itself at every edge.
Svg paintMoor(int size, unsigned seed);

/// The button of a march: a pin whose point is at (43, 130), round about a portrait 62 across at (6, 6).
enum class PinState { UP, OVER, DOWN };
Svg paintPin(PinState state);

/// What masks the portrait on the pin: a disc 62 across.
Svg paintPortraitMask();

/// One tile of a march's line, `length` long, its arrow pointing along the line: to the target, or `home` back.
Svg paintArrowTile(int length, int height, Color main, bool home);

/// A picture that shows nothing.
Svg paintNothing(int size);

} // namespace qm::pack
