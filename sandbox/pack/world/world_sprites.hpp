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

/// Behind a wonder or an obelisk: the moor at dawn, rolling away under a low sun to a line of far hills.
Svg paintMoorAtDawn(int width, int height, unsigned seed);

/// Before it: tufts of grass and weathered stones along the foot, where a strip of the page lies over the picture.
Svg paintMoorForeground(int width, int height, unsigned seed);

} // namespace qm::pack
