#include "support/scenario/fit.hpp"

#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text/bitmap_text.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/scroller.hpp"
#include "sandbox/driver/screen.hpp"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace qm::test {
namespace {

/// A few pixels of a glyph's side bearing may stand over an edge.
constexpr double SLACK = 3;
/// Below this side, in pixels of a screen 768 wide, a picture is a tile: a slot, an icon or a badge.
constexpr double TILE_SIZE = 130;

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.right() <= outer.right() + SLACK &&
           inner.bottom() <= outer.bottom() + SLACK;
}

bool overlaps(const Rect& one, const Rect& other) {
    const Rect both = one.intersection(other);
    return both.width > SLACK && both.height > SLACK;
}

template <class T>
const T* holderOf(const DisplayObject& object) {
    for (const DisplayObject* holder = object.parent(); holder; holder = holder->parent()) {
        if (const auto* found = dynamic_cast<const T*>(holder)) return found;
    }
    return nullptr;
}

/// The box that a text must keep to: the screen, and every clip above it but a list's.
Rect boxOf(const TextBlock& block, const Rect& screen) {
    Rect box = block.boundsIn(nullptr).intersection(screen);
    for (const DisplayObject* holder = block.parent(); holder; holder = holder->parent()) {
        if (dynamic_cast<const Scroller*>(holder)) return {};
        if (const auto clip = holder->clipRect()) box = box.intersection(holder->transformTo(nullptr).apply(*clip));
    }
    return box;
}

/// What a text's letters take on the screen, its blanks left out: the blank at a line's break stands past the end of
/// the line, beyond the width that the line was broken to.
Rect lettersBesideBlanks(const TextBlock& block) {
    const std::u32string codes = text::toUtf32(block.shownText());
    std::optional<Rect> area;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        if (isWordSeparator(codes[index])) continue;
        for (const Rect& cell : block.selectionRects(index, index + 1)) area = area ? area->united(cell) : cell;
    }
    return area ? block.transformTo(nullptr).apply(*area) : Rect();
}

/// What a text's glyphs cover on the screen, which is less than its lines' boxes, whatever clip or edge cuts them.
Rect inkOf(const TextBlock& block) {
    const auto* bitmap = dynamic_cast<const BitmapText*>(&block);
    if (!bitmap || !bitmap->style().font) return sandbox::Screen::lettersOf(block);
    const BitmapFont& font = *bitmap->style().font;
    const double scale = bitmap->style().scale();
    // A built-in font's glyph is a distance field in texels of its sheet, whose edge lies `spread` within.
    const bool builtIn = BitmapFont::builtIn(font.name()).get() == &font;
    const auto& sheet = baked::SHEET_FORMAT;
    const double perTexel = builtIn ? sheet.nativeSize * scale / sheet.emTexels : scale;
    const double margin = builtIn ? sheet.spread * perTexel : 0;
    const std::u32string codes = text::toUtf32(block.shownText());
    std::optional<Rect> ink;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        const Glyph* glyph = font.glyph(codes[index]);
        if (!glyph || glyph->width == 0 || glyph->height == 0 || isWordSeparator(codes[index])) continue;
        const auto cells = block.selectionRects(index, index + 1);
        if (cells.empty()) continue;
        const Rect drawn{cells.front().x + glyph->left * scale + margin,
                         cells.front().y + bitmap->baseline() + glyph->top * scale + margin,
                         glyph->width * perTexel - 2 * margin, glyph->height * perTexel - 2 * margin};
        if (!drawn.empty()) ink = ink ? ink->united(drawn) : drawn;
    }
    return ink ? block.transformTo(nullptr).apply(*ink) : Rect{};
}

/// The skin that a button shows now.
const DisplayObject* skinOf(const Button& button) {
    const DisplayObject* skin = button.skin(button.state());
    return skin && skin->parent() ? skin : button.skin();
}

/// Where a wrapped line ends between two words that both hold a figure, as "07h" and "59min" of one time or the
/// thousands of a number: those words, joined.
std::optional<std::string> figureBrokenOver(const TextBlock& block) {
    const std::u32string codes = text::toUtf32(block.shownText());
    const auto hasFigure = [](std::u32string_view word) {
        return std::ranges::any_of(word, [](char32_t code) { return code >= '0' && code <= '9'; });
    };
    const auto isBlank = [](char32_t code) { return isWordSeparator(code) || code == 0xA0; };
    for (std::size_t index = 1; index < codes.size(); ++index) {
        if (block.caretRect(index).y == block.caretRect(index - 1).y || codes[index - 1] == '\n') continue;
        std::size_t before = index, after = index;
        while (before > 0 && isBlank(codes[before - 1])) --before;
        std::size_t start = before;
        while (start > 0 && !isBlank(codes[start - 1]) && codes[start - 1] != '\n') --start;
        while (after < codes.size() && isBlank(codes[after])) ++after;
        std::size_t end = after;
        while (end < codes.size() && !isBlank(codes[end]) && codes[end] != '\n') ++end;
        const std::u32string_view last(codes.data() + start, before - start);
        const std::u32string_view next(codes.data() + after, end - after);
        if (!last.empty() && !next.empty() && hasFigure(last) && hasFigure(next))
            return text::toUtf8(std::u32string(last) + U" " + std::u32string(next));
    }
    return std::nullopt;
}

/// What a bitmap text would show uncut: its characters without markup.
std::string uncutOf(const BitmapText& block) {
    std::u32string whole = text::toUtf32(block.text());
    if (block.style().bold) whole = parseBoldRuns(whole).text;
    std::erase(whole, MARKUP_GUARD);
    return text::toUtf8(whole);
}

/// The unit whose name the text held before the cut to its box took part of it away and left the cut's mark at its
/// end; a text whose own words end in dots is not cut. Other texts, such as a player's or a place's name in a row of
/// reports, may well be cut so.
const UnitData* unitNameCut(const TextBlock& block) {
    const auto* bitmap = dynamic_cast<const BitmapText*>(&block);
    if (!bitmap || bitmap->style().truncationText.empty()) return nullptr;
    const std::string shown = block.shownText(), uncut = uncutOf(*bitmap);
    if (shown == uncut || !shown.ends_with(bitmap->style().truncationText)) return nullptr;
    for (const auto& [id, unit] : DictionaryInfo::units()) {
        const std::string& name = unit->name();
        if (!name.empty() && uncut.find(name) != uncut.npos && shown.find(name) == shown.npos) return unit.get();
    }
    return nullptr;
}

/// The unit whose name the text shortens with dots of its own: a start of the name, then "..." or "…".
const UnitData* unitNameShortened(std::string_view text) {
    const std::string words(text::trim(text));
    std::string_view start = words;
    for (const std::string_view dots : {"...", "…"}) {
        if (start.ends_with(dots)) {
            start.remove_suffix(dots.size());
            break;
        }
    }
    // A few letters and dots may well be something else.
    if (start.size() == words.size() || text::toUtf32(start).size() < 4) return nullptr;
    for (const auto& [id, unit] : DictionaryInfo::units()) {
        if (unit->name().size() > start.size() && unit->name().starts_with(start)) return unit.get();
    }
    return nullptr;
}

std::string shown(std::string_view text) {
    const std::string words(text::trim(text));
    return fmt::format("\"{}\"", words.size() > 60 ? words.substr(0, 60) + "…" : words);
}

std::string describe(const Rect& area) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", area.x, area.y, area.width, area.height);
}

} // namespace

std::vector<std::string> misfitTexts() {
    const Rect screen = display().stage().localBounds();
    const auto texts = sandbox::Screen::texts();
    // The pictures and the texts in the order of drawing, each with the panel that it belongs to; a text's own glyphs
    // are none of them.
    const auto drawn = sandbox::Screen::sights([](DisplayObject& object) {
        return dynamic_cast<const TextBlock*>(&object) ||
               (dynamic_cast<const Quad*>(&object) && !holderOf<TextBlock>(object));
    });
    std::map<const DisplayObject*, std::size_t> order;
    std::vector<std::string> owners;
    for (const auto& sight : drawn) {
        order.emplace(sight.object, owners.size());
        owners.push_back(sandbox::Screen::ownerName(*sight.object));
    }

    std::vector<std::string> faults;
    std::vector<Rect> placed;
    for (const auto& text : texts) {
        const auto& block = dynamic_cast<const TextBlock&>(*text.object);
        const std::string what = shown(text.text);
        const Rect letters = lettersBesideBlanks(block);
        if (const Rect box = boxOf(block, screen); !box.empty() && !letters.empty() && !within(letters, box))
            faults.push_back(fmt::format("{} is cut by its box {}", what, describe(box)));
        for (const Rect& other : placed) {
            const Rect both = other.intersection(text.area);
            // Line boxes hold more than the letters above and below them: stacked lines may share a little.
            const double lower = std::min(other.height, text.area.height);
            if (both.width > SLACK && both.height > 0.3 * lower) {
                faults.push_back(fmt::format("{} runs into another text at {}", what, describe(other)));
                break;
            }
        }
        placed.push_back(text.area);
        if (const auto* unit = unitNameCut(block))
            faults.push_back(
                fmt::format("{} is cut short to its box, which the name \"{}\" does not fit", what, unit->name()));
        else if (const auto* named = unitNameShortened(text.text))
            faults.push_back(fmt::format("{} shortens the name \"{}\"", what, named->name()));
        if (const auto figure = figureBrokenOver(block))
            faults.push_back(fmt::format("{} breaks \"{}\" over two lines", what, *figure));

        const std::string owner = sandbox::Screen::ownerName(block);
        const Rect ink = inkOf(block).intersection(sandbox::Screen::visibleArea(block));
        const auto at = order.find(&block);
        if (owner == "scene" || ink.empty() || at == order.end()) continue;
        const auto isPicture = [&](std::size_t index) {
            return owners[index] == owner && dynamic_cast<const Quad*>(drawn[index].object);
        };
        // What the text stands on is the last picture before it that holds it; those drawn before that lie under it.
        std::size_t from = 0;
        for (std::size_t index = 0; index < at->second; ++index) {
            if (isPicture(index) && within(ink, drawn[index].area)) from = index + 1;
        }
        // A caption centred on a small picture, a slot or an icon, keeps clear of its sides.
        if (from > 0) {
            const Rect& base = drawn[from - 1].area;
            const double scale = screen.width / 768;
            // On the tile, not a name below or beside an icon, which may well be wider than it.
            const bool onIt = ink.y >= base.y - SLACK && ink.bottom() <= base.bottom() + SLACK;
            if (base.width < TILE_SIZE * scale && base.height < TILE_SIZE * scale && onIt &&
                std::abs(ink.center().x - base.center().x) <= SLACK &&
                std::min(ink.x - base.x, base.right() - ink.right()) < TILE_MARGIN * scale)
                faults.push_back(
                    fmt::format("{} {} fills its tile {} edge to edge", what, describe(ink), describe(base)));
        }
        bool leaves = false, runsInto = false;
        for (std::size_t index = from; index < drawn.size(); ++index) {
            const Rect& area = drawn[index].area;
            if (!isPicture(index) || !overlaps(area, ink) || within(ink, area)) continue;
            // A bar's fill beneath the text, which runs along it.
            // It starts at one end of its trough, so that the text runs past it on one side at most.
            const bool band = index < at->second && ink.y >= area.y - SLACK && ink.bottom() <= area.bottom() + SLACK &&
                              (ink.x >= area.x - SLACK || ink.right() <= area.right() + SLACK);
            if (band && from > 0 && within(area, drawn[from - 1].area)) continue;
            if (index < at->second && area.contains(ink.center())) {
                if (!leaves)
                    faults.push_back(fmt::format("{} {} runs off the picture {} that it stands on", what, describe(ink),
                                                 describe(area)));
                leaves = true;
            } else {
                if (!runsInto)
                    faults.push_back(
                        fmt::format("{} {} runs into a picture at {}", what, describe(ink), describe(area)));
                runsInto = true;
            }
        }
        if (const auto* button = holderOf<Button>(block)) {
            const auto* skin = skinOf(*button);
            const Rect face = skin ? sandbox::Screen::visibleArea(*skin) : Rect{};
            if (!face.empty() && within(ink, face) &&
                std::min(ink.x - face.x, face.right() - ink.right()) < BUTTON_MARGIN)
                faults.push_back(fmt::format("{} fills its button {} edge to edge", what, describe(face)));
        }
    }
    return faults;
}

} // namespace qm::test
