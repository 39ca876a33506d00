/*
 * Paints the still picture of a town's land from back to front and gathers the fixtures that stand
 * on it. The meadow goes down first in scene pixels, then roads and water inside a group shifted
 * by SCENE_ORIGIN, because their paths are projected from paces. Paving, plots, trees and rocks go
 * into an Iso, which is placed over that picture before two washes of light. The random marks made
 * here draw on one Dice in a fixed order, so a draw added or dropped changes those after it.
 * roomAt() steers plants and rocks away from water, plots, streets and clearings.
 */
#include "sandbox/pack/city/ground.hpp"

#include <algorithm>

namespace qm::pack {
namespace {

constexpr auto SOURCE = "scenes/town.tbl";
constexpr Color EARTH{0xb99a66};
constexpr Color BANK{0xc9b581};
constexpr Color STONE{0x958f86};
// Half widths count paces from the middle line; the painting passes add to them or take from them.
constexpr double STREET_HALF = 1.35;
constexpr double RIVER_HALF = 2.3;
/// The river runs along v at this u, straight where it is the town's moat.
constexpr double RIVER_U = 40.5;
constexpr Vec LAKE{14, 76};
constexpr double LAKE_RADIUS = 12;

Vec toVec(Cell cell) {
    return {static_cast<double>(cell.u), static_cast<double>(cell.v)};
}

/// The place on the ground that a pixel of the scene shows.
Vec groundAt(Point pixel) {
    // Undoes Vec::onScreen() for z = 0: the sum of the two scaled coordinates gives 2u, their
    // difference 2v.
    const Point p = pixel - SCENE_ORIGIN;
    return {(p.y / PACE_Y + p.x / PACE_X) / 2, (p.y / PACE_Y - p.x / PACE_X) / 2};
}

double riverAt(double v) {
    // Counts the paces past the stretch from v = -28 to 60, within which only the small 0.35
    // wobble is left. Past it the swing grows by 0.3 a pace up to 5: v = 70 gives beyond = 10 and
    // a swing of 3 * sin(1.6), about 3 paces.
    const double beyond = std::max({0.0, v - 60, -28 - v});
    return RIVER_U + 0.35 * std::sin(v * 0.31) + std::min(beyond * 0.3, 5.0) * std::sin(beyond * 0.16);
}

double lakeRadiusAt(double angle) {
    // Whole multiples of the angle make the outline close after a full turn, and let atan2's
    // negative angles serve as well. The three waves add up to 0.3 at most, so the radius stays
    // between 8.4 and 15.6.
    return LAKE_RADIUS *
           (1 + 0.16 * std::sin(2 * angle + 2.4) + 0.1 * std::sin(3 * angle) + 0.04 * std::sin(7 * angle));
}

/// Smooth hills and hollows, about -1 to 1, that say where woods grow.
double woodiness(Vec at) {
    // The weights add up to 1, which bounds the result; the inner sines bend the waves so that
    // they form no regular grid.
    return 0.55 * std::sin(at.u * 0.13 + 2 * std::sin(at.v * 0.07)) +
           0.45 * std::sin(at.v * 0.16 + 1.7 * std::sin(at.u * 0.09));
}

class GroundPainter {
public:
    GroundPainter(const Sources& sources, const Art& art, const TownPlan& plan, const Row& season)
        : _plan(plan),
          _season(season),
          _art(art),
          _models(sources, art),
          _grass(color("grass")),
          _water(color("water")) {
        for (const auto& name : season.list("leaves")) _leaves.push_back(art.color(name, season.where()));
        if (_leaves.empty()) season.fail("a season needs leaves");
        for (const auto& row : sources.table(SOURCE, "clearings")) {
            _clearings.push_back({row.real("u"), row.real("v"), row.real("along_u"), row.real("along_v")});
        }
    }

    // Works once for each painter, since the picture is moved out at the end.
    Ground paint() {
        paintMeadow();
        _svg.open(fmt::format(R"svg(transform="translate({} {})")svg", SCENE_ORIGIN.x, SCENE_ORIGIN.y));
        paintRoads();
        paintWater();
        _svg.close();
        _iso.onFloor([&] { paveStreets(); });
        markPlots();
        scatter();
        _models.recolor("leaf", _leaves[0], _season.where());
        _models.recolor("meadow", color("lush").mixed(_grass, 0.4), _season.where());
        _models.recolor("needle", color("needles"), _season.where());
        _models.draw(_iso, "scenery", 1, _season.where());
        _iso.paint(_svg, SCENE_ORIGIN);

        // Warm where the sun stands, and darker toward the edges, which draws the eye to the town.
        _svg.rect(_svg.box(), 0, _svg.radial({{0, Color{0xffe9a0}, 0.16}, {1, Color{0xffe9a0}, 0}}, 0.62, 0.42, 0.55));
        _svg.rect(_svg.box(), 0,
                  _svg.radial({{0.6, Color{0x0c1c28}, 0}, {1, Color{0x0c1c28}, 0.42}}, 0.52, 0.52, 0.72));
        auto fixtures = _iso.fixtures();
        // The Iso counts from its own origin, so the fixtures need the same shift that its drawing
        // got.
        for (auto& fixture : fixtures) fixture.at += SCENE_ORIGIN;
        return {std::move(_svg), std::move(fixtures)};
    }

private:
    Color color(std::string_view column) const { return _art.color(_season.text(column), _season.where()); }
    // Braces fix the order of the two draws, x first; as arguments of a plain function call their
    // order would be unspecified.
    Point anywhere() { return {_dice.between(0, SCENE_WIDTH), _dice.between(0, SCENE_HEIGHT)}; }

    /// Paces to the nearest thing that nothing may grow on; below 0 inside one.
    double roomAt(Vec at) const {
        // The largest of the four signed distances: negative only if the place is inside on every
        // side. Off a corner it gives the longer of the two gaps, which is less than the true
        // distance.
        const auto beyond = [&](const Box& box) {
            return std::max({box.x - at.u, at.u - box.right(), box.y - at.v, at.v - box.bottom()});
        };
        const Vec fromLake = at - LAKE;
        // The extra 0.6 keeps roughly the painted bank free, which reaches 0.65 paces from the
        // water.
        double room = std::min(std::abs(at.u - riverAt(at.v)) - RIVER_HALF - 0.6,
                               fromLake.length() - lakeRadiusAt(std::atan2(fromLake.v, fromLake.u)) - 0.6);
        for (const auto& slot : _plan.slots) {
            // A box without size grows into the plot: with a half of 4.1, a slot at u = 10 covers
            // 5.9 to 14.1, and a place at u = 16 on the same v has 1.9 paces of room.
            room = std::min(room, beyond(Box{toVec(slot.cell).u, toVec(slot.cell).v}.inset(-plotHalf(slot))));
        }
        for (const auto& street : _plan.streets) {
            const Vec from = toVec(street.from);
            const Vec span = toVec(street.to) - from;
            // Needs `from` at the lower end of the street. A negative span would turn the box
            // inside out, and places on the street would count as free.
            room = std::min(room, beyond(Box{from.u, from.v, span.u, span.v}.inset(-STREET_HALF)));
        }
        for (const auto& clearing : _clearings) room = std::min(room, beyond(clearing));
        return room;
    }

    static double plotHalf(const Slot& slot) { return slot.zone == 2 ? 3.6 : 4.1; }

    void paintMeadow() {
        _svg.rect(_svg.box(), 0, _grass.hex());
        // "lush" stands twice in the list to get half of the picks.
        const Color tones[] = {color("dry"), color("lush"), _grass.lighter(0.15), color("lush")};
        for (int i = 0; i < 1500; ++i) {
            const Point at = anywhere();
            // The first 160 blobs are broad and lie beneath the small ones, which would vanish
            // under them in the other order.
            const double radius = i < 160 ? _dice.between(140, 380) : _dice.between(20, 90);
            const Color tone = tones[_dice.below(std::size(tones))];
            _svg.ellipse({at.x - radius, at.y - radius / 2, 2 * radius, radius},
                         _svg.radial({{0, tone, 0.42}, {1, tone, 0}}));
        }

        // Two patterns whose sizes share no factor, so that the eye finds no repeat.
        for (const auto& [size, tone] : {std::pair{211, color("lush").darker(0.3)}, {263, color("dry").lighter(0.3)}}) {
            std::string blades;
            for (int i = 0; i < size * size / 70; ++i) {
                // The margin of 2 at the sides leaves room for blades that lean. Feet may lie up
                // to 3 below the tile, so that tips also reach in over its lower edge.
                const Point foot{_dice.between(2, size - 2), _dice.between(0, size + 3)};
                // Each piece begins with its own M, so the joined string stays a set of separate
                // strokes in one element.
                blades += pathThrough({foot, foot + Point{_dice.spread(1.8), -_dice.between(1.5, 4.5)}});
            }
            const auto attributes = fmt::format(R"(width="{0}" height="{0}" patternUnits="userSpaceOnUse")", size);
            const auto content = fmt::format(R"(<path d="{}" {}/>)", blades, stroke(tone.hex(), 1.1, 0.3));
            _svg.rect(_svg.box(), 0, _svg.define("pattern", attributes, content));
        }

        const auto flowers = _season.list("flowers");
        for (int i = 0; i < 1300; ++i) {
            const Point centre = anywhere();
            // A season without flowers gets grass tufts for all 1300 marks; otherwise every third
            // mark is a patch of nine dots.
            const bool blooms = i % 3 == 0 && !flowers.empty();
            std::string marks;
            for (int k = 0; k < (blooms ? 9 : 5); ++k) {
                const Point at = centre + (blooms ? Point{_dice.spread(24), _dice.spread(11)} : Point{k * 1.3, 0});
                marks += pathThrough({at, at + (blooms ? Point{0.5, 0} : Point{k * 1.6 - 3.5, -_dice.between(4, 9)})});
            }
            const Color tone =
                blooms ? _art.color(flowers[_dice.below(flowers.size())], _season.where()) : color("lush").darker(0.2);
            _svg.path(marks, "none", stroke(tone.hex(), blooms ? 2.6 : 1.3, 0.8));
        }
    }

    /// A band with ragged edges from one place to another.
    std::string band(Vec from, Vec to, double half) {
        // The ends must differ, as the direction is divided by their distance.
        const double length = (to - from).length();
        const Vec along = (to - from) * (1 / length);
        std::vector<Point> points;
        for (const double side : {1, -1}) {
            // Goes out along one side and back along the other, so the outline does not cross
            // itself. Each end reaches 0.6 * half too far, which makes the whole band 1.2 * half
            // longer than the distance.
            for (double step = -0.6 * half; step <= length + 0.6 * half; step += 0.5) {
                const double reach = side * (half + _dice.spread(0.13));
                points.push_back(
                    (from + along * (side > 0 ? step : length - step) + Vec{-along.v, along.u} * reach).onScreen());
            }
        }
        return pathThrough(points) + 'z';
    }

    void paintRoads() {
        // From wide and faint to narrow and solid: half widths of 1.9, 1.45 and 1.05 for a street.
        for (const auto& [grow, tone, alpha] : {std::tuple{0.55, EARTH.darker(0.25), 0.25},
                                                {0.1, EARTH.darker(0.12), 0.9},
                                                {-0.3, EARTH.lighter(0.12), 1.0}}) {
            std::string data;
            // The bands of one pass share a path and run round the same way, so a translucent tone
            // is laid once where they cross, not twice.
            for (const auto& street : _plan.streets)
                data += band(toVec(street.from), toVec(street.to), STREET_HALF + grow);
            for (const auto& slot : _plan.slots) {
                const auto way = _plan.driveway(slot.cell);
                // Only a way of more than 4 cells has a last cell apart from way[3], and band()
                // needs two different ends.
                if (slot.kept.empty() && way.size() > 4) data += band(toVec(way[3]), toVec(way.back()), 0.65 + grow);
            }
            _svg.path(data, tone.hex(), opacity(alpha));
        }
        for (const auto& street : _plan.streets) {
            const Vec from = toVec(street.from);
            const Vec to = toVec(street.to);
            const Vec aside = street.from.u == street.to.u ? Vec{1, 0} : Vec{0, 1};
            for (const double rut : {-0.45, 0.45}) {
                _svg.path(band(from + aside * rut, to + aside * rut, 0.1), EARTH.darker(0.3).hex(), opacity(0.35));
            }
            // Four pebbles for each pace of length, so long streets are strewn as densely as short
            // ones.
            for (int i = 0; i < (to - from).length() * 4; ++i) {
                const double along = _dice.between(0, 1);
                const Point at = (from.toward(to, along) + aside * _dice.spread(STREET_HALF)).onScreen();
                _svg.ellipse({at.x, at.y, _dice.between(2, 5), 2},
                             (i % 2 ? EARTH.lighter(0.45) : EARTH.darker(0.35)).hex(), opacity(0.7));
            }
        }
    }

    void paveStreets() {
        const Material cobbles{Color{0xbdb19a}, Color{0x948c84}, 0.45, 0.6, 0.3, 0.09};
        for (const auto& street : _plan.streets) {
            if (!street.inTown) continue;
            // Widening both ends by the half width also paves the full square where streets meet.
            // Like roomAt(), this counts on `from` being the lower end.
            const Vec low = toVec(street.from) - Vec{STREET_HALF, STREET_HALF};
            const Vec high = toVec(street.to) + Vec{STREET_HALF, STREET_HALF};
            // The point below the street marks its inner side, which makes the paving face up;
            // from above, it would be culled.
            _iso.lay(low, {high.u, low.v}, {low.u, high.v}, high, low.raised(-1), cobbles);
        }
    }

    /// The shore of river and lake, moved `grow` paces inland and `sink` down.
    std::string shore(double grow, double sink) {
        std::vector<Point> river;
        for (const double side : {1, -1}) {
            for (double step = -130; step <= 130; step += 0.8) {
                // The second side runs back from v = 130 to -130, which joins both banks into one
                // closed outline.
                const double v = side * step;
                // `side` shifts the phase, so the banks do not run parallel.
                const double half = RIVER_HALF + grow + 0.25 * std::sin(v * 0.7 + side) + _dice.spread(0.07);
                river.push_back(Vec{riverAt(v) + side * half, v, -sink}.onScreen());
            }
        }
        std::vector<Point> lake;
        for (double angle = 0; angle < FULL_TURN; angle += 0.05) {
            // The lake is far wider than the river, so its rings shrink 2.5 times as fast.
            const double reach = lakeRadiusAt(angle) + grow * (grow < 0 ? 2.5 : 1) + _dice.spread(0.08);
            lake.push_back(LAKE.raised(-sink).around(reach, angle).onScreen());
        }
        return pathThrough(river) + 'z' + pathThrough(lake) + 'z';
    }

    void paintWater() {
        // Painted from the outside in, each strip covering the middle of the last. The water lies
        // 0.25 lower than the land.
        _svg.path(shore(1.2, 0), color("lush").darker(0.1).hex(), opacity(0.45));
        _svg.path(shore(0.65, 0), BANK.hex());
        _svg.path(shore(0.2, 0), BANK.darker(0.5).hex());
        _svg.path(shore(0, 0.25), _water.mixed(Color{0x9fe0cf}, 0.55).hex(), stroke("#f2fbf4", 1.6, 0.7));
        // Seven rings just fit: the last takes 1.89 from the river's 2.3, and after the wobbles of
        // 0.25 and 0.07 some 0.09 is left. An eighth would let the banks cross.
        for (int depth = 1; depth <= 7; ++depth) {
            _svg.path(shore(-0.27 * depth, 0.25), _water.darker(0.04 * depth).hex(), opacity(0.4));
        }
        for (int i = 0; i < 620; ++i) {
            const double v = _dice.between(-70, 110);
            // Two waves in three go to the river. On the lake `v` serves as an angle, and the
            // square root spreads the waves evenly over the disc instead of crowding them at its
            // centre.
            const Vec at = i % 3 ? Vec{riverAt(v) + _dice.spread(RIVER_HALF - 0.9), v}
                                 : LAKE.around(LAKE_RADIUS * 0.75 * std::sqrt(_dice.between(0, 1)), v);
            const auto wave = pathThrough({at.onScreen()}) + fmt::format("q4 -2 {:.0f} 0", _dice.between(6, 15));
            _svg.path(wave, "none", stroke("#e8fbff", 1.1, std::round(_dice.between(1, 5)) / 10));
            // Tests streets that run along u, as those are the ones that can cross the river.
            const bool underBridge = std::any_of(_plan.streets.begin(), _plan.streets.end(), [&](const Street& street) {
                return street.from.v == street.to.v && std::abs(street.from.v - at.v) < 5;
            });
            if (i % 14 == 0 && !underBridge) _iso.attach("ripple", at);
        }
    }

    /// Trodden earth between four corner stones, so that an empty plot looks as if it waited for a building.
    void markPlots() {
        for (const auto& slot : _plan.slots) {
            if (!slot.kept.empty()) continue;
            const Vec at = toVec(slot.cell);
            const double half = plotHalf(slot) - 0.7;
            _iso.onFloor([&] {
                // Five translucent layers fade the plot's rim: where all overlap, 1 - 0.76^5 or
                // about 75% of the earth tone shows.
                for (const double grow : {0.3, 0.1, -0.1, -0.5, -1.2}) {
                    const double reach = half + grow;
                    // The ends lie 0.8 * reach apart and band() adds 1.2 * reach, so the patch is
                    // as long as it is wide.
                    const auto data = band(at - Vec{reach * 0.4}, at + Vec{reach * 0.4}, reach);
                    _iso.sketch(at, {}).path(data, EARTH.darker(0.08).hex(), opacity(0.24));
                }
                for (int i = 0; i < 70; ++i) {
                    const Vec spot = at + Vec{_dice.spread(half), _dice.spread(half)};
                    const Color tones[] = {EARTH.lighter(0.35), EARTH.darker(0.3), _grass.darker(0.1)};
                    _iso.line({spot, spot + Vec{0.1, -0.1}}, tones[i % 3], _dice.between(1.2, 3.2), 0.6);
                }
            });
            // The radius is half the plot's diagonal, so the diagonal points of the circle fall on
            // the corners; the test drops those on the axes.
            for (const Vec corner : circle(at, half * std::numbers::sqrt2, 8)) {
                if (std::abs(corner.u - at.u) > 1 && std::abs(corner.v - at.v) > 1) {
                    placeRock(_iso, corner, 0.3, 0.3, STONE.lighter(0.2), STONE.lighter(0.4));
                }
            }
        }
    }

    /// Woods that thicken away from the town, and bushes and boulders wherever there is room.
    void scatter() {
        constexpr int SPACING = 34;
        // Starts rows below the picture too, because a tree rooted there can still show its crown.
        // The step is 22 in whole numbers.
        for (int y = 0; y < SCENE_HEIGHT + 130; y += SPACING * 2 / 3) {
            for (int x = -SPACING; x < SCENE_WIDTH + SPACING; x += SPACING) {
                const Vec at = groundAt({x + _dice.spread(SPACING * 0.6), y + _dice.spread(SPACING * 0.4)});
                const double room = roomAt(at);
                const double roll = _dice.between(0, 1);
                const Color leaves = _leaves[_dice.below(_leaves.size())];
                // A tree hides what lies behind it, so there must be room there too.
                const double clear = std::min(room, roomAt(at - Vec{2.5, 2.5}) + 1);
                // With 13 paces clear and a woodiness of 0.4 this gives 0.5 + 0.2 - 0.1 = 0.6. The
                // cap of 0.62 lies below the rolls that bushes and boulders need, so one roll can
                // serve all three.
                const double density = std::clamp(clear / 26 + woodiness(at) * 0.5 - 0.1, 0.025, 0.62);
                if (clear > 1.2 && roll < density) {
                    // Swapped and scaled coordinates give the conifers stands of their own, apart
                    // from the woods' pattern. The share of 0 to 1 is stretched to woodiness's
                    // range of -1 to 1.
                    const bool conifer =
                        woodiness({at.v * 1.3, at.u * 1.3}) + _dice.spread(0.6) < _season.real("conifers") * 2 - 1;
                    plantTree(_iso, at, _dice.between(4.4, 7), conifer ? color("needles") : leaves, conifer);
                } else if (room > 0.3 && roll > (room < 2 ? 0.8 : 0.96)) {
                    plantTree(_iso, at.raised(-0.3), _dice.between(1.3, 2.1), leaves, false);
                } else if (room > -0.3 && roll > (room < 1 ? 0.72 : 0.945) &&
                           (room > 0.3 || std::abs(at.u - RIVER_U) < 4)) {
                    const double size = _dice.between(0.35, room > 4 ? 1.4 : 0.6);
                    placeRock(_iso, at, size, size * 0.9, STONE, STONE.lighter(0.25));
                }
            }
        }
    }

    // Members are built in this order: _grass and _water come from color(), which reads _season
    // and _art, so those must stay ahead of them.
    const TownPlan& _plan;
    const Row& _season;
    const Art& _art;
    Models _models;
    Color _grass;
    Color _water;
    std::vector<Color> _leaves;
    std::vector<Box> _clearings; ///< in paces: x is u, y is v
    Svg _svg{SCENE_WIDTH, SCENE_HEIGHT};
    Iso _iso;
    Dice _dice{7};
};

} // namespace

Ground paintGround(const Sources& sources, const Art& art, const TownPlan& plan, const Row& season) {
    return GroundPainter(sources, art, plan, season).paint();
}

} // namespace qm::pack
