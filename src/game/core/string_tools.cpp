/*
 * Implements text helpers that take UTF-8 views and return new values, with no state between
 * calls. Searches for words, white space and separators run on the bytes, since ASCII bytes never
 * occur inside a longer UTF-8 sequence. Functions that count or cut by length convert to UTF-16
 * first and back at the end, and `reverse` uses UTF-32. The helpers in the unnamed namespace come
 * in three groups: word tests on which the case functions and `wordCount` rest, searching and
 * padding, and the two skippers from which `isNumeric` is built.
 */
#include "game/core/string_tools.hpp"

#include "platform/base/text.hpp"

#include <algorithm>
#include <numeric>

namespace qm::StringUtils {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\r\v\f";
constexpr std::string_view DIGITS = "0123456789";
constexpr auto NONE = std::string_view::npos;

// The range from tab to carriage return covers the other five characters of `WHITE_SPACE`, so both
// tests must be changed together.
bool isSpace(char16_t unit) {
    return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

bool isLower(char16_t unit) {
    return unit >= 'a' && unit <= 'z';
}

bool isUpper(char16_t unit) {
    return unit >= 'A' && unit <= 'Z';
}

bool isWordUnit(char16_t unit) {
    return isLower(unit) || isUpper(unit) || (unit >= '0' && unit <= '9') || unit == '_';
}

/// No byte of a longer UTF-8 sequence is a word character, so words can be found byte by byte.
bool isWordAt(std::string_view text, std::size_t at) {
    return at < text.size() && isWordUnit(static_cast<unsigned char>(text[at]));
}

// A position counts as a start if no word character stands before it, so "a-b" has two starts. The
// test for 0 keeps `at - 1` from wrapping round.
bool wordStartsAt(std::string_view text, std::size_t at) {
    return isWordAt(text, at) && (at == 0 || !isWordAt(text, at - 1));
}

// Gives the size of the text when it has no word character.
std::size_t firstWord(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && !isWordAt(text, at)) ++at;
    return at;
}

void raise(char& letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
}

// Raises words that start before `end`, and leaves their other letters as they are. `NONE` is the
// largest `size_t`, so as `end` it means the whole text.
void raiseWords(std::string& text, std::size_t end) {
    for (std::size_t at = 0; at < std::min(end, text.size()); ++at) {
        if (wordStartsAt(text, at)) raise(text[at]);
    }
}

// The views point into `text`, so they must not outlive its storage.
std::vector<std::string_view> splitAtSpace(std::string_view text) {
    std::vector<std::string_view> words;
    for (auto start = text.find_first_not_of(WHITE_SPACE); start != NONE;) {
        const auto end = text.find_first_of(WHITE_SPACE, start);
        // For the last word `end` may be `NONE`. `substr` then stops at the end of the text, and
        // the next search from `NONE` finds nothing, which ends the loop.
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(WHITE_SPACE, end);
    }
    return words;
}

/// Where the part stands, in 16-bit units, without overlaps.
std::vector<std::size_t> occurrences(std::string_view text, std::string_view part, bool caseSensitive) {
    const auto units = [&](std::string_view source) {
        return caseSensitive ? text::toUtf16(source) : text::toUtf16(text::toLower(source));
    };
    const std::u16string haystack = units(text);
    const std::u16string needle = units(part);

    std::vector<std::size_t> found;
    // An empty needle is found at every position and would never move the search on, so the loop
    // would not end.
    if (needle.empty()) return found;
    // Goes on behind the match, so "aa" is found once in "aaa".
    for (auto at = haystack.find(needle); at != NONE; at = haystack.find(needle, at + needle.size())) {
        found.push_back(at);
    }
    return found;
}

// Adds whole pads until the length is reached, so the result can be longer than asked: for a text
// of 3, the pad "ab" and length 6, the count goes 3, 5, 7 and two pads are added.
std::string padding(std::string_view text, std::string_view pad, int length) {
    std::string result;
    // An empty pad would leave `have` unchanged and the loop below without an end.
    if (pad.empty()) return result;
    const auto step = static_cast<int>(text::length(pad));
    for (auto have = static_cast<int>(text::length(text)); have < length; have += step) result += pad;
    return result;
}

/// Takes one of the characters off the front, if it stands there.
bool skipOne(std::string_view& text, std::string_view characters) {
    if (text.empty() || characters.find(text.front()) == NONE) return false;
    text.remove_prefix(1);
    return true;
}

// Returns whether there was at least one digit. `min` turns the `NONE` of a text of digits alone
// into its size.
bool skipDigits(std::string_view& text) {
    const auto count = std::min(text.find_first_not_of(DIGITS), text.size());
    text.remove_prefix(count);
    return count > 0;
}

} // namespace

std::string afterFirst(std::string_view text, std::string_view separator) {
    const auto at = text.find(separator);
    return std::string(at == NONE ? "" : text.substr(at + separator.size()));
}

// With "/" as separator, "a/b/c" gives "c" here, "b/c" in `afterFirst`, "a" in `beforeFirst` and
// "a/b" in `beforeLast`.
std::string afterLast(std::string_view text, std::string_view separator) {
    const auto at = text.rfind(separator);
    return std::string(at == NONE ? "" : text.substr(at + separator.size()));
}

std::string beforeFirst(std::string_view text, std::string_view separator) {
    const auto at = text.find(separator);
    return std::string(at == NONE ? "" : text.substr(0, at));
}

std::string beforeLast(std::string_view text, std::string_view separator) {
    const auto at = text.rfind(separator);
    return std::string(at == NONE ? "" : text.substr(0, at));
}

std::string between(std::string_view text, std::string_view start, std::string_view end) {
    // The end is looked for only behind the start. If the start is missing, `afterFirst` gives an
    // empty text, and so the result is empty too.
    return beforeFirst(afterFirst(text, start), end);
}

bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool contains(std::string_view text, std::string_view part) {
    // The parameter `text` does not hide the namespace here, because a name before "::" is looked
    // up among namespaces and types only.
    return text::contains(text, part);
}

int countOf(std::string_view text, std::string_view part, bool caseSensitive) {
    return static_cast<int>(occurrences(text, part, caseSensitive).size());
}

std::string remove(std::string_view text, std::string_view part, bool caseSensitive) {
    std::u16string units = text::toUtf16(text);
    const auto found = occurrences(text, part, caseSensitive);
    // Erases from the back, so that the positions still to come stay right.
    for (auto at = found.rbegin(); at != found.rend(); ++at) units.erase(*at, text::length(part));
    return text::toUtf8(units);
}

std::vector<std::string> block(std::string_view text, int length, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (length <= 0 || delimiter.empty() || !contains(text, delimiter)) return pieces;

    const std::u16string units = text::toUtf16(text);
    const std::u16string mark = text::toUtf16(delimiter);
    // Each round looks at no more than `length` units and cuts them back to the last delimiter.
    // With length 4, "ab.cd." gives the window "ab.c", cut to "ab.", and then "cd.". The window is
    // never empty, so `at` always advances.
    for (std::size_t at = 0; at < units.size();) {
        std::u16string window = units.substr(at, static_cast<std::size_t>(length));
        if (const auto last = window.rfind(mark); last != NONE) {
            window.resize(last + mark.size());
            pieces.push_back(text::toUtf8(window));
        } else {
            pieces.push_back(truncate(text::toUtf8(window), static_cast<int>(window.size())));
            pieces.emplace_back();
        }
        at += window.size();
    }
    return pieces;
}

std::string capitalize(std::string_view text, bool all) {
    std::string result = trimLeft(text);
    // With 1 as the end only a word that starts at the very first byte is raised.
    raiseWords(result, all ? NONE : 1);
    if (!all || result.empty()) return result;

    std::size_t first = 0;
    text::next(result, first);
    // `raiseWords` changes only a to z, so a first letter from outside that range is raised here.
    return text::toUpper(result.substr(0, first)) + result.substr(first);
}

std::string properCase(std::string_view text) {
    std::string result = text::toLower(text);
    // The sentence's end is sought behind the first word, so marks in front of it do not count. If
    // there is no end mark, the words of the whole text are raised.
    raiseWords(result, result.find_first_of(".?;!", firstWord(result)));
    for (auto at = result.find('i'); at != NONE; at = result.find('i', at + 1)) {
        if (wordStartsAt(result, at) && !isWordAt(result, at + 1)) {
            raise(result[at]);
            break;
        }
    }
    return result;
}

// If the first word character is a digit or "_", it has no case and the text stays as it is.
std::string swapCase(std::string_view text) {
    std::string result(text);
    const auto at = firstWord(text);
    if (at == text.size()) return result;

    const std::string letter(1, text[at]);
    return result.replace(at, 1,
                          isUpper(static_cast<char16_t>(text[at])) ? text::toLower(letter) : text::toUpper(letter));
}

int editDistance(std::string_view source, std::string_view target) {
    const std::u16string to = text::toUtf16(target);
    // One row of the usual table is enough. `row[i]` is the distance from the part of `source`
    // read so far to the first `i` units of `target`; at the start that is `i` insertions.
    std::vector<int> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char16_t unit : text::toUtf16(source)) {
        int diagonal = row[0]++;
        for (std::size_t i = 1; i < row.size(); ++i) {
            const int substituted = diagonal + (unit == to[i - 1] ? 0 : 1);
            // Saves the old value before it is overwritten, as the next column needs it for its
            // substitution. From "ab" to "b" the row goes from 0 1 to 1 1 and then 2 1, so the
            // distance is 1.
            diagonal = row[i];
            row[i] = std::min({row[i] + 1, row[i - 1] + 1, substituted});
        }
    }
    return row.back();
}

double similarity(std::string_view source, std::string_view target) {
    const auto longer = static_cast<double>(std::max(text::length(source), text::length(target)));
    // Two empty texts count as equal, which also avoids dividing by zero. "cat" and "cut" have
    // distance 1 and length 3, so about 66.7.
    return longer == 0 ? 100 : (1 - editDistance(source, target) / longer) * 100;
}

// White space alone is no text here, while `isEmpty` is false for it.
bool hasText(std::string_view text) {
    return text.find_first_not_of(WHITE_SPACE) != NONE;
}

bool isEmpty(std::string_view text) {
    return text.empty();
}

bool isNumeric(std::string_view text) {
    skipOne(text, "+-");
    bool endsInDigit = skipDigits(text);
    // Digits must follow the point, though none need stand before it: ".5" is a number and "5." is
    // not.
    if (skipOne(text, ".")) endsInDigit = skipDigits(text);
    if (endsInDigit && skipOne(text, "eE")) {
        skipOne(text, "+-");
        endsInDigit = skipDigits(text);
    }
    // Anything left over, such as a space or a second point, makes it no number.
    return endsInDigit && text.empty();
}

std::string padLeft(std::string_view text, std::string_view pad, int length) {
    return padding(text, pad, length).append(text);
}

std::string padRight(std::string_view text, std::string_view pad, int length) {
    return std::string(text) + padding(text, pad, length);
}

// A tab and other control characters are copied unchanged; only the four cases below are escaped.
std::string quote(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        case '"': result += "\\\""; break;
        default: result += c;
        }
    }
    return result += '"';
}

std::string removeExtraWhitespace(std::string_view text) {
    std::string result;
    for (const auto word : splitAtSpace(text)) result.append(result.empty() ? "" : " ").append(word);
    return result;
}

// Turns round whole code points, since reversed UTF-8 bytes would no longer be valid text.
std::string reverse(std::string_view text) {
    std::u32string characters = text::toUtf32(text);
    std::ranges::reverse(characters);
    return text::toUtf8(characters);
}

std::string reverseWords(std::string_view text) {
    const auto words = splitAtSpace(text);
    std::string result;
    for (auto word = words.rbegin(); word != words.rend(); ++word) result += *word;
    return result;
}

std::string stripTags(std::string_view text) {
    std::string result;
    for (auto open = text.find('<'); open != NONE; open = text.find('<')) {
        const auto close = text.find('>', open);
        if (close == NONE) break;
        // An empty pair "<>" is no tag and stays, so "a<b>c<>d" becomes "ac<>d". After a "<" that
        // is never closed the rest is kept.
        const bool isTag = close > open + 1;
        result += text.substr(0, isTag ? open : close + 1);
        text.remove_prefix(close + 1);
    }
    return result += text;
}

std::string trim(std::string_view text) {
    return std::string(text::trim(text));
}

std::string trimLeft(std::string_view text) {
    return std::string(text.substr(std::min(text.find_first_not_of(WHITE_SPACE), text.size())));
}

std::string trimRight(std::string_view text) {
    // For a text of white space alone `NONE + 1` wraps to 0, which gives an empty result.
    return std::string(text.substr(0, text.find_last_not_of(WHITE_SPACE) + 1));
}

// Counts starts of words, not gaps, so "don't" counts as two.
int wordCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) count += wordStartsAt(text, at);
    return count;
}

std::string truncate(std::string_view text, int length, std::string_view suffix) {
    std::u16string units = text::toUtf16(text);
    // The maximum is taken before the cast, because a negative number would become a huge
    // `size_t`.
    const auto room = static_cast<std::size_t>(std::max(length - static_cast<int>(text::length(suffix)), 0));
    // The text stays whole only if it would leave room for the suffix. Past this line
    // `units[room]` exists.
    if (units.size() <= room) return std::string(text);

    const bool cutAtSpace = isSpace(units[room]);
    units.resize(room);
    // At length 12, "hello big world" has room for 9 units; a space follows them, so "hello
    // big..." keeps its last word. At length 11 the cut falls inside "big", so the rest of that
    // word and the space before it go, which leaves "hello...".
    if (!cutAtSpace) {
        while (!units.empty() && isWordUnit(units.back())) units.pop_back();
        while (!units.empty() && isSpace(units.back())) units.pop_back();
    }
    return text::toUtf8(units).append(suffix);
}

} // namespace qm::StringUtils
