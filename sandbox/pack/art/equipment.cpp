#include <array>
#include <cmath>

#include "sandbox/pack/art/layer.hpp"

// The forge's and the academy's pictures: equipment made of its parts, heaps of material, and studies.
namespace qm::pack {
namespace {

constexpr double ICON = Art::ICON_SIZE;

/// The colours of the five classes, and of a class that is none of them.
Color classColor(int grade) {
    static const std::array<Color, 6> COLORS{Color{0xE21212}, Color{0xEAEAEA}, Color{0x6CB61D},
                                             Color{0x278DED}, Color{0x9655EF}, Color{0xF0CA19}};
    return grade >= 1 && grade <= 5 ? COLORS[grade] : COLORS[0];
}

/// The metal of the fittings: plain iron at first, steel tinted by the class, gold at the top.
Color fittingMetal(int grade) {
    if (grade <= 1) return Color{0x7E838B};
    if (grade >= 5) return Color{0xE0B43C};
    return Color{0xA9B3BE}.mixed(classColor(grade), 0.3);
}

/// Lit from the upper left, in three tones.
std::string litFrom(Svg& svg, Color color) {
    return svg.linear({{0, color.lighter(0.45)}, {0.5, color}, {1, color.darker(0.45)}}, 0, 0, 1, 1);
}

std::string mapped(const Box& box) {
    return fmt::format(R"svg(transform="translate({} {}) scale({} {})")svg", box.x, box.y, box.width / ICON,
                       box.height / ICON);
}

void castShadow(Svg& svg, const Box& box, double width, double height) {
    svg.ellipse({box.centerX() - width / 2, box.bottom() - height * 1.1, width, height},
                svg.radial({{0, Color{0x000000}, 0.5}, {1, Color{0x000000}, 0}}));
}

/// One part of an object: which stretch of it, and what it is made of.
struct Part {
    double from;
    double to;
    Color stuff;
};

/// The shapes of the stretches in the icon's square: across a weapon that runs from its lower left to its upper
/// right, or across a worn piece from its top down.
std::string stretch(int slot, double from, double to) {
    if (slot == 1) {
        constexpr double LENGTH = ICON * 1.4142;
        return fmt::format(R"svg(<rect x="{}" y="-400" width="{}" height="1400" transform="rotate(-45 256 256)"/>)svg",
                           256 - LENGTH / 2 + LENGTH * from, LENGTH * (to - from));
    }
    return fmt::format(R"(<rect x="-60" y="{}" width="640" height="{}"/>)", ICON * from, ICON * (to - from));
}

/// Where the stone sits, in the icon's square.
std::pair<double, double> stoneAt(int slot) {
    if (slot == 1) {
        // On the guard, a third of the way from the pommel.
        const double along = (0.36 - 0.5) * ICON * 1.4142;
        return {256 + along * 0.7071, 256 - along * 0.7071};
    }
    return {256, ICON * (slot == 2 ? 0.47 : 0.68)};
}

std::vector<Part> partsOf(int slot, int grade) {
    const Color fittings = fittingMetal(grade);
    const Color trim = classColor(grade);
    const Color leather(0x7A4A26);
    const Color steel = grade >= 5 ? Color{0xDCDFE4} : Color{0xB7C0CA};
    const Color cloth = grade <= 1 ? Color{0x8B7B63} : trim.mixed(Color{0x6B5A48}, 0.55);
    switch (slot) {
    case 1: return {{0, 0.13, fittings}, {0.13, 0.32, leather}, {0.32, 0.41, fittings}, {0.41, 1, steel}};
    case 2: {
        const Color breast = grade <= 1 ? cloth : grade == 2 ? leather.lighter(0.15) : steel;
        return {{0, 0.3, fittings}, {0.3, 0.66, breast}, {0.66, 0.76, leather}, {0.76, 1, breast.darker(0.2)}};
    }
    default:
        return {{0, 0.22, trim.mixed(Color{0x8A1F1F}, grade <= 1 ? 0.6 : 0.2)},
                {0.22, 0.62, steel},
                {0.62, 0.74, fittings},
                {0.74, 1, steel.darker(0.18)}};
    }
}

/// The wall of an armoury: courses of dressed stone in a torch's warm light from the upper left, a rack's rail with
/// its pegs across it, and a bench of oak at its foot, darker toward the edges.
void paintArmouryWall(Svg& svg, const Box& box) {
    const double side = box.side();
    svg.rect(box, 0, svg.linear({{0, Color{0x6A5A4A}}, {1, Color{0x3A2E25}}}));
    // Courses of stone, each row's joints shifted by half a block, each block a little apart in tone.
    const double course = side * 0.125;
    const double block = side * 0.24;
    const double joint = std::max(1.0, side * 0.008);
    for (int row = 0; box.y + row * course < box.bottom(); ++row) {
        const double y = box.y + row * course;
        const double shift = row % 2 == 0 ? 0 : -block / 2;
        for (int column = 0; box.x + shift + column * block < box.right(); ++column) {
            const double x = box.x + shift + column * block;
            const double tone = ((row * 5 + column * 3) % 4) * 0.05;
            const Color stone = Color{0x8A7A66}.mixed(Color{0x5E5040}, tone * 2);
            svg.rect({x + joint, y + joint, block - 2 * joint, course - 2 * joint}, side * 0.012,
                     svg.linear({{0, stone.lighter(0.18)}, {1, stone.darker(0.2)}}));
        }
    }
    // The torch's light, and the shadow at the far side.
    svg.ellipse({box.x - side * 0.45, box.y - side * 0.45, side * 1.5, side * 1.5},
                svg.radial({{0, Color{0xFFC870}, 0.55}, {0.45, Color{0xFF9A3A}, 0.2}, {1, Color{0xFF9A3A}, 0}}));
    // The rack's rail and its pegs.
    const double rail = box.y + side * 0.2;
    svg.rect({box.x, rail, box.width, side * 0.05}, 0,
             svg.linear({{0, Color{0xB07A44}}, {0.4, Color{0x80522B}}, {1, Color{0x3E2412}}}));
    for (int peg = 1; peg <= 4; ++peg) {
        const double x = box.x + box.width * peg / 5.0;
        svg.ellipse({x - side * 0.022, rail + side * 0.004, side * 0.044, side * 0.044},
                    svg.radial({{0, Color{0xD8CFC2}}, {1, Color{0x5A5650}}}, 0.35, 0.35, 0.6));
    }
    // The bench at the foot.
    const double bench = box.y + side * 0.82;
    svg.rect({box.x, bench, box.width, box.bottom() - bench}, 0,
             svg.linear({{0, Color{0xA8713E}}, {0.2, Color{0x80522B}}, {1, Color{0x3E2412}}}));
    svg.rect({box.x, bench, box.width, std::max(1.0, side * 0.012)}, 0, Color{0xE3B27A}.hex());
    svg.rect(box, 0, svg.radial({{0, Color{0x000000}, 0}, {0.7, Color{0x000000}, 0.08}, {1, Color{0x000000}, 0.55}}));
}

/// An armoury's wall with its rack and bench, for a piece to hang before.
void armoury(Svg& svg, Layer& layer) {
    paintArmouryWall(svg, layer.box());
}

/// ICON SLOT CLASS: a weapon, armour or helmet drawn as its parts, each of its own stuff, with trim and a stone in
/// the class's colour, hung on an armoury's wall in the light of its class, in a rim of its metal.
void armor(Svg& svg, Layer& layer) {
    const auto& icon = layer.art().icon(layer.word(0), layer.where());
    const int slot = static_cast<int>(std::lround(layer.number("slot", 1)));
    const int grade = static_cast<int>(std::lround(layer.number("class", 1)));
    const Box box = layer.box();
    const double side = box.side();
    const Color glowColor = classColor(grade);

    paintArmouryWall(svg, box);
    svg.ellipse(box.square(0.92), svg.radial({{0, glowColor, 0.55}, {0.55, glowColor, 0.2}, {1, glowColor, 0}}));
    castShadow(svg, box, side * 0.7, side * 0.12);

    const Box inner = box.square(0.8).moved(0, -side * 0.03);
    const double unit = std::clamp(side * 0.028, 1.2, 4.0) * ICON / inner.width;
    const auto shape = svg.symbol("path", fmt::format(R"(d="{}")", icon.path));
    const auto use = [&](std::string_view paint, std::string_view more) {
        svg.add(R"(<use href="{}" fill="{}" {}/>)", shape, paint, more);
    };
    const auto inside = svg.clip(fmt::format(R"(<use href="{}"/>)", shape));

    svg.open(mapped(inner));
    use("#000", fmt::format(R"(stroke="#000" stroke-width="{}" y="{}" opacity="0.35")", unit * 2, unit));
    use("#1d1510", fmt::format(R"(stroke="#1d1510" stroke-width="{}" stroke-linejoin="round")", unit * 2));
    svg.open(fmt::format(R"(clip-path="{}")", inside));
    for (const Part& part : partsOf(slot, grade)) {
        const auto band = svg.clip(stretch(slot, part.from, part.to));
        svg.open(fmt::format(R"(clip-path="{}")", band));
        // A pale copy under a body laid a little low: the highlight along every upper edge.
        use(part.stuff.lighter(0.75).hex(), "");
        use(litFrom(svg, part.stuff), fmt::format(R"(x="{}" y="{}")", unit * 0.3, unit * 0.6));
        svg.close();
    }
    // The trim where one part meets the next.
    for (const Part& part : partsOf(slot, grade)) {
        if (part.from <= 0) continue;
        const auto seam = svg.clip(stretch(slot, part.from - 0.012, part.from + 0.012));
        svg.open(fmt::format(R"(clip-path="{}")", seam));
        use(glowColor.hex(), "");
        svg.close();
    }
    svg.close();

    const auto [stoneX, stoneY] = stoneAt(slot);
    const double radius = ICON * 0.045;
    svg.add(R"(<circle cx="{}" cy="{}" r="{}" fill="{}" stroke="#1d1510" stroke-width="{}"/>)", stoneX, stoneY, radius,
            svg.radial({{0, glowColor.lighter(0.7)}, {0.55, glowColor}, {1, glowColor.darker(0.5)}}, 0.35, 0.3, 0.7),
            unit);
    svg.add(R"(<circle cx="{}" cy="{}" r="{}" fill="#fff" opacity="0.85"/>)", stoneX - radius * 0.35,
            stoneY - radius * 0.35, radius * 0.28);
    svg.close();
    // The rim of the fittings' metal, bevelled as a record's.
    layer.art().draw(svg, box, fmt::format("frame {} width={}", fittingMetal(grade), std::max(2.0, side * 0.03)),
                     layer.where());
}

/// ICON COLOUR [class=N]: three or four pieces of a stuff in a heap, on a pale cloth; with a class, in its glow and
/// within its rim.
void heap(Svg& svg, Layer& layer) {
    const auto& icon = layer.art().icon(layer.word(0), layer.where());
    const Color top = layer.color(1);
    const int grade = static_cast<int>(std::lround(layer.number("class", 0)));
    const Box box = layer.box();
    const double side = box.side();

    svg.rect(box, 0,
             svg.radial({{0, Color{0xF3EBDD}}, {0.75, Color{0xCFC3AE}}, {1, Color{0x9E907A}}}, 0.4, 0.35, 0.85));
    if (grade > 0) {
        const Color glowColor = classColor(grade);
        svg.ellipse(box.square(0.95), svg.radial({{0, glowColor, 0.75}, {0.6, glowColor, 0.3}, {1, glowColor, 0}}));
    }
    castShadow(svg, box, side * 0.82, side * 0.16);

    struct Piece {
        double x, y, size, turn;
    };
    // Two behind, and two in front; the smallest pictures keep three so that each stays readable.
    std::vector<Piece> pieces{{0.02, 0.08, 0.56, -14}, {0.42, 0.06, 0.56, 12}, {0.2, 0.34, 0.62, 4}};
    if (side >= 100) pieces.push_back({0.5, 0.44, 0.46, -8});
    for (const Piece& piece : pieces) {
        const Box at{box.x + side * piece.x, box.y + side * piece.y, side * piece.size, side * piece.size};
        svg.open(fmt::format(R"svg(transform="rotate({} {} {})")svg", piece.turn, at.centerX(), at.centerY()));
        drawIcon(svg, icon, at, top, top.darker(0.35));
        svg.close();
    }
    if (grade > 0) {
        const double width = std::max(2.0, side * 0.04);
        svg.rect(box.inset(width / 2), side * 0.1, "none", stroke(classColor(grade).hex(), width));
    }
}

/// ICON COLOUR: the subject of a study, on a desk before laden shelves, under a lamp, in a frame.
void study(Svg& svg, Layer& layer) {
    const auto& icon = layer.art().icon(layer.word(0), layer.where());
    const Color top = layer.color(1);
    const Box box = layer.box();
    const double side = box.side();

    svg.rect(box, 0, svg.linear({{0, Color{0x3B2416}}, {1, Color{0x1E120B}}}));
    // Shelves of books, their spines in the muted colours of old leather.
    static const std::array<Color, 6> SPINES{Color{0x7A2E22}, Color{0x2F4F6B}, Color{0x6B5A24},
                                             Color{0x3E5B33}, Color{0x5A3A5E}, Color{0x8A6A3A}};
    for (int shelf = 0; shelf < 3; ++shelf) {
        const double floor = box.y + side * (0.2 + 0.2 * shelf);
        double x = box.x + side * 0.04;
        for (int book = 0; x < box.right() - side * 0.06; ++book) {
            const double width = side * (0.045 + 0.012 * ((book * 7 + shelf * 3) % 4));
            const double height = side * (0.12 + 0.02 * ((book * 5 + shelf) % 3));
            const Color spine = SPINES[(book + shelf * 2) % SPINES.size()];
            svg.rect({x, floor - height, width - side * 0.006, height}, side * 0.006, litFrom(svg, spine));
            x += width;
        }
        svg.rect({box.x, floor, box.width, side * 0.022}, 0, svg.linear({{0, Color{0x8A5A32}}, {1, Color{0x4A2C16}}}));
    }
    // The lamp's warm light from the upper left.
    svg.ellipse({box.x - side * 0.3, box.y - side * 0.3, side * 1.1, side * 1.1},
                svg.radial({{0, Color{0xFFD27A}, 0.55}, {0.5, Color{0xFFB040}, 0.18}, {1, Color{0xFFB040}, 0}}));
    // The desk.
    const double desk = box.y + side * 0.68;
    svg.rect({box.x, desk, box.width, box.bottom() - desk}, 0,
             svg.linear({{0, Color{0xA8713E}}, {0.15, Color{0x80522B}}, {1, Color{0x4A2C16}}}));
    svg.rect({box.x, desk, box.width, side * 0.012}, 0, Color{0xE3B27A}.hex());
    castShadow(svg, {box.x, box.y, box.width, desk + side * 0.06 - box.y}, side * 0.62, side * 0.1);
    drawIcon(svg, icon, {box.centerX() - side * 0.3, desk - side * 0.54, side * 0.6, side * 0.6}, top,
             top.darker(0.35));
    // The frame.
    const double rim = std::max(2.0, side * 0.035);
    svg.rect(box.inset(rim / 2), 0, "none", stroke("#1d1510", rim));
    svg.rect(box.inset(rim * 1.2), side * 0.01, "none", stroke("#d9a441", std::max(1.0, rim * 0.35)));
}

} // namespace

std::span<const Style> equipmentStyles() {
    static constexpr Style STYLES[] = {{"armor", armor}, {"armoury", armoury}, {"heap", heap}, {"study", study}};
    return STYLES;
}

} // namespace qm::pack
