#include "platform/display/text/text_layout.hpp"

#include <algorithm>
#include <span>

namespace qm {
namespace {

/// A text given its own measured width must not wrap over a rounding error.
constexpr double TOLERANCE = 0.01;

using Cell = TextLayout::Cell;
using Line = TextLayout::Line;

/// French sets a blank before these, and the percent sign, and inside « »: a line breaks at neither, so that
/// "temple ;", "5 %" and « mot » keep together.
constexpr bool keepsToTheWordBefore(char32_t code) {
    return code == '!' || code == '?' || code == ':' || code == ';' || code == '%' || code == U'\u00BB';
}

/// Whether a word begins at cell `i`, which follows a separator: not where the words around the blanks keep together.
bool beginsWordAt(std::span<const Cell> cells, size_t begin, size_t i) {
    if (keepsToTheWordBefore(cells[i].code)) return false;
    size_t before = i - 1;
    while (before > begin && isWordSeparator(cells[before].code)) --before;
    return cells[before].code != U'\u00AB';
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
            if (i > begin && isWordSeparator(cells[i - 1].code) && beginsWordAt(cells, begin, i)) {
                wordStart = i;
                widthBeforeWord = inkWidth;
            }
            const bool moveWord = wrap != TextLayout::Wrap::NONE && wordStart > begin;
            const bool splitWord = wrap == TextLayout::Wrap::ANYWHERE && i > begin;
            if (right > width + TOLERANCE && (moveWord || splitWord)) {
                return {.begin = begin,
                        .end = moveWord ? wordStart : i,
                        .width = moveWord ? widthBeforeWord : inkWidth,
                        .wrapped = true,
                        .overflowAt = i};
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
