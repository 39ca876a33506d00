#pragma once

#include "platform/kit/label.hpp"

#include <algorithm>

namespace qm {

/// Draws a label's text smaller where it is wider than `room`, until it fits, down to `smallest` of its style's size.
inline void fitWidth(Label& label, double room, double smallest = 0) {
    const double needed = label.textSize().width;
    const double size = label.style().size;
    if (needed <= room || needed <= 0 || size <= 0) return;
    label.setStyle(label.style().sized(size * std::max(smallest, std::max(0.0, room) / needed)));
}

} // namespace qm
