#pragma once

#include "platform/kit/label.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

/// Draws a label's text smaller where it is wider than `room`, until it fits, down to `smallest` of its style's size.
inline void fitWidth(Label& label, double room, double smallest = 0) {
    const double needed = label.textSize().width;
    const double size = label.style().size;
    if (needed <= room || needed <= 0 || size <= 0) return;
    label.setStyle(label.style().sized(size * std::max(smallest, std::max(0.0, room) / needed)));
}

/// How much smaller than its style a name on a tile may be drawn before it takes a second line: less is hard to read.
inline constexpr double LEAST_NAME_SCALE = 0.75;

/// Shows a label's text whole in the box of `style`, for a name that must never be cut: in that style where it fits,
/// else drawn smaller until it does, down to `smallest` of the style's size, and beyond that wrapped between its words
/// at the largest size at which two lines hold it (or at the least size in as many lines as it takes). Gives the height
/// that its lines after the first take.
inline double fitWhole(Label& label, const TextStyle& style, double smallest) {
    label.setStyle(style);
    const double room = style.width.value_or(0);
    const auto fits = [&] { return label.renderer().measureText().width <= room; };
    if (room <= 0 || style.size <= 0 || fits()) return 0;
    // In half points, each measured: kerning and rounding make a width not quite proportional to the size.
    const double least = style.size * smallest;
    const double wide = label.renderer().measureText().width;
    for (double size = std::max(least, std::floor(style.size * room / wide * 2) / 2); size >= least; size -= 0.5) {
        label.setStyle(style.sized(size));
        if (fits()) return 0;
    }
    // Two lines at most, if any size holds it so.
    for (double size = style.size; size >= least; size -= 0.5) {
        label.setStyle(style.sized(size).wrapped());
        if (fits() && label.renderer().numLines() <= 2) break;
    }
    if (!fits() || label.renderer().numLines() > 2) label.setStyle(style.sized(least).wrapped());
    return (label.renderer().numLines() - 1) * label.style().lineHeight();
}

} // namespace qm
