#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8 everywhere. Each invalid byte reads as U+FFFD, so nothing here fails on bad input.
namespace qm::text {

inline constexpr char32_t REPLACEMENT = 0xFFFD;
inline constexpr std::size_t ALL = std::string::npos;

/// The character at `position` (which must be inside the text), moving `position` past it.
char32_t next(std::string_view text, std::size_t& position);
void append(std::string& text, char32_t character);

std::u32string toUtf32(std::string_view text);
/// Into `into`, in place of what it held, in the room that it has.
void toUtf32(std::string_view text, std::u32string& into);
std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u32string_view text);
std::string toUtf8(std::u16string_view text);
/// The text as valid UTF-8.
std::string sanitized(std::string_view text);

/// The length in 16-bit units, which is how the servers and every limit of the game count.
std::size_t length(std::string_view text);
/// A cut in 16-bit units, held inside the text. Half of a split pair is dropped.
std::string substr(std::string_view text, std::size_t start, std::size_t count = ALL);

std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

/// Without ASCII white space at either end.
std::string_view trim(std::string_view text);
inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Keeps empty pieces: "a,,b" gives three and "" one. An empty separator gives the characters.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Percent-encodes all but letters, digits and "-._~", for one component of an address.
std::string urlEncode(std::string_view text);
/// Undoes percent-encoding; a malformed escape stays as it is.
std::string urlDecode(std::string_view text);

} // namespace qm::text
