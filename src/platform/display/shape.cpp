/*
 * Turns rectangles, circles and lines into convex polygons with a color at each corner. All of
 * them end in addPolygon, the one place that stores a figure, grows the bounds and asks for a
 * redraw. Drawing and hit testing then read the stored corners.
 */
#include "platform/display/shape.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/painter.hpp"

namespace qm {

Shape& Shape::addPolygon(std::vector<Point> corners, const Fill& fill) {
    // A repeated corner would make an edge without a direction.
    const auto same = [](Point a, Point b) { return !(distance(a, b) > 1e-6); };
    // The test is negated so that a distance of NaN also counts as a repeat.
    corners.erase(std::unique(corners.begin(), corners.end(), same), corners.end());
    if (corners.size() > 1 && same(corners.front(), corners.back())) corners.pop_back();
    if (corners.size() < 3) return *this;

    Rect area{corners.front(), {}};
    for (const Point corner : corners) area = area.united({corner, {}});
    std::vector<Color> colors;
    for (const Point corner : corners) {
        // The share runs from the top edge to the bottom one: between y 10 and 30, a corner at 15
        // gets 0.25.
        colors.push_back(mixColors(fill.color, fill.bottom.value_or(fill.color), (corner.y - area.y) / area.height));
    }
    // The first figure replaces the empty bounds, which would otherwise pull the origin in.
    _bounds = _figures.empty() ? area : _bounds.united(area);
    _figures.push_back({std::move(corners), std::move(colors), fill.alpha});
    requestRedraw();
    return *this;
}

Shape& Shape::addRect(const Rect& area, const Fill& fill, double cornerRadius) {
    if (area.empty()) return *this;
    const double radius = clampTo(cornerRadius, 0, std::min(area.width, area.height) / 2);
    // A radius of 16 gives 8 steps a quarter. At radius 0 the points of a quarter coincide, and
    // addPolygon leaves one of them.
    const int steps = clampTo(toInt(2 * std::sqrt(radius)), 2, 32);
    const Rect inner = area.inflated(-radius, -radius);
    // Ordered by angle: cosine and sine are both positive in quarter 0, so it rounds the right
    // bottom corner.
    const Point centers[] = {
        {inner.right(), inner.bottom()}, {inner.x, inner.bottom()}, inner.origin(), {inner.right(), inner.y}};
    std::vector<Point> corners;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int step = 0; step <= steps; ++step) {
            const double angle = toRadians(90 * (quarter + double(step) / steps));
            corners.push_back(centers[quarter] + Point(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return addPolygon(std::move(corners), fill);
}

Shape& Shape::addCircle(Point center, double radius, const Fill& fill) {
    return addRect(Rect(center, {}).inflated(radius, radius), fill, radius);
}

Shape& Shape::addLine(Point from, Point to, double thickness, const Fill& fill) {
    if (from == to) return *this;
    // Half the thickness, at a right angle to the line: from (0, 0) to (10, 0) with thickness 4 it
    // is (0, 2).
    const Point side = Point(from.y - to.y, to.x - from.x) * (thickness / 2 / distance(from, to));
    return addPolygon({from - side, to - side, to + side, from + side}, fill);
}

void Shape::clear() {
    _figures.clear();
    _bounds = {};
    requestRedraw();
}

void Shape::draw(Painter& painter) const {
    if (!_bounds.intersects(painter.visibleArea())) return;
    for (const Figure& figure : _figures) painter.fillConvex(figure.corners, figure.colors, figure.alpha);
}

DisplayObject* Shape::hitContent(Point point, bool) {
    const auto holds = [&](const Figure& figure) { return polygonContains(figure.corners, point); };
    return std::ranges::any_of(_figures, holds) ? this : nullptr;
}

} // namespace qm
