#pragma once

#include "platform/display/text/bitmap_font.hpp"
#include "platform/display/text/text_layout.hpp"

namespace qm {

/// How a bitmap text looks and flows, built in one expression:
///
///     TextStyle::narrow(28).colored(0x4A240A).centered().wrapped(300).limitedTo(2)
struct TextStyle {
    /// What is drawn between `<b>` and `</b>`.
    struct Bold {
        BitmapFont::Shared font;
        Color color = WHITE;

        bool operator==(const Bold&) const = default;
    };

    BitmapFont::Shared font;
    double size = 0; ///< 0 is the font's own
    Color color = WHITE;
    TextAlign align = TextAlign::LEFT;
    /// The box that lines are aligned, wrapped or cut in; without one it is as wide as the text, up to `maxWidth`.
    std::optional<double> width{};
    double maxWidth = TextLayout::UNBOUNDED;
    /// Without it, a single line that is too long is cut and ends in `truncationText`.
    bool wordWrap = false;
    /// With `wordWrap`, cuts a text that wrapping would give more lines; line breaks in the text do not count.
    int maxLines = 0;
    double leading = 0; ///< added to each line's height
    double letterSpacing = 0;
    bool kerning = true;
    bool underline = false;
    /// Without it the markers are ordinary characters. See `literal` for a player's words within markup.
    std::optional<Bold> bold{};
    std::string truncationText = "...";

    /// "text_white", "text_white_narrow", and any built-in font by name; an unknown one is a fault and gives white.
    static TextStyle white(double size, Color color = WHITE) { return of("text_white", size, color); }
    static TextStyle narrow(double size, Color color = WHITE) { return of("text_white_narrow", size, color); }
    static TextStyle of(std::string_view fontName, double size, Color color = WHITE);

    TextStyle colored(Color value) const { return with(&TextStyle::color, value); }
    TextStyle sized(double value) const { return with(&TextStyle::size, value); }
    TextStyle aligned(TextAlign value) const { return with(&TextStyle::align, value); }
    TextStyle centered() const { return aligned(TextAlign::CENTER); }
    TextStyle rightAligned() const { return aligned(TextAlign::RIGHT); }
    TextStyle justified() const { return aligned(TextAlign::JUSTIFY); }
    TextStyle boxed(double value) const { return with(&TextStyle::width, value); }
    TextStyle atMost(double value) const { return with(&TextStyle::maxWidth, value); }
    TextStyle wrapped() const { return with(&TextStyle::wordWrap, true); }
    TextStyle wrapped(double value) const { return boxed(value).wrapped(); }
    TextStyle limitedTo(int lines) const { return with(&TextStyle::maxLines, lines); }
    TextStyle withLeading(double value) const { return with(&TextStyle::leading, value); }
    TextStyle spaced(double value) const { return with(&TextStyle::letterSpacing, value); }
    TextStyle underlined() const { return with(&TextStyle::underline, true); }
    /// Takes the other style's font and colour for `<b>` runs.
    TextStyle withBold(const TextStyle& other) const { return with(&TextStyle::bold, Bold{other.font, other.color}); }

    double scale() const { return font && size > 0 ? size / font->nativeSize() : 1; }
    double lineHeight() const { return font ? font->lineHeight() * scale() + leading : 0; }

    bool operator==(const TextStyle&) const = default;

private:
    template <class Field, class Value>
    TextStyle with(Field TextStyle::*field, Value value) const {
        TextStyle result = *this;
        result.*field = std::move(value);
        return result;
    }
};

} // namespace qm
