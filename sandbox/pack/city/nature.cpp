/*
 * Draws trees, rocks, mountains and sheep. Rocks and mountains are mounds of triangles from
 * `makeRings`, shaped by random jitter and painted from the farthest to the nearest. Trees are
 * flat SVG markup, made once for each look, kept for the thread and placed at a scale. Their work
 * waits in the queue of `Iso`, and most of the dice are rolled there, so the order of drawing
 * decides which roll goes where.
 */
#include <algorithm>

#include "sandbox/pack/city/part.hpp"

namespace qm::pack {
namespace {

constexpr Color LEAF_SHADE{0x0f2a2c};
constexpr Color LEAF_LIGHT{0xf4f29a};
// The number of a shape also seeds the dice that draw it, so each kind of tree has this many
// variants in a colour.
constexpr int TREE_SHAPES = 4;
/// Trees are drawn this many pixels high, and scaled where they stand.
constexpr double TREE_PIXELS = 100;

/// `light` runs from -1, deep in the crown, to 1.
Color foliage(Color leaves, double light) {
    // At -1 the leaves are mixed three quarters of the way to the shade, and at 1 halfway to the
    // light. Boughs far from the sun go below -1, where the share stops at 0.85 to keep some of
    // the leaf colour.
    return light < 0 ? leaves.mixed(LEAF_SHADE, std::min(0.85, -light * 0.75)) : leaves.mixed(LEAF_LIGHT, light * 0.5);
}

// Coordinates are pixels from the foot of the trunk, with negative y going up. The dice come by
// value, so a given seed yields the same tree.
std::string broadleafMarkup(Color leaves, Dice dice) {
    std::string markup = R"(<path d="M-7 1q4 -8 3 -38h8q-1 30 4 38q-7 4 -15 0z" fill="#46301f"/>)"
                         R"(<path d="M1 -34h3q-1 27 4 35l-5 1z" fill="#86603a"/>)";
    // Boughs from the lowest up, each a dark mass with ever smaller and brighter dabs toward the sun.
    for (const Point place :
         {Point{-20, -44}, {19, -43}, {0, -38}, {-23, -62}, {22, -62}, {-9, -80}, {11, -79}, {2, -59}}) {
        const Point bough = place + Point{dice.spread(5), dice.spread(4)};
        // Grows to the right and upward: about -0.51 for a bough at (-20, -44) and 0.37 for one at
        // (11, -79).
        const double sun = (bough.x - bough.y - 62) / 75;
        for (int layer = 0; layer < 4; ++layer) {
            std::string dabs;
            for (int i = 0; i < 8; ++i) {
                const double angle = dice.between(0, FULL_TURN);
                const double reach = dice.between(4, 12.5 - layer);
                // Dabs shrink from 9.5 to 2.3 over the four layers, while each layer shifts right
                // and up and gets 0.34 more light. The bright ones thus gather on the sunny side
                // of the dark mass.
                const double radius = 9.5 - layer * 2.4;
                const Point at =
                    bough + Point{std::cos(angle) * reach + layer * 1.7, std::sin(angle) * reach * 0.8 - layer * 2.4};
                // One arc draws nearly the whole ellipse and ends 0.1 beside its start, because
                // SVG leaves out an arc whose two ends are the same point.
                dabs += fmt::format("M{0:.0f} {1:.0f}a{2:.1f} {3:.1f} 0 1 0 .1 0z", at.x, at.y - radius * 0.8, radius,
                                    radius * 0.8);
            }
            markup += fmt::format(R"(<path d="{}" fill="{}"/>)", dabs, foliage(leaves, sun - 0.62 + layer * 0.34));
        }
    }
    return markup;
}

// Tiers go from the lowest up, so each hangs over the top of the one below: the first has its tip
// at -43, and the second has its hem at -29.5.
std::string coniferMarkup(Color leaves, Dice dice) {
    std::string markup = R"(<path d="M-3 1v-20h6v20z" fill="#46301f"/>)";
    constexpr int TIERS = 6;
    for (int tier = 0; tier < TIERS; ++tier) {
        const double hem = -17 - tier * 12.5;
        const double half = 27 - tier * 4;
        constexpr int FRONDS = 7;
        for (int i = 0; i < FRONDS; ++i) {
            // A point on the hem, from the left end at 0 to the right end at 1. It sags in the
            // middle, as the near edge of a round skirt does.
            const auto rim = [&](double share, double droop) {
                return Point{-half * std::cos(share * FULL_TURN / 2),
                             hem + half * 0.3 * std::sin(share * FULL_TURN / 2) + droop};
            };
            // A frond runs from the tip of the tier to three points of the hem. Neighbours share
            // the outer two, and the middle one hangs lower by a random amount to make the jagged
            // edge.
            const auto frond = pathThrough({{0, hem - 26 + tier},
                                            rim(1.0 * i / FRONDS, -2),
                                            rim((i + 0.5) / FRONDS, dice.between(2, 5)),
                                            rim((i + 1.0) / FRONDS, -2)});
            // Light grows from left to right across the seven fronds and a little with each tier.
            const Color color = foliage(leaves, -0.85 + 0.19 * i + tier * 0.05 + dice.spread(0.08));
            markup += fmt::format(R"(<path d="{}z" fill="{}" stroke="{}" stroke-width=".7"/>)", frond, color,
                                  color.darker(0.2));
        }
    }
    return markup;
}

struct Rings {
    // Level by level from the foot, with as many points to a level as there are sides.
    std::vector<Vec> points;
    std::vector<std::vector<Vec>> facets; ///< the farthest first
};

/// A mound of triangles through the points that `place` gives for each side and each share of the way up.
Rings makeRings(int sides, int levels, const std::function<Vec(int side, double up)>& place) {
    // `place` is called once for each point, so the facets that meet there share the same jitter
    // and leave no gaps. Seven sides and two levels make 21 points and 28 triangles. `levels` must
    // be at least 1, since the share is divided by it.
    Rings rings;
    for (int level = 0; level <= levels; ++level) {
        for (int side = 0; side < sides; ++side) rings.points.push_back(place(side, 1.0 * level / levels));
    }
    const auto at = [&](int level, int side) { return rings.points[level * sides + side % sides]; };
    for (int level = 0; level < levels; ++level) {
        for (int side = 0; side < sides; ++side) {
            // Two triangles fill each gap between neighbours. Both begin on the lower level and
            // end on the upper one, and `placeRock` counts on this when it takes the height of a
            // facet from its first and last points.
            rings.facets.push_back({at(level, side), at(level, side + 1), at(level + 1, side)});
            rings.facets.push_back({at(level, side + 1), at(level + 1, side + 1), at(level + 1, side)});
        }
    }
    // Compares the sums of u + v and ignores height, so that nearer facets are painted over
    // farther ones.
    std::ranges::stable_sort(rings.facets, {}, [](const auto& f) { return (f[0] + f[1] + f[2]).dot({1, 1, 0}); });
    return rings;
}

} // namespace

// `at`, `height` and `leaves` are copied into the job, so the caller's values may be gone when it
// is drawn. `height` is in paces, at 16 pixels each: a tree of 3 is scaled by 0.48.
void plantTree(Iso& iso, Vec at, double height, Color leaves, bool conifer) {
    iso.queue(at, [=, &iso] {
        const auto shape = static_cast<unsigned>(iso.dice.below(TREE_SHAPES));
        const double scale = height * 16 / TREE_PIXELS;
        auto shadow = circle(at.raised(height * (conifer ? 0.15 : 0.45)), height * (conifer ? 0.2 : 0.3), 10);
        shadow.insert(shadow.end(), {at, at.raised(height)});
        iso.castShadow(shadow);

        // A forest has a thousand trees of a dozen looks.
        static thread_local std::map<std::tuple<std::uint32_t, bool, std::size_t>, std::string> looks;
        // The markup must depend on nothing but this key, hence dice seeded with `shape`. Rolls
        // from `iso.dice` would fix whatever the first tree happened to get. An empty entry means
        // that the look has not been made yet.
        auto& markup = looks[{leaves.rgb, conifer, shape}];
        if (markup.empty())
            markup = conifer ? coniferMarkup(leaves, Dice(shape)) : broadleafMarkup(leaves, Dice(shape));
        // The reach covers the drawing at its full size, from 104 pixels above the foot to 4
        // below, and shrinks along with it.
        auto& svg = iso.sketch(at, {-46 * scale, -104 * scale, 92 * scale, 108 * scale});
        svg.add(R"svg(<use href="{}" transform="translate({:.0f} {:.0f}) scale({:.2f})"/>)svg",
                svg.symbol("g", "", markup), at.onScreen().x, at.onScreen().y, scale);
    });
}

// Larger rocks get more facets, within limits: a radius of 2 and a height of 3 give 14 sides and 6
// levels.
void placeRock(Iso& iso, Vec at, double radius, double height, Color stone, Color cap) {
    iso.queue(at, [=, &iso] {
        const int sides = std::clamp(static_cast<int>(radius * 7), 7, 22);
        const int levels = std::clamp(static_cast<int>(height * 2), 2, 12);
        std::vector<double> ribs;
        // One factor for each side, used at all levels, so that bulges and hollows run from the
        // foot to the top.
        for (int i = 0; i < sides; ++i) ribs.push_back(iso.dice.between(0.84, 1.08));
        const auto rings = makeRings(sides, levels, [&](int side, double up) {
            // No lift at the foot or the top: the rock stands level and comes to a single point,
            // since `reach` is 0 there.
            const double lift = up > 0 && up < 1 ? iso.dice.spread(0.4 * height / levels) : 0;
            // The sides fall in slowly and then quickly: halfway up, the rock still has about 0.82
            // of its radius.
            const double reach = radius * std::sqrt(1 - std::pow(up, 1.6)) * (ribs[side] + iso.dice.spread(0.08));
            return at.raised(height * up + lift).around(reach, FULL_TURN * (side + iso.dice.spread(0.3)) / sides);
        });
        iso.castShadow(rings.points);
        iso.polygon(circle(at, radius * 1.02), Iso::INK.hex(), opacity(0.25));
        for (const auto& facet : rings.facets) {
            const double up = ((facet[0].z + facet[2].z) / 2 - at.z) / height;
            // A fresh limit for each facet makes the edge of the cap ragged. The stone also
            // darkens toward the foot.
            const Color color = up > iso.dice.between(0.5, 0.8) ? cap : stone;
            iso.facet(facet, at.raised(-0.1), color.darker(iso.dice.between(0, 0.14) + 0.2 * (1 - up)));
        }
    });
}

// The sizes are the radius and height. The first material gives the rock and, as its second
// colour, the snow; the second gives the green of the lower slopes. A `needle` material is needed
// for the woods.
void parts::mountain(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const double radius = part.size(0);
        const double height = part.size(1);
        const int sides = static_cast<int>(radius * 7);
        // Turns the ridges by a random angle, so that mountains of one size differ.
        const double seed = iso.dice.between(0, FULL_TURN);
        const auto rings = makeRings(sides, static_cast<int>(radius * 2), [&](int side, double up) {
            const double angle = FULL_TURN * (side + iso.dice.spread(0.35)) / sides;
            // Sharp ridges of three sizes, which wander as they descend.
            double ridges = 0;
            // Each count makes twice as many ridges, here 5, 11 and 23. Twice the count must be
            // whole, or the slope would not meet itself after a full turn. The absolute value
            // gives the sharp crests, where the sine passes zero.
            for (const auto& [count, depth] : {std::pair{2.5, 0.3}, {5.5, 0.16}, {11.5, 0.07}}) {
                ridges += depth *
                          (0.5 - std::abs(std::sin(count * (angle + seed) + 1.1 * std::sin(up * (3 + count) + seed))));
            }
            const double reach = radius * (1 - up) * (1.1 + ridges + iso.dice.spread(0.015));
            // The power makes the slope gentle below and steep near the peak: at half of `up` the
            // height is only 0.39.
            return part.at.raised(height * std::pow(up, 1.35) + iso.dice.spread(0.16)).around(reach, angle);
        });
        iso.castShadow(rings.points);
        for (const auto& facet : rings.facets) {
            const double up = facet[0].z / height;
            // Full green at the very foot, fading out at about 0.23 of the height.
            const double green = std::clamp(1.15 - up * 5 + iso.dice.spread(0.2), 0.0, 1.0);
            // The snow line lies near 0.56 of the height and waves with the place, so it does not
            // cut straight across.
            const bool snowy = up > 0.56 + 0.08 * std::sin(facet[0].u * 1.3 - facet[0].v * 1.1) + iso.dice.spread(0.04);
            const Color bare =
                part.material(0).color.darker(iso.dice.between(0, 0.1) + 0.05 * std::sin(facet[0].z * 3));
            // The inner point lies deep below the middle, so even the flattest facets at the foot
            // count as facing outward.
            iso.facet(facet, part.at.raised(-radius),
                      snowy ? part.material(0).second : bare.mixed(part.material(1).color, green));
        }
    });
    // Woods hide where the slope meets the meadow.
    for (int i = 0; i < part.size(0) * 7; ++i) {
        const double reach = part.size(0) * iso.dice.between(0.92, 1.2);
        // The angles span the side toward the viewer, with `FRONT` near their middle.
        const Vec at = part.at.around(reach, iso.dice.between(-1.2, 2.8));
        plantTree(iso, at, iso.dice.between(2.2, 4), part.material("needle").color, true);
    }
}

// Reads the part at once and passes on copies, so a missing size fails here and not in
// `Iso::finish`.
void parts::tree(Iso& iso, const Part& part) {
    plantTree(iso, part.at, part.size(0), part.material(0).color, false);
}

void parts::pine(Iso& iso, const Part& part) {
    plantTree(iso, part.at, part.size(0), part.material(0).color, true);
}

// The sizes are radius and height, and the second colour of the material is used for the cap.
void parts::rock(Iso& iso, const Part& part) {
    placeRock(iso, part.at, part.size(0), part.size(1), part.material(0).color, part.material(0).second);
}

void parts::sheep(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const Point at = part.at.onScreen();
        iso.castShadow(circle(part.at.raised(0.2), 0.5, 8));
        // The reach is the same to the left and right of the foot, so it holds for a sheep that is
        // flipped as well.
        auto& svg = iso.sketch(part.at, {-14, -16, 28, 18});
        // Half the rolls mirror the sheep. Legs, body and head follow in that order so that each
        // covers the joint with the one before, and the group opened here is closed after the
        // head.
        svg.open(fmt::format(R"svg(transform="translate({:.0f} {:.0f}) scale({} 1)")svg", at.x, at.y,
                             iso.dice.below(2) ? 1 : -1));
        svg.path("M-5 0v-5m3 6v-5m5 4v-5m3 6v-5", "none", stroke("#332a28", 1.5));
        svg.ellipse({-9, -14, 18, 11.5}, svg.linear({{0.3, Color{0xfffcf0}}, {1, Color{0xb5ad9f}}}),
                    stroke("#6d655a", 0.6));
        svg.ellipse({7, -10, 6, 6.5}, "#3d3330").close();
    });
}

} // namespace qm::pack
