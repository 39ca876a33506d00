/*
 * Finds listed words and phrases in a text and covers them with a mark. One process-wide list,
 * filled by createList, serves the searches. A text first has its runs of blanks collapsed, then
 * is lower-cased, has separators turned into blanks and spaced-out letters joined, while each unit
 * kept remembers its place in the collapsed text. The searches run on that normalised form.
 * validateString maps the finds back through those places and censors the collapsed text, whereas
 * getbadWordString returns the find in its normalised form.
 */
#include "game/core/words_analyzer.hpp"

#include "platform/base/text.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qm::WordsAnalyzer {
namespace {

constexpr char16_t SPACE_CODE = 32;
constexpr std::u16string_view DELIMITER = u"\r\n";
constexpr std::u16string_view CENSURE = u"***";
constexpr std::u16string_view SEPARATORS = u",.;?!_\n\r";
constexpr std::u16string_view TYPED_LINE_BREAK = u"\\n";
constexpr std::u16string_view LATIN_LOOK_ALIKES = u"aemopxycuit";
// Paired by position with the Latin letters above, so both strings must keep the same length and
// order: "p" at index 4 becomes U+0440.
constexpr std::u16string_view CYRILLIC_LETTERS = u"\u0430\u0435\u043C\u043E\u0440\u0445\u0443\u0441\u0438\u0456\u0442";
constexpr auto NONE = std::u16string::npos;

struct List {
    bool built = false;
    std::unordered_set<std::u16string> words;
    std::vector<std::u16string> phrases;
};

List list;

/// The units from `begin` up to `end`.
struct Span {
    std::size_t begin;
    std::size_t end;

    std::size_t size() const { return end - begin; }
};

/// A text as it is searched, with the place in the typed text that each unit came from.
struct Normalised {
    std::u16string text;
    std::vector<std::size_t> origins;

    // Grows both members together, so that origins has one entry for each unit of text.
    void add(char16_t unit, std::size_t origin) {
        text += unit;
        origins.push_back(origin);
    }

    std::u16string at(Span span) const { return text.substr(span.begin, span.size()); }
    // The span must not be empty, as its last unit is read. Gaps dropped inside it are counted
    // again: "x y" joined to "xy" has the span 0 to 2 here and 0 to 3 as typed.
    Span originOf(Span span) const { return {origins[span.begin], origins[span.end - 1] + 1}; }
};

/// The pieces between the delimiters that are not empty.
std::vector<Span> split(std::u16string_view text, std::u16string_view delimiter) {
    std::vector<Span> pieces;
    for (std::size_t begin = 0; begin < text.size();) {
        const auto end = std::min(text.find(delimiter, begin), text.size());
        if (end > begin) pieces.push_back({begin, end});
        // After the last piece this lands past the end of the text, which ends the loop.
        begin = end + delimiter.size();
    }
    return pieces;
}

std::string minimizeSpaces(std::string_view text) {
    std::string result(text);
    const auto twoBlanks = [](char a, char b) { return a == ' ' && b == ' '; };
    result.erase(std::unique(result.begin(), result.end(), twoBlanks), result.end());
    return result;
}

Normalised replaceSymbols(std::u16string_view text) {
    Normalised result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineBreak = text.substr(i).starts_with(TYPED_LINE_BREAK);
        // A backslash and "n" typed as two characters give one blank, placed at the backslash; the
        // "n" is then skipped. The origins after it therefore run ahead of the positions in the
        // result.
        result.add(lineBreak || SEPARATORS.find(text[i]) != NONE ? SPACE_CODE : text[i], i);
        if (lineBreak) ++i;
    }
    return result;
}

/// Joins single letters: "x y z" becomes "xyz".
Normalised skipSpaces(const Normalised& source) {
    const std::u16string& text = source.text;
    Normalised result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A blank goes only if a single unit stands on each side of it. The test reads the source,
        // not the result, so earlier removals don't affect it: "ab x y cd" becomes "ab xy cd".
        const bool gapBefore = i < 2 || text[i - 2] == SPACE_CODE;
        const bool gapAfter = i + 2 >= text.size() || text[i + 2] == SPACE_CODE;
        if (text[i] != SPACE_CODE || !gapBefore || !gapAfter) result.add(text[i], source.origins[i]);
    }
    return result;
}

/// Lower-casing maps letter for letter, so the origins also hold for the text as it was typed.
Normalised normalise(std::string_view minimized) {
    return skipSpaces(replaceSymbols(text::toUtf16(text::toLower(minimized))));
}

std::u16string replaceEqualLetters(std::u16string word) {
    for (char16_t& unit : word) {
        if (const auto index = LATIN_LOOK_ALIKES.find(unit); index != NONE) unit = CYRILLIC_LETTERS[index];
    }
    return word;
}

std::vector<Span> findWords(const Normalised& normalised) {
    auto words = split(normalised.text, u" ");
    std::erase_if(words, [&](Span span) {
        const std::u16string word = normalised.at(span);
        // The word is tried as typed first, so that entries written in Latin letters match too.
        return !list.words.contains(word) && !list.words.contains(replaceEqualLetters(word));
    });
    return words;
}

/// In the order of the list.
std::vector<Span> findPhrases(const Normalised& normalised) {
    std::vector<Span> found;
    const std::u16string& text = normalised.text;
    for (const std::u16string& phrase : list.phrases) {
        // Needs a phrase that is not empty, or the search would never advance; createList ensures
        // that.
        for (auto at = text.find(phrase); at != NONE; at = text.find(phrase, at + phrase.size())) {
            found.push_back({at, at + phrase.size()});
        }
    }
    return found;
}

/// Spans that overlap share one mark.
std::u16string censor(std::u16string_view text, std::vector<Span> spans) {
    std::ranges::sort(spans, {}, &Span::begin);
    std::u16string result;
    std::size_t done = 0;
    for (const Span span : spans) {
        // A span that begins inside the one before only extends the covered part; one that begins
        // right at its end gets its own mark.
        if (span.begin >= done) result.append(text.substr(done, span.begin - done)).append(CENSURE);
        done = std::max(done, span.end);
    }
    return result.append(text.substr(done));
}

} // namespace

void createList(std::string_view badWords) {
    // The flag, not the content, marks the list as taken, so even an empty first list blocks later
    // ones until reset.
    if (std::exchange(list.built, true)) return;

    const std::u16string text = text::toUtf16(badWords);
    for (const Span span : split(text, DELIMITER)) {
        std::u16string entry = text.substr(span.begin, span.size());
        if (entry.find(SPACE_CODE) == NONE) {
            // Entries are stored as they come, without lower-casing, while the searched text is
            // lower-cased; an entry with a capital would not match.
            list.words.insert(std::move(entry));
        } else if (entry.find_first_not_of(SPACE_CODE) != NONE) {
            list.phrases.push_back(std::move(entry));
        }
    }
}

void reset() {
    list = {};
}

bool checkString(std::string_view text) {
    return !getbadWordString(text).empty();
}

std::string getbadWordString(std::string_view text) {
    const Normalised normalised = normalise(minimizeSpaces(text));
    auto found = findWords(normalised);
    // Phrases are searched only when no word is found, so a word wins even over a phrase that
    // stands earlier.
    if (found.empty()) found = findPhrases(normalised);
    return found.empty() ? "" : text::toUtf8(normalised.at(found.front()));
}

std::string validateString(std::string_view text) {
    const std::string minimized = minimizeSpaces(text);
    const Normalised normalised = normalise(minimized);

    std::vector<Span> spans;
    for (const Span word : findWords(normalised)) {
        const Span typed = normalised.originOf(word);
        // Only joined letters make the typed span longer than the word. At least two letters and a
        // gap then lie in it, so a mark's three units fit: "x y z" becomes "*** z".
        const bool letterByLetter = typed.size() > word.size();
        spans.push_back(letterByLetter ? Span{typed.begin, typed.begin + CENSURE.size()} : typed);
    }
    for (const Span phrase : findPhrases(normalised)) spans.push_back(normalised.originOf(phrase));
    return text::toUtf8(censor(text::toUtf16(minimized), std::move(spans)));
}

} // namespace qm::WordsAnalyzer
