#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sandbox/pack/art/layer.hpp"

// The ground of a record's picture: a tile in its family's colour, lit from the upper left, with a faint motif that
// tells the family apart at a glance, and a bevelled rim of the family's metal.
//
//     badge BACK METAL [motif=none|rays|ring|fields|stars|runes|banners] [radius=N] [rim=0]
//
// Without its rim it is the ground alone, for a holder that has a frame of its own.
namespace qm::pack {
namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr Color INK{0x1a0e06};
constexpr Color WHITE{0xffffff};

/// Light spreading from behind the icon: a chest's or a boost's.
void motifRays(Svg& svg, const Box& box, Color light) {
    constexpr int COUNT = 16;
    std::string wedges;
    for (int i = 0; i < COUNT; ++i) {
        const double from = TURN * (i - 0.2) / COUNT;
        const double to = TURN * (i + 0.2) / COUNT;
        wedges += fmt::format("M1 1L{:.3f} {:.3f}L{:.3f} {:.3f}Z", 1 + 1.5 * std::cos(from), 1 + 1.5 * std::sin(from),
                              1 + 1.5 * std::cos(to), 1 + 1.5 * std::sin(to));
    }
    svg.open(fmt::format(R"svg(transform="translate({} {}) scale({})")svg", box.x, box.y, box.width / 2))
        .path(wedges, svg.radial({{0, light, 0.5}, {0.45, light, 0.2}, {1, light, 0}}, 0.5, 0.5, 0.5))
        .close();
}

/// A dial's ring of hours: the speed-ups.
void motifRing(Svg& svg, const Box& box, Color light) {
    const double radius = box.width * 0.4;
    const double pen = std::max(1.0, box.width * 0.018);
    svg.ellipse(box.square(0.8), "none", stroke(light.hex(), pen, 0.35));
    std::string ticks;
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = TURN * hour / 12;
        const double inner = radius * (hour % 3 == 0 ? 0.8 : 0.88);
        ticks += fmt::format("M{:.2f} {:.2f}L{:.2f} {:.2f}", box.centerX() + inner * std::cos(angle),
                             box.centerY() + inner * std::sin(angle), box.centerX() + radius * std::cos(angle),
                             box.centerY() + radius * std::sin(angle));
    }
    svg.path(ticks, "none", stroke(light.hex(), pen * 1.4, 0.4));
}

/// Tilled rows under an open sky: the resources.
void motifFields(Svg& svg, const Box& box, Color light) {
    std::string rows;
    for (int row = 0; row < 5; ++row) {
        const double y = box.y + box.height * (0.62 + 0.085 * row);
        rows += fmt::format("M{:.1f} {:.1f}Q{:.1f} {:.1f} {:.1f} {:.1f}", box.x, y + box.height * 0.05, box.centerX(),
                            y - box.height * 0.05, box.right(), y + box.height * 0.05);
    }
    svg.path(rows, "none", stroke(light.hex(), std::max(1.0, box.width * 0.02), 0.16));
    svg.ellipse({box.x + box.width * 0.05, box.y - box.height * 0.1, box.width * 0.7, box.height * 0.6},
                svg.radial({{0, light, 0.3}, {1, light, 0}}));
}

/// Small stars on a dark field: elixirs and spells.
void motifStars(Svg& svg, const Box& box, Color light) {
    constexpr double GOLDEN_ANGLE = 2.399963;
    for (int i = 0; i < 14; ++i) {
        const double reach = 0.47 * std::sqrt((i + 0.5) / 14);
        const double size = box.width * (0.012 + 0.01 * (i % 3));
        svg.path(fmt::format("M{0:.1f} {1:.1f}m0-{2:.1f}q0 {2:.1f} {2:.1f} {2:.1f}q-{2:.1f} 0-{2:.1f} {2:.1f}"
                             "q0-{2:.1f}-{2:.1f}-{2:.1f}q{2:.1f} 0 {2:.1f}-{2:.1f}",
                             box.centerX() + box.width * reach * std::cos(i * GOLDEN_ANGLE),
                             box.centerY() + box.height * reach * std::sin(i * GOLDEN_ANGLE), size * 2),
                 light.hex(), opacity(0.3 + 0.05 * (i % 4)));
    }
}

/// A circle of carved marks: the runes.
void motifRunes(Svg& svg, const Box& box, Color light) {
    const double radius = box.width * 0.41;
    const double mark = box.width * 0.05;
    const double pen = std::max(1.0, box.width * 0.014);
    std::string marks;
    for (int i = 0; i < 16; ++i) {
        const double angle = TURN * i / 16;
        const double x = box.centerX() + radius * std::cos(angle);
        const double y = box.centerY() + radius * std::sin(angle);
        // Each mark a stave with a twig, turned its own way.
        marks += fmt::format("M{:.1f} {:.1f}v{:.1f}m0 {:.1f}l{:.1f} {:.1f}", x, y - mark, mark * 2,
                             -mark * (i % 2 ? 1.4 : 0.6), mark * (i % 3 ? 0.7 : -0.7), -mark * 0.6);
    }
    svg.path(marks, "none", stroke(light.hex(), pen, 0.35));
    svg.ellipse(box.square(0.98), "none", stroke(light.hex(), pen, 0.25));
    svg.ellipse(box.square(0.66), "none", stroke(light.hex(), pen, 0.25));
}

/// Pennants' stripes, slanting: troops and their standards.
void motifBanners(Svg& svg, const Box& box, Color light) {
    std::string bands;
    const double step = box.width * 0.22;
    for (double x = box.x - box.height; x < box.right(); x += step) {
        bands += fmt::format("M{:.1f} {:.1f}l{:.1f} {:.1f}h{:.1f}l{:.1f} {:.1f}Z", x, box.bottom(), box.height,
                             -box.height, step * 0.45, -box.height, box.height);
    }
    svg.open(clippedTo(svg, box, 0)).path(bands, light.hex(), opacity(0.07)).close();
}

struct Motif {
    std::string_view name;
    void (*draw)(Svg& svg, const Box& box, Color light);
};

constexpr std::array<Motif, 6> MOTIFS{{{"rays", motifRays},
                                       {"ring", motifRing},
                                       {"fields", motifFields},
                                       {"stars", motifStars},
                                       {"runes", motifRunes},
                                       {"banners", motifBanners}}};

void badge(Svg& svg, Layer& layer) {
    const Box box = layer.box();
    const Color back = layer.color(0);
    const Color metal = layer.color(1);
    const double side = box.side();
    const double radius = layer.number("radius", std::round(side * 0.1));
    const bool rimmed = layer.number("rim", 1) != 0;
    const double rim = rimmed ? std::clamp(side * 0.04, 2.0, 8.0) : 0;
    const auto motifName = layer.option("motif").value_or("none");

    // The ground, brightest toward the light and deep at the far corner.
    const Box ground = box.inset(rim);
    svg.rect(ground, radius - rim,
             svg.radial({{0, back.lighter(0.42)}, {0.45, back}, {1, back.darker(0.62)}}, 0.3, 0.24, 0.95));
    svg.open(clippedTo(svg, ground, radius - rim));
    if (motifName != "none") {
        const auto* motif = std::ranges::find(MOTIFS, motifName, &Motif::name);
        if (motif == MOTIFS.end()) layer.fail(fmt::format("no such motif as \"{}\"", motifName));
        motif->draw(svg, ground, back.lighter(0.75));
    }
    // A pool of light behind the icon, and a sheen over the upper left.
    svg.ellipse(ground.square(0.86).moved(0, side * 0.03),
                svg.radial({{0, WHITE, 0.22}, {0.6, WHITE, 0.06}, {1, WHITE, 0}}));
    svg.path(fmt::format("M{0} {1}H{2}Q{3} {4} {0} {5}Z", ground.x, ground.y, ground.x + ground.width * 0.8,
                         ground.x + ground.width * 0.35, ground.y + ground.height * 0.3,
                         ground.y + ground.height * 0.75),
             svg.linear({{0, WHITE, 0.16}, {1, WHITE, 0}}, 0, 0, 1, 1));
    svg.close();
    layer.art().draw(svg, ground, fmt::format("shade radius={} depth={} strength=0.65", radius - rim, side * 0.12),
                     layer.where());

    if (!rimmed) return;

    // The rim: a dark edge, the metal lit from the upper left, and a bright bevel along its inner edge.
    const auto edge = [&](const Box& at, double round, std::string_view paint, double width, double alpha) {
        svg.rect(at.inset(width / 2), round - width / 2, "none", stroke(paint, width, alpha));
    };
    edge(box, radius, INK.hex(), rim + 1.5, 0.9);
    edge(box.inset(0.75), radius - 0.75,
         svg.linear({{0, metal.lighter(0.65)}, {0.35, metal}, {0.7, metal.darker(0.3)}, {1, metal.darker(0.55)}}, 0, 0,
                    1, 1),
         rim, 1);
    edge(box.inset(0.75), radius - 0.75, metal.lighter(0.8).hex(), std::max(0.8, rim * 0.22), 0.6);
    edge(ground.inset(-0.5), radius - rim + 0.5, svg.linear({{0, INK, 0.8}, {1, INK, 0.35}}, 0, 0, 1, 1),
         std::max(1.0, rim * 0.35), 1);
}

} // namespace

std::span<const Style> badgeStyles() {
    static constexpr Style STYLES[] = {{"badge", badge}};
    return STYLES;
}

} // namespace qm::pack
