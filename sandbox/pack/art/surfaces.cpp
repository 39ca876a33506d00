/*
 * Draws the flat parts of a picture: fills, panels, frames, buttons, bars, rules and flags. Each
 * style reads its colours and options from the layer and writes shapes into the SVG from back to
 * front, so a later shape covers an earlier one and their order decides the look. The styles share
 * a few helpers for inner lines, inner shadows, mottling, metal and studs. The table at the end
 * ties the names used in recipes to the functions.
 */
#include <algorithm>
#include <cmath>

#include "sandbox/pack/art/layer.hpp"

namespace qm::pack {
namespace {

constexpr Color WHITE{0xffffff};
constexpr Color INK{0x1a0e06};
// The corner radius of slabs, wells, frames and buttons when the layer names none; the other
// styles start from square corners.
constexpr double RADIUS = 8;

/// A line of `width` just inside `box`.
void edge(Svg& svg, const Box& box, double radius, std::string_view paint, double width, double alpha = 1) {
    // A stroke straddles its path, so the path moves in by half the width and the radius shrinks
    // with it. A line of 4 with radius 8 runs 2 inside with radius 6, and its outer side follows
    // the box exactly.
    svg.rect(box.inset(width / 2), radius - width / 2, "none", stroke(paint, width, alpha));
}

/// Darkens the inside of `box` toward its edges, with nested lines in place of a slow blur.
void innerShade(Svg& svg, const Box& box, double radius, Color color, double depth, double strength) {
    // Keeps the widest line from meeting itself in the middle: a side of 20 allows a depth of 9.
    depth = std::min(depth, box.side() / 2 - 1);
    const int steps = std::clamp(static_cast<int>(depth), 4, 28);
    for (int i = 1; i <= steps; ++i) {
        // All the lines start at the box's edge and their widths grow with the square of i, so
        // they overlap most at the rim. With depth 12 there are 12 lines, from 0.08 to 12 wide.
        // Their opacities compound rather than add: strength 0.8 comes to about 0.56 at the very
        // edge.
        edge(svg, box, radius, color.hex(), depth * i * i / (steps * steps), strength / steps);
    }
}

/// Mottles `box` with `color`.
void mottle(Svg& svg, const Box& box, double radius, Color color, std::string_view frequency, double strength) {
    // The matrix turns the noise's red channel into opacity, strength * (2 * red - 0.7), and the
    // composite step gives it the rectangle's own colour. Red below 0.35 leaves the ground bare;
    // at 0.5 and strength 0.15 the opacity is 0.045.
    const auto filter =
        svg.define("filter", R"(x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB")",
                   fmt::format(R"(<feTurbulence type="fractalNoise" baseFrequency="{}" numOctaves="4"/>)"
                               R"(<feColorMatrix values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 {} 0 0 0 {}"/>)"
                               R"(<feComposite in="SourceGraphic" operator="in"/>)",
                               frequency, strength * 2, -strength * 0.7));
    svg.rect(box, radius, color.hex(), fmt::format(R"(filter="{}")", filter));
}

std::string polished(Svg& svg, Color metal) {
    // Light and dark alternate twice, which reads as a reflection on metal where a plain fade
    // would look like paint.
    return svg.linear(
        {{0, metal.lighter(0.6)}, {0.3, metal}, {0.55, metal.darker(0.28)}, {0.8, metal}, {1, metal.darker(0.35)}});
}

void stud(Svg& svg, double x, double y, double size, Color metal) {
    const auto paint = svg.radial({{0, metal.lighter(0.85)}, {0.5, metal}, {1, metal.darker(0.5)}}, 0.38, 0.3, 0.75);
    // A diamond centred on x and y that reaches `size` each way, not counting its line.
    svg.path(fmt::format("M{0} {1}l{2} {2}l-{2} {2}l-{2}-{2}z", x, y - size, size), paint, stroke(INK.hex(), 1, 0.85));
}

void fill(Svg& svg, Layer& layer) {
    const auto top = layer.color(0);
    const double across = layer.number("across", 0);
    // With one colour both ends share it, so `from` and `to` alone make a fade: to=0 lets it
    // vanish at the far end.
    const std::vector<Stop> stops{{0, top, layer.number("from", 1)}, {1, layer.color(1, top), layer.number("to", 1)}};
    // The gradient runs from 0,0 to across,1-across: downward for 0, sideways for 1, and on a
    // slant between them.
    svg.rect(layer.box(), layer.number("radius", 0), svg.linear(stops, 0, 0, across, 1 - across));
}

void outline(Svg& svg, Layer& layer) {
    const double radius = layer.number("radius", 0);
    edge(svg, layer.box(), radius, layer.color(0).hex(), layer.number("width", 1));
}

void shade(Svg& svg, Layer& layer) {
    const double radius = layer.number("radius", 0);
    const double depth = layer.number("depth", 12);
    innerShade(svg, layer.box(), radius, layer.color(0, INK), depth, layer.number("strength", 0.8));
}

void paper(Svg& svg, Layer& layer) {
    const auto color = layer.color(0);
    const double radius = layer.number("radius", 0);
    // The solid coat comes first, because the stain over it is mostly transparent.
    svg.rect(layer.box(), radius, color.hex());
    const auto stain = [&](const Box& box) { mottle(svg, box, radius, color.mixed({0x8a5a22}, 0.6), "0.016", 0.15); };
    if (layer.number("tiling", 0) == 0) return stain(layer.box());

    // A quarter, mirrored both ways: the renderer's own stitching leaves a seam.
    const auto box = layer.box();
    for (const int x : {1, -1}) {
        for (const int y : {1, -1}) {
            // The origin moves to the middle of the box and each quarter is painted outward from
            // it in the same coordinates, so all four carry the same noise. Left and right edges
            // therefore match, as do top and bottom, and copies laid side by side join up.
            svg.open(
                fmt::format(R"svg(transform="translate({} {}) scale({} {})")svg", box.centerX(), box.centerY(), x, y));
            stain({0, 0, box.width / 2, box.height / 2});
            svg.close();
        }
    }
}

void timber(Svg& svg, Layer& layer) {
    const auto color = layer.color(0);
    const double radius = layer.number("radius", 0);
    svg.rect(layer.box(), radius, svg.linear({{0, color.lighter(0.1)}, {0.5, color}, {1, color.darker(0.35)}}));
    // Two frequencies, low along the box and high down it, draw the noise out into a lying grain.
    mottle(svg, layer.box(), radius, color.darker(0.7), "0.006 0.16", 0.5);
}

/// Cloth or leather lit from behind its middle.
void plate(Svg& svg, Layer& layer) {
    const auto color = layer.color(0);
    svg.rect(
        layer.box(), layer.number("radius", 0),
        svg.radial({{0, color.lighter(0.16)}, {0.55, color.darker(0.2)}, {1, color.darker(0.62)}}, 0.5, 0.42, 0.75));
}

/// A raised panel.
void slab(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const auto color = layer.color(0);
    const double radius = layer.number("radius", RADIUS);
    svg.rect(box, radius, svg.linear({{0, color.lighter(0.12)}, {0.5, color}, {1, color.darker(0.28)}}));
    // This bevel covers 1 to 2.5 from the edge and the dark rim below covers 0 to 1.2, so the two
    // overlap slightly and no gap shows between them. Taking 1 off the radius along with the inset
    // keeps the corners concentric.
    edge(svg, box.inset(1), radius - 1, svg.linear({{0, WHITE, 0.4}, {0.4, WHITE, 0.06}, {1, INK, 0.3}}), 1.5);
    edge(svg, box, radius, color.darker(0.72).hex(), 1.2);
}

/// A hollow: fields, slots and the beds of bars.
void well(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const auto color = layer.color(0);
    const double radius = layer.number("radius", RADIUS);
    // Dark above and light below, the reverse of a slab, which makes it look sunk instead of
    // raised.
    svg.rect(box, radius, svg.linear({{0, color.darker(0.16)}, {0.3, color}, {1, color.lighter(0.05)}}));
    innerShade(svg, box, radius, color.mixed({0x4a2a0c}, 0.5).darker(0.5), 7, 0.55);
    edge(svg, box, radius, svg.linear({{0, INK, 0.75}, {1, INK, 0.35}}), 1.2);
}

void frame(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const auto metal = layer.color(0);
    const double radius = layer.number("radius", RADIUS);
    const double width = layer.number("width", 4);
    // Two wider than the metal, which lies 1 further in, so a dark line of 1 remains on both
    // sides: at width 4 the ink covers 0 to 6 and the metal 1 to 5.
    edge(svg, box, radius, INK.hex(), width + 2, 0.9);
    edge(svg, box.inset(1), radius - 1, polished(svg, metal), width);
    edge(svg, box.inset(1), radius - 1, metal.lighter(0.7).hex(), std::min(1.0, width / 3), 0.55);
    if (const double size = layer.number("studs", 0); size > 0) {
        // A stud's tip then ends 0.5 inside the box, just enough for the outer half of its line.
        const auto corners = box.inset(size + 0.5);
        for (const double x : {corners.x, corners.right()}) {
            for (const double y : {corners.y, corners.bottom()}) stud(svg, x, y, size, metal);
        }
    }
}

/// A metal rod, lying or standing by the shape of its box.
void rail(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const auto metal = layer.color(0);
    // The shading has to run across the rod, not along it: sideways when it stands, downward when
    // it lies. A square box counts as lying.
    const double across = box.height > box.width ? 1 : 0;
    const std::vector<Stop> stops{{0, metal.darker(0.7)},
                                  {0.22, metal.lighter(0.6)},
                                  {0.5, metal},
                                  {0.8, metal.darker(0.35)},
                                  {1, metal.darker(0.8)}};
    svg.rect(box, 0, svg.linear(stops, 0, 0, across, 1 - across));
}

/// Scrollwork in the four corners.
void corners(Svg& svg, Layer& layer) {
    constexpr std::string_view LEAF = "M0 0H100Q78 5 66 17Q58 9 48 14Q40 20 46 28Q34 26 36 36Q26 34 28 46Q20 40 14 48"
                                      "Q9 58 17 66Q5 78 0 100Z";
    const auto& box = layer.box();
    const auto metal = layer.color(0);
    // LEAF is drawn in a square of 100, so `length` becomes the side of each ornament.
    const double scale = layer.number("length", 36) / 100;
    const auto paint = svg.linear({{0, metal.lighter(0.55)}, {0.35, metal}, {0.7, metal.darker(0.4)}}, 0, 0, 1, 1);
    // A negative scale mirrors the leaf, so one drawing for the upper left corner serves all four.
    for (const double sx : {scale, -scale}) {
        for (const double sy : {scale, -scale}) {
            svg.open(fmt::format(R"svg(transform="translate({} {}) scale({} {})")svg",
                                 sx > 0 ? box.x + 1 : box.right() - 1, sy > 0 ? box.y + 1 : box.bottom() - 1, sx, sy));
            // Divided by the scale because the group shrinks the line too: at length 36 a pen of
            // 3.6 comes out 1.3 wide.
            svg.path(LEAF, paint, stroke(INK.hex(), 1.3 / scale, 0.9));
            svg.ellipse({11, 11, 14, 14}, metal.darker(0.55).hex()).close();
        }
    }
}

void button(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    auto color = layer.color(0);
    const std::string state = layer.count() > 1 ? layer.word(1) : "up";
    const double radius = layer.number("radius", RADIUS);
    // Done before anything is painted, so that each tone mixed from the colour below turns grey as
    // well.
    if (state == "off") color = color.grey().mixed({0x9a9082}, 0.45);
    // A pressed button fills its whole box and has no lip, so its face seems to sink; the shading
    // is darkest at the top.
    if (state == "down") {
        svg.rect(box, radius,
                 svg.linear({{0, color.darker(0.35)}, {0.35, color.darker(0.14)}, {1, color.darker(0.04)}}));
        innerShade(svg, box, radius, color.darker(0.8), 7, 0.6);
    } else if (state == "up" || state == "off") {
        // The face stops short of the bottom and lets the darker rectangle show as a lip: 3 on a
        // button 36 high, and never more than 4.
        const Box face{box.x, box.y, box.width, box.height - std::min(4.0, box.height / 12)};
        svg.rect(box, radius, color.darker(0.5).hex());
        svg.rect(face, radius,
                 svg.linear(
                     {{0, color.lighter(0.38)}, {0.46, color.lighter(0.06)}, {0.54, color}, {1, color.darker(0.14)}}));
        edge(svg, face.inset(1), radius - 1, svg.linear({{0, WHITE, 0.75}, {0.5, WHITE, 0.12}, {1, WHITE, 0.22}}), 1.5);
    } else {
        layer.fail("the state is up, down or off");
    }
    edge(svg, box, radius, color.darker(0.78).hex(), 1.2);
}

/// The glossy filling of a progress bar; it looks the same however far it is stretched along its length.
void bar(Svg& svg, Layer& layer) {
    const auto color = layer.color(0);
    const double across = layer.number("across", 0);
    const std::vector<Stop> stops{{0, color.darker(0.1)},
                                  {0.16, color.lighter(0.45)},
                                  {0.48, color},
                                  {0.85, color.darker(0.28)},
                                  {1, color.darker(0.45)}};
    // As in `fill`, across=0 shades from top to bottom, which suits a bar that grows sideways;
    // across=1 suits one that grows upward.
    svg.rect(layer.box(), layer.number("radius", 0), svg.linear(stops, 0, 0, across, 1 - across));
}

/// An engraved line that fades toward its ends.
void rule(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const auto line = [&](Color color, double y, double height, double alpha) {
        const std::vector<Stop> stops{{0, color, 0}, {0.12, color, alpha}, {0.88, color, alpha}, {1, color, 0}};
        svg.rect({box.x, y, box.width, height}, 0, svg.linear(stops, 0, 0, 1, 0));
    };
    // Rounded down to whole pixels to keep the thin lines sharp. With the centre at 10.5 the dark
    // line covers 9 to 11 and the light one 11 to 12, which together look like a groove.
    line(layer.color(0), std::floor(box.centerY()) - 1, 2, 0.8);
    line(WHITE, std::floor(box.centerY()) + 1, 1, 0.4);
    // A second colour asks for a stud in the middle, 1 short of the box above and below.
    if (layer.count() > 1) stud(svg, box.centerX(), box.centerY(), box.height / 2 - 1, layer.color(1));
}

/// A band with swallow-tailed ends.
void ribbon(Svg& svg, Layer& layer) {
    const auto color = layer.color(0);
    const auto shape = [](const Box& box) {
        // The ends are cut in by 0.3 of the height: a band of 100 by 20 has its right notch at
        // 94,10 and its left one at 6,10.
        const double notch = box.height * 0.3;
        return fmt::format("M{0} {1}H{2}L{4} {6}L{2} {3}H{0}L{5} {6}Z", box.x, box.y, box.right(), box.bottom(),
                           box.right() - notch, box.x + notch, box.centerY());
    };
    // Leaves room for the outer half of the line, 0.75, inside the layer's box.
    const auto box = layer.box().inset(1);
    svg.path(shape(box), svg.linear({{0, color.lighter(0.15)}, {0.4, color}, {1, color.darker(0.4)}}),
             stroke(INK.hex(), 1.5));
    svg.path(shape({box.x + 5, box.y + 3, box.width - 10, box.height - 6}), "none",
             stroke(layer.color(1, color.lighter(0.5)).hex(), 1.2, 0.85));
}

/// A faint diamond pattern, as on a tapestry.
void lattice(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const double step = layer.number("step", 28);
    // Also keeps the loop below finite, since a step of zero would never advance it.
    if (step < 4) layer.fail("step= is at least 4");
    std::string lines;
    // Starts a whole number of steps left of the centre, so the pattern is symmetrical, and far
    // enough out that lines leaning in from beyond the sides are included. A box at 0 of 100 by 40
    // with step 28 starts at -62 and meets the centre, 50, on the fourth step.
    for (double x = box.centerX() - std::ceil((box.width / 2 + box.height) / step) * step; x < box.right() + box.height;
         x += step) {
        lines += fmt::format("M{0} {1}l{2} {2}M{0} {1}l-{2} {2}", x, box.y, box.height);
    }
    // The diagonals run past both sides of the box and are cut off here.
    svg.open(clippedTo(svg, box, layer.number("radius", 0)));
    svg.path(lines, "none", stroke(layer.color(0).hex(), 1, 0.1)).close();
}

/// Equal bands of colour, for flags.
void stripes(Svg& svg, Layer& layer) {
    const auto& box = layer.box();
    const bool across = layer.number("across", 0) != 0;
    for (std::size_t i = 0; i < layer.count(); ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(layer.count());
        const double x = across ? box.width * share : 0;
        const double y = across ? 0 : box.height * share;
        // Each band reaches to the far edge and the next one covers the rest, so no hairline of
        // background shows at the joins. Three colours on a height of 90 start at 0, 30 and 60 and
        // are 90, 60 and 30 high.
        svg.rect({box.x + x, box.y + y, box.width - x, box.height - y}, 0, layer.color(i).hex());
    }
}

} // namespace

std::span<const Style> surfaceStyles() {
    // Static, so the span returned stays valid after the call. A new style can be found by name
    // only once it has a row here.
    static constexpr Style STYLES[] = {
        {"fill", fill},       {"outline", outline}, {"shade", shade}, {"paper", paper}, {"timber", timber},
        {"plate", plate},     {"slab", slab},       {"well", well},   {"frame", frame}, {"rail", rail},
        {"corners", corners}, {"button", button},   {"bar", bar},     {"rule", rule},   {"ribbon", ribbon},
        {"lattice", lattice}, {"stripes", stripes},
    };
    return STYLES;
}

} // namespace qm::pack
