/*
 * Draws what sits on top of walls: pitched roofs over rectangular buildings, and platforms, domes
 * or spires over round towers. Faces are painted from back to front, so the order of calls decides
 * what covers what, and details such as dormers and chimneys must follow the slopes they stand on.
 * Both entry points shade the whole building, walls included, and end by passing their highest
 * point or a place on the ridge to crown().
 */
#include "sandbox/pack/city/masonry.hpp"

#include <algorithm>

namespace qm::pack::masonry {
namespace {

void drawDormer(Iso& iso, const Part& part, Vec sill, Vec along, Vec side, double slope) {
    constexpr double HALF = 0.5;
    constexpr double WALL = 0.85;
    const Face face{sill, along, side, 2 * HALF};
    const Vec inside = sill - side * 0.3;
    // Carries a point of the front straight back to where the main roof reaches its height: at
    // slope 1.15, a height of 0.85 goes back 0.74. The slope must not be zero.
    const auto onRoof = [&](double x, double z) { return face.at(x, z) - side * (z / slope); };
    iso.facet({face.at(HALF, 0), face.at(HALF, WALL), onRoof(HALF, WALL)}, inside, TRIM);
    for (const double x : {-HALF - 0.12, HALF + 0.12}) {
        iso.lay(face.at(x, WALL), onRoof(x, WALL), face.at(0, WALL + 0.55), onRoof(0, WALL + 0.55), inside,
                part.material(1));
    }
    iso.facet({face.at(-HALF, 0), face.at(HALF, 0), face.at(HALF, WALL), face.at(0, WALL + 0.5), face.at(-HALF, WALL)},
              inside, TRIM);
    drawWindow(iso, face, 0, 0.12, windowColor(iso, part));
    iso.line({face.at(-HALF - 0.12, WALL), face.at(0, WALL + 0.55), face.at(HALF + 0.12, WALL)}, TIMBER, 1.6);
}

} // namespace

void drawRoof(Iso& iso, const Part& part, Vec top) {
    const bool alongU = part.size(0) > part.size(1);
    const Vec along = alongU ? U : V;
    const Vec side = alongU ? V : U;
    const double length = std::max(part.size(0), part.size(1)) / 2;
    const double depth = std::min(part.size(0), part.size(1)) / 2;
    const double rise = part.number("rise", depth * 1.15);
    const double slope = rise / depth;
    // Half the ridge. A hip pulls it in by the depth, so an 8 by 4 roof keeps 2 each way and a
    // square one becomes a pyramid. A gable runs it out over the eaves.
    const double ridge = part.is("hip") ? length - depth : length + EAVES;
    const auto& roofing = part.material(1);
    // The overhang continues the slope downward, but drops by no more than its own width on roofs
    // steeper than 1.
    const auto eave = [&](double a, double s) {
        return (top + along * (a * (length + EAVES)) + side * (s * (depth + EAVES)))
            .raised(-EAVES * std::min(slope, 1.0));
    };
    const auto peak = [&](double a) { return (top + along * (a * ridge)).raised(rise); };
    const Vec inside = top.raised(-1);
    const Color edge = roofing.color.darker(0.62);

    shadeSolid(iso, cornersOf(part.at, part.size(0), part.size(1)), part.size(2), {peak(-1), peak(1)});
    // The far slope comes first, then the ends, then the near slope, which covers their edges.
    // Passing one peak twice makes a triangle.
    iso.lay(eave(-1, -1), eave(1, -1), peak(-1), peak(1), inside, roofing);
    if (part.is("hip")) {
        iso.lay(eave(-1, -1), eave(-1, 1), peak(-1), peak(-1), inside, roofing);
        iso.lay(eave(1, -1), eave(1, 1), peak(1), peak(1), inside, roofing);
    } else {
        const Face gable{top + along * length, side, along, 2 * depth};
        const Vec apex = gable.at(0, rise);
        iso.lay(gable.at(-depth, 0), gable.at(depth, 0), apex, apex, top, part.material(0));
        if (part.material(0).framed) {
            iso.line({gable.at(-depth, 0), gable.at(depth, 0)}, TIMBER, 2);
            iso.line({gable.at(-depth / 2, rise / 2), gable.at(0, 0), gable.at(depth / 2, rise / 2)}, TIMBER, 1.6);
            iso.line({gable.foot, apex}, TIMBER, 1.6);
        } else if (rise > 1.7 && !part.is("blind")) {
            drawWindow(iso, gable, 0, 0.25, windowColor(iso, part));
        }
        iso.line({gable.at(-depth, -0.2), apex.raised(-0.2), gable.at(depth, -0.2)}, Color{0x1d1a3c}, 5, 0.25);
    }
    iso.lay(eave(-1, 1), eave(1, 1), peak(-1), peak(1), inside, roofing);
    iso.line({peak(-1), eave(-1, 1), eave(1, 1)}, edge, 1.5);
    if (part.is("hip")) {
        iso.line({eave(1, 1), eave(1, -1), peak(1)}, edge, 1.5);
        iso.beam(eave(1, 1), peak(1), roofing.color.lighter(0.25), 2);
    } else {
        for (const double s : {-1, 1}) iso.beam(eave(1, s), peak(1), TIMBER.lighter(0.15), 3);
    }
    iso.beam(peak(-1), peak(1), roofing.color.lighter(0.25), 3);

    const int dormers = static_cast<int>(part.number("dormers", 0));
    for (int i = 0; i < dormers; ++i) {
        const double place = (i - (dormers - 1) / 2.0) * 1.9;
        // The two factors must add up to 1 to set the sill on the slope: 0.88 of the way out, the
        // roof is at 0.12 of its rise.
        drawDormer(iso, part, (top + along * place + side * (depth * 0.88)).raised(rise * 0.12), along, side, slope);
    }
    if (part.is("chimney")) {
        // The foot is sunk 0.7 below the ridge to hide the joint, which leaves 0.8 of the 1.5
        // showing above it.
        const Vec foot = peak(-0.55) + side * 0.35 - Vec{0, 0, 0.7};
        drawBox(iso, foot, 0.65, 0.65, 1.5, part.material("brick"));
        iso.polygon(cornersOf(foot.raised(1.5), 0.4, 0.4), Iso::INK.hex());
        iso.attach("smoke", foot.raised(1.5));
    }
    crown(iso, part, peak(0.7));
}

void drawTowerTop(Iso& iso, const Part& part, Vec top, double radius) {
    const auto& wall = part.material(0);
    // Without a second material there is no roofing, so the tower gets an open platform with a
    // parapet. Asking for material(1) here would throw.
    if (part.names.size() < 2) {
        const double wide = radius + 0.3;
        turn(iso, top.raised(-0.4), 0.4, wall, [&](double up) { return radius + 0.3 * up; });
        turn(iso, top, 0.45, wall, [&](double) { return wide; });
        iso.polygon(circle(top.raised(0.45), wide), wall.color.lighter(0.15).hex(),
                    stroke(wall.color.lighter(0.5).hex(), 0.8));
        iso.polygon(circle(top.raised(0.45), wide - 0.5),
                    wall.color.darker(part.option("clip") == "smoke" ? 0.85 : 0.3).hex());
        if (!part.is("plain"))
            drawMerlons(iso, circle(top.raised(0.45), wide - 0.25, static_cast<int>(wide * 5.6)), wall.color);
        return crown(iso, part, top.raised(0.45));
    }

    const auto& roofing = part.material(1);
    const bool dome = part.is("dome");
    const double wide = radius + (dome ? 0.1 : EAVES);
    const double rise = part.number("rise", dome ? wide * 1.1 : wide * 2.2);
    iso.polygon(circle(top.raised(-0.4), radius), "#1d1a3c", opacity(0.35));
    iso.polygon(circle(top, wide), roofing.color.darker(0.45).hex(), stroke(roofing.color.darker(0.62).hex(), 2));
    // A copy, because the material is shared and only this roof needs the lower courses.
    auto pieces = roofing;
    pieces.course = std::min(roofing.course, dome ? 0.3 : 0.6);
    // Both profiles run from full width to a point. Halfway up, a dome keeps 0.87 of its width and
    // a spire 0.43, less than a straight cone, so its eaves flare.
    turn(iso, top, rise, pieces,
         [&](double up) { return wide * (dome ? std::sqrt(1 - up * up) : std::pow(1 - up, 1.22)); });
    shadeSolid(iso, circle(part.at, radius), top.z - part.at.z, {top.raised(rise)});
    if (!part.is("plain")) {
        iso.beam(top.raised(rise - 0.15), top.raised(rise + 0.5), GOLD, 1.8);
        iso.beam(top.raised(rise + 0.05), top.raised(rise + 0.1), GOLD, 4);
    }
    crown(iso, part, top.raised(rise));
}

} // namespace qm::pack::masonry
