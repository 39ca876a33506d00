/*
 * Draws single moments of small animations as vector pictures: fire, smoke, flags, wheels, walking
 * figures and the like. `findClipPainter` turns a name into a painter, and each painter draws its
 * picture afresh from the time alone, with no state kept between frames. Loops close because the
 * motion comes back to its start at time 1, because like parts move into each other's places, or
 * because the picture has faded out by then. `blaze` and `standard` build on other painters by
 * drawing them into a picture of their own and placing that. Many coordinates are fixed numbers,
 * so a painter suits one size of picture, and other sizes are made by scaling the result.
 */
#include "sandbox/pack/city/clip_painters.hpp"

#include <cmath>
#include <map>
#include <numbers>

#include "sandbox/pack/city/iso.hpp"
#include "sandbox/pack/city/town_plan.hpp"

namespace qm::pack {
namespace {

// A full turn in radians: the sine of `time * TURN` goes through one whole cycle and ends where it
// began.
constexpr double TURN = 2 * std::numbers::pi;
constexpr Color INK{0x2a1a12};
constexpr Color SKIN{0xf0c29a};

void puff(Svg& svg, double x, double y, double radius, Color color, double alpha) {
    // The gradient is clear at the rim, so puffs that overlap melt together without an edge.
    svg.ellipse({x - radius, y - radius, 2 * radius, 2 * radius},
                svg.radial({{0, color, 1}, {0.55, color.darker(0.08), 0.8}, {1, color.darker(0.15), 0}}),
                opacity(alpha));
}

void marker(Svg& svg, double time, Color main, Color) {
    const double pulse = 0.5 + 0.5 * std::sin(time * TURN);
    const Box box = svg.box();
    // Draws from the left corner over the top, right and bottom ones. A share of 1 would touch the
    // middle of each side of the box.
    const auto diamond = [&](double share) {
        const double x = box.width / 2 * share;
        const double y = box.height / 2 * share;
        return fmt::format("M{} {}l{} {}l{} {}l{} {}z", box.centerX() - x, box.centerY(), x, -y, x, y, -x, y);
    };
    svg.path(diamond(0.95), main.hex(),
             fmt::format(R"(fill-opacity="{}" )", 0.3 + 0.2 * pulse) + stroke(main.darker(0.6).hex(), 5, 0.6));
    svg.path(diamond(0.95), "none", stroke(main.lighter(0.6).hex(), 2.5));
    svg.path(diamond(0.55 + 0.15 * pulse), "none", stroke("#ffffff", 2, 0.5));
    svg.path(fmt::format("M{} {}h28m-14 -14v28", box.centerX() - 14, box.centerY()), "none", stroke("#ffffff", 7));
}

void dust(Svg& svg, double time, Color main, Color) {
    constexpr int PUFFS = 16;
    // The square root makes the ring burst out and then slow down: its reach is 55 at the start,
    // 82.5 after a quarter of the time and 110 at the end.
    const double reach = 55 + 55 * std::sqrt(time);
    for (int i = 0; i < PUFFS; ++i) {
        const double angle = TURN * i / PUFFS;
        // Half the reach downward flattens the ring into one lying on the ground. The radii differ
        // by 0, 3 or 6 so that the puffs look uneven, and the opacity falls to 0 by the end.
        puff(svg, svg.box().centerX() + reach * std::cos(angle), 108 + reach * 0.5 * std::sin(angle) - 16 * time,
             16 + 16 * time + i % 3 * 3, main, 0.9 * (1 - time));
    }
}

void dome(Svg& svg, double time, Color main, Color) {
    // The upper arc is the dome, the flatter lower one the near rim of its foot.
    svg.path("M6 104A104 100 0 0 1 214 104A104 52 0 0 1 6 104z",
             svg.radial({{0.5, main, 0.05}, {0.9, main, 0.4}, {1, main.lighter(0.6), 0.7}}, 0.5, 0.55, 0.56),
             stroke(main.lighter(0.6).hex(), 2, 0.8) + opacity(0.8 + 0.2 * std::sin(time * TURN)));
    svg.path("M42 66Q58 28 98 20", "none", stroke("#ffffff", 5, 0.5));
}

void flag(Svg& svg, double time, Color main, Color trim) {
    constexpr int STRIPS = 10;
    // `along` runs from 0 at the pole to 1 at the loose end and scales the wave, so the cloth
    // stays fixed at the pole, with a sag of 3, while its end moves between 3.2 and 8.8.
    // Subtracting the time sends the wave away from the pole.
    const auto sag = [&](double along) { return 3 + along * (3 + 2.8 * std::sin((along * 1.2 - time) * TURN)); };
    for (int i = 0; i < STRIPS; ++i) {
        const double a = 1.0 * i / STRIPS;
        // Each strip reaches a quarter of its width under the next one, which hides the seams
        // between them.
        const double b = (i + 1.25) / STRIPS;
        // The cosine of the wave's own phase follows its slope, so the shading travels with the
        // folds.
        const double fold = 0.18 + 0.18 * std::cos((a * 1.2 - time) * TURN);
        const auto strip = [&](double from, double to, Color color) {
            // `down` is 0 at the upper edge and 1 at the lower. The cloth narrows from 14 at the
            // pole to 5 at its end.
            const auto y = [&](double along, double down) { return sag(along) + 7 + (down - 0.5) * (14 - 9 * along); };
            svg.path(fmt::format("M{0} {2}L{1} {3}V{4}L{0} {5}z", 1 + 30 * a, 1 + 30 * b, y(a, from), y(b, from),
                                 y(b, to), y(a, to)),
                     color.darker(fold).lighter(0.08).hex());
        };
        strip(0, 1, main);
        strip(0.38, 0.62, trim);
    }
}

void smoke(Svg& svg, double time, Color main, Color) {
    constexpr int PUFFS = 6;
    for (int i = 0; i < PUFFS; ++i) {
        // At time 1 each puff has reached the age that the next one had at time 0: puff 2 ends at
        // 3/6, where puff 3 began. The oldest has faded out by then, and the youngest starts out
        // clear.
        const double age = (i + time) / PUFFS;
        puff(svg, 46 - 26 * age * age + 3 * std::sin(age * 9), 84 - 68 * age, 4 + 13 * age, main,
             0.8 * (1 - age) * std::min(1.0, age * 8));
    }
}

void flame(Svg& svg, double time, Color main, Color trim) {
    svg.ellipse({0, 8, 44, 44}, svg.radial({{0, main, 0.55}, {1, main, 0}}));
    // Three tongues from the outermost in, each drawn over the last. The size shifts the phase of
    // the sway so that they do not lean together. The height flickers twice in a loop, a whole
    // number, so that the loop still closes.
    for (const auto& [size, color] : {std::pair{1.0, main}, {0.65, trim}, {0.3, trim.lighter(0.7)}}) {
        const double sway = 4 * size * std::sin(time * TURN + size * 3);
        const double height = size * (26 + 4 * std::cos(2 * time * TURN));
        svg.path(fmt::format("M22 39C{} 38 {} {} {} {}C{} {} {} 38 22 39z", 22 - 13 * size, 22 - 5 * size,
                             39 - height * 0.6, 22 + sway, 39 - height, 22 + 5 * size, 39 - height * 0.6,
                             22 + 13 * size),
                 color.hex());
    }
}

/// A camp that burns: a tall fire under its smoke, in 64 by 110.
void blaze(Svg& svg, double time, Color main, Color trim) {
    // The flame is drawn at its own size and enlarged from 44x52 to 60x71. The smoke comes second,
    // so it lies over the fire, and its grey does not depend on the colours given.
    Svg fire(44, 52);
    flame(fire, time, main, trim);
    svg.place(fire, {2, 44, 60, 71});
    Svg fume(64, 90);
    smoke(fume, time, Color{0x5a524e}, Color{});
    svg.place(fume, {-6, -2, 64, 90});
}

/// A banner on a pole that a soldier carries, in 40 by 70, its foot at the bottom left.
void standard(Svg& svg, double time, Color main, Color trim) {
    svg.path("M6 69V4", "none", stroke(Color{0x5a3a1e}.hex(), 2.4));
    svg.ellipse({3.5, 0.5, 5, 5}, Color{0xf0b93a}.hex(), stroke(INK.hex(), 0.6));
    Svg cloth(34, 24);
    flag(cloth, time, main, trim);
    svg.place(cloth, {6, 4, 34, 24});
}

/// Opens a group whose plane is an upright wall that faces down to the right, turned about the picture's centre.
void openTurning(Svg& svg, double degrees) {
    // The rotation applies first and the slant after it, so things spin within the wall's plane
    // while upright lines stay upright. The origin is now the picture's centre. The caller has to
    // close the group.
    svg.open(fmt::format(R"svg(transform="matrix(0.85 -0.45 0 1 {} {}) rotate({})")svg", svg.box().centerX(),
                         svg.box().centerY(), degrees));
}

void sails(Svg& svg, double time, Color main, Color trim) {
    for (int i = 0; i < 4; ++i) {
        // A loop is only a quarter turn, which is enough as the four sails are alike and each ends
        // where the next began.
        openTurning(svg, 90 * (i + time));
        svg.rect({12, 0, 40, 13}, 0, main.hex(), stroke(trim.darker(0.3).hex(), 1));
        svg.path("M20 0v13m8 0V0m8 0v13m8 0V0M12 6.5h40", "none", stroke(trim.hex(), 0.8));
        svg.path("M0 0h54", "none", stroke(trim.darker(0.4).hex(), 2.6)).close();
    }
    svg.ellipse(svg.box().square(0.07), INK.hex());
}

void wheel(Svg& svg, double time, Color main, Color trim) {
    const Color colors[] = {main, trim, Color{0x2f7fd0}, Color{0xf7d23e}};
    for (int i = 0; i < 12; ++i) {
        // The four colours repeat every 120 degrees, so a third of a turn closes the loop. With
        // other counts of colours or wedges this angle would have to change.
        openTurning(svg, 30 * i + 120 * time);
        svg.path("M0 0H37A37 37 0 0 1 32 18.5z", colors[i % 4].hex(), stroke(INK.hex(), 0.7)).close();
    }
    // Rim, hub and pointer stand still, in the same slanted plane, and cover the tips of the
    // wedges.
    openTurning(svg, 0);
    svg.ellipse({-37, -37, 74, 74}, "none", stroke("#6b4312", 6))
        .ellipse({-37, -37, 74, 74}, "none", stroke("#edbb45", 3.5));
    svg.ellipse({-6, -6, 12, 12}, "#edbb45", stroke(INK.hex(), 1));
    svg.path("M-6 -43h12l-6 16z", "#fafafa", stroke(INK.hex(), 1)).close();
}

void ripple(Svg& svg, double time, Color main, Color) {
    // Half a sine takes the opacity from 0 up and back to 0, so the jump from the end of the drift
    // to its start is not seen.
    svg.path(fmt::format("M{} 10q6 -4 12 0t12 0m-6 9q6 -4 12 0t12 0", 18 - 10 * time), "none",
             stroke(main.hex(), 1.6, 0.7 * std::sin(time * TURN / 2)));
}

void bird(Svg& svg, double time, Color main, Color) {
    const double span = 12 + 5 * std::sin(time * TURN);
    // Its flight turns the clip by 120 degrees before it points it along the way.
    svg.open(R"svg(transform="translate(20 20) rotate(-120)")svg");
    svg.path(fmt::format("M9 0L4 -2Q5 {0} -4 {1}L-2 -2L-9 -3V3L-2 2L-4 {2}Q5 {3} 4 2z", -span * 0.6, -span, span,
                         span * 0.6),
             main.hex(), stroke(INK.hex(), 0.6, 0.6));
    svg.close();
}

/// Poles and planks along the two near sides of a plot as wide as the picture, whose foot is the plot's near corner.
void scaffold(Svg& svg, double, Color main, Color) {
    // Solves the picture's size for the plot's: the width is 24 plus `4 * half * PACE_X`, and the
    // height is 16 plus the plot's lower half and the poles. Changing a margin here means changing
    // the origin given to `paint` below.
    const double half = (svg.width() - 24) / (4.0 * PACE_X);
    const double height = (svg.height() - 16 - 2 * half * PACE_Y) / PACE_Z;
    // A whole number of bays, stretched to end exactly at the corner: a `half` of 3.4 gives 3 bays
    // along a side of 6.8, each about 2.27 long.
    const double bays = std::round(half);
    Iso iso;
    for (const Vec end : {Vec{-half, half}, Vec{half, -half}}) {
        const auto at = [&](double bay, double z) { return end.toward({half, half}, bay / bays).raised(z); };
        const Vec inward = end.u < 0 ? Vec{0, -0.6} : Vec{-0.6, 0};
        for (double z = 1.7; z < height; z += 1.7) {
            iso.polygon({at(0, z), at(bays, z), at(bays, z) + inward, at(0, z) + inward}, main.lighter(0.35).hex(),
                        stroke(main.darker(0.5).hex(), 1));
            iso.beam(at(0, z), at(bays, z), main, 3);
            // Braces fill every other bay. The whole part of `z` picks the first: levels 1.7, 3.4
            // and 5.1 start at bay 1, level 6.8 at bay 0.
            for (int bay = static_cast<int>(z) % 2; bay < bays; bay += 2)
                iso.beam(at(bay, z - 1.7), at(bay + 1, z), main, 2.2);
        }
        // One pole more than there are bays, as both ends need one. Odd poles are 0.3 shorter, for
        // an uneven top.
        for (int bay = 0; bay <= bays; ++bay) iso.beam(at(bay, 0), at(bay, height - bay % 2 * 0.3), main, 3.6);
    }
    iso.paint(svg, {svg.box().centerX(), svg.height() - 8 - 2 * half * PACE_Y});
}

} // namespace

ClipPainter findClipPainter(std::string_view name) {
    // A name listed here wins over a drawing of the same name, since `readPicture` in clips.cpp
    // asks for a painter first.
    static const std::map<std::string_view, ClipPainter> PAINTERS = {
        {"marker", marker},     {"dust", dust},   {"dome", dome},         {"flag", flag},     {"smoke", smoke},
        {"flame", flame},       {"sails", sails}, {"wheel", wheel},       {"ripple", ripple}, {"bird", bird},
        {"scaffold", scaffold}, {"blaze", blaze}, {"standard", standard},
    };
    const auto found = PAINTERS.find(name);
    return found == PAINTERS.end() ? nullptr : found->second;
}

void paintWalker(Svg& svg, double time, const Outfit& outfit, Pose pose) {
    const double swing = pose == Pose::IDLE ? 0 : std::sin(time * TURN);
    // The way leads down to the right when coming and up to the right when going, so the feet
    // follow it: at full swing toward the viewer the front foot is 11.8 below the hip and the rear
    // one 8.2.
    const double slope = pose == Pose::AWAY ? -0.45 : 0.45;
    const auto edge = stroke(INK.hex(), 0.7, 0.8);
    const auto limb = [&](double x, double y, double dx, double dy, Color color) {
        svg.path(fmt::format("M{} {}l{} {}", x, y, dx, dy), "none", stroke(color.hex(), 3));
    };
    const auto load = [&] {
        if (!outfit.load) return;
        svg.rect({6, 15, 10, 12}, 4, svg.linear({{0, outfit.load->lighter(0.2)}, {1, outfit.load->darker(0.3)}}), edge);
    };

    svg.ellipse({5, 37, 19, 8}, INK.hex(), opacity(0.3));
    limb(14.5, 30, -4 * swing, 10 - 4 * swing * slope, INK);
    limb(17.5, 30, 4 * swing, 10 + 4 * swing * slope, INK.lighter(0.15));
    // The body rises with each step, twice in a loop. Shadow and legs are drawn outside this group
    // and stay on the ground.
    svg.open(fmt::format(R"svg(transform="translate(0 {})")svg", -std::abs(swing)));
    limb(12.5, 20, 3 * swing - 1, 8, outfit.coat.darker(0.4));
    // Seen from the front the bundle is behind the body, so it is drawn before the coat. From
    // behind it covers coat and head and has to come last.
    if (pose != Pose::AWAY) load();
    svg.path("M12 18q4 -3 8 0l2 15q-6 3 -12 0z",
             svg.linear({{0, outfit.coat.darker(0.35)}, {1, outfit.coat.lighter(0.2)}}, 0, 0, 1, 0), edge);
    svg.path("M11.5 27q4.5 2 9 0", "none", stroke(INK.hex(), 1.4));
    if (pose == Pose::IDLE) {
        // An idle figure raises this arm and waves it.
        limb(20, 20, 5 + 2 * std::sin(time * TURN), -7, outfit.coat);
    } else {
        limb(20, 20, 1 - 4 * swing, 8, outfit.coat);
    }
    svg.ellipse({12.5, 9, 8, 8.5}, pose == Pose::AWAY ? "#6b4226" : SKIN.hex(), edge);
    svg.path("M10.5 12l2 -1q1 -5 4 -5t4 5l2 1q-6 2 -12 0z", outfit.hat.hex(), edge);
    if (pose == Pose::AWAY) load();
    svg.close();
}

} // namespace qm::pack
