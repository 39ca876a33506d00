#pragma once

#include "platform/display/effects.hpp"
#include "platform/display/text/baked_fonts.hpp"
#include "platform/display/texture.hpp"

#include <array>

namespace qm {

/// Glyph pictures and their metrics, which are pixels at `nativeSize`. Immutable and shared.
class BitmapFont {
public:
    using Shared = std::shared_ptr<const BitmapFont>;

    /// How the glyphs of a built-in font are coloured; a text's own colour multiplies it.
    struct Ink {
        Color top = WHITE, bottom = WHITE;
        bool outlined = false;
    };

    /// "text_white", "titles_" + a colour, and each with "_narrow"; null for any other name. Their glyphs are distance
    /// fields on one shared sheet, and so are sharp at every size.
    static Shared builtIn(std::string_view name);
    static std::span<const std::string_view> builtInNames();
    /// That sheet, with a region for each font.
    static TextureAtlas builtInAtlas();
    /// Unpacks the sheet for its first upload, which otherwise does it, and works out its digest. This may run on
    /// another thread, before any other use of the built-in fonts; whoever then uses them must first have waited for
    /// it. It never throws.
    static void unpackBuiltInSheet();

    /// Reads the usual XML glyph table (info, common, chars, kernings) of a coloured picture.
    /// Throws DataError with the file's name when it is broken or a glyph lies outside the texture.
    static Shared parse(Texture texture, std::string_view xml, std::string_view fileName);

    const std::string& name() const { return _name; }
    const Texture& texture() const { return _texture; }
    double nativeSize() const { return _nativeSize; }
    double lineHeight() const { return _lineHeight; }
    /// From the top of the line.
    std::optional<double> baseline() const { return _baseline; }

    /// Null when the font lacks the character.
    const Glyph* glyph(char32_t code) const;
    /// 0 when it does.
    double advance(char32_t code) const;
    double kerning(char32_t first, char32_t second) const;

private:
    friend class Painter;

    /// The characters below this are found in the tables of `index`, the others among all of the face's.
    static constexpr char32_t INDEXED = 128;
    static constexpr std::uint16_t NO_GLYPH = 0xFFFF;
    /// Fills the tables from `_face`, once it is set.
    void index();

    std::string _name;
    Texture _texture;
    double _nativeSize = 0;
    double _lineHeight = 0;
    std::optional<double> _baseline;
    std::optional<Ink> _ink; ///< only distance fields have one
    baked::Face _face;
    /// What `_face` points into, for a parsed font.
    std::vector<Glyph> _glyphs;
    std::vector<KerningPair> _kerning;
    /// A text is laid out a character at a time, each looked up in the face: for the common characters, where its
    /// glyph lies and where the pairs that begin with it lie, so that a look-up touches a few lines of memory rather
    /// than a search's worth of them all over the face.
    std::array<std::uint16_t, INDEXED> _glyphAt{};
    std::array<std::pair<std::uint32_t, std::uint32_t>, INDEXED> _pairsFrom{};
    bool _indexed = false;
};

} // namespace qm
