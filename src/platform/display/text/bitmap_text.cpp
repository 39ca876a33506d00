#include "platform/display/text/bitmap_text.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/painter.hpp"

#include <fmt/format.h>

#include <set>

namespace qm {
namespace {

using Cell = TextLayout::Cell;
using Line = TextLayout::Line;

enum Format : std::uint32_t { REGULAR, BOLD };

/// How far a glyph may reach beyond its advance and below the baseline, in ems.
constexpr double OVERHANG = 0.5;

const BitmapFont& fontOf(const TextStyle& style, const Cell& cell) {
    return cell.format == BOLD && style.bold->font ? *style.bold->font : *style.font;
}

double widthLimit(const TextStyle& style) {
    const double limit = style.width.value_or(style.maxWidth);
    return std::isnan(limit) ? TextLayout::UNBOUNDED : std::max(limit, 0.0);
}

/// Once for each character, and for only so many: players' texts can hold any.
void noteMissing(char32_t code, const BitmapFont& font) {
    constexpr std::size_t MOST_NOTES = 100;
    static auto* const noted = new std::set<char32_t>;
    if (code < ' ' || code == MARKUP_GUARD || noted->size() >= MOST_NOTES || !noted->insert(code).second) return;
    reportNotice(fmt::format("Missing character {} in font {}.", text::toUtf8({&code, 1}), font.name()));
}

/// The cells, and beside each a copy of the glyph that draws it (an empty one for none), which is looked up only once
/// and then lies beside the others of the text rather than among the font's many. A text that is only measured needs
/// no glyphs.
struct Laid {
    TextLayout& layout;
    std::vector<Glyph>* glyphs = nullptr;

    void resize(std::size_t count) {
        layout.cells.resize(count);
        if (glyphs) glyphs->resize(count);
    }
};

void append(Laid& laid, const TextStyle& style, char32_t code, Format format) {
    TextLayout& layout = laid.layout;
    Cell cell{.code = code, .spacing = float(style.letterSpacing), .format = format};
    const BitmapFont& font = fontOf(style, cell);
    const Glyph* glyph = font.glyph(code == '\t' ? ' ' : code);
    if (glyph) {
        cell.advance = float(glyph->advance * style.scale());
        if (style.kerning && !layout.cells.empty()) {
            cell.kerning = float(font.kerning(layout.cells.back().code, code) * style.scale());
        }
    } else {
        noteMissing(code, font);
    }
    layout.cells.push_back(cell);
    if (!laid.glyphs) return;
    // A tab takes the room of a blank, but draws what the font has for a tab itself.
    const Glyph* drawn = code == '\t' ? font.glyph(code) : glyph;
    laid.glyphs->push_back(drawn ? *drawn : Glyph{});
}

void fill(Laid& laid, const TextStyle& style, const RichText& rich) {
    laid.resize(0);
    if (!style.font) return;
    auto run = rich.ranges.begin();
    for (std::size_t i = 0; i < rich.text.size(); ++i) {
        while (run != rich.ranges.end() && run->end <= i) ++run;
        append(laid, style, rich.text[i], run != rich.ranges.end() && run->begin <= i ? BOLD : REGULAR);
    }
}

void breakLines(TextLayout& layout, const TextStyle& style) {
    layout.breakLines(widthLimit(style), style.wordWrap ? TextLayout::Wrap::WORDS : TextLayout::Wrap::NONE);
}

/// Keeps `count` characters, or as many fewer as it takes for the text with its truncation mark to fit.
void truncate(Laid& laid, const TextStyle& style, std::size_t count, auto fits) {
    const std::u32string mark = text::toUtf32(style.truncationText);
    do {
        laid.resize(count);
        for (const char32_t code : mark) append(laid, style, code, REGULAR);
        breakLines(laid.layout, style);
    } while (!fits() && count-- > 0);
}

void cutSingleLine(Laid& laid, const TextStyle& style) {
    TextLayout& layout = laid.layout;
    const double limit = widthLimit(style);
    const auto fits = [&] { return layout.lines.front().width <= limit + 0.01; };
    if (layout.lines.size() > 1 || fits()) return;
    const auto outside = std::ranges::find_if(layout.cells, [&](auto& cell) { return cell.x + cell.advance > limit; });
    truncate(laid, style, outside - layout.cells.begin(), fits);
}

void cutToMaxLines(Laid& laid, const TextStyle& style) {
    TextLayout& layout = laid.layout;
    constexpr std::size_t ROOM_FOR_MARK = 3;
    const auto firstExcess = [&] {
        int wraps = 0;
        return std::ranges::find_if(layout.lines,
                                    [&](auto& line) { return line.wrapped && ++wraps == style.maxLines; });
    };
    const auto fits = [&] { return firstExcess() == layout.lines.end(); };
    if (fits()) return;
    std::size_t count = std::max(firstExcess()->overflowAt, ROOM_FOR_MARK) - ROOM_FOR_MARK;
    if (count > 0 && layout.cells[count - 1].code == ' ') count -= std::min<std::size_t>(count, 2);
    truncate(laid, style, count, fits);
}

} // namespace

void BitmapText::setStyle(TextStyle style) {
    if (style == _style) return;
    _style = std::move(style);
    invalidateLayout();
}

void BitmapText::setSnapToPixels(bool snap) {
    if (std::exchange(_snapToPixels, snap) != snap) requestRedraw();
}

Size BitmapText::measureText() const {
    TextLayout plain;
    Laid laid{plain};
    fill(laid, _style, {text::toUtf32(text()), {}});
    if (plain.cells.empty()) return {};
    breakLines(plain, _style);
    return {plain.widestLine(), double(plain.lines.size()) * _style.lineHeight()};
}

double BitmapText::baseline() const {
    const auto own = _style.font ? _style.font->baseline() : std::nullopt;
    return own ? *own * _style.scale() : _style.lineHeight();
}

void BitmapText::layOut(TextLayout& layout) const {
    // A list's rows lay out their texts anew at each refill: the characters are read into room that is kept, and
    // taken out while in use, in case a notice of a missing character lays out another text.
    static RichText kept;
    RichText plain = std::move(kept);
    text::toUtf32(text(), plain.text);
    plain.ranges.clear();
    Laid laid{layout, &_glyphs};
    for (Painter::KeptGlyphs& kept : _keptLines) kept.clear();
    if (_style.bold) {
        fill(laid, _style, parseBoldRuns(plain.text));
    } else {
        fill(laid, _style, plain);
    }
    kept = std::move(plain);
    breakLines(layout, _style);
    _style.wordWrap ? cutToMaxLines(laid, _style) : cutSingleLine(laid, _style);

    const bool boxed = _style.width && std::isfinite(*_style.width);
    layout.align(_style.align, boxed ? widthLimit(_style) : layout.widestLine());
    const BitmapFont* font = _style.font.get();
    double top = 0;
    for (Line& line : layout.lines) {
        line.top = top;
        line.height = clampTo(_style.lineHeight(), 0, Texture::MAX_SIDE);
        line.baseline = font ? font->baseline().value_or(font->lineHeight()) * _style.scale() : 0;
        top += line.height;
    }
}

Rect BitmapText::localBounds() const {
    const Size size = textSize();
    return {0, 0, _style.width && std::isfinite(*_style.width) ? widthLimit(_style) : size.width, size.height};
}

Rect BitmapText::drawnBounds() const {
    Rect all;
    for (const Line& line : layout().lines) all = all.united({line.x, line.top, line.width, line.baseline});
    const double margin = _style.font ? OVERHANG * _style.font->nativeSize() * _style.scale() : 0;
    return all.inflated(margin, margin);
}

void BitmapText::draw(Painter& painter) const {
    const TextLayout& laid = layout();
    if (laid.cells.empty()) return;
    // A picture comes to these long after the memory last held them, and each lies apart: all three are asked for at
    // once, rather than each after the one before it has come.
    __builtin_prefetch(laid.lines.data());
    __builtin_prefetch(laid.cells.data());
    __builtin_prefetch(_glyphs.data());
    if (_snapToPixels) painter.snapToPixels();
    const auto lines = linesIn(painter.visibleArea());
    const double scale = _style.scale();
    // A line's glyphs are worked out again only when it lands elsewhere on the pixel grid: in a list that scrolls by
    // whole pixels, most texts stand still in their own coordinates from one picture to the next.
    if (_keptLines.size() != laid.lines.size()) _keptLines.resize(laid.lines.size());
    for (const Line& line : lines) {
        const double baseline = line.top + line.baseline;
        if (painter.drawKeptGlyphs(_keptLines[std::size_t(&line - laid.lines.data())], baseline)) continue;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Cell& cell = laid.cells[i];
            const Glyph& glyph = _glyphs[i];
            if (glyph.width > 0 && glyph.height > 0) {
                const Color color = cell.format == BOLD ? _style.bold->color : _style.color;
                painter.drawGlyph(fontOf(_style, cell), glyph, {cell.x, baseline}, scale, color);
            }
        }
        painter.endKeptGlyphs();
    }
    if (!_style.underline) return;
    const double em = _style.font->nativeSize() * scale;
    for (const Line& line : lines) painter.fill(underlineRect(line, line.x, line.x + line.width, em), _style.color);
}

} // namespace qm
