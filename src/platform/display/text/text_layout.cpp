#include "platform/display/text/text_layout.hpp"

#include <algorithm>
#include <span>

namespace qm {
namespace {

/// A text given its own measured width must not wrap over a rounding error.
constexpr double TOLERANCE = 0.01;

using Cell = TextLayout::Cell;
using Line = TextLayout::Line;

/// Whether a line may begin at cell `i`, which is no blank: not where the characters on either side of it, across
/// the blanks before it, keep together.
bool mayBeginAt(std::span<const Cell> cells, size_t begin, size_t i) {
    if (isWordSeparator(cells[i].code)) return false;
    size_t before = i - 1;
    while (before > begin && isWordSeparator(cells[before].code)) --before;
    return !keepTogether(cells[before].code, cells[i].code);
}

/// Where a word that is split at cell `i` ends its line: before `i`, or before the characters that keep to it, so
/// that no line begins with a sign that keeps to the word before. Before `i` still where the line has no other place.
size_t splitBefore(std::span<const Cell> cells, size_t begin, size_t i) {
    for (size_t split = i; split > begin; --split) {
        if (mayBeginAt(cells, begin, split)) return split;
    }
    return i;
}

/// The width of the cells from `begin` to `end`, without trailing separators.
double inkWidthOf(std::span<const Cell> cells, size_t begin, size_t end) {
    double width = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!isWordSeparator(cells[i].code) && cells[i].advance > 0) width = cells[i].x + cells[i].advance;
    }
    return width;
}

/// Places as many cells from `begin` on as belong on one line.
Line fillLine(std::span<Cell> cells, size_t begin, double width, TextLayout::Wrap wrap) {
    Line line{.begin = begin, .end = begin};
    size_t wordStart = begin;
    double widthBeforeWord = 0;
    double inkWidth = 0; // without trailing separators
    double pen = 0;
    for (; line.end < cells.size() && !isLineBreak(cells[line.end].code); ++line.end) {
        const size_t i = line.end;
        Cell& cell = cells[i];
        if (i > begin) pen += cell.kerning;
        cell.x = static_cast<float>(pen);
        const double right = pen + cell.advance;
        if (!isWordSeparator(cell.code)) {
            if (i > begin && isWordSeparator(cells[i - 1].code) && mayBeginAt(cells, begin, i)) {
                wordStart = i;
                widthBeforeWord = inkWidth;
            }
            const bool moveWord = wrap != TextLayout::Wrap::NONE && wordStart > begin;
            const bool splitWord = wrap == TextLayout::Wrap::ANYWHERE && i > begin;
            if (right > width + TOLERANCE && (moveWord || splitWord)) {
                if (moveWord) {
                    return {
                        .begin = begin, .end = wordStart, .width = widthBeforeWord, .wrapped = true, .overflowAt = i};
                }
                const size_t split = splitBefore(cells, begin, i);
                const double splitWidth = split == i ? inkWidth : inkWidthOf(cells, begin, split);
                return {.begin = begin, .end = split, .width = splitWidth, .wrapped = true, .overflowAt = i};
            }
            if (cell.advance > 0) inkWidth = right;
        }
        if (cell.advance > 0) {
            line.width = right;
            pen = right + cell.spacing;
        }
    }
    return line;
}

/// Widens the gaps between words by `slack` in all.
void justify(std::span<Cell> cells, Line& line, double slack) {
    auto startsWord = [&](size_t i) { return isWordSeparator(cells[i - 1].code) && !isWordSeparator(cells[i].code); };
    int gaps = 0;
    for (size_t i = line.begin + 1; i < line.end; ++i) gaps += startsWord(i) ? 1 : 0;
    if (gaps == 0 || slack <= 0) return;
    double shift = 0;
    for (size_t i = line.begin + 1; i < line.end; ++i) {
        if (startsWord(i)) shift += slack / gaps;
        cells[i].x += static_cast<float>(shift);
    }
    line.width += slack;
}

} // namespace

void TextLayout::breakLines(double width, Wrap wrap) {
    lines.clear();
    for (size_t next = 0; next <= cells.size();) {
        const Line& line = lines.emplace_back(fillLine(cells, next, width, wrap));
        next = line.end;
        if (line.wrapped) continue;
        const bool crLf = next + 1 < cells.size() && cells[next].code == '\r' && cells[next + 1].code == '\n';
        next += crLf ? 2 : 1;
    }
}

void TextLayout::align(TextAlign alignment, double width) {
    for (Line& line : lines) {
        const double slack = width - line.width;
        if (alignment == TextAlign::JUSTIFY && line.wrapped) justify(cells, line, slack);
        line.x = alignment == TextAlign::CENTER ? slack / 2 : alignment == TextAlign::RIGHT ? slack : 0;
        for (size_t i = line.begin; i < line.end; ++i) cells[i].x += static_cast<float>(line.x);
    }
}

double TextLayout::widestLine() const {
    double widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

} // namespace qm
