#pragma once

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/pack/color.hpp"

namespace qm::pack {

/// A rectangle in a picture's pixels.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centerX() const { return x + width / 2; }
    double centerY() const { return y + height / 2; }
    double side() const { return width < height ? width : height; }

    Box inset(double by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
    Box moved(double dx, double dy) const { return {x + dx, y + dy, width, height}; }

    /// The centred square of `share` times the shorter side.
    Box square(double share = 1) const {
        const double size = side() * share;
        return {centerX() - size / 2, centerY() - size / 2, size, size};
    }
};

struct Stop {
    double offset = 0;
    Color color;
    double opacity = 1;
};

/// A picture being drawn: SVG markup and a size in pixels. Nothing is rendered until the pack is written, and then
/// only if the cache has never seen this markup. Filters are by far the slowest thing to render: prefer gradients.
/// `<text>` would depend on the machine's fonts, so it is not used.
class Svg {
public:
    Svg(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    Box box() const { return {0, 0, static_cast<double>(_width), static_cast<double>(_height)}; }

    /// Appends markup.
    template <typename... Args>
    Svg& add(fmt::format_string<Args...> markup, Args&&... args) {
        _body += fmt::format(markup, std::forward<Args>(args)...);
        return *this;
    }

    /// `paint` is a colour's `hex()`, a gradient or "none"; `more` holds further attributes.
    Svg& rect(const Box& box, double radius, std::string_view paint, std::string_view more = "");
    Svg& ellipse(const Box& box, std::string_view paint, std::string_view more = "");
    Svg& path(std::string_view data, std::string_view paint, std::string_view more = "");

    /// Another picture, stretched over `box`.
    Svg& place(const Svg& other, const Box& box);

    /// Begins a group with these attributes; `close` ends it.
    Svg& open(std::string_view attributes);
    Svg& close();

    /// Puts all that was drawn so far into a group with these attributes. No group may be open.
    Svg& enclose(std::string_view attributes);

    /// Drains the colour from all that was drawn so far, and keeps this share of its brightness.
    Svg& turnGrey(double light = DIMMED);
    static constexpr double DIMMED = 0.8;

    /// Each of these defines something once and gives its "url(#id)". Gradients span the painted shape's bounds: the
    /// linear one from top to bottom unless told otherwise.
    std::string linear(const std::vector<Stop>& stops, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 1);
    std::string radial(const std::vector<Stop>& stops, double cx = 0.5, double cy = 0.5, double radius = 0.5);
    std::string blur(double deviation);
    std::string clip(std::string_view shapes);
    std::string define(std::string_view tag, std::string_view attributes, std::string_view content);

    /// Like `define`, but gives "#id", for a `<use>`.
    std::string symbol(std::string_view tag, std::string_view attributes, std::string_view content = "");

    /// The whole SVG file.
    std::string document() const;

private:
    int _width;
    int _height;
    std::map<std::string, std::string> _definitions; ///< by id, which follows from the content, so pictures can nest
    std::string _body;
};

/// Attributes for the `more` of a shape.
std::string stroke(std::string_view paint, double width, double opacity = 1);
std::string opacity(double value);

} // namespace qm::pack
