/*
 * Draws solids given in paces as SVG paths seen from a raised corner. A face is dropped if it
 * turns away from the eye, otherwise tinted by its angle to the sun, projected and written to the
 * current layer. Nothing compares depths, so later drawing covers earlier; queue() and finish()
 * put whole objects in order from back to front. Projected points are gathered on the way for
 * bounds() and outline(), and paint() stacks floor, shadows and body.
 */
#include "sandbox/pack/city/iso.hpp"

#include <algorithm>

#include "sandbox/pack/city/town_plan.hpp"

namespace qm::pack {
namespace {

constexpr Vec TO_SUN{0.77, -0.14, 0.62};
constexpr Vec TO_EYE{1, 1, 1};
// Takes a point down to the ground along the light: the top of a 4 pace post lands 2 paces toward
// lower u and 0.8 toward higher v.
constexpr Vec SHADOW_PER_HEIGHT{-0.5, 0.2, -1};
constexpr Color SUNLIGHT{0xffeeb8};
constexpr Color SHADE{0x1d1a3c};
constexpr Color SHADOW{0x101c28};
constexpr double SHADOW_RIM = 3;

/// Of length 1, or 0 for a face without area.
Vec outwardNormal(Vec a, Vec b, Vec outward) {
    const Vec normal{a.v * b.z - a.z * b.v, a.z * b.u - a.u * b.z, a.u * b.v - a.v * b.u};
    const double length = normal.length();
    // A zero normal has a dot product of 0 with the eye, so the callers cull such a face.
    return length < 1e-9 ? Vec{} : normal * ((normal.dot(outward) < 0 ? -1 : 1) / length);
}

double measure(const std::function<Vec(double)>& curve) {
    constexpr int STEPS = 8;
    double length = 0;
    for (int i = 0; i < STEPS; ++i) length += (curve((i + 1.0) / STEPS) - curve(1.0 * i / STEPS)).length();
    return length;
}

int piecesIn(double length, double piece) {
    // At least one piece, since callers divide by the count. A length of 2 with pieces of 0.6
    // gives 3, each stretched to 0.67.
    return std::max(1, static_cast<int>(std::lround(length / piece)));
}

std::vector<Point> convexHull(std::vector<Point> points) {
    if (points.size() < 3) return points;
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
    std::vector<Point> hull;
    // The first pass builds one chain of the hull over the sorted points, the second the other
    // over the reversed ones.
    for (int side = 0; side < 2; ++side) {
        const std::size_t start = hull.size();
        for (const Point point : points) {
            while (hull.size() >= start + 2) {
                const Point a = hull.back() - hull[hull.size() - 2];
                const Point b = point - hull.back();
                // Keeps only real turns to one side; points in a straight line and duplicates are
                // dropped.
                if (a.x * b.y - a.y * b.x > 1e-6) break;
                hull.pop_back();
            }
            hull.push_back(point);
        }
        // The last point of a pass is the first of the next.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

} // namespace

Point Vec::onScreen() const {
    return {(u - v) * PACE_X, (u + v) * PACE_Y - z * PACE_Z};
}

std::string pathThrough(const std::vector<Point>& points) {
    std::string data;
    for (const Point point : points) {
        // Tenths of a pixel are fine enough, and whole numbers print several times faster than reals.
        fmt::format_to(std::back_inserter(data), "{}{}e-1 {}e-1", data.empty() ? 'M' : ' ', std::lround(point.x * 10),
                       std::lround(point.y * 10));
    }
    return data;
}

Color Iso::lit(Color color, Vec normal) {
    // A face toward +u gets 0.77 - 0.5 = 0.27 and warms; one toward +v gets -0.64 and takes 41% of
    // the shade.
    const double light = normal.dot(TO_SUN) - 0.5;
    if (light < 0) return color.mixed(SHADE, std::min(0.55, -light * 0.64));
    // Away from black rather than toward white, which would wash the colour out.
    return color.mixed(Color{}, -light * 0.3).mixed(SUNLIGHT, light * 0.3);
}

void Iso::lay(const Surface& surface, Vec inside, const Material& material) {
    const int courses = piecesIn(measure([&](double up) { return surface(0.5, up); }), material.course);
    for (int row = 0; row < courses; ++row) {
        const double low = 1.0 * row / courses;
        const double high = (row + 1.0) / courses;
        // Stripes are counted at the lower edge for all courses, so that they line up; other
        // pieces are counted at each course's own height, so a tapering wall has fewer near its
        // top.
        const double gauge = material.striped ? 0 : (low + high) / 2;
        const int pieces = piecesIn(measure([&](double across) { return surface(across, gauge); }), material.piece);
        // Odd courses move by half a piece, as in brickwork. Four pieces then become five, the
        // outer two cut to half by the clamps.
        const double shift = material.striped ? 0 : row % 2 * 0.5;
        for (int i = 0; i - shift < pieces; ++i) {
            const double from = std::max(0.0, (i - shift) / pieces);
            const double to = std::min(1.0, (i + 1 - shift) / pieces);
            const std::vector corners{surface(from, low), surface(to, low), surface(to, high), surface(from, high)};
            const Vec centre = corners[0].toward(corners[2], 0.5);
            // Diagonals still span a face when one edge has shrunk to a point, as at the tip of a
            // cone.
            const Vec normal = outwardNormal(corners[2] - corners[0], corners[3] - corners[1], centre - inside);
            if (normal.dot(TO_EYE) <= 0) continue;

            // The power favours the main colour: a middling draw of 0.5 mixes in only 18% of the
            // second.
            const double odd = material.striped ? i % 2 : std::pow(dice.between(0, 1), 2.5);
            const double tone = dice.spread(material.mottle);
            Color color = material.color.mixed(material.second, odd);
            color = lit(tone > 0 ? color.lighter(tone) : color.darker(-tone), normal);
            // Walls darken toward the ground and roofs toward their eaves, which gives both some weight.
            if (normal.z < 0.98 && courses > 1)
                color = color.mixed(SHADE, 0.2 * std::pow(1 - gauge, 2) * !material.striped);
            layer().add(R"(<path d="{}z" fill="{}" stroke="{}" stroke-width=".7" stroke-linejoin="round"/>)",
                        trace(corners), color, color.darker(material.joint));
        }
    }
}

void Iso::lay(Vec low0, Vec low1, Vec high0, Vec high1, Vec inside, const Material& material) {
    lay([=](double across, double up) { return low0.toward(low1, across).toward(high0.toward(high1, across), up); },
        inside, material);
}

void Iso::facet(const std::vector<Vec>& corners, Vec inside, Color color) {
    // The first three corners must not lie in one line, or the face has no normal and is dropped.
    const Vec normal = outwardNormal(corners[1] - corners[0], corners[2] - corners[0], corners[0] - inside);
    if (normal.dot(TO_EYE) <= 0) return;
    const auto paint = lit(color, normal).hex();
    // The edge in the face's own colour closes hairline gaps between neighbours.
    polygon(corners, paint, stroke(paint, 0.6));
}

void Iso::polygon(const std::vector<Vec>& corners, std::string_view paint, std::string_view more) {
    layer().path(trace(corners) + 'z', paint, more);
}

void Iso::line(const std::vector<Vec>& points, Color color, double width, double alpha) {
    layer().path(trace(points), "none", stroke(color.hex(), width, alpha));
}

void Iso::beam(Vec from, Vec to, Color color, double width) {
    // Moves the light stroke right and up on the screen, so the dark one shows along the other
    // side.
    const Vec glint = Vec{1, -1, 1} * (width / 160);
    line({from, to}, color.darker(0.5), width);
    line({from + glint, to + glint}, color.lighter(0.08), width * 0.55);
}

void Iso::castShadow(const std::vector<Vec>& points) {
    std::vector<Point> cast;
    for (const Vec point : points) cast.push_back((point + SHADOW_PER_HEIGHT * point.z).onScreen());
    // The hull fills every hollow, so a concave body needs a call for each convex part.
    cast = convexHull(cast);
    _shadows.add(R"(<path d="{}z"/>)", pathThrough(cast));
    _shadowPoints.insert(_shadowPoints.end(), cast.begin(), cast.end());
}

// Only records the corners, in pixels from `at`; the layer is returned unmoved, so the caller must
// add the place to its own coordinates.
Svg& Iso::sketch(Vec at, const Box& reach) {
    for (const Point corner : {Point{reach.x, reach.y},
                               {reach.right(), reach.y},
                               {reach.x, reach.bottom()},
                               {reach.right(), reach.bottom()}}) {
        _solidPoints.push_back(at.onScreen() + corner);
    }
    return layer();
}

// Calls must not nest, because the inner one's end clears the flag for the rest of the outer.
void Iso::onFloor(const std::function<void()>& draw) {
    _onFloor = true;
    draw();
    _onFloor = false;
}

void Iso::queue(Vec at, std::function<void()> draw) {
    // A larger sum is nearer to the eye. The drawing runs later, so whatever it refers to must
    // live until finish().
    _queue.emplace_back(at.u + at.v + 1.5 * at.z, std::move(draw));
}

void Iso::finish() {
    // Stable, so that drawings at equal depth keep the order in which they were queued.
    std::stable_sort(_queue.begin(), _queue.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A drawing must not call queue() itself, which could invalidate this loop's iterators.
    for (const auto& entry : _queue) entry.second();
    _queue.clear();
    _solidPoints = convexHull(std::move(_solidPoints));
}

Box Iso::bounds() const {
    Point low;
    Point high;
    for (const auto* points : {&_solidPoints, &_shadowPoints}) {
        for (const Point point : *points) {
            low = {std::min(low.x, std::floor(point.x)), std::min(low.y, std::floor(point.y))};
            high = {std::max(high.x, std::ceil(point.x)), std::max(high.y, std::ceil(point.y))};
        }
    }
    return Box{low.x, low.y, high.x - low.x, high.y - low.y}.inset(-2 * SHADOW_RIM);
}

std::vector<Point> Iso::outline() const {
    return convexHull(_solidPoints);
}

void Iso::paint(Svg& target, Point origin, double scale) const {
    const Box place{origin.x, origin.y, scale, scale};
    target.place(_floor, place);
    // Rims of falling opacity soften the shadows. A blur would fade at the picture's edge, and show where tiles meet.
    for (const auto& [rim, alpha] : {std::pair{SHADOW_RIM, 0.1}, {SHADOW_RIM / 2, 0.15}, {0.0, 0.26}}) {
        target.open(opacity(alpha) + stroke(SHADOW.hex(), 2 * rim) + fmt::format(R"(fill="{}")", SHADOW));
        target.place(_shadows, place).close();
    }
    target.place(_body, place);
}

std::string Iso::trace(const std::vector<Vec>& points) {
    std::vector<Point> projected;
    for (const Vec point : points) projected.push_back(point.onScreen());
    // Without this record a face would be missing from bounds() and outline().
    _solidPoints.insert(_solidPoints.end(), projected.begin(), projected.end());
    return pathThrough(projected);
}

} // namespace qm::pack
