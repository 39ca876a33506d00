#include "sandbox/pack/world/world_sprites.hpp"

#include <cmath>
#include <functional>
#include <numbers>

#include "sandbox/pack/dice.hpp"

namespace qm::pack {
namespace {

constexpr Color INK{0x241710};

/// Draws `shape` at (x, y) and again one tile over wherever it crosses an edge, so that tiles meet without a seam.
void wrapped(double size, double x, double y, double reach, const std::function<void(double, double)>& shape) {
    for (const double dx : {-size, 0.0, size}) {
        for (const double dy : {-size, 0.0, size}) {
            const double px = x + dx;
            const double py = y + dy;
            if (px + reach < 0 || py + reach < 0 || px - reach > size || py - reach > size) continue;
            shape(px, py);
        }
    }
}

/// An upright ellipse flattened as the ground is seen.
Box flat(double x, double y, double radius, double squash = 0.5) {
    return {x - radius, y - radius * squash, 2 * radius, 2 * radius * squash};
}

} // namespace

Svg paintMoor(int size, unsigned seed) {
    Dice dice(seed);
    Svg svg(size, size);
    const double s = size;
    svg.rect(svg.box(), 0, Color{0x7f8d4e}.hex());

    // Broad swathes of grass, bracken and heather, soft at their edges.
    const Color swathes[] = {Color{0x8c9a56}, Color{0x6c7c42}, Color{0x918452},
                             Color{0x7e6a72}, Color{0x78904c}, Color{0x98905e}};
    for (int i = 0; i < 40; ++i) {
        const double x = dice.between(0, s);
        const double y = dice.between(0, s);
        const double radius = dice.between(60, 150);
        const Color color = swathes[dice.below(std::size(swathes))];
        const auto paint = svg.radial({{0, color, 0.55}, {0.55, color, 0.3}, {1, color, 0}});
        wrapped(s, x, y, radius, [&](double px, double py) { svg.ellipse(flat(px, py, radius), paint); });
    }

    // Heather: low dark bushes flecked with bloom, and here and there yellow gorse.
    const Color blooms[] = {Color{0xb05ca6}, Color{0xc474b6}, Color{0x9a509a}, Color{0xcc88c0}};
    for (int clump = 0; clump < 70; ++clump) {
        const double cx = dice.between(0, s);
        const double cy = dice.between(0, s);
        const double spread = dice.between(10, 26);
        const bool gorse = dice.below(5) == 0;
        const int count = 5 + static_cast<int>(dice.below(7));
        const Color haze = gorse ? Color{0xa8a040} : Color{0x8a5a8a};
        const double hazeRadius = spread * 1.6;
        wrapped(s, cx, cy, hazeRadius, [&](double px, double py) {
            svg.ellipse(flat(px, py, hazeRadius), svg.radial({{0, haze, 0.35}, {1, haze, 0}}));
        });
        for (int i = 0; i < count; ++i) {
            const double x = cx + dice.spread(spread);
            const double y = cy + dice.spread(spread * 0.5);
            const double radius = dice.between(4, 8);
            const Color bush = gorse ? Color{0x6a7a30} : Color{0x647840};
            const Color bloom = gorse ? Color{0xd8b436} : blooms[dice.below(std::size(blooms))];
            const double fx = dice.spread(radius * 0.4);
            wrapped(s, x, y, radius + 3, [&](double px, double py) {
                svg.ellipse(flat(px + 2, py + 2, radius, 0.55), Color{0x2e3418}.hex(), opacity(0.2));
                svg.ellipse(flat(px, py, radius, 0.6), svg.linear({{0, bush.lighter(0.15)}, {1, bush.darker(0.2)}}));
                for (const double share : {-0.45, 0.05, 0.45}) {
                    svg.ellipse(flat(px + fx + share * radius, py - radius * 0.22 + std::abs(share) * radius * 0.2,
                                     radius * 0.38, 0.7),
                                bloom.hex(), opacity(0.9));
                }
            });
        }
    }

    // Tufts of grass.
    for (int i = 0; i < 420; ++i) {
        const double x = dice.between(0, s);
        const double y = dice.between(0, s);
        const double height = dice.between(4, 9);
        const Color color = dice.below(3) == 0 ? Color{0xb4b870} : Color{0x5e7236};
        wrapped(s, x, y, 10, [&](double px, double py) {
            svg.path(fmt::format("M{0} {1}l-3 -{2}M{0} {1}l0.5 -{3}M{0} {1}l3.5 -{4}", px, py, height * 0.8, height,
                                 height * 0.7),
                     "none", stroke(color.hex(), 1.3, 0.9));
        });
    }

    // Stones half sunk in the turf, each with its shadow.
    for (int i = 0; i < 46; ++i) {
        const double x = dice.between(0, s);
        const double y = dice.between(0, s);
        const double radius = dice.below(6) == 0 ? dice.between(9, 15) : dice.between(3, 7);
        const double tone = dice.between(0, 0.25);
        const Color stone = Color{0xa9a496}.darker(tone);
        wrapped(s, x, y, radius * 1.6, [&](double px, double py) {
            svg.ellipse(flat(px + radius * 0.45, py + radius * 0.2, radius * 1.1, 0.5), INK.hex(), opacity(0.22));
            svg.path(fmt::format("M{} {}q{} -{} {} -{}t{} {}q-{} {} -{} {}z", px - radius, py, radius * 0.3,
                                 radius * 0.9, radius * 1.1, radius * 0.95, radius * 0.9, radius * 0.95, radius * 0.6,
                                 radius * 0.45, radius * 2, 0),
                     svg.linear({{0, stone.lighter(0.25)}, {1, stone.darker(0.25)}}), stroke(INK.hex(), 0.8, 0.45));
        });
    }

    return svg;
}

Svg paintPin(PinState state) {
    Svg svg(86, 134);
    const double cx = 37;
    const double cy = 37;
    const double radius = 35;
    const Color metal = state == PinState::OVER   ? Color{0xf6cf5a}
                        : state == PinState::DOWN ? Color{0xb48428}
                                                  : Color{0xe0ac3a};
    const Color cloth = state == PinState::DOWN ? Color{0x7a1c22} : Color{0xa3262e};
    // The point, then the head over it.
    const auto body = fmt::format("M{} {}L43 130L{} {}z", cx - 18, cy + 28, cx + 24, cy + 24);
    svg.path(body, svg.linear({{0, metal.darker(0.1)}, {1, metal.darker(0.45)}}, 0, 0, 1, 0), stroke(INK.hex(), 2));
    svg.path(fmt::format("M{} {}L42 122", cx + 2, cy + 30), "none", stroke(metal.lighter(0.5).hex(), 2, 0.7));
    svg.ellipse({cx - radius - 2, cy - radius + 2, 2 * radius + 4, 2 * radius + 4}, INK.hex(), opacity(0.35));
    svg.ellipse({cx - radius, cy - radius, 2 * radius, 2 * radius},
                svg.linear({{0, metal.lighter(0.35)}, {0.5, metal}, {1, metal.darker(0.4)}}), stroke(INK.hex(), 2));
    svg.ellipse({cx - 32, cy - 32, 64, 64}, cloth.hex(), stroke(metal.darker(0.5).hex(), 1.5));
    svg.ellipse({cx - 31, cy - 31, 62, 62}, svg.radial({{0.6, cloth.lighter(0.1)}, {1, cloth.darker(0.35)}}));
    if (state == PinState::OVER) {
        svg.ellipse({cx - radius, cy - radius, 2 * radius, 2 * radius}, "none", stroke("#fff6c8", 2.5, 0.8));
    }
    return svg;
}

Svg paintPortraitMask() {
    Svg svg(62, 62);
    svg.ellipse(svg.box(), "#ffffff");
    return svg;
}

Svg paintArrowTile(int length, int height, Color main, bool home) {
    Svg svg(length, height);
    const double h = height;
    const double l = length;
    const double mid = h / 2;
    // Drawn pointing right; a homeward tile points left.
    if (home) svg.open(fmt::format(R"svg(transform="translate({} 0) scale(-1 1)")svg", l));
    const auto chevron =
        fmt::format("M{} {}L{} {}L{} {}L{} {}z", l * 0.28, h * 0.08, l * 0.72, mid, l * 0.28, h * 0.92, l * 0.4, mid);
    svg.path(fmt::format("M{} {}H{}", l * 0.04, mid, l * 0.36), "none", stroke(INK.hex(), h * 0.42, 0.5));
    svg.path(fmt::format("M{} {}H{}", l * 0.04, mid, l * 0.36), "none", stroke(main.hex(), h * 0.22));
    svg.path(chevron, svg.linear({{0, main.lighter(0.35)}, {1, main.darker(0.3)}}), stroke(INK.hex(), 1.2, 0.8));
    if (home) svg.close();
    return svg;
}

Svg paintNothing(int size) {
    return Svg(size, size);
}

} // namespace qm::pack
