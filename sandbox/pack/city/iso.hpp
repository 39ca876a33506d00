#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/geometry.hpp"
#include "sandbox/pack/dice.hpp"
#include "sandbox/pack/svg.hpp"

namespace qm::pack {

/// A point or a direction in paces: u runs down to the right, v down to the left, z up.
struct Vec {
    double u = 0;
    double v = 0;
    double z = 0;

    Vec operator+(Vec other) const { return {u + other.u, v + other.v, z + other.z}; }
    Vec operator-(Vec other) const { return {u - other.u, v - other.v, z - other.z}; }
    Vec operator*(double factor) const { return {u * factor, v * factor, z * factor}; }
    double dot(Vec other) const { return u * other.u + v * other.v + z * other.z; }
    double length() const { return std::sqrt(dot(*this)); }
    Vec raised(double by) const { return {u, v, z + by}; }
    Vec toward(Vec other, double share) const { return *this + (other - *this) * share; }

    /// In pixels from the origin.
    Point onScreen() const;

    /// The point of the level circle around this one; an angle of 0 lies along u.
    Vec around(double radius, double angle) const {
        return {u + radius * std::cos(angle), v + radius * std::sin(angle), z};
    }
};

/// What a surface is laid from.
struct Material {
    Color color;
    Color second;        ///< of the odd piece, or of every other stripe
    double course = 1;   ///< a piece's height, in paces
    double piece = 1;    ///< its width
    double joint = 0;    ///< how much darker the lines between pieces are
    double mottle = 0;   ///< how much the pieces differ
    bool framed = false; ///< a wall of it shows timbers
    bool striped = false;
};

/// An isometric picture being drawn, lit by a sun low in the direction of u. Later things cover earlier ones, but all
/// shadows lie between the floor and whatever stands on it.
class Iso {
public:
    /// Maps (across, up), each 0 to 1, to a point.
    using Surface = std::function<Vec(double across, double up)>;

    /// A clip that belongs at a point of the picture.
    struct Fixture {
        std::string clip;
        Point at;
    };

    static constexpr Color INK{0x241710};

    /// `color` as it looks on a face that points along `normal`.
    static Color lit(Color color, Vec normal);

    /// Lays the pieces of a material over the part of a surface that is in view. `inside` is any point behind it.
    void lay(const Surface& surface, Vec inside, const Material& material);
    /// The same for a flat face: the two lower corners, then the two above them.
    void lay(Vec low0, Vec low1, Vec high0, Vec high1, Vec inside, const Material& material);

    /// One lit, flat face, if it is in view.
    void facet(const std::vector<Vec>& corners, Vec inside, Color color);
    void polygon(const std::vector<Vec>& corners, std::string_view paint, std::string_view more = "");
    void line(const std::vector<Vec>& points, Color color, double width, double alpha = 1);
    /// A round timber with its lit side.
    void beam(Vec from, Vec to, Color color, double width);

    /// The shadow of the solid that these points span.
    void castShadow(const std::vector<Vec>& points);

    /// For markup of one's own, which must stay within `reach` of `at`.
    Svg& sketch(Vec at, const Box& reach);

    /// Until `draw` returns, all goes under the shadows.
    void onFloor(const std::function<void()>& draw);

    /// Puts drawing off until `finish`, which draws the farthest first.
    void queue(Vec at, std::function<void()> draw);
    void finish();

    void attach(std::string clip, Vec at) { _fixtures.push_back({std::move(clip), at.onScreen()}); }
    const std::vector<Fixture>& fixtures() const { return _fixtures; }

    /// What has been drawn, in pixels from the origin: all of it, and the outline of what is not shadow.
    Box bounds() const;
    std::vector<Point> outline() const;

    void paint(Svg& target, Point origin, double scale = 1) const;

    Dice dice{1};

private:
    Svg& layer() { return _onFloor ? _floor : _body; }
    std::string trace(const std::vector<Vec>& points);

    Svg _floor{1, 1};
    Svg _shadows{1, 1};
    Svg _body{1, 1};
    bool _onFloor = false;
    std::vector<Point> _solidPoints;
    std::vector<Point> _shadowPoints;
    std::vector<std::pair<double, std::function<void()>>> _queue;
    std::vector<Fixture> _fixtures;
};

/// Path data through the points.
std::string pathThrough(const std::vector<Point>& points);

} // namespace qm::pack
