#pragma once

#include "platform/display/gpu/device.hpp"

#include <span>
#include <vector>

namespace qm {

/// The few rectangles that a picture repairs, out of the many areas that changed: those that overlap or touch are
/// joined, and so are two whose join adds little; then the pair whose join adds least, until at most `most` are left,
/// none of which touches another. Each is clipped to `within`; empty ones go.
std::vector<gpu::Box> mergeDamage(std::span<const gpu::Box> areas, const gpu::Box& within, std::size_t most);

/// The whole pixels that cover an area, with a margin for what is drawn on fractions of pixels.
gpu::Box pixelsAround(const Rect& area, int margin);

} // namespace qm
