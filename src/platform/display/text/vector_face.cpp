/*
 * Measures and draws glyphs through FreeType, from font files held in memory. The four faces are
 * made on first use and kept, so references to them stay good. Measuring and rasterising share one
 * FreeType face: `rasterize` leaves a size and a transform on it, while metrics are read unscaled
 * and cached per character.
 */
#include "platform/display/text/vector_face.hpp"

#include "platform/base/text.hpp"
#include "platform/display/text/baked_fonts.hpp"
#include "platform/display/text/text_layout.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace qm {
namespace {

// Sideways shift per unit of height: a point 10 pixels above the baseline moves 2.1 pixels to the
// right.
constexpr double SLANT = 0.21;
constexpr FT_Fixed ONE = 0x10000;

/// Like the faces, it lasts as long as the process.
FT_Library library() {
    static FT_Library instance = nullptr;
    if (!instance && FT_Init_FreeType(&instance) != 0) throw std::runtime_error("FreeType did not start");
    return instance;
}

} // namespace

VectorFace::VectorFace(unsigned id, std::string_view file) : _id(id) {
    // FreeType does not copy the bytes, so `file` must outlive the face.
    if (FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(file.data()), FT_Long(file.size()), 0, &_face)) {
        throw std::runtime_error("A built-in font cannot be read");
    }
}

VectorFace& VectorFace::named(std::string_view name, bool bold) {
    static VectorFace* faces[4] = {};
    const std::string_view files[] = {baked::SANS_FILE, baked::SANS_BOLD_FILE, baked::NARROW_FILE,
                                      baked::NARROW_BOLD_FILE};
    const std::string lower = text::toLower(name);
    // Indexes `files`, whose order must match: 2 for narrow plus 1 for bold, so "PT Sans Narrow
    // Bold" gives 3. Other names fall back to 0 or 1.
    const unsigned id = (lower.starts_with("pt sans narrow") ? 2 : 0) + (bold || lower.ends_with(" bold") ? 1 : 0);
    if (!faces[id]) faces[id] = new VectorFace(id, files[id]);
    return *faces[id];
}

double VectorFace::ascent() const {
    return double(_face->ascender) / _face->units_per_EM;
}

double VectorFace::descent() const {
    return double(-_face->descender) / _face->units_per_EM;
}

const VectorFace::Metrics& VectorFace::metrics(char32_t code) {
    static constexpr Metrics MISSING{0, 0};
    if (const auto known = _metrics.find(code); known != _metrics.end()) return known->second;
    const unsigned index = code < ' ' ? 0 : FT_Get_Char_Index(_face, code);
    // A face without a no-break space, or its narrow form, sets a plain one there; the line still does not break at it.
    if (index == 0 && isNoBreakSpace(code)) {
        const Metrics space = metrics(' ');
        return _metrics[code] = space;
    }
    // The second flag keeps out the slant and shift that `rasterize` left on the face. A failure
    // is not cached.
    if (index == 0 || FT_Load_Glyph(_face, index, FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_TRANSFORM) != 0) return MISSING;
    return _metrics[code] = {index, double(_face->glyph->advance.x) / _face->units_per_EM};
}

double VectorFace::advance(char32_t code) {
    return metrics(code).advance;
}

double VectorFace::kerning(char32_t first, char32_t second) {
    FT_Vector amount{};
    FT_Get_Kerning(_face, metrics(first).index, metrics(second).index, FT_KERNING_UNSCALED, &amount);
    return double(amount.x) / _face->units_per_EM;
}

VectorFace::Raster VectorFace::rasterize(char32_t code, double pixelSize, double shift, bool italic) {
    const unsigned index = metrics(code).index;
    FT_Matrix slant{ONE, italic ? FT_Fixed(SLANT * ONE) : 0, 0, ONE};
    // In 64ths of a pixel: a shift of 0.25 becomes 16.
    FT_Vector offset{std::lround(shift * 64), 0};
    FT_Set_Transform(_face, &slant, &offset);
    if (index == 0 || FT_Set_Char_Size(_face, 0, std::lround(pixelSize * 64), 72, 72) != 0 ||
        FT_Load_Glyph(_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        return {};
    }
    const FT_GlyphSlot glyph = _face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    // FreeType counts `bitmap_top` upwards, so 9 becomes -9 where y grows downwards. The pixels
    // stay in the glyph slot, which the next load overwrites.
    return {bitmap.buffer, int(bitmap.width), int(bitmap.rows), bitmap.pitch, glyph->bitmap_left, -glyph->bitmap_top};
}

} // namespace qm
