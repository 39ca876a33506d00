/*
 * Paints the moor tile, march pins, arrow tiles and dawn backdrops as vector pictures, each built
 * shape by shape in an Svg and returned. Later shapes cover earlier ones, so the order of the
 * drawing calls is the order of depth. The three moor painters take their chance values from a
 * Dice made from the seed, so a draw added, dropped or moved changes what is drawn after it. The
 * ground tile has to repeat, so it sends its scattered shapes through wrapped, with their chance
 * values drawn beforehand.
 */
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
    // Nine placements are tried, and reach is how far the shape may extend from its centre. With
    // size 512, x 500 and reach 60, the copies at 500 and -12 touch the tile, while the one at
    // 1012 begins at 952 and is skipped. Only direct neighbours are tried, so reach has to stay
    // below size.
    for (const double dx : {-size, 0.0, size}) {
        for (const double dy : {-size, 0.0, size}) {
            const double px = x + dx;
            const double py = y + dy;
            // Too large a reach only costs a copy that does not show; too small a one drops a copy
            // that does, and a seam appears.
            if (px + reach < 0 || py + reach < 0 || px - reach > size || py - reach > size) continue;
            shape(px, py);
        }
    }
}

/// An upright ellipse flattened as the ground is seen.
Box flat(double x, double y, double radius, double squash = 0.5) {
    // With radius 10 and squash 0.5 at (50, 50) the box starts at (40, 45) and is 20 wide and 10
    // high.
    return {x - radius, y - radius * squash, 2 * radius, 2 * radius * squash};
}

} // namespace

// The size must exceed the widest reach used here, the 150 of a swathe. Counts and sizes of the
// features are fixed, so a larger tile is strewn more thinly, not scaled up.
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
        // The colour stays the same while its opacity falls to 0 at the rim, so overlapping
        // swathes blend without an outline.
        const auto paint = svg.radial({{0, color, 0.55}, {0.55, color, 0.3}, {1, color, 0}});
        wrapped(s, x, y, radius, [&](double px, double py) { svg.ellipse(flat(px, py, radius), paint); });
    }

    // Heather: low dark bushes flecked with bloom, and here and there yellow gorse.
    const Color blooms[] = {Color{0xb05ca6}, Color{0xc474b6}, Color{0x9a509a}, Color{0xcc88c0}};
    for (int clump = 0; clump < 70; ++clump) {
        const double cx = dice.between(0, s);
        const double cy = dice.between(0, s);
        const double spread = dice.between(10, 26);
        // One clump in five is gorse, and the choice holds for its haze, bushes and blooms alike.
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
            // Drawn outside the shape's function: a draw inside would give each copy its own
            // shift, and the halves of a bush on opposite edges would not match.
            const double fx = dice.spread(radius * 0.4);
            // The 3 added to the radius leaves room for the shadow, which is moved by 2.
            wrapped(s, x, y, radius + 3, [&](double px, double py) {
                svg.ellipse(flat(px + 2, py + 2, radius, 0.55), Color{0x2e3418}.hex(), opacity(0.2));
                svg.ellipse(flat(px, py, radius, 0.6), svg.linear({{0, bush.lighter(0.15)}, {1, bush.darker(0.2)}}));
                // The middle bloom sits highest: at share 0.05 the lift is 0.22 - 0.01 = 0.21 of
                // the radius, at 0.45 it is 0.22 - 0.09 = 0.13.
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
        // Three blades rise from one root. The tallest goes 9 up, so a reach of 10 covers it
        // together with its stroke.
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
        // The shadow sets the reach: moved right by 0.45 of the radius and extending 1.1 from
        // there, it ends at 1.55.
        wrapped(s, x, y, radius * 1.6, [&](double px, double py) {
            svg.ellipse(flat(px + radius * 0.45, py + radius * 0.2, radius * 1.1, 0.5), INK.hex(), opacity(0.22));
            // Relative steps trace the stone: from the left end to a top 0.95 of the radius above
            // the centre line, down to the right end, then 2 radii back along a bulging underside.
            // The "t" mirrors the control point before it, which keeps the top smooth.
            svg.path(fmt::format("M{} {}q{} -{} {} -{}t{} {}q-{} {} -{} {}z", px - radius, py, radius * 0.3,
                                 radius * 0.9, radius * 1.1, radius * 0.95, radius * 0.9, radius * 0.95, radius * 0.6,
                                 radius * 0.45, radius * 2, 0),
                     svg.linear({{0, stone.lighter(0.25)}, {1, stone.darker(0.25)}}), stroke(INK.hex(), 0.8, 0.45));
        });
    }

    return svg;
}

// Coordinates are fixed, because callers rely on the point at (43, 130) and the portrait at (6,
// 6): the centre 37 less half the portrait, 31, gives that 6.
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
    // The wedge's upper corners, (19, 65) and (61, 61), lie about 33 and 34 from the centre, so
    // the head of radius 35 hides them.
    svg.path(body, svg.linear({{0, metal.darker(0.1)}, {1, metal.darker(0.45)}}, 0, 0, 1, 0), stroke(INK.hex(), 2));
    svg.path(fmt::format("M{} {}L42 122", cx + 2, cy + 30), "none", stroke(metal.lighter(0.5).hex(), 2, 0.7));
    // A disc 2 larger in radius and 4 lower than the head, which shows beneath it as a shadow on
    // the point.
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

// The arrow spans 0.04 to 0.72 of the length, so that tiles laid end to end show separate arrows.
Svg paintArrowTile(int length, int height, Color main, bool home) {
    Svg svg(length, height);
    const double h = height;
    const double l = length;
    const double mid = h / 2;
    // Drawn pointing right; a homeward tile points left.
    if (home) svg.open(fmt::format(R"svg(transform="translate({} 0) scale(-1 1)")svg", l));
    // For a tile 100 by 20 the corners are (28, 1.6), the tip (72, 10), (28, 18.4) and the notch
    // (40, 10). Mirrored for home, x becomes 100 - x and the tip lies at 28.
    const auto chevron =
        fmt::format("M{} {}L{} {}L{} {}L{} {}z", l * 0.28, h * 0.08, l * 0.72, mid, l * 0.28, h * 0.92, l * 0.4, mid);
    // The shaft is stroked twice, dark at 0.42 of the height and then in colour at 0.22, which
    // leaves a dark rim of 0.1 on either side.
    svg.path(fmt::format("M{} {}H{}", l * 0.04, mid, l * 0.36), "none", stroke(INK.hex(), h * 0.42, 0.5));
    svg.path(fmt::format("M{} {}H{}", l * 0.04, mid, l * 0.36), "none", stroke(main.hex(), h * 0.22));
    svg.path(chevron, svg.linear({{0, main.lighter(0.35)}, {1, main.darker(0.3)}}), stroke(INK.hex(), 1.2, 0.8));
    if (home) svg.close();
    return svg;
}

Svg paintNothing(int size) {
    return Svg(size, size);
}

Svg paintMoorAtDawn(int width, int height, unsigned seed) {
    Dice dice(seed);
    Svg svg(width, height);
    const double w = width;
    const double h = height;
    const double horizon = h * 0.58;
    svg.rect(
        svg.box(), 0,
        svg.linear({{0, Color{0x3e5a9e}}, {0.34, Color{0x9d86b4}}, {0.5, Color{0xf3b07c}}, {0.6, Color{0xffd99a}}}));

    // The sun just over the far hills, and its glow on the haze.
    const double sunX = w * 0.7;
    svg.ellipse({sunX - h * 0.5, horizon - h * 0.5, h, h * 0.8},
                svg.radial({{0, Color{0xfff0c0}, 0.75}, {0.35, Color{0xffc98a}, 0.3}, {1, Color{0xffc98a}, 0}}));
    // The disc runs from 0.45 to 0.59 of the height. The farthest ridge, whose line swings between
    // 0.53 and 0.59, is painted later and can cover its lower part.
    svg.ellipse({sunX - h * 0.07, horizon - h * 0.13, h * 0.14, h * 0.14}, Color{0xfff6d8}.hex());

    // Long thin clouds lit from below.
    for (int i = 0; i < 7; ++i) {
        const double y = h * dice.between(0.08, 0.4);
        const double length = w * dice.between(0.18, 0.4);
        const double x = dice.between(-0.1 * w, w);
        svg.ellipse({x, y, length, h * dice.between(0.02, 0.04)},
                    svg.radial({{0, Color{0xffd6b0}, 0.7}, {1, Color{0xffd6b0}, 0}}));
    }

    // Ridges, far to near: each a gentle swell, darker and warmer the nearer it lies.
    struct Ridge {
        // The middle of the ridge line as a share of the height, counted from the top; swell is
        // how far the line swings either way.
        double crest;
        double swell;
        Color color;
    };
    const Ridge ridges[] = {{0.56, 0.03, Color{0x8a7aa0}},
                            {0.62, 0.035, Color{0x76708a}},
                            {0.7, 0.04, Color{0x6d6a4e}},
                            {0.8, 0.05, Color{0x6a7440}},
                            {0.92, 0.04, Color{0x566434}}};
    // Has to run far to near, since each shape is filled down to the foot and covers the ones
    // before it.
    for (const Ridge& ridge : ridges) {
        const double phase = dice.between(0, 6.3);
        // Counted in half waves: at 2 the sine makes one full turn over the width.
        const double waves = dice.between(1.5, 3);
        std::string shape = fmt::format("M0 {:.1f}", h);
        // Runs past the width so that the last point does not fall short of the right edge: with w
        // 100 the points end at 104.
        for (double x = 0; x <= w + 8; x += 8) {
            // y grows downwards, hence the minus. With h 500 the first ridge lies at 280 and
            // swings between 265 and 295.
            const double y = h * (ridge.crest - ridge.swell * std::sin(phase + waves * std::numbers::pi * x / w));
            shape += fmt::format("L{:.1f} {:.1f}", x, y);
        }
        shape += fmt::format("L{:.1f} {:.1f}Z", w + 8, h);
        svg.path(shape, svg.linear({{0, ridge.color.lighter(0.18)}, {1, ridge.color.darker(0.15)}}));
    }

    // Heather in bloom on the nearer slopes, catching the light.
    for (int i = 0; i < 160; ++i) {
        const double y = h * dice.between(0.72, 1.0);
        const double x = dice.between(0, w);
        // Blooms grow towards the viewer: with a factor of 1 the radius is about 2.4 at 0.72 of
        // the height and 7.4 at the foot.
        const double radius = 2 + (y / h - 0.7) * 18 * dice.between(0.5, 1.1);
        const Color bloom = dice.below(4) == 0 ? Color{0xc9a24a} : Color{0x9a5c8c};
        svg.ellipse({x - radius, y - radius * 0.4, radius * 2, radius * 0.8}, bloom.hex(), opacity(0.55));
    }
    return svg;
}

// Only stones and grass rise above the bank; the rest of the upper part is left unpainted, so that
// a picture behind shows through.
Svg paintMoorForeground(int width, int height, unsigned seed) {
    Dice dice(seed);
    Svg svg(width, height);
    const double w = width;
    const double h = height;
    // The near ground, from some way above the strip down to the foot; its stones and grass stand clear of the strip.
    const double ground = h * 0.66;
    std::string bank = fmt::format("M0 {:.1f}", h);
    for (double x = 0; x <= w + 12; x += 12) {
        bank += fmt::format("L{:.1f} {:.1f}", x, ground + h * 0.025 * std::sin(x / w * 9 + 1.3));
    }
    bank += fmt::format("L{:.1f} {:.1f}Z", w + 12, h);
    svg.path(bank, svg.linear({{0, Color{0x5a6a30}}, {1, Color{0x2f3a1c}}}));

    // Standing stones and boulders, weathered and lichened, left and right of the middle, which the place keeps.
    const auto stone = [&](double x, double foot, double wide, double tall) {
        svg.ellipse({x - wide * 0.7, foot - tall * 0.08, wide * 1.4, tall * 0.16}, Color{0x1a1f10}.hex(),
                    opacity(0.45));
        // Two curves, from the left foot to the peak and down to the right foot. With x 500, foot
        // 800, wide 100 and tall 200 they join (450, 800), (515, 600) and (550, 800).
        const auto face = fmt::format("M{0:.1f} {1:.1f}C{2:.1f} {3:.1f} {4:.1f} {5:.1f} {6:.1f} {7:.1f}"
                                      "C{8:.1f} {9:.1f} {10:.1f} {11:.1f} {12:.1f} {13:.1f}Z",
                                      x - wide / 2, foot, x - wide * 0.6, foot - tall * 0.7, x - wide * 0.1,
                                      foot - tall * 1.05, x + wide * 0.15, foot - tall, x + wide * 0.55,
                                      foot - tall * 0.85, x + wide * 0.6, foot - tall * 0.2, x + wide / 2, foot);
        svg.path(face, svg.linear({{0, Color{0xa8a290}}, {0.5, Color{0x7e7868}}, {1, Color{0x4e4a3e}}}, 0, 0, 1, 0.3));
        // The lichen draws from the same dice as the grass, so adding or dropping a stone changes
        // the tufts too.
        for (int i = 0; i < 3; ++i) {
            const double lx = x + dice.spread(wide * 0.25);
            const double ly = foot - tall * dice.between(0.3, 0.8);
            svg.ellipse({lx, ly, wide * 0.18, tall * 0.08}, Color{0x9aa85a}.hex(), opacity(0.6));
        }
    };
    stone(w * 0.07, h * 0.82, w * 0.07, h * 0.3);
    stone(w * 0.15, h * 0.84, w * 0.05, h * 0.15);
    stone(w * 0.87, h * 0.82, w * 0.08, h * 0.26);
    stone(w * 0.95, h * 0.85, w * 0.05, h * 0.12);
    stone(w * 0.28, h * 0.8, w * 0.035, h * 0.06);
    stone(w * 0.72, h * 0.81, w * 0.03, h * 0.05);

    // Tufts of moor grass along the whole foot, blades leaning with the wind.
    for (int tuft = 0; tuft < 90; ++tuft) {
        const double x = dice.between(0, w);
        const double foot = ground + dice.between(0.03, 0.18) * h;
        // The factor foot / h makes nearer tufts taller: it is 0.69 at the farthest foot and 0.84
        // at the nearest.
        const double tall = h * dice.between(0.05, 0.12) * (foot / h);
        const Color blade = dice.below(3) == 0 ? Color{0xa8a050} : Color{0x6e8a3a};
        std::string blades;
        for (int i = 0; i < 5; ++i) {
            const double lean = dice.spread(tall * 0.5) + tall * 0.2;
            // The control point has 0.6 of the height but only 0.3 of the lean, so a blade rises
            // steeply and bends over towards its tip.
            blades += fmt::format("M{:.1f} {:.1f}Q{:.1f} {:.1f} {:.1f} {:.1f}", x + i * 1.6, foot,
                                  x + i * 1.6 + lean * 0.3, foot - tall * 0.6, x + i * 1.6 + lean, foot - tall);
        }
        svg.path(blades, "none", stroke(blade.hex(), 1.6));
    }
    return svg;
}

} // namespace qm::pack
