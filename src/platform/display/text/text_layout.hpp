#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace qm {

enum class TextAlign : uint8_t { LEFT, CENTER, RIGHT, JUSTIFY };

/// Breaks characters into lines and places them. It knows no fonts: bitmap and vector text both fill in `cells`.
struct TextLayout {
    static constexpr double UNBOUNDED = std::numeric_limits<double>::infinity();

    /// One character. Those without an advance (missing from the font) take no room and no letter spacing.
    struct Cell {
        char32_t code = 0;
        float advance = 0;
        float kerning = 0; ///< against the character before
        float spacing = 0;
        uint32_t format = 0; ///< the owner's index
        float x = 0;
    };

    /// The cells from `begin` to `end`, without the line break that ends it.
    struct Line {
        size_t begin = 0, end = 0;
        double x = 0, width = 0;
        double top = 0, height = 0, baseline = 0; ///< set by the owner; the baseline is measured from `top`
        bool wrapped = false;                     ///< it ends because the next word did not fit
        size_t overflowAt = 0;                    ///< if wrapped, the character that did not fit
    };

    enum class Wrap : uint8_t {
        NONE,
        WORDS,    ///< at spaces and tabs; a word wider than the line sticks out
        ANYWHERE, ///< as WORDS, but such a word is split
    };

    std::vector<Cell> cells;
    std::vector<Line> lines; ///< at least one after `breakLines`

    void breakLines(double width, Wrap wrap);
    void align(TextAlign alignment, double width);
    double widestLine() const;
    double height() const { return lines.empty() ? 0 : lines.back().top + lines.back().height - lines.front().top; }
};

constexpr bool isLineBreak(char32_t code) {
    return code == '\n' || code == '\r';
}

constexpr bool isWordSeparator(char32_t code) {
    return code == ' ' || code == '\t';
}

/// The no-break space and its narrow form, which French sets before : ; ! ? % and » and after «.
constexpr bool isNoBreakSpace(char32_t code) {
    return code == U'\u00A0' || code == U'\u202F';
}

/// What French sets after a blank, and what keeps to the word before it when the blank is an ordinary one: a line
/// begins with none of them.
constexpr bool keepsToTheWordBefore(char32_t code) {
    return code == '!' || code == '?' || code == ':' || code == ';' || code == '%' || code == U'\u00BB';
}

/// Whether a line must not break between two characters, which may have blanks between them: not before a sign that
/// keeps to the word before, not after «, and at neither side of a no-break space.
constexpr bool keepTogether(char32_t before, char32_t after) {
    return keepsToTheWordBefore(after) || before == U'\u00AB' || isNoBreakSpace(before) || isNoBreakSpace(after);
}

} // namespace qm
