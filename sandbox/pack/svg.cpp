/*
 * Builds SVG markup as text. Shapes are appended to the body, while gradients, filters and clips
 * go into a separate map of definitions, which the body refers to by id. An id is made from the
 * content of its definition, so equal definitions are stored once and one picture can be placed in
 * another without renaming anything. `document` joins both parts into a file.
 */
#include "sandbox/pack/svg.hpp"

#include <algorithm>

namespace qm::pack {
namespace {

std::string stopMarkup(const std::vector<Stop>& stops) {
    std::string markup;
    for (const auto& stop : stops) {
        markup += fmt::format(R"(<stop offset="{}" stop-color="{}" stop-opacity="{}"/>)", stop.offset, stop.color,
                              stop.opacity);
    }
    return markup;
}

} // namespace

Svg::Svg(int width, int height) : _width(width), _height(height) {}

Svg& Svg::rect(const Box& box, double radius, std::string_view paint, std::string_view more) {
    // A box can shrink to nothing or below: `inset(6)` on a width of 10 leaves -2. Such a shape is
    // left out, and the chain goes on.
    if (box.side() <= 0) return *this;
    // A radius past half the shorter side is cut back, so a 40 by 10 box with radius 20 gets 5,
    // which makes its ends round.
    return add(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" fill="{}" {}/>)", box.x, box.y, box.width,
               box.height, std::clamp(radius, 0.0, box.side() / 2), paint, more);
}

Svg& Svg::ellipse(const Box& box, std::string_view paint, std::string_view more) {
    if (box.side() <= 0) return *this;
    return add(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="{}" {}/>)", box.centerX(), box.centerY(),
               box.width / 2, box.height / 2, paint, more);
}

Svg& Svg::path(std::string_view data, std::string_view paint, std::string_view more) {
    return add(R"(<path d="{}" fill="{}" {}/>)", data, paint, more);
}

Svg& Svg::place(const Svg& other, const Box& box) {
    // The other body still refers to its definitions by id, so they must come along. Where both
    // pictures have an id, `insert` keeps the present entry.
    _definitions.insert(other._definitions.begin(), other._definitions.end());
    return add(R"svg(<g transform="translate({} {}) scale({} {})">{}</g>)svg", box.x, box.y, box.width / other._width,
               box.height / other._height, other._body);
}

Svg& Svg::open(std::string_view attributes) {
    return add("<g {}>", attributes);
}

Svg& Svg::close() {
    return add("</g>");
}

Svg& Svg::enclose(std::string_view attributes) {
    _body = fmt::format("<g {}>{}</g>", attributes, _body);
    return *this;
}

Svg& Svg::turnGrey(double light) {
    // The three weights add up to `light`, and each output channel gets the same sum, so the
    // colour goes. The small offsets tint the grey: at 0.8, white becomes 0.82, 0.81 and 0.80. The
    // last row keeps the opacity as it was.
    const auto matrix =
        fmt::format(R"(<feColorMatrix values="{0} {1} {2} 0 0.02 {0} {1} {2} 0 0.01 {0} {1} {2} 0 0 0 0 0 1 0"/>)",
                    0.3 * light, 0.59 * light, 0.11 * light);
    return enclose(fmt::format(R"(filter="{}")", define("filter", R"(color-interpolation-filters="sRGB")", matrix)));
}

std::string Svg::linear(const std::vector<Stop>& stops, double x1, double y1, double x2, double y2) {
    return define("linearGradient", fmt::format(R"(x1="{}" y1="{}" x2="{}" y2="{}")", x1, y1, x2, y2),
                  stopMarkup(stops));
}

std::string Svg::radial(const std::vector<Stop>& stops, double cx, double cy, double radius) {
    return define("radialGradient", fmt::format(R"(cx="{}" cy="{}" r="{}")", cx, cy, radius), stopMarkup(stops));
}

std::string Svg::blur(double deviation) {
    // The wider region leaves room for the blur to spread; SVG's default adds only a tenth on each
    // side and would cut it off.
    return define("filter", R"(x="-50%" y="-50%" width="200%" height="200%" color-interpolation-filters="sRGB")",
                  fmt::format(R"(<feGaussianBlur stdDeviation="{}"/>)", deviation));
}

std::string Svg::clip(std::string_view shapes) {
    return define("clipPath", "", shapes);
}

std::string Svg::define(std::string_view tag, std::string_view attributes, std::string_view content) {
    return fmt::format("url({})", symbol(tag, attributes, content));
}

std::string Svg::symbol(std::string_view tag, std::string_view attributes, std::string_view content) {
    const auto rest = fmt::format("{}>{}</{}>", attributes, content, tag);
    // The closing tag is part of `rest`, so the same attributes and content under another tag are
    // hashed as a different text.
    const auto id = fmt::format("d{:x}", std::hash<std::string>{}(rest));
    if (!_definitions.contains(id)) _definitions[id] = fmt::format(R"(<{} id="{}" {})", tag, id, rest);
    return "#" + id;
}

std::string Svg::document() const {
    auto text =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}"><defs>)", _width, _height);
    // The map is walked in the order of its ids, so the markup does not depend on the order in
    // which the definitions were made.
    for (const auto& [id, definition] : _definitions) text += definition;
    return text + "</defs>" + _body + "</svg>";
}

std::string stroke(std::string_view paint, double width, double opacity) {
    // The blank at the end lets this be joined directly with `opacity` or other attributes.
    return fmt::format(
        R"(stroke="{}" stroke-width="{}" stroke-opacity="{}" stroke-linejoin="round" stroke-linecap="round" )", paint,
        width, opacity);
}

std::string opacity(double value) {
    return fmt::format(R"(opacity="{}" )", value);
}

} // namespace qm::pack
