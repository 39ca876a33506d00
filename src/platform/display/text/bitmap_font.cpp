/*
 * Provides bitmap fonts from two sources: built-in ones, made on first request from baked faces
 * that share one sheet texture, and ones parsed from an XML description with a texture of their
 * own. Both fill a face, which is two sorted lists of glyphs and kerning pairs, and then call
 * index, which builds direct tables for the low character codes. The lookups for glyphs, advances
 * and kerning use those tables where they can and search the sorted lists otherwise.
 */
#include "platform/display/text/bitmap_font.hpp"

#include "platform/base/fault.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/text/text_layout.hpp"
#include "platform/display/text/text_style.hpp"
#include "platform/display/texture_store.hpp"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace qm {
namespace {

constexpr double LINE_HEIGHT = 45, BASELINE = 34; // at the native size

/// Each row is two fonts: a regular one and its "_narrow" twin.
struct Family {
    std::string_view name, narrowName;
    BitmapFont::Ink ink;
};

constexpr Family BODY{"text_white", "text_white_narrow", {}};
constexpr Family TITLES[] = {
    {"titles_blue", "titles_blue_narrow", {0x8CC4FF, 0x3577DB, true}},
    {"titles_dark", "titles_dark_narrow", {0x5A3414, 0x341A06, false}},
    {"titles_dark_green", "titles_dark_green_narrow", {0x3F6416, 0x24400A, false}},
    {"titles_gold", "titles_gold_narrow", {0xFFF3B8, 0xE8A530, true}},
    {"titles_green", "titles_green_narrow", {0xC8F58C, 0x58B52E, true}},
    {"titles_light_blue", "titles_light_blue_narrow", {0xE8F8FF, 0x86CCF2, true}},
    {"titles_light_yellow", "titles_light_yellow_narrow", {0xFFFDEB, 0xF5E09A, true}},
    {"titles_lilac", "titles_lilac_narrow", {0xEBCFFF, 0xAE74E6, true}},
    {"titles_red", "titles_red_narrow", {0xFF9A80, 0xE03522, true}},
    {"titles_white", "titles_white_narrow", {0xFFFFFF, 0xE2E2E2, true}},
    {"titles_yellow", "titles_yellow_narrow", {0xFFFA8C, 0xF7CC1F, true}},
};

// Holds only the address of a face, which is known at compile time; the lists behind it are read
// when builtIn makes the font.
struct BuiltIn {
    std::string_view name;
    const baked::Face* face = nullptr;
    BitmapFont::Ink ink;
};

// The 11 titles make 24 rows: the two body fonts at 0 and 1, the regular titles at 2 to 12, their
// narrow twins at 13 to 23. The regular body font and the narrow titles share the face NARROW_BOLD
// and differ in ink.
constexpr auto BUILT_IN = [] {
    std::array<BuiltIn, 2 + 2 * std::size(TITLES)> fonts{
        {{BODY.name, &baked::NARROW_BOLD, BODY.ink}, {BODY.narrowName, &baked::NARROW, BODY.ink}}};
    std::size_t next = 2;
    for (const Family& title : TITLES) fonts[next++] = {title.name, &baked::BOLD, title.ink};
    for (const Family& title : TITLES) fonts[next++] = {title.narrowName, &baked::NARROW_BOLD, title.ink};
    return fonts;
}();

// Same order as BUILT_IN. Being a constant of its own, it can be handed out as a span.
constexpr auto BUILT_IN_NAMES = [] {
    std::array<std::string_view, BUILT_IN.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = BUILT_IN[i].name;
    return names;
}();

struct Sheet {
    std::shared_ptr<TextureStore> store;
    Texture texture;
};

const Sheet& builtInSheet() {
    // Made once, at the first call, and not freed, so references to it hold until the process
    // ends, even while other statics are destroyed.
    static const Sheet* const made = [] {
        const baked::SheetFormat& format = baked::SHEET_FORMAT;
        auto store = std::make_shared<TextureStore>(TextureStore::Source::PACKED_GREY, format.width, format.height);
        store->packedGrey = baked::SHEET;
        return new Sheet{store, TextureStore::wrap(store)};
    }();
    return *made;
}

const Texture& sheet() {
    return builtInSheet().texture;
}

// Orders pairs by first character, then by second. The cast must come before the shift, since a
// 32-bit value cannot be shifted by 32. The amount plays no part.
std::uint64_t keyOf(const KerningPair& pair) {
    return std::uint64_t(pair.first) << 32 | pair.second;
}

} // namespace

// Each name has one slot, filled at its first request, so later requests get the same font object.
// An unknown name gives null.
BitmapFont::Shared BitmapFont::builtIn(std::string_view name) {
    static auto* const made = new std::array<Shared, BUILT_IN.size()>;
    const auto row = std::ranges::find(BUILT_IN, name, &BuiltIn::name);
    if (row == BUILT_IN.end()) return nullptr;
    Shared& shared = (*made)[row - BUILT_IN.begin()];
    if (!shared) {
        auto font = std::make_shared<BitmapFont>();
        font->_name = name;
        font->_texture = sheet();
        font->_nativeSize = baked::SHEET_FORMAT.nativeSize;
        font->_lineHeight = LINE_HEIGHT;
        font->_baseline = BASELINE;
        font->_ink = row->ink;
        // The face looks straight at the baked lists, so the font's own lists stay empty here. It
        // must be set before index reads it.
        font->_face = *row->face;
        font->index();
        shared = std::move(font);
    }
    return shared;
}

std::span<const std::string_view> BitmapFont::builtInNames() {
    return BUILT_IN_NAMES;
}

// Each font name leads to the same whole sheet, because the built-in fonts differ in face and ink
// but not in texture.
TextureAtlas BitmapFont::builtInAtlas() {
    TextureAtlas atlas(sheet());
    for (const std::string_view name : BUILT_IN_NAMES) atlas.add(std::string(name), sheet());
    return atlas;
}

// Only a DataError is swallowed; any other exception still reaches the caller.
void BitmapFont::unpackBuiltInSheet() {
    try {
        builtInSheet().store->unpackAhead();
        // By which a kept picture of a title is told apart.
        builtInSheet().store->contentDigest();
    } catch (const DataError&) { // the upload meets it again, where it is reported
    }
}

// Throws a DataError that starts with the file name when the XML, a number or a glyph's area is
// unfit. The font is returned only once it is complete.
BitmapFont::Shared BitmapFont::parse(Texture texture, std::string_view xml, std::string_view fileName) {
    const auto refuse = [&](std::string_view why) { return DataError(fmt::format("{}: {}", fileName, why)); };
    const auto number = [&](pugi::xml_node node, const char* name, double limit = Texture::MAX_SIDE) {
        const double value = parseNumber(node.attribute(name).value());
        // Written as a negated comparison so that NaN, which fails every comparison, is refused
        // too.
        if (!(std::abs(value) <= limit)) throw refuse(fmt::format("\"{}\" is not a number within range", name));
        return value;
    };
    const auto code = [&](pugi::xml_node node, const char* name) {
        return char32_t(toUint(number(node, name, 0x10FFFF)));
    };
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) throw refuse(result.description());
    const pugi::xml_node root = document.document_element();

    auto font = std::make_shared<BitmapFont>();
    font->_name = root.child("info").attribute("face").value();
    // Such files may give the size as a negative number; -32 is read as 32.
    font->_nativeSize = std::abs(number(root.child("info"), "size"));
    font->_lineHeight = number(root.child("common"), "lineHeight");
    // The range check above lets negative numbers and zero through, so they are stopped here.
    if (font->_nativeSize < 1 || font->_lineHeight < 1) throw refuse("the font has no size or no line height");
    if (root.child("common").attribute("base")) font->_baseline = number(root.child("common"), "base");

    for (const pugi::xml_node node : root.child("chars").children("char")) {
        const Rect area{number(node, "x"), number(node, "y"), number(node, "width"), number(node, "height")};
        // Width and height are tested by themselves, as the containment test is about position.
        // After both, the numbers can be stored as unsigned.
        if (area.width < 0 || area.height < 0 || !Rect({}, texture.size()).contains(area)) {
            throw refuse(fmt::format("the glyph {} lies outside the texture", node.attribute("id").value()));
        }
        // The file measures yoffset from the top of the line, a glyph from the baseline: with a
        // base of 34, an offset of 4 becomes -30. Without a base the line height stands in.
        font->_glyphs.push_back({code(node, "id"), float(number(node, "xadvance")), float(number(node, "xoffset")),
                                 float(number(node, "yoffset") - font->_baseline.value_or(font->_lineHeight)),
                                 uint16_t(area.x), uint16_t(area.y), uint16_t(area.width), uint16_t(area.height)});
    }
    for (const pugi::xml_node node : root.child("kernings").children("kerning")) {
        font->_kerning.push_back({code(node, "first"), code(node, "second"), float(number(node, "amount"))});
    }
    // The searches need sorted lists. Being stable, the sort keeps duplicates in file order, and
    // since the searches find the first match, the earliest entry wins.
    std::ranges::stable_sort(font->_glyphs, {}, &Glyph::code);
    std::ranges::stable_sort(font->_kerning, {}, keyOf);
    // The face only views the two lists, so it is set after they have stopped growing; another
    // push_back could leave it pointing at freed memory.
    font->_face = {font->_glyphs, font->_kerning};
    font->index();
    // Moved last, because the glyph loop still reads the texture's size.
    font->_texture = std::move(texture);
    return font;
}

void BitmapFont::index() {
    const auto glyphs = _face.glyphs;
    const auto kerning = _face.kerning;
    // A face too large for the tables' numbers is searched as it is.
    _indexed = glyphs.size() < NO_GLYPH && kerning.size() <= std::numeric_limits<std::uint32_t>::max();
    if (!_indexed) return;
    for (char32_t code = 0; code < INDEXED; ++code) {
        const auto found = std::ranges::lower_bound(glyphs, code, {}, &Glyph::code);
        // The size check above keeps every real place below NO_GLYPH, so the marker cannot be
        // mistaken for a glyph.
        _glyphAt[code] =
            found != glyphs.end() && found->code == code ? std::uint16_t(found - glyphs.begin()) : NO_GLYPH;
        // Pairs with the same first character lie side by side, so a begin and an end describe
        // them. A character without pairs gets an empty range.
        const auto pairs = std::ranges::equal_range(kerning, code, {}, &KerningPair::first);
        _pairsFrom[code] = {std::uint32_t(pairs.begin() - kerning.begin()),
                            std::uint32_t(pairs.end() - kerning.begin())};
    }
}

// The pointer leads into the face's list and is valid only as long as that list is. Null means
// that there is nothing to draw for the code.
const Glyph* BitmapFont::glyph(char32_t code) const {
    if (code < INDEXED && _indexed) {
        const std::uint16_t at = _glyphAt[code];
        return at == NO_GLYPH ? nullptr : &_face.glyphs[at];
    }
    const auto found = std::ranges::lower_bound(_face.glyphs, code, {}, &Glyph::code);
    if (found != _face.glyphs.end() && found->code == code) return &*found;
    // A face without a no-break space, or its narrow form, draws a plain one there; the line still does not break
    // at it.
    return isNoBreakSpace(code) ? glyph(' ') : nullptr;
}

double BitmapFont::advance(char32_t code) const {
    const Glyph* found = glyph(code);
    // A character without a glyph takes no room in the line.
    return found ? found->advance : 0;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
    if (first < INDEXED && _indexed) {
        // Within this run the first character is the same throughout, so the pairs are sorted by
        // the second alone and only that is compared.
        const auto [begin, end] = _pairsFrom[first];
        const auto pairs = _face.kerning.subspan(begin, end - begin);
        const auto found = std::ranges::lower_bound(pairs, second, {}, &KerningPair::second);
        return found != pairs.end() && found->second == second ? found->amount : 0;
    }
    // The 0 merely fills the amount, which the key leaves out.
    const std::uint64_t key = keyOf({first, second, 0});
    const auto found = std::ranges::lower_bound(_face.kerning, key, {}, keyOf);
    return found != _face.kerning.end() && keyOf(*found) == key ? found->amount : 0;
}

TextStyle TextStyle::of(std::string_view fontName, double size, Color color) {
    auto font = BitmapFont::builtIn(fontName);
    // An unknown name is reported but does not stop the caller: the body font, which is in the
    // table, takes its place, so the style has a font either way.
    if (!font) reportFault(fmt::format("There is no built-in font \"{}\"", fontName));
    return {.font = font ? font : BitmapFont::builtIn(BODY.name), .size = size, .color = color};
}

} // namespace qm
