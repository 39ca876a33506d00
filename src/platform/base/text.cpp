/*
 * Converts, measures and cuts UTF-8 text. Whatever depends on characters decodes with next() and,
 * where it builds UTF-8, encodes with append(); these two replace what is invalid, so their
 * callers need no checks of their own. Searching, trimming, replacing and percent-coding work on
 * bytes instead and pass invalid ones through. Lengths and cuts count UTF-16 units, although the
 * text itself is never converted for that.
 */
#include "platform/base/text.hpp"

#include "platform/base/bytes.hpp"

#include <cstdint>
#include <cstring>

#include <fmt/format.h>
#include <utf8proc.h>

namespace qm::text {

namespace {

constexpr char32_t FIRST_PAIRED = 0x10000;
constexpr char32_t HIGH_SURROGATE = 0xD800;
constexpr char32_t LOW_SURROGATE = 0xDC00;
constexpr char32_t SURROGATE_BITS = 0x3FF;

void forEachCharacter(std::string_view text, auto visit) {
    // Ends on any input, because next() moves at least one byte forward.
    for (std::size_t position = 0; position < text.size();) visit(next(text, position));
}

std::string mapped(std::string_view text, auto map) {
    std::string result;
    result.reserve(text.size());
    forEachCharacter(text, [&](char32_t c) { append(result, map(c)); });
    return result;
}

std::size_t unitsOf(char32_t character) {
    return character >= FIRST_PAIRED ? 2 : 1;
}

std::string replace(std::string_view text, std::string_view from, std::string_view to, std::size_t most) {
    std::string result;
    // An empty `from` would match at 0 forever, so it leaves the text unchanged. Only the rest of
    // the input is searched, never the output: replacing "a" by "aa" in "aba" gives "aabaa".
    for (std::size_t at; most > 0 && !from.empty() && (at = text.find(from)) != std::string_view::npos; --most) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

} // namespace

char32_t next(std::string_view text, std::size_t& position) {
    const ByteView rest = text.substr(position);
    utf8proc_int32_t character = rest[0];
    // ASCII skips the library call. For a malformed sequence utf8proc returns a negative size, and
    // then a single byte is skipped, so decoding picks up again at the very next byte.
    const auto size = character < 0x80 ? 1 : utf8proc_iterate(rest.data(), std::ssize(rest), &character);
    position += size > 0 ? size : 1;
    return size > 0 ? character : REPLACEMENT;
}

void append(std::string& text, char32_t character) {
    // Lone surrogates are refused here too, so the output is valid UTF-8 and fits the four bytes
    // below.
    if (character > 0x10FFFF || !utf8proc_codepoint_valid(character)) character = REPLACEMENT;
    utf8proc_uint8_t bytes[4];
    text.append(reinterpret_cast<const char*>(bytes), utf8proc_encode_char(character, bytes));
}

std::u32string toUtf32(std::string_view text) {
    std::u32string result;
    toUtf32(text, result);
    return result;
}

void toUtf32(std::string_view text, std::u32string& into) {
    into.clear();
    forEachCharacter(text, [&](char32_t c) { into += c; });
}

std::u16string toUtf16(std::string_view text) {
    std::u16string result;
    forEachCharacter(text, [&](char32_t c) {
        if (c >= FIRST_PAIRED) {
            result += static_cast<char16_t>(HIGH_SURROGATE + ((c - FIRST_PAIRED) >> 10));
            // Taking away 0x10000 leaves the low ten bits alone, so they can come straight from
            // `c`. U+1F600 gives 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
            c = LOW_SURROGATE + (c & SURROGATE_BITS);
        }
        result += static_cast<char16_t>(c);
    });
    return result;
}

std::string toUtf8(std::u32string_view text) {
    std::string result;
    for (char32_t c : text) append(result, c);
    return result;
}

std::string toUtf8(std::u16string_view text) {
    const auto is = [&](std::size_t i, char32_t kind) {
        return i < text.size() && (text[i] & ~SURROGATE_BITS) == kind;
    };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (is(i, HIGH_SURROGATE) && is(i + 1, LOW_SURROGATE)) {
            // Reverses toUtf16(): 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // increment consumes the low half; a half without its partner skips this branch and
            // append() turns it into U+FFFD.
            c = FIRST_PAIRED + ((c & SURROGATE_BITS) << 10) + (text[++i] & SURROGATE_BITS);
        }
        append(result, c);
    }
    return result;
}

std::string sanitized(std::string_view text) {
    return mapped(text, [](char32_t c) { return c; });
}

std::size_t length(std::string_view text) {
    // Log lines are long and nearly all ASCII, which needs no decoding: eight bytes at a time, while none has its top
    // bit set.
    constexpr std::uint64_t TOP_BITS = 0x8080808080808080;
    // Serves as byte offset and as result at once, which holds only while everything before it is
    // ASCII, one byte and one unit each.
    std::size_t units = 0;
    for (std::uint64_t word; units + sizeof word <= text.size(); units += sizeof word) {
        std::memcpy(&word, text.data() + units, sizeof word);
        if (word & TOP_BITS) break;
    }
    while (units < text.size() && static_cast<unsigned char>(text[units]) < 0x80) ++units;
    // From the first other byte on, characters are decoded. An invalid byte counts as one unit,
    // like the U+FFFD it reads as.
    forEachCharacter(text.substr(units), [&](char32_t c) { units += unitsOf(c); });
    return units;
}

std::string substr(std::string_view text, std::size_t start, std::size_t count) {
    std::string result;
    std::size_t unit = 0;
    forEachCharacter(text, [&](char32_t c) {
        // A character is kept only if all its units lie inside the cut: a pair at units 1 and 2 is
        // dropped for start 1, count 1 and also for start 2. Testing `unit >= start` first keeps
        // the subtraction from wrapping, and subtracting avoids `start + count`, which would
        // overflow with ALL.
        if (unit >= start && unit + unitsOf(c) - start <= count) append(result, c);
        unit += unitsOf(c);
    });
    return result;
}

std::string toUpper(std::string_view text) {
    return mapped(text, utf8proc_toupper);
}

std::string toLower(std::string_view text) {
    return mapped(text, utf8proc_tolower);
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(BLANKS);
    // Past this point a non-blank exists, so the search from the end cannot fail.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // Empty text gives no pieces here, whereas with a separator it gives one empty piece.
        forEachCharacter(text, [&](char32_t c) { append(pieces.emplace_back(), c); });
        return pieces;
    }
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    return replace(text, from, to, 1);
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return replace(text, from, to, ALL);
}

std::string urlEncode(std::string_view text) {
    constexpr std::string_view PLAIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string result;
    for (char c : text) {
        // Escapes bytes, not characters, so "é" becomes "%C3%A9". The unsigned cast keeps bytes
        // above 0x7F from being formatted as negative numbers.
        result += PLAIN.find(c) != std::string_view::npos ? std::string(1, c) : fmt::format("%{:02X}", std::uint8_t(c));
    }
    return result;
}

std::string urlDecode(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        // An escape needs three bytes, so a "%4" at the end stays as it is. Decoded bytes are not
        // looked at again: "%2541" gives "%41".
        const auto escaped = text[0] == '%' && text.size() >= 3 ? fromHex(text.substr(1, 2)) : std::nullopt;
        result += escaped ? static_cast<char>(escaped->front()) : text[0];
        text.remove_prefix(escaped ? 3 : 1);
    }
    return result;
}

} // namespace qm::text
