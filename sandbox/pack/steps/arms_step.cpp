/*
 * Draws the parts of a coat of arms from the tables of scenes/arms.tbl: shield forms, frames and
 * logos, each a picture of its own. The colours are read first, since every form is painted once
 * in each of them, while frames and logos name a metal that metalOf turns into a light and a dark
 * colour. The parts meet only when they are laid over each other, so the paint functions all rely
 * on the same square with its centre at 60, 60 and on the place of SHIELD in it.
 */
#include <cmath>
#include <numbers>

#include "sandbox/pack/art/layer.hpp"
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {
namespace {

constexpr auto SOURCE = "scenes/arms.tbl";
constexpr auto FOLDER = "assets/arms/";
/// Every part is this square, and every part is drawn about its centre, so that the editor's preview, which centres
/// each layer, and the composed emblem, which lays each at the top left, agree.
constexpr int SIZE = 120;
/// Where a shield stands: frames go around it, a logo within its middle 64 px.
constexpr Box SHIELD{24, 16, 72, 88};
// Centred like SHIELD: 28 + 64 / 2 is 60 both ways, as are 24 + 72 / 2 and 16 + 88 / 2.
constexpr Box CHARGE{28, 28, 64, 64};

// The two ends of a metal's shading. Outlines take a still darker shade of `dark`, highlights a
// lighter one of `light`.
struct Metal {
    Color light;
    Color dark;
};

// Nothing follows the last line, so this relies on `row.fail` not returning.
Metal metalOf(std::string_view name, const Row& row) {
    if (name == "gold") return {Color{0xf7dc86}, Color{0x9a6a1a}};
    if (name == "silver") return {Color{0xf4f6f9}, Color{0x7e8896}};
    if (name == "bronze") return {Color{0xe6b07a}, Color{0x74441c}};
    if (name == "sable") return {Color{0x55505e}, Color{0x0c0a0e}};
    row.fail(fmt::format("unknown metal \"{}\"", name));
}

/// The attribute that maps the unit square onto `box`.
std::string unitMapped(const Box& box) {
    // For SHIELD, 0,0 lands on 24,16 and 1,1 on 96,104. The two scales differ, and stroke widths
    // given inside such a group are scaled with it.
    return fmt::format(R"svg(transform="translate({} {}) scale({} {})")svg", box.x, box.y, box.width, box.height);
}

// Positive degrees turn clockwise, since y grows downwards in SVG.
std::string rotated(double degrees, double cx, double cy) {
    return fmt::format(R"svg(transform="rotate({} {} {})")svg", degrees, cx, cy);
}

// Returns a paint that serves as a fill or a stroke alike; the plain light colour is reached at
// 45% of the way, so the dark end takes the larger part.
std::string metalPaint(Svg& svg, const Metal& metal) {
    return svg.linear({{0, metal.light.lighter(0.3)}, {0.45, metal.light}, {1, metal.dark}}, 0.2, 0, 0.8, 1);
}

void drawCharge(Svg& svg, const Art& art, std::string_view icon, const Box& box, const Metal& metal,
                const Where& where) {
    drawIcon(svg, art.icon(icon, where), box, metal.light, metal.dark);
}

/// A shield in its tincture: the light falls from the upper left, a faint damask lies on the field, and a bevelled
/// rim runs round it.
Svg paintForm(const Row& form, Color tincture, bool empty) {
    Svg svg(SIZE, SIZE);
    const auto outline = form.text("outline");
    // Defined once in the unit square, then used again for the clip, the shadow and the rim, so
    // that these cannot drift apart.
    const auto shape = svg.symbol("path", fmt::format(R"(d="{}")", outline));
    if (empty) {
        svg.open(unitMapped(SHIELD));
        // The tincture plays no part here, so the empty form looks the same in every colour.
        // Widths are in units of the shield: 0.025 is 1.8 px across and 2.2 px down.
        svg.add(R"(<use href="{}" fill="#ffffff" fill-opacity="0.06" stroke="#f1e6c8" stroke-opacity="0.55" )"
                R"(stroke-width="0.025" stroke-dasharray="0.06 0.045" vector-effect="none"/>)",
                shape);
        return svg.close();
    }
    // The outline is mapped inside the clip itself, so the group that uses the clip keeps plain
    // pixel coordinates.
    const auto inside = svg.clip(fmt::format(R"(<use href="{}" {}/>)", shape, unitMapped(SHIELD)));
    // The shadow that it casts, a little below and to the right.
    svg.open(R"svg(transform="translate(2 3)" opacity="0.35")svg");
    // Two groups are open here, the shift and the mapping, hence the two closes.
    svg.open(unitMapped(SHIELD)).add(R"(<use href="{}" fill="#000"/>)", shape).close().close();

    svg.open(fmt::format(R"(clip-path="{}")", inside));
    // The field is a plain rectangle 4 px larger than the shield on each side; the clip gives it
    // its shape, and the surplus leaves no gap at the edge.
    svg.rect(SHIELD.inset(-4), 0,
             svg.linear({{0, tincture.lighter(0.32)}, {0.55, tincture}, {1, tincture.darker(0.42)}}, 0.15, 0, 0.85, 1));
    // Damask: a lattice of small lozenges, a shade lighter than the field.
    std::string damask;
    // Rows and columns begin before the shield and end beyond it, so that lozenges are cut by the
    // outline instead of stopping short of it.
    for (double y = SHIELD.y - 6; y < SHIELD.bottom() + 6; y += 12) {
        const double shift = std::fmod((y - SHIELD.y) / 12, 2) < 1 ? 0 : 6;
        for (double x = SHIELD.x - 6 + shift; x < SHIELD.right() + 6; x += 12) {
            // Starts at the top corner, 4 above the centre x, y, and goes round a lozenge 6 wide
            // and 8 high. All of them gather in one path, which is then filled once.
            damask += fmt::format("M{} {}l3 4l-3 4l-3 -4z", x, y - 4);
        }
    }
    svg.path(damask, tincture.lighter(0.5).hex(), opacity(0.13));
    // The gleam: strongest at the middle of an oval set towards the upper left, and gone at its
    // edge.
    svg.ellipse({SHIELD.x - 12, SHIELD.y - 16, SHIELD.width * 0.9, SHIELD.height * 0.8},
                svg.radial({{0, Color{0xfff6dc}, 0.42}, {1, Color{0xfff6dc}, 0}}));
    // The clip must end before the rim is drawn: a stroke lies half outside its outline, and that
    // half would be cut off.
    svg.close();

    // The rim: a dark edge, a lit bevel inside it and a thin shadowed line within that.
    svg.open(unitMapped(SHIELD));
    svg.add(R"(<use href="{}" fill="none" stroke="{}" stroke-width="0.07"/>)", shape, tincture.darker(0.62).hex());
    // Half as wide as the dark stroke and on the same line, so the dark one still shows along both
    // sides.
    svg.add(R"(<use href="{}" fill="none" stroke="{}" stroke-width="0.035" stroke-opacity="0.85"/>)", shape,
            tincture.lighter(0.55).hex());
    svg.close();
    return svg;
}

/// The oval in the middle that a part behind the shield leaves free, so that it seems to pass behind it.
std::string behindMask(Svg& svg) {
    // Black hides and white shows. The oval spans 27 to 93 across and 19 to 101 down, 3 px within
    // SHIELD on each side, so a masked part still runs a little way under the shield's edge at
    // those points.
    return svg.define("mask", R"(maskUnits="userSpaceOnUse" x="0" y="0" width="120" height="120")",
                      R"(<rect width="120" height="120" fill="#fff"/>)"
                      R"(<ellipse cx="60" cy="60" rx="33" ry="41" fill="#000"/>)");
}

// A ring of radius 54 with studs on its middle line. The dark stroke of 8 lies under the metal one
// of 6 and leaves an edge of 1 px on both sides.
void paintStuds(Svg& svg, const Metal& metal) {
    svg.ellipse(Box{6, 6, 108, 108}, "none", stroke(metal.dark.darker(0.5).hex(), 8));
    svg.ellipse(Box{6, 6, 108, 108}, "none", stroke(metalPaint(svg, metal), 6));
    constexpr int STUDS = 16;
    for (int i = 0; i < STUDS; ++i) {
        // Angle 0 is at the top and the studs go clockwise: stud 4 has a quarter turn and stands
        // at 114, 60.
        const double angle = 2 * std::numbers::pi * i / STUDS;
        const double x = 60 + 54 * std::sin(angle);
        const double y = 60 - 54 * std::cos(angle);
        svg.ellipse({x - 4, y - 4, 8, 8}, metal.dark.darker(0.4).hex());
        // Sits 0.3 px above the middle of the dark disc, which therefore shows more below it, like
        // a shadow.
        svg.ellipse({x - 3.3, y - 3.6, 6.6, 6.6},
                    svg.radial({{0, metal.light.lighter(0.7)}, {0.6, metal.light}, {1, metal.dark}}, 0.35, 0.3, 0.7));
    }
}

/// Leaves along both sides, from the foot up to the shoulders, the stems meeting under the shield.
void paintWreath(Svg& svg, const Art& art, std::string_view leaf, const Metal& metal, const Where& where) {
    const auto stem = "M60 114C26 110 8 84 10 50C11 34 16 22 24 12M60 114C94 110 112 84 110 50C109 34 104 22 96 12";
    svg.path(stem, "none", stroke(metal.dark.darker(0.3).hex(), 3.4));
    svg.path(stem, "none", stroke(metal.light.hex(), 1.6));
    constexpr int LEAVES = 7;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < LEAVES; ++i) {
            const double t = (i + 0.5) / LEAVES;
            // Leaf 0 is the highest, at a y of about 14, and leaf 6 the lowest, at about 86. The
            // middle one, with t = 0.5, has 0.61 of a half turn and stands at about 12, 44 on the
            // left and 108, 44 on the right, tilted by 70 degrees to its own side.
            const double angle = std::numbers::pi * (0.92 - 0.62 * t);
            const double x = 60 + (side == 0 ? -1 : 1) * 50 * std::sin(angle) * 1.02;
            const double y = 62 + 52 * std::cos(angle);
            const double tilt = (side == 0 ? -1 : 1) * (180 * (1 - t) - 20);
            // The turn is about the leaf's own centre, so the tilt does not move it along the
            // stem.
            svg.open(rotated(tilt, x, y));
            drawCharge(svg, art, leaf, {x - 9, y - 9, 18, 18}, metal, where);
            svg.close();
        }
    }
}

// The tails come first, because the band must cover their inner ends. The cloth is red whatever
// the metal, which colours only the edges and the thin line on the band.
void paintRibbon(Svg& svg, const Metal& metal) {
    const Color cloth{0x9c1c22};
    const auto tails = "M8 98L22 92L24 112L16 106L6 114ZM112 98L98 92L96 112L104 106L114 114Z";
    svg.path(tails, svg.linear({{0, cloth.darker(0.2)}, {1, cloth.darker(0.5)}}), stroke(metal.dark.hex(), 1.4));
    const auto band = "M18 92C40 104 80 104 102 92L104 108C80 118 40 118 16 108Z";
    svg.path(band, svg.linear({{0, cloth.lighter(0.25)}, {0.5, cloth}, {1, cloth.darker(0.3)}}),
             stroke(metalPaint(svg, metal), 2.2));
    svg.path("M24 102C44 110 76 110 96 102", "none", stroke(metal.light.hex(), 1, 0.7));
}

void paintCord(Svg& svg, const Metal& metal) {
    // The rings have radii 56 and 49; the beads below run at 52.5, midway between them.
    for (const double inset : {4.0, 11.0}) {
        const Box ring = Box{0, 0, SIZE, SIZE}.inset(inset);
        svg.ellipse(ring, "none", stroke(metal.dark.darker(0.4).hex(), 4.2));
        svg.ellipse(ring, "none", stroke(metalPaint(svg, metal), 2.6));
    }
    constexpr int BEADS = 24;
    for (int i = 0; i < BEADS; ++i) {
        // The half step keeps a bead off the very top: the first stands at 7.5 degrees.
        const double angle = 2 * std::numbers::pi * (i + 0.5) / BEADS;
        const double x = 60 + 52.5 * std::sin(angle);
        const double y = 60 - 52.5 * std::cos(angle);
        svg.ellipse({x - 2.2, y - 2.2, 4.4, 4.4}, svg.radial({{0, metal.light.lighter(0.6)}, {1, metal.dark}}));
    }
}

/// Two spears crossed in saltire, with leaf-shaped heads and tassels under them.
void paintSpears(Svg& svg, const Metal& metal) {
    const Color wood{0x6b4424};
    for (const bool right : {false, true}) {
        // The second spear is the first one mirrored, x becoming 120 - x, so they cross at 60, 64.
        // The first opens a group without attributes, so that one close fits both.
        svg.open(right ? R"svg(transform="translate(120 0) scale(-1 1)")svg" : "");
        svg.path("M10 114L100 24", "none", stroke(wood.darker(0.5).hex(), 5.4));
        svg.path("M10 114L100 24", "none", stroke(svg.linear({{0, wood.lighter(0.3)}, {1, wood}}), 3.2));
        // Drawn after the shaft, to cover its end.
        svg.path("M98 26C98 16 106 6 116 4C114 14 104 22 94 22Z", metalPaint(svg, metal),
                 stroke(metal.dark.darker(0.4).hex(), 1.4));
        svg.path("M92 32L100 24M88 28L96 36", "none", stroke(Color{0x9c1c22}.hex(), 2.6));
        svg.close();
    }
}

Svg paintFrame(const Art& art, const Row& row) {
    Svg svg(SIZE, SIZE);
    const Metal metal = metalOf(row.text("metal"), row);
    const auto& design = row.text("design");
    const auto& where = row.where();
    // For a design that is a single icon passing behind the shield. Wings and spears open the same
    // mask themselves, as they need more than one icon or none.
    const auto behind = [&](std::string_view icon, const Box& box) {
        svg.open(fmt::format(R"(mask="{}")", behindMask(svg)));
        drawCharge(svg, art, icon, box, metal, where);
        svg.close();
    };
    if (design == "studs") {
        paintStuds(svg, metal);
    } else if (design == "laurel") {
        paintWreath(svg, art, "solid-leaf", metal, where);
    } else if (design == "oak") {
        paintWreath(svg, art, "oak-leaf", metal, where);
    } else if (design == "crown") {
        // Centred across, as 30 + 60 / 2 is 60; the helm's 37 + 46 / 2 is too. The negative y
        // lifts the box above the picture's upper edge.
        drawCharge(svg, art, "crown", {30, -17, 60, 60}, metal, where);
    } else if (design == "helm") {
        drawCharge(svg, art, "crested-helmet", {37, -8, 46, 46}, metal, where);
    } else if (design == "wings") {
        // One wing at each side, the right one the left one mirrored.
        for (const bool right : {false, true}) {
            svg.open(right ? R"svg(transform="translate(120 0) scale(-1 1)")svg" : "");
            // Opened outside the rotation, so the oval stays upright while the wing turns. It is
            // symmetric about x = 60, so the mirrored wing leaves the same space free.
            svg.open(fmt::format(R"(mask="{}")", behindMask(svg)));
            svg.open(R"svg(transform="rotate(-12 26 40)")svg");
            drawCharge(svg, art, "feathered-wing", {-16, -4, 84, 84}, metal, where);
            svg.close().close().close();
        }
    } else if (design == "swords") {
        behind("crossed-swords", {-8, -8, 136, 136});
    } else if (design == "spears") {
        svg.open(fmt::format(R"(mask="{}")", behindMask(svg)));
        paintSpears(svg, metal);
        svg.close();
    } else if (design == "ribbon") {
        paintRibbon(svg, metal);
    } else if (design == "cord") {
        paintCord(svg, metal);
    } else if (design == "fleurons") {
        for (const Box& corner : {Box{2, 2, 26, 26}, Box{92, 2, 26, 26}, Box{2, 90, 26, 26}, Box{92, 90, 26, 26}})
            drawCharge(svg, art, "fleur-de-lys", corner, metal, where);
    } else {
        row.fail(fmt::format("unknown frame design \"{}\"", design));
    }
    return svg;
}

Svg paintLogo(const Art& art, const Row& row) {
    Svg svg(SIZE, SIZE);
    drawCharge(svg, art, row.text("icon"), CHARGE, metalOf(row.text("metal"), row), row.where());
    return svg;
}

} // namespace

void buildArms(const Build& build) {
    std::vector<Color> tinctures;
    for (const auto& row : build.sources.table(SOURCE, "colours"))
        tinctures.push_back(build.art.color(row.text("rgb"), row.where()));
    for (const auto& row : build.sources.table(SOURCE, "forms")) {
        const int form = row.integer("id");
        // A colour is known by its place in the table, counted from 1: the third colour of form 2
        // goes to assets/arms/forms/2/3.jxr. Moving a row of `colours` therefore changes what the
        // paths show. Form 1 is the empty shield.
        for (std::size_t colour = 0; colour < tinctures.size(); ++colour) {
            build.pack.addPicture(fmt::format("{}forms/{}/{}.jxr", FOLDER, form, colour + 1),
                                  paintForm(row, tinctures[colour], form == 1), Encoding::PNG);
        }
    }
    for (const auto& row : build.sources.table(SOURCE, "frames")) {
        build.pack.addPicture(fmt::format("{}frames/{}.jxr", FOLDER, row.integer("id")), paintFrame(build.art, row),
                              Encoding::PNG);
    }
    for (const auto& row : build.sources.table(SOURCE, "logos")) {
        build.pack.addPicture(fmt::format("{}logos/{}.jxr", FOLDER, row.integer("id")), paintLogo(build.art, row),
                              Encoding::PNG);
    }
}

} // namespace qm::pack
