#pragma once

#include <optional>
#include <string_view>

#include "sandbox/pack/svg.hpp"

namespace qm::pack {

/// Paints the moment `time`, 0 to 1, of a loop over the whole of `svg`.
using ClipPainter = void (*)(Svg& svg, double time, Color main, Color trim);

/// Null for an unknown name.
ClipPainter findClipPainter(std::string_view name);

struct Outfit {
    Color coat;
    Color hat;
    std::optional<Color> load; ///< a bundle on the back
};

/// Both walks lead to the right.
enum class Pose { TOWARD, AWAY, IDLE };

/// A figure with its feet at (16, 41).
void paintWalker(Svg& svg, double time, const Outfit& outfit, Pose pose);

} // namespace qm::pack
