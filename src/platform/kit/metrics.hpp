#pragma once

#include "platform/display/text/vector_text.hpp"

namespace qm {

enum class HorizontalAlign { LEFT, CENTER, RIGHT };
enum class Axis { HORIZONTAL, VERTICAL };

/// Room inside a control's edges: `{.left = 10}` or `Padding::all(3.5)`.
struct Padding {
    double top = 0, right = 0, bottom = 0, left = 0;

    static constexpr Padding all(double value) { return {value, value, value, value}; }

    constexpr Rect inside(Size size) const {
        return {left, top, std::max(0.0, size.width - left - right), std::max(0.0, size.height - top - bottom)};
    }
    constexpr Size around(Size size) const { return {size.width + left + right, size.height + top + bottom}; }
    bool operator==(const Padding&) const = default;
};

/// The part of `spare` room that goes before something aligned so. It is whole, which keeps pictures sharp.
template <class Align>
double roomBefore(Align align, double spare) {
    return std::floor(spare * static_cast<int>(align) / 2);
}

constexpr Axis across(Axis axis) {
    return axis == Axis::HORIZONTAL ? Axis::VERTICAL : Axis::HORIZONTAL;
}
constexpr double along(Axis axis, Point point) {
    return axis == Axis::HORIZONTAL ? point.x : point.y;
}
constexpr double along(Axis axis, Size size) {
    return axis == Axis::HORIZONTAL ? size.width : size.height;
}
/// A Point or a Size from its parts along and across an axis.
template <class Pair>
constexpr Pair oriented(Axis axis, double length, double breadth) {
    return axis == Axis::HORIZONTAL ? Pair(length, breadth) : Pair(breadth, length);
}

} // namespace qm
