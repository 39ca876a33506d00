/*
 * Turns a text, its style and the formats of its ranges into placed glyphs, and draws them.
 * Setters record a change and invalidate the layout; `layOut` flows the characters into lines,
 * shrinks them if asked and aligns them in the box. Flowing also fills `_runs`, which cells index
 * by `format`, so code that reads `_runs` must get the layout first, as `draw` does. Ranges count
 * UTF-32 characters, one to a cell.
 */
#include "platform/display/text/vector_text.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/painter.hpp"
#include "platform/display/text/vector_face.hpp"

namespace qm {
namespace {

using Cell = TextLayout::Cell;
using Line = TextLayout::Line;

constexpr double SMALLEST_SIZE = 4, LARGEST_SIZE = 400;
constexpr int BLANKS_IN_TAB = 4;

VectorStyle followingText(VectorStyle style) {
    style.autoSize = AutoSize::BOTH;
    return style;
}

} // namespace

VectorText::VectorText(double width, double height, std::string text, VectorStyle style)
    : TextBlock(std::move(text)), _style(std::move(style)), _box(sideLength(width), sideLength(height)) {}

// The 0 x 0 box goes unused while `autoSize` is BOTH: `boxFor` then takes both sides from the
// text, and `flow` does not wrap.
VectorText::VectorText(std::string text, VectorStyle style)
    : VectorText(0, 0, std::move(text), followingText(std::move(style))) {}

Size VectorText::measure(std::string text, VectorStyle style) {
    return make<VectorText>(std::move(text), std::move(style))->textBounds().size();
}

void VectorText::setText(std::string text) {
    // Losing the formats changes the look even where the text stays the same, so this invalidates
    // by itself.
    if (!std::exchange(_ranges, {}).empty()) invalidateLayout();
    TextBlock::setText(std::move(text));
}

void VectorText::setHtml(std::string_view html) {
    RichText rich = parseHtml(text::toUtf32(html));
    setText(text::toUtf8(rich.text));
    // Must come after `setText`, which empties the ranges.
    _ranges = std::move(rich.ranges);
    invalidateLayout();
}

void VectorText::setFormat(std::size_t begin, std::size_t end, CharFormat format) {
    // Where ranges overlap, the later one wins whole: what it leaves open comes from the style,
    // not from the range beneath.
    _ranges.push_back({begin, end, std::move(format)});
    invalidateLayout();
}

void VectorText::setStyle(VectorStyle style) {
    if (style == _style) return;
    _style = std::move(style);
    invalidateLayout();
}

void VectorText::setColor(Color color) {
    if (std::exchange(_style.color, color) != color) invalidateLayout();
}

void VectorText::setWidth(double width) {
    _box.width = sideLength(width);
    invalidateLayout();
}

void VectorText::setHeight(double height) {
    _box.height = sideLength(height);
    invalidateLayout();
}

VectorText::Run VectorText::resolve(const CharFormat& format, double shrink) const {
    // A range's own size shrinks too, which keeps proportions: at 11/12, a 24 becomes 22 beside a
    // 12 that becomes 11.
    return {&VectorFace::named(format.face.value_or(_style.face), format.bold.value_or(_style.bold)),
            clampTo(format.size.value_or(_style.size) * shrink, 1, LARGEST_SIZE), format.color.value_or(_style.color),
            format.italic.value_or(_style.italic), format.underline.value_or(_style.underline)};
}

void VectorText::flow(TextLayout& layout, double shrink) const {
    auto& cells = layout.cells;
    cells.clear();
    for (const char32_t code : text::toUtf32(text())) {
        cells.push_back({.code = isLineBreak(code) && !_style.multiline ? U' ' : code});
    }
    // Run 0 is the plain style, which cells outside the ranges keep through their default
    // `format`.
    _runs = {resolve({}, shrink)};
    for (const FormatRange& range : _ranges) {
        for (std::size_t i = range.begin; i < std::min(range.end, cells.size()); ++i) cells[i].format = _runs.size();
        _runs.push_back(resolve(range.format, shrink));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        const Run& run = _runs[cell.format];
        // The face gives control characters no advance, so a tab is measured as blanks.
        const double advance =
            cell.code == '\t' ? BLANKS_IN_TAB * run.face->advance(' ') : run.face->advance(cell.code);
        cell.advance = float(advance * run.size);
        cell.spacing = float(_style.letterSpacing);
        if (_style.kerning && i > 0) cell.kerning = float(run.face->kerning(cells[i - 1].code, cell.code) * run.size);
    }

    const bool wraps = _style.wordWrap && _style.autoSize != AutoSize::BOTH;
    layout.breakLines(_box.width - 2 * GUTTER, wraps ? TextLayout::Wrap::ANYWHERE : TextLayout::Wrap::NONE);
    double top = 0;
    for (Line& line : layout.lines) {
        // An empty line takes its height from run 0.
        const Run* tallest = &_runs[line.begin < line.end ? cells[line.begin].format : 0];
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (_runs[cells[i].format].size > tallest->size) tallest = &_runs[cells[i].format];
        }
        line.top = top;
        line.baseline = tallest->face->ascent() * tallest->size;
        line.height = line.baseline + tallest->face->descent() * tallest->size;
        // Leading adds to the step, not to the line's height, so none counts after the last line.
        // The lower bound keeps a large negative leading from moving lines upwards.
        top += clampTo(line.height + _style.leading, 0, 2 * LARGEST_SIZE);
    }
}

void VectorText::layOut(TextLayout& layout) const {
    flow(layout, 1);
    const auto overflows = [&] {
        const Size box = boxFor(layout);
        // A side that follows the text is rounded up from it and cannot overflow, so only fixed
        // sides cause shrinking.
        return layout.widestLine() + 2 * GUTTER > box.width || layout.height() + 2 * GUTTER > box.height;
    };
    if (_style.autoShrink) {
        // Flows afresh at each step, since smaller letters wrap elsewhere: 12, 11, 10 and so on,
        // until the text fits or the size is no longer above 4.
        for (double size = std::min(_style.size, LARGEST_SIZE); size > SMALLEST_SIZE && overflows();) {
            flow(layout, --size / _style.size);
        }
    }

    const Size box = boxFor(layout);
    layout.align(_style.align, box.width - 2 * GUTTER);
    const double slack = box.height - 2 * GUTTER - layout.height();
    const VerticalAlign vertical = _style.verticalAlign;
    const double drop = vertical == VerticalAlign::TOP ? 0 : vertical == VerticalAlign::CENTER ? slack / 2 : slack;
    for (Cell& cell : layout.cells) cell.x += float(GUTTER);
    for (Line& line : layout.lines) {
        line.x += GUTTER;
        // Drops by whole pixels: a slack of 5, centred, gives 2. A text taller than the box has
        // negative slack and, unless set at the top, starts higher.
        line.top += GUTTER + std::trunc(drop);
    }
}

Size VectorText::boxFor(const TextLayout& layout) const {
    return {_style.autoSize == AutoSize::BOTH ? std::ceil(layout.widestLine()) + 2 * GUTTER : _box.width,
            _style.autoSize != AutoSize::NONE ? std::ceil(layout.height()) + 2 * GUTTER : _box.height};
}

Rect VectorText::localBounds() const {
    return {{}, _style.autoSize == AutoSize::NONE ? _box : boxFor(layout())};
}

Rect VectorText::textBounds() const {
    const auto& lines = layout().lines;
    // `breakLines` leaves at least one line even for an empty text, which `min` and `front` rely
    // on.
    return {{std::ranges::min(lines, {}, &Line::x).x, lines.front().top}, textSize()};
}

void VectorText::draw(Painter& painter) const {
    const TextLayout& laid = layout();
    // Clipping ends the batch, so only a text that needs it does.
    if (!localBounds().contains(textBounds())) painter.clipTo(localBounds());
    for (const Line& line : linesIn(painter.visibleArea())) {
        const double baseline = line.top + line.baseline;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Cell& cell = laid.cells[i];
            const Run& run = _runs[cell.format];
            painter.drawGlyph(*run.face, cell.code, {cell.x, baseline}, run.size, run.italic, run.color);
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Cell& cell = laid.cells[i];
            const Run& run = _runs[cell.format];
            if (!run.underline) continue;
            // Reaching to the next cell's start leaves no gap for letter spacing or justified
            // blanks.
            const double end = i + 1 < line.end ? laid.cells[i + 1].x : line.x + line.width;
            painter.fill(underlineRect(line, cell.x, end, run.size), run.color);
        }
    }
}

} // namespace qm
