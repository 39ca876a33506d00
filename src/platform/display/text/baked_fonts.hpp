#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

/// One character of a bitmap font. Lengths are pixels at the font's native size.
struct Glyph {
    char32_t code;
    float advance;
    float left; ///< from the pen to the picture's corner
    float top;  ///< from the baseline to the picture's corner
    /// The picture, in texels of the font's texture.
    uint16_t x, y, width, height;
};

struct KerningPair {
    char32_t first, second;
    float amount;
};

/// What tools/font_baker writes during the build.
namespace baked {

/// Both lists are sorted by character.
struct Face {
    std::span<const Glyph> glyphs;
    std::span<const KerningPair> kerning;
};

struct SheetFormat {
    int width, height;
    int nativeSize; ///< the size at which metrics are given
    int emTexels;
    int spread; ///< texels that the distance field reaches to either side of an edge
};

extern const Face NARROW, NARROW_BOLD, BOLD;
extern const SheetFormat SHEET_FORMAT;
extern const std::string_view SHEET; ///< an LZ4 block; one byte a texel
extern const std::string_view SANS_FILE, SANS_BOLD_FILE, NARROW_FILE, NARROW_BOLD_FILE;

} // namespace baked
} // namespace qm
