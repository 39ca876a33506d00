/*
 * Paints a sky with mountains and wooded hills, and stands icons in front of it. Both entry points
 * look the sky up by name and let a Landscape paint it from back to front; drawScene also clips
 * the picture, adds the figures and shades the rim. A landscape draws its chances from a single
 * generator, so the order of the rolls is part of the picture: one roll added, dropped or moved
 * changes what is painted after it for the same seed.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "sandbox/pack/art/layer.hpp"

namespace qm::pack {
namespace {

struct Sky {
    std::string_view name;
    Color zenith;
    Color horizon;
    Color light;
    Color mountain;
    Color land;
};

// drawScene names these skies in its error message, so a new row has to be added there as well.
constexpr Sky SKIES[] = {
    {"day", {0x3f86c9}, {0xd5ecf0}, {0xfff6cf}, {0x5b7699}, {0x5b9136}},
    {"dawn", {0x4a63a8}, {0xffd596}, {0xfff1bd}, {0x6f6390}, {0x63822f}},
    {"dusk", {0x35214f}, {0xf08a45}, {0xffd27a}, {0x4d2c4c}, {0x42401f}},
    {"night", {0x080f2b}, {0x33548c}, {0xdbe8ff}, {0x18244a}, {0x16322f}},
    {"storm", {0x1d1b26}, {0x93483a}, {0xe9865a}, {0x2e2631}, {0x332c22}},
};

// The colour of an icon that is given without one of its own.
constexpr Color FIGURE{0xd9cdb4};

/// A painter of one landscape. The same seed paints the same one everywhere: the generator's raw numbers are fixed by
/// the standard, as its distributions are not.
class Landscape {
public:
    Landscape(Svg& svg, const Box& box, const Sky& sky, unsigned seed)
        : _svg(svg), _box(box), _sky(sky), _chance(seed) {}

    void paint() {
        heavens();
        // The farther range takes more of the horizon's colour, 0.5 against 0.15, which sets it
        // back in the haze.
        mountains(0.56, 0.3, _sky.mountain.mixed(_sky.horizon, 0.5));
        mountains(0.68, 0.24, _sky.mountain.mixed(_sky.horizon, 0.15));
        hill(0.7, _sky.land.mixed(_sky.horizon, 0.32), 0.07);
        hill(0.8, _sky.land, 0.12);
        hill(0.92, _sky.land.darker(0.3), 0);
    }

private:
    // Moves in thousandths and stops short of `to`: roll(0, 6) gives at most 5.994.
    double roll(double from, double to) { return std::lerp(from, to, static_cast<double>(_chance() % 1000) / 1000); }
    double level(double share) const { return _box.y + _box.height * share; }

    void heavens() {
        _svg.rect(_box, 0, _svg.linear({{0, _sky.zenith}, {0.66, _sky.horizon}}));
        const auto sun = _box.square(1.3).moved(_box.width * roll(0.18, 0.32), -_box.height * 0.22);
        _svg.ellipse(
            sun,
            _svg.radial({{0.11, _sky.light}, {0.13, _sky.light, 0.55}, {0.45, _sky.light, 0.16}, {1, _sky.light, 0}}));
        const auto cloud = _svg.radial({{0, _sky.light, 0.5}, {1, _sky.light, 0}});
        // Starts left of the box, so that clouds also drift in over that edge.
        for (double x = _box.x - _box.side() * 0.3; x < _box.right(); x += _box.side() * roll(0.15, 0.4)) {
            // The braces matter: they fix the rolls' order from left to right, which plain
            // function arguments would leave to the compiler.
            _svg.ellipse({x, level(roll(0.04, 0.34)), _box.side() * roll(0.4, 0.9), _box.side() * roll(0.06, 0.13)},
                         cloud);
        }
    }

    void mountains(double foot, double rise, Color color) {
        const auto lit = _svg.linear({{0, color.lighter(0.3)}, {0.45, color}, {1, color.mixed(_sky.horizon, 0.45)}});
        const auto shaded = _svg.linear({{0, color.darker(0.22), 0.8}, {1, color.darker(0.22), 0}});
        for (double x = _box.x; x < _box.right() + _box.height / 4; x += _box.height * roll(0.3, 0.55)) {
            const double top = level(foot - rise * roll(0.5, 1.1));
            // Peaks differ in height but share one base, a quarter of the box below `foot`. For
            // 0.56 that is 0.81 of the way down, behind the hills painted later.
            const double drop = level(foot + 0.25) - top;
            const double half = drop * roll(0.9, 1.3);
            // The steps add up to the whole `half` across and the whole `drop` down, so the slope
            // ends exactly on the base; both paths below continue from there.
            const auto rightSlope =
                fmt::format("M{:.1f} {:.1f}l{:.1f} {:.1f}l{:.1f} {:.1f}l{:.1f} {:.1f}", x, top, half * 0.25, drop * 0.3,
                            half * 0.15, drop * 0.04, half * 0.6, drop * 0.66);
            _svg.path(fmt::format("{}h{:.1f}l{:.1f} {:.1f}z", rightSlope, -2 * half, half * 0.7, -drop * 0.76), lit);
            _svg.path(fmt::format("{}h{:.1f}l{:.1f} {:.1f}l{:.1f} {:.1f}z", rightSlope, -half * 0.8, -half * 0.25,
                                  -drop * 0.55, half * 0.1, -drop * 0.2),
                      shaded);
        }
    }

    void hill(double crest, Color color, double treeHeight) {
        const double phase = roll(0, 6);
        const auto ground = [&](double x) { return level(crest + 0.035 * std::sin(phase + 3.2 * x / _box.height)); };
        // Tied to the height, so a wider box gets more ground and trees rather than stretched
        // ones.
        const double step = _box.height / 24;
        auto shape = fmt::format("M{} {}", _box.x, _box.bottom());
        std::string pines;
        for (double x = _box.x; x < _box.right() + step; x += step) {
            shape += fmt::format("L{:.1f} {:.1f}", x, ground(x));
            // The sine gathers the pines in clumps and the roll thins them: below -0.4 none grows,
            // from 0.9 up one always does. Bare hills stop at the first test and spend no roll.
            if (treeHeight == 0 || std::sin(phase * 2 + 5 * x / _box.height) < roll(-0.4, 0.9)) continue;
            const double tall = _box.height * treeHeight * roll(0.7, 1.3);
            // The upper tier ends at 0.42 of the tree's height above the ground; the lower one
            // reaches 0.06 below it.
            for (const double tier : {1.0, 0.72}) {
                pines += fmt::format("M{0:.1f} {1:.1f}l{2:.1f} {3:.1f}h-{4:.1f}z", x, ground(x) - tall * tier,
                                     tall * (0.5 - tier * 0.28), tall * (1.3 - tier * 0.72), tall * (1 - tier * 0.56));
            }
        }
        // Painted before the hill, whose ground then covers the feet of the trees.
        _svg.path(pines, color.mixed({0x0f3324}, 0.45).hex());
        _svg.path(fmt::format("{}V{}Z", shape, _box.bottom()),
                  _svg.linear({{0, color.lighter(0.14)}, {0.6, color.darker(0.2)}}));
    }

    Svg& _svg;
    Box _box;
    const Sky& _sky;
    std::minstd_rand _chance;
};

} // namespace

std::optional<Color> paintLandscape(Svg& svg, const Box& box, std::string_view skyName, unsigned seed) {
    const auto* sky = std::find_if(std::begin(SKIES), std::end(SKIES), [&](const Sky& s) { return s.name == skyName; });
    if (sky == std::end(SKIES)) return std::nullopt;
    Landscape(svg, box, *sky, seed).paint();
    return sky->light;
}

void drawScene(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const auto* sky =
        std::find_if(std::begin(SKIES), std::end(SKIES), [&](const Sky& s) { return s.name == layer.word(0); });
    // Throws, so `sky` is valid from here on. Reading word 0 has also proved that there is an
    // argument, which keeps count() - 1 below from wrapping round.
    if (sky == std::end(SKIES)) layer.fail("the sky is day, dawn, dusk, night or storm");
    if (box.side() < 1) return;

    unsigned seed = 1;
    for (std::size_t i = 0; i < layer.count(); ++i) {
        // Every word counts, so changing an icon also changes the land behind it. "day" alone
        // gives 131, 4158, then 129019.
        for (const char letter : layer.word(i)) seed = (seed * 31 + static_cast<unsigned char>(letter)) % 1000003;
    }
    svg.open(clippedTo(svg, box, 0));
    Landscape(svg, box, *sky, seed).paint();

    // Last to first, so that the first, which is largest and in the middle, stands in front.
    for (std::size_t i = layer.count() - 1; i > 0; --i) {
        const auto parts = splitList(layer.word(i), ':');
        if (parts.empty()) layer.fail("an icon's name is missing");
        const auto color = parts.size() > 1 ? layer.art().color(parts[1], layer.where()) : FIGURE;
        const double size = std::min(box.height * 0.8, box.width * 0.7) * (i == 1 ? 1 : 0.66);
        // The first icon stays in the middle, the others go left and right in turn. In a box of
        // 200 by 100 the second and third are 52.8 wide and stand 62 to either side.
        const double offset =
            static_cast<double>(i / 2) * (i % 2 == 0 ? -1 : 1) * std::min(size * 1.4, box.width * 0.31);
        const Box place{box.centerX() + offset - size / 2, box.y + box.height * 0.93 - size, size, size};
        // Only the middle figure has the sky's light behind it; the negative inset makes the glow
        // larger than the icon.
        if (i == 1) svg.ellipse(place.inset(-size * 0.3), svg.radial({{0, sky->light, 0.6}, {1, sky->light, 0}}));
        svg.ellipse({place.x - size * 0.1, place.bottom() - size * 0.14, size * 1.2, size * 0.2},
                    svg.radial({{0, {}, 0.55}, {1, {}, 0}}));
        drawIcon(svg, layer.art().icon(parts[0], layer.where()), place, color, color.mixed(sky->mountain, 0.3));
    }
    // Laid over the figures too, and clear up to 0.6 of the radius. Closing here ends the clipped
    // group.
    svg.rect(box, 0, svg.radial({{0.6, {}, 0}, {1, {}, 0.4}}, 0.5, 0.5, 0.75)).close();
}

} // namespace qm::pack
