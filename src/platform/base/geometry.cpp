/*
 * Counts edge crossings to place a point in a polygon, and rotates, bounds and inverts with affine
 * maps.
 */
#include "platform/base/geometry.hpp"

namespace qm {

bool polygonContains(std::span<const Point> corners, Point point) {
    if (corners.empty()) return false;
    bool inside = false;
    Point from = corners.back();
    for (Point to : corners) {
        const bool spansRow = (from.y > point.y) != (to.y > point.y);
        // A level edge never spans the row, so the division is not reached with equal heights.
        if (spansRow && point.x < lerp(from, to, (point.y - from.y) / (to.y - from.y)).x) inside = !inside;
        from = to;
    }
    return inside;
}

Matrix Matrix::rotation(double angle) {
    const double cos = std::cos(angle);
    const double sin = std::sin(angle);
    return {cos, sin, -sin, cos, 0, 0};
}

Rect Matrix::apply(const Rect& rect) const {
    const Point origin = apply(rect.origin());
    const Point across{a * rect.width, b * rect.width};
    const Point down{c * rect.height, d * rect.height};
    // A side that the map turns negative moves the origin back: scaling x by -1 takes x 0, width
    // 10 to x -10, width 10.
    return {origin.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            origin.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

std::optional<Matrix> Matrix::inverted() const {
    const double det = a * d - b * c;
    // Refuses zero, subnormal, infinite and NaN determinants alike.
    if (!std::isnormal(det)) return std::nullopt;
    return Matrix{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

} // namespace qm
