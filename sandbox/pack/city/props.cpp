/*
 * Draws the ground patches and small objects of a city model, from fields and fences to barrels
 * and figures. Yards and crops go to the floor, a clip only attaches a name to a place, and the
 * rest queue closures. Those closures read sizes, materials and dice when they run, so what is
 * missing may throw only then. Rectangular parts place their points with within(), and the floor
 * patches get ragged edges from wornOutline().
 */
#include "sandbox/pack/city/part.hpp"

namespace qm::pack {
namespace {

constexpr Color WOOD{0x9a6a3a};
constexpr Color SOIL{0x6f4c2c};

/// The point of a part's rectangle at (a, b), each -1 to 1.
Vec within(const Part& part, double a, double b) {
    return part.at + Vec{a * part.size(0) / 2, b * part.size(1) / 2};
}

/// A part's rectangle with worn corners and edges.
std::vector<Vec> wornOutline(Iso& iso, const Part& part, double grow) {
    std::vector<Vec> points;
    for (const Vec point : circle({}, 1, 56)) {
        // The fourth root pushes coordinates of the unit circle toward 1, giving a rectangle with
        // rounded corners: at 45 degrees 0.71 becomes about 0.92. The sign is restored afterwards,
        // as a fractional power of a negative number is NaN.
        const auto squared = [](double x) { return std::copysign(std::pow(std::abs(x), 0.25), x); };
        points.push_back(within(part, squared(point.u), squared(point.v)) + point * (grow + iso.dice.spread(0.12)));
    }
    return points;
}

} // namespace

// A wide faint outline under a tighter, denser one softens the edge. A material with joints is
// laid as paving over plain earth; one without is itself the ground and gets loose strokes.
void parts::yard(Iso& iso, const Part& part) {
    iso.onFloor([&] {
        const auto& material = part.material(0);
        const Color earth = material.joint > 0 ? Color{0xa88c5c} : material.color;
        iso.polygon(wornOutline(iso, part, 0.4), earth.hex(), opacity(0.4));
        iso.polygon(wornOutline(iso, part, 0), earth.hex(), opacity(0.85));
        if (material.joint > 0) {
            return iso.lay(within(part, -0.95, -0.95), within(part, 0.95, -0.95), within(part, -0.95, 0.95),
                           within(part, 0.95, 0.95), part.at.raised(-1), material);
        }
        for (int i = 0; i < part.size(0) * part.size(1) * 1.5; ++i) {
            // Braces evaluate from left to right, but function arguments in no fixed order, so
            // rolling both dice within one call could change the picture between compilers.
            const Vec at{within(part, iso.dice.spread(0.9), 0).u, within(part, 0, iso.dice.spread(0.9)).v};
            iso.line({at, at + Vec{0.08, -0.08}}, i % 2 ? earth.lighter(0.4) : material.second, iso.dice.between(1, 3),
                     0.5);
        }
    });
}

void parts::crop(Iso& iso, const Part& part) {
    iso.onFloor([&] {
        const auto& plant = part.material(0);
        const double height = part.number("height", 0.55);
        iso.polygon(wornOutline(iso, part, 0.25), SOIL.lighter(0.15).hex(), stroke(SOIL.hex(), 3, 0.3));
        // Rounding fits whole rows: a size of 3.2 gives 4. Below 0.4 there are none, and only the
        // soil is drawn.
        const double rows = std::round(part.size(1) / 0.8);
        const double plants = std::round(part.size(0) / plant.piece);
        for (int row = 0; row < rows; ++row) {
            const double b = (row + 0.5) / rows * 2 - 1;
            iso.line({within(part, -0.96, b), within(part, 0.96, b)}, SOIL.mixed(plant.color, 0.3).darker(0.3), 7);
            // One path for each tone keeps a large field's markup short.
            std::array<std::string, 3> tones;
            for (int i = 0; i < plants; ++i) {
                const Vec foot = within(part, (i + 0.5) / plants * 1.92 - 0.96, b) + Vec{0, iso.dice.spread(0.12)};
                const Vec tip = foot + Vec{iso.dice.spread(0.14), 0, height * iso.dice.between(0.75, 1.1)};
                // Stalks fall at random into the first two tones; the third collects their upper
                // quarters and is painted last, over both.
                tones[iso.dice.below(2)] += pathThrough({foot.onScreen(), tip.onScreen()});
                tones[2] += pathThrough({foot.toward(tip, 0.75).onScreen(), tip.raised(0.05).onScreen()});
            }
            const double width = plant.piece * 11;
            auto& svg = iso.sketch(within(part, -1, b), {0, -height * 20, 0, 0});
            svg.path(tones[0], "none", stroke(plant.color.hex(), width));
            svg.path(tones[1], "none", stroke(plant.color.darker(0.2).hex(), width));
            // Tips are as wide as thin stalks but narrower than thick ones: a width of 2.2 stays
            // 2.2, 4.4 gives 3.6 and 6.6 gives 4.62.
            svg.path(tones[2], "none", stroke(plant.second.hex(), std::max(width * 0.7, std::min(width, 3.6))));
        }
    });
}

// Size 0 is a radius here. The discs are painted from the bottom up, so the uncovered part of the
// lowest one reads as the side of the basin.
void parts::pool(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const Color rim = part.material(0).color;
        const Color water = part.art.color(part.name(1), part.where);
        iso.polygon(circle(part.at, part.size(0)), rim.darker(0.4).hex(), stroke(Iso::INK.hex(), 1, 0.5));
        iso.polygon(circle(part.at.raised(0.35), part.size(0)), rim.lighter(0.2).hex(),
                    stroke(rim.darker(0.3).hex(), 1));
        iso.polygon(circle(part.at.raised(0.33), part.size(0) * 0.78),
                    iso.sketch(part.at, {}).linear({{0, water.darker(0.4)}, {1, water.lighter(0.35)}}));
        iso.line(circle(part.at.raised(0.33), part.size(0) * 0.4, 12), water.lighter(0.8), 1, 0.6);
    });
}

void parts::fence(Iso& iso, const Part& part) {
    const Vec corners[] = {within(part, -1, -1), within(part, 1, -1), within(part, 1, 1), within(part, -1, 1)};
    const bool stakes = part.is("stakes");
    for (std::size_t side = 0; side < 4; ++side) {
        const Vec next = corners[(side + 1) % 4];
        const double count = std::round((next - corners[side]).length() / (stakes ? 0.3 : 1.1));
        for (int i = 0; i < count; ++i) {
            const Vec from = corners[side].toward(next, i / count);
            const Vec to = corners[side].toward(next, (i + 1) / count);
            // Only the side at high u has an opening. On a side of 6 it takes the middle one of 5
            // railed segments, or 6 of 20 staked ones.
            const bool gateway = side == 1 && std::abs(from.toward(to, 0.5).v - part.at.v) < 0.9;
            if (gateway) continue;
            // The segment's ends are copied because these locals are gone when the queue runs.
            // Each segment is queued at its own middle, not at the middle of the fence.
            iso.queue(from.toward(to, 0.5), [=, &iso, &part] {
                const Color color = part.material(0).color;
                const double height = part.size(2);
                iso.castShadow({from, to, from.raised(height * 0.5), to.raised(height * 0.5)});
                // One stake is enough, since the next segment sets its own. The option's value is
                // also the stake's width.
                if (stakes)
                    return iso.beam(from, from.raised(height + iso.dice.spread(0.12)), color,
                                    part.number("stakes", 4.4));
                for (const double rail : {0.4, 0.8})
                    iso.beam(from.raised(height * rail), to.raised(height * rail), color, 1.7);
                for (const Vec post : {from, to}) iso.beam(post, post.raised(height), color, 2.5);
            });
        }
    }
}

void parts::beam(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const Vec end = part.at + Vec{part.size(0), part.size(1), part.size(2)};
        iso.beam(part.at, end, part.material(0).color, part.number("width", 4));
    });
}

void parts::logs(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        constexpr double GIRTH = 0.52;
        // The number of logs in the bottom layer. Each layer above has one fewer, so 3 makes a
        // pile of 6.
        const int base = static_cast<int>(part.size(1));
        const Vec half{part.size(0) / 2};
        const Vec aside{0, base * GIRTH / 2};
        iso.castShadow({part.at - half - aside, part.at + half - aside, part.at + half + aside, part.at - half + aside,
                        (part.at - half).raised(base * GIRTH)});
        for (int layer = 0; layer < base; ++layer) {
            for (int i = 0; i < base - layer; ++i) {
                // Centring each layer puts its logs over the gaps below: -0.52, 0 and 0.52, then
                // -0.26 and 0.26. Layers rise by less than the girth, so the logs nestle.
                const Vec middle =
                    part.at + Vec{iso.dice.spread(0.15), (i - (base - layer - 1) / 2.0) * GIRTH, 0.25 + layer * 0.42};
                iso.beam(middle - half, middle + half, WOOD.darker(0.15), 8.5);
                const Point end = (middle + half).onScreen();
                iso.sketch(middle + half, {-5, -5, 10, 10})
                    .ellipse({end.x - 3, end.y - 3.5, 7.5, 8}, "#ecc98c", stroke("#5b3a1e", 0.9))
                    .ellipse({end.x - 0.7, end.y - 1, 3, 3.2}, "none", stroke("#b0824a", 0.7));
            }
        }
    });
}

void parts::barrel(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const Point at = part.at.onScreen();
        iso.castShadow(circle(part.at.raised(0.4), 0.42, 8));
        auto& svg = iso.sketch(part.at, {-8, -18, 16, 22});
        svg.open(fmt::format(R"svg(transform="translate({:.1f} {:.1f})")svg", at.x, at.y));
        svg.path("M-5.5 -13q-3 6.5 0 13q5.5 5 11 0q3 -6.5 0 -13z",
                 svg.linear({{0, WOOD.darker(0.5)}, {0.7, WOOD.lighter(0.15)}, {1, WOOD}}, 0, 0, 1, 0),
                 stroke(Iso::INK.hex(), 0.7));
        svg.path("M-6.5 -9q6.5 5 13 0m-13 6q6.5 5 13 0", "none", stroke("#3b3a40", 1.1));
        svg.ellipse({-5.5, -16, 11, 6}, WOOD.lighter(0.3).hex(), stroke(Iso::INK.hex(), 0.7)).close();
    });
}

void parts::target(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const Vec centre = part.at.raised(1.1);
        for (const Vec foot : {Vec{-0.7, 0}, Vec{0.1, -0.5}, Vec{0.1, 0.5}})
            iso.beam(part.at + foot, centre, WOOD, 2.2);
        // Largest first, since each smaller disc covers the middle of the one before. The circle's
        // u and v become v and z, which stands the disc upright.
        for (const auto& [radius, paint] :
             {std::pair{0.7, "#d9b45c"}, {0.56, "#faf1d6"}, {0.38, "#cf3b2e"}, {0.16, "#faf1d6"}}) {
            std::vector<Vec> ring;
            for (const Vec point : circle({}, radius, 16)) ring.push_back(centre + Vec{0.1, point.u, point.v});
            iso.polygon(ring, paint, stroke(Iso::INK.hex(), 0.5, 0.6));
            iso.castShadow(ring);
        }
    });
}

void parts::figure(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        // A size of 2 gives a square of 32 pixels, reaching 30.4 above the foot and 1.6 below it.
        const double side = part.size(0) * 16;
        const Box reach{-side / 2, -side * 0.95, side, side};
        const Point at = part.at.onScreen();
        if (part.at.z == 0) iso.castShadow(circle(part.at.raised(0.4), side / 50, 10));
        part.art.draw(iso.sketch(part.at, reach), reach.moved(at.x, at.y),
                      fmt::format("icon {} {}", part.name(0), part.name(1)), part.where);
    });
}

void parts::clip(Iso& iso, const Part& part) {
    // Nothing is drawn or queued here; the name is attached at once.
    iso.attach(part.name(0), part.at);
}

} // namespace qm::pack
