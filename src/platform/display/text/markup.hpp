#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// Makes a player's text safe to put among markup (`<b>` runs, HTML): whatever it holds is shown as typed.
std::string literal(std::string_view text);

/// The invisible character that `literal` puts after each '<' and '&'.
inline constexpr char32_t MARKUP_GUARD = 0x2060;

/// What a range of vector text changes of its field's style.
struct CharFormat {
    std::optional<std::string> face{};
    std::optional<double> size{};
    std::optional<uint32_t> color{};
    std::optional<bool> bold{}, italic{}, underline{};

    bool operator==(const CharFormat&) const = default;
};

/// Counted in code points; `end` is outside.
struct FormatRange {
    size_t begin = 0, end = 0;
    CharFormat format;
};

struct RichText {
    std::u32string text;
    std::vector<FormatRange> ranges;
};

/// Takes out each `<b>` that has a later `</b>`, and that `</b>`; any other marker stays as characters.
RichText parseBoldRuns(std::u32string_view markup);

/// Knows `<font color size face>`, `<b>`, `<i>`, `<u>`, `<br>`, `<p>` and the five XML entities with `&nbsp;`.
/// Other tags are dropped; an unclosed one lasts to the end.
RichText parseHtml(std::u32string_view markup);

} // namespace qm
