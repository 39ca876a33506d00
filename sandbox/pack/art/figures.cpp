#include <algorithm>
#include <cmath>
#include <numbers>

#include "sandbox/pack/art/layer.hpp"

namespace qm::pack {
namespace {

constexpr double TURN = 2 * std::numbers::pi;

/// The attribute that maps a square of `size` onto `box`.
std::string mapped(const Box& box, double size) {
    return fmt::format(R"svg(transform="translate({} {}) scale({} {})")svg", box.x, box.y, box.width / size,
                       box.height / size);
}

void icon(Svg& svg, Layer& layer) {
    const auto top = layer.color(1);
    drawIcon(svg, layer.art().icon(layer.word(0), layer.where()), layer.box(), top, layer.color(2, top));
}

/// An icon in one plain colour: watermarks and empty slots.
void silhouette(Svg& svg, Layer& layer) {
    const auto& shape = layer.art().icon(layer.word(0), layer.where());
    const auto paint = layer.color(1).hex();
    svg.open(mapped(layer.number("stretch", 0) != 0 ? layer.box() : layer.box().square(), Art::ICON_SIZE));
    svg.path(shape.path, shape.pen > 0 ? "none" : paint, shape.pen > 0 ? stroke(paint, shape.pen) : "").close();
}

void drawing(Svg& svg, Layer& layer) {
    svg.open(mapped(layer.number("stretch", 0) != 0 ? layer.box() : layer.box().square(), Art::DRAWING_SIZE));
    svg.add("{}", layer.art().drawing(layer.word(0), layer.where())).close();
}

void glow(Svg& svg, Layer& layer) {
    const auto color = layer.color(0);
    svg.ellipse(layer.box(), svg.radial({{0, color, 0.95}, {0.4, color, 0.55}, {0.75, color, 0.14}, {1, color, 0}}));
}

void rays(Svg& svg, Layer& layer) {
    const auto color = layer.color(0);
    const int count = static_cast<int>(layer.number("count", 12));
    std::string wedges;
    for (int i = 0; i < count; ++i) {
        const double from = TURN * (i - 0.22) / count;
        const double to = TURN * (i + 0.22) / count;
        wedges += fmt::format("M1 1L{:.3f} {:.3f}L{:.3f} {:.3f}Z", 1 + std::cos(from), 1 + std::sin(from),
                              1 + std::cos(to), 1 + std::sin(to));
    }
    svg.open(mapped(layer.box(), 2))
        .path(wedges, svg.radial({{0, color, 0.9}, {0.5, color, 0.45}, {1, color, 0}}))
        .close();
}

/// Stars strewn on a spiral, each twinkling at its own moment.
void sparkles(Svg& svg, Layer& layer) {
    constexpr double GOLDEN_ANGLE = 2.399963;
    const auto& box = layer.box();
    const auto paint = layer.color(0).hex();
    const int count = static_cast<int>(layer.number("count", 6));
    const double largest = layer.number("length", box.side() * 0.09);
    for (int i = 0; i < count; ++i) {
        const double reach = 0.42 * std::sqrt((i + 1.0) / count);
        const double size = largest * (0.55 + 0.45 * std::sin(TURN * (layer.time() + i * 0.37)));
        svg.path(fmt::format("M{0:.1f} {1:.1f}m0-{2:.1f}q0 {2:.1f} {2:.1f} {2:.1f}q-{2:.1f} 0-{2:.1f} {2:.1f}"
                             "q0-{2:.1f}-{2:.1f}-{2:.1f}q{2:.1f} 0 {2:.1f}-{2:.1f}",
                             box.centerX() + box.width * reach * std::cos(i * GOLDEN_ANGLE - 1),
                             box.centerY() + box.height * reach * std::sin(i * GOLDEN_ANGLE - 1), size),
                 paint);
    }
}

/// A ring of dots that grow and brighten clockwise.
void spinner(Svg& svg, Layer& layer) {
    constexpr int DOTS = 10;
    const auto box = layer.box().square();
    const auto color = layer.color(0);
    for (int i = 0; i < DOTS; ++i) {
        const double share = (i + 1.0) / DOTS;
        const double reach = box.width * 0.39;
        svg.ellipse(
            box.square(0.08 + 0.11 * share).moved(reach * std::cos(TURN * share), reach * std::sin(TURN * share)),
            color.lighter(share / 2).hex(), stroke(color.darker(0.8).hex(), 1) + opacity(0.25 + 0.75 * share));
    }
}

/// Takes the colour out of the layers below and dims them.
void grey(Svg& svg, Layer& layer) {
    svg.turnGrey(layer.number("light", Svg::DIMMED));
}

void locked(Svg& svg, Layer& layer) {
    grey(svg, layer);
    layer.art().draw(svg, layer.box().square(), "padlock", layer.where());
}

/// Cuts the layers below to the box.
void crop(Svg& svg, Layer& layer) {
    svg.enclose(clippedTo(svg, layer.box(), layer.number("radius", 0)));
}

} // namespace

void drawIcon(Svg& svg, const Art::Icon& icon, const Box& box, Color top, Color bottom) {
    // One colour given: its shadow side cools toward violet, as a painter's would, rather than only darkening.
    if (bottom == top) bottom = top.mixed(Color{0x3b2a5c}, 0.32);
    // Outline and shadow are sized in pixels, so small icons stay crisp and large ones do not look inked.
    const double outline = std::clamp(box.side() * 0.028, 1.2, 4.0);
    const auto inner = box.square().inset(outline * 1.5).moved(0, -outline * 0.3);
    if (inner.width <= 0) return;
    const double unit = outline * Art::ICON_SIZE / inner.width;
    const auto shape = svg.symbol("path", fmt::format(R"(d="{}")", icon.path));
    const auto paint = [&](std::string_view color, double grow, std::string_view more) {
        const double pen = icon.pen + 2 * grow;
        svg.add(R"(<use href="{}" fill="{}" {}{}/>)", shape, icon.pen > 0 ? "none" : color,
                pen > 0 ? stroke(color, pen) : "", more);
    };
    // Light from the upper left: a bright face there, the colour through the middle, a deep tone at the far edge.
    const auto shading =
        svg.define("linearGradient", R"(gradientUnits="userSpaceOnUse" x1="110" y1="30" x2="400" y2="500")",
                   fmt::format(R"(<stop stop-color="{}"/><stop offset="0.3" stop-color="{}"/><stop offset="0.62" )"
                               R"(stop-color="{}"/><stop offset="1" stop-color="{}"/>)",
                               top.lighter(0.5), top.lighter(0.08), top.mixed(bottom, 0.55), bottom.darker(0.42)));

    svg.open(mapped(inner, Art::ICON_SIZE));
    // The shadow falls to the lower right, away from the light.
    paint("#000", unit, fmt::format(R"(x="{}" y="{}" opacity="0.34")", unit * 0.5, unit * 0.9));
    paint(bottom.darker(0.84).hex(), unit, "");
    if (icon.pen > 0) {
        paint(shading, 0, "");
    } else {
        // The body is laid a little low over a pale copy, which leaves a lit rim along every upper edge.
        paint(top.lighter(0.8).hex(), 0, "");
        svg.open(fmt::format(R"(clip-path="{}")", svg.clip(fmt::format(R"(<use href="{}"/>)", shape))));
        paint(shading, 0, fmt::format(R"(x="{}" y="{}")", unit * 0.2, unit * 0.45));
        if (inner.width >= 36) {
            // A soft gleam toward the light and a core of shadow away from it give the body its roundness; the
            // smallest icons keep their plain tones, which would only blur.
            svg.ellipse({50, 30, 260, 200},
                        svg.radial({{0, Color{0xffffff}, 0.5}, {0.5, Color{0xffffff}, 0.16}, {1, Color{0xffffff}, 0}}));
            svg.ellipse({230, 250, 360, 340},
                        svg.radial({{0, Color{0x000000}, 0}, {0.6, Color{0x000000}, 0.1}, {1, Color{0x000000}, 0.28}},
                                   0.3, 0.3, 0.75));
        }
        svg.close();
    }
    svg.close();
}

std::span<const Style> figureStyles() {
    static constexpr Style STYLES[] = {
        {"icon", icon},         {"silhouette", silhouette}, {"drawing", drawing}, {"glow", glow},     {"rays", rays},
        {"sparkles", sparkles}, {"spinner", spinner},       {"grey", grey},       {"locked", locked}, {"crop", crop},
        {"scene", drawScene},
    };
    return STYLES;
}

} // namespace qm::pack
