/*
 * Keeps a text's layout until something changes it, and answers questions of place from its cells
 * and lines. Changes only mark the layout as stale; the next reader that goes through layout() has
 * the derived class fill it in anew. Carets, selections and hit tests all use cell indexes, where
 * a line covers begin up to but not including end.
 */
#include "platform/display/text/text_block.hpp"

#include "platform/base/text.hpp"

namespace qm {
namespace {

using Line = TextLayout::Line;

// An index at the line's end has no cell there, so the right edge of the last cell serves: x 30
// and advance 8 give 38.
double caretX(const TextLayout& layout, const Line& line, std::size_t index) {
    if (index < line.end) return layout.cells[index].x;
    if (line.end == line.begin) return line.x;
    return layout.cells[line.end - 1].x + layout.cells[line.end - 1].advance;
}

} // namespace

void TextBlock::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    invalidateLayout();
}

void TextBlock::invalidateLayout() {
    _stale = true;
    requestRedraw();
}

const TextLayout& TextBlock::layout() const {
    if (_stale) {
        // The flag falls only afterwards, so layOut must work on the layout it is handed: calling
        // layout() from within would start it again.
        layOut(_layout);
        _stale = false;
    }
    return _layout;
}

std::string TextBlock::shownText() const {
    std::string shown;
    for (const auto& cell : layout().cells) {
        // Guards have cells of their own, so positions in this string can fall behind cell
        // indexes.
        if (cell.code != MARKUP_GUARD) text::append(shown, cell.code);
    }
    return shown;
}

Size TextBlock::textSize() const {
    return layout().cells.empty() ? Size() : Size(layout().widestLine(), layout().height());
}

std::span<const Line> TextBlock::linesIn(const Rect& area) const {
    if (area.empty()) return {};
    const auto& lines = layout().lines;
    // Letters reach beyond their line, and far beyond when the leading is tight.
    const auto first = std::ranges::partition_point(
        lines, [&](const Line& line) { return line.top + std::max(line.height, 2 * line.baseline) < area.y; });
    const auto last =
        std::find_if(first, lines.end(), [&](auto& line) { return line.top - line.baseline > area.bottom(); });
    return {first, last};
}

Rect TextBlock::underlineRect(const Line& line, double left, double right, double fontSize) {
    constexpr double DROP = 0.1, THICKNESS = 0.06; // in ems
    constexpr double THINNEST = 1.25;              // still covers a row of pixels when the interface is scaled down
    return {left, line.top + line.baseline + DROP * fontSize, std::max(right - left, 0.0),
            std::max(THICKNESS * fontSize, THINNEST)};
}

Rect TextBlock::caretRect(std::size_t index) const {
    const auto& lines = layout().lines;
    // The last line that begins at or before the index, so a place shared by two lines goes to the
    // later one.
    const Line& line = *std::prev(std::ranges::upper_bound(lines, index, {}, &Line::begin));
    return {caretX(layout(), line, index), line.top, 0, line.height};
}

std::size_t TextBlock::indexAt(Point point) const {
    const auto& lines = layout().lines;
    const Line& line =
        *std::find_if(lines.begin(), lines.end() - 1, [&](auto& each) { return point.y < each.top + each.height; });
    for (std::size_t i = line.begin; i < line.end; ++i) {
        // The middle of a character decides: with x 10 and advance 8, 13 falls before it and 14
        // after.
        if (point.x < layout().cells[i].x + layout().cells[i].advance / 2) return i;
    }
    return line.wrapped ? line.end - 1 : line.end; // a wrapped line's end is the next one's beginning
}

std::vector<Rect> TextBlock::selectionRects(std::size_t begin, std::size_t end) const {
    std::vector<Rect> rects;
    for (const Line& line : layout().lines) {
        const std::size_t from = std::max(begin, line.begin);
        const std::size_t to = std::min(end, line.end);
        // Skips lines outside the range, and every line when the range is empty.
        if (from >= to) continue;
        rects.push_back(Rect::fromEdges(caretX(layout(), line, from), line.top, caretX(layout(), line, to),
                                        line.top + line.height));
    }
    return rects;
}

} // namespace qm
