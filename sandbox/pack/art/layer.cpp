/*
 * Sorts the words of one layer into a style's name, arguments and options, and hands them out as
 * the style asks. The constructor ends by settling the box, which uses up `at`, `pad` and `size`.
 * Reading raises a mark over the arguments or removes the option, and finish() judges by what is
 * left, so it belongs after the last read. Numbers pass through evaluate(), which applies the
 * animation's time.
 */
#include "sandbox/pack/art/layer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::pack {

Layer::Layer(const Art& art, std::string_view text, const Box& box, const Where& where, double time)
    : _art(art), _where(where), _time(time), _box(box) {
    for (auto& word : splitList(text)) {
        if (_style.empty()) {
            _style = std::move(word);
        } else if (const auto equals = word.find('='); equals != std::string::npos) {
            // A repeated option keeps its last value.
            _unreadOptions[word.substr(0, equals)] = word.substr(equals + 1);
        } else {
            _arguments.push_back(std::move(word));
        }
    }
    placeBox();
}

void Layer::placeBox() {
    if (const auto at = option("at")) {
        const auto parts = splitList(*at, ',');
        if (parts.size() != 4) fail("at= takes x,y,width,height");
        // Built in full before it is assigned, so all four lengths refer to the old box: with x 10
        // and width 200, at=50%,0,50%,100% gives x 110 and width 100.
        _box = {_box.x + length(parts[0], _box.width), _box.y + length(parts[1], _box.height),
                length(parts[2], _box.width), length(parts[3], _box.height)};
    }
    if (const auto pad = option("pad")) {
        const auto parts = splitList(*pad, ',');
        if (parts.empty() || parts.size() > 2) fail("pad= takes one length, or one across and one down");
        // Percentages refer to the box as `at` left it. A single length is both front and back, so
        // it serves both ways.
        const double across = length(parts.front(), _box.side());
        const double down = length(parts.back(), _box.side());
        _box = {_box.x + across, _box.y + down, _box.width - 2 * across, _box.height - 2 * down};
    }
    if (const auto size = option("size")) _box = _box.square(evaluate(*size));
}

const std::string& Layer::word(std::size_t index) {
    if (index >= count()) fail(fmt::format("needs at least {} argument(s)", index + 1));
    // Reading an argument counts those before it as read too.
    _argumentsRead = std::max(_argumentsRead, index + 1);
    return _arguments[index];
}

Color Layer::color(std::size_t index) {
    return _art.color(word(index), _where);
}

Color Layer::color(std::size_t index, Color fallback) {
    return index < count() ? color(index) : fallback;
}

std::optional<std::string> Layer::option(std::string_view name) {
    const auto found = _unreadOptions.find(name);
    if (found == _unreadOptions.end()) return std::nullopt;
    // Taken out of the map, so an option can be read once; a second call finds nothing, and
    // number() then gives its fallback.
    return std::move(_unreadOptions.extract(found).mapped());
}

double Layer::number(std::string_view name, double fallback) {
    const auto text = option(name);
    return text ? evaluate(*text) : fallback;
}

std::string Layer::groupAttributes() {
    if (_unreadOptions.empty()) return "";
    const double dx = number("dx", 0);
    const double dy = number("dy", 0);
    const double angle = number("rotate", 0);
    const double sx = number("sx", 1);
    const double sy = number("sy", 1);
    const double alpha = number("alpha", 1);
    auto attributes = alpha < 1 ? opacity(alpha) : "";
    if (dx != 0 || dy != 0 || angle != 0 || sx != 1 || sy != 1) {
        // SVG applies these from right to left: the box's middle goes to the origin, is scaled and
        // turned there, then goes back shifted by dx and dy.
        attributes +=
            fmt::format(R"svg(transform="translate({} {}) rotate({}) scale({} {}) translate({} {})")svg",
                        _box.centerX() + dx, _box.centerY() + dy, angle, sx, sy, -_box.centerX(), -_box.centerY());
    }
    return attributes;
}

void Layer::finish() const {
    if (_argumentsRead < count()) fail(fmt::format("does not take \"{}\"", _arguments[_argumentsRead]));
    if (!_unreadOptions.empty()) fail(fmt::format("has no option \"{}\"", _unreadOptions.begin()->first));
}

void Layer::fail(std::string_view message) const {
    throw SourceError(_where, fmt::format("{}: {}", _style, message));
}

double Layer::evaluate(std::string_view text) const {
    const auto mark = text.find_first_of(">~");
    if (mark == std::string_view::npos) return parseReal(text, _where);
    // At time 0.25, "0>360" gives 90 and "0~-8" gives -4; the swing reaches -8 at 0.5 and is back
    // at 0 at 1.
    const double progress = text[mark] == '>' ? _time : (1 - std::cos(2 * std::numbers::pi * _time)) / 2;
    const double value =
        std::lerp(parseReal(text.substr(0, mark), _where), parseReal(text.substr(mark + 1), _where), progress);
    // Rounded, so that the frames of a swing's way back equal those of its way out and share their place in the atlas.
    return std::round(value * 1000) / 1000;
}

double Layer::length(std::string_view text, double whole) const {
    // The percent sign covers both ends of a moving length: "0>50%" of 200 is 50 at time 0.5.
    return text.ends_with('%') ? evaluate(text.substr(0, text.size() - 1)) * whole / 100 : evaluate(text);
}

std::string clippedTo(Svg& svg, const Box& box, double radius) {
    const auto shape = fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="{}"/>)", box.x, box.y, box.width,
                                   box.height, std::min(radius, box.side() / 2));
    return fmt::format(R"(clip-path="{}")", svg.clip(shape));
}

} // namespace qm::pack
