#include "reading.hpp"

#include <fmt/format.h>

#include "platform/base/json.hpp"

#include <algorithm>
#include <cctype>

namespace qm::pack {

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isLetterOrDigit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

/// Whether `text` begins with a letter or a figure: an ASCII one, or the first byte of a letter of Latin-1 or beyond
/// ("é", "ж"). U+0080 to U+00BF, whose first byte is 0xC2, are signs and blanks ("«", the no-break space), and
/// U+2000 to U+2FFF, whose first byte is 0xE2, are punctuation and symbols ("“", "…").
bool startsWithLetter(std::string_view text) {
    if (text.empty()) return false;
    const auto first = static_cast<unsigned char>(text.front());
    return first < 0x80 ? isLetterOrDigit(text.front()) : first >= 0xC3 && first != 0xE2;
}

/// A blank between two words: an ordinary space, a no-break one (U+00A0 or U+202F) or a line break.
enum class Gap { none, ordinary, noBreak, lineBreak };

/// The blank of `text` that begins at `at`, if any, with the bytes that it takes.
std::pair<Gap, std::size_t> gapAt(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(std::min(at, text.size()));
    if (rest.starts_with(' ')) return {Gap::ordinary, 1};
    if (rest.starts_with('\n')) return {Gap::lineBreak, 1};
    if (rest.starts_with("\u00A0")) return {Gap::noBreak, std::string_view("\u00A0").size()};
    if (rest.starts_with("\u202F")) return {Gap::noBreak, std::string_view("\u202F").size()};
    return {Gap::none, 0};
}

/// Whether the byte at `at` stands in a web address, from its "http://", "https://" or "www." to its next blank.
bool inAddress(std::string_view text, std::size_t at) {
    for (const std::string_view start : {"http://", "https://", "www."}) {
        for (auto found = text.find(start); found != text.npos && found <= at; found = text.find(start, found + 1)) {
            std::size_t end = found;
            while (end < text.size() && gapAt(text, end).first == Gap::none) ++end;
            if (at < end) return true;
        }
    }
    return false;
}

/// Whether the semicolon at `at` ends an entity of markup, "&amp;" or "&#160;".
bool endsEntity(std::string_view text, std::size_t at) {
    std::size_t start = at;
    while (start > 0 && (isLetterOrDigit(text[start - 1]) || text[start - 1] == '#')) --start;
    return start > 0 && start < at && text[start - 1] == '&';
}

/// Whether the colon or semicolon at `at` is a smiley's eyes: ":)", ";-)", ":D".
bool isSmiley(std::string_view text, std::size_t at) {
    if (text[at] != ':' && text[at] != ';') return false;
    std::string_view face = text.substr(at + 1);
    if (face.starts_with('-')) face.remove_prefix(1);
    if (face.empty() || std::string_view(")(DPp").find(face.front()) == std::string_view::npos) return false;
    return !startsWithLetter(face.substr(1));
}

} // namespace

std::vector<std::string> frenchFaults(std::string_view text) {
    const std::string_view view = text;
    // The blank that ends at `end`, if any: a no-break space, which holds its neighbours together, or an ordinary one.
    enum class Blank { none, ordinary, noBreak };
    const auto blankEndingAt = [view](std::size_t end) {
        if (end >= 1 && view[end - 1] == ' ') return Blank::ordinary;
        const auto endsWith = [view, end](std::string_view blank) {
            return end >= blank.size() && view.substr(end - blank.size(), blank.size()) == blank;
        };
        return endsWith("\u00A0") || endsWith("\u202F") ? Blank::noBreak : Blank::none;
    };
    const auto blankStartingAt = [view](std::size_t start) {
        const std::string_view rest = view.substr(std::min(start, view.size()));
        if (rest.starts_with(' ')) return Blank::ordinary;
        return rest.starts_with("\u00A0") || rest.starts_with("\u202F") ? Blank::noBreak : Blank::none;
    };
    const auto fault = [](Blank blank, std::string_view where, std::string_view sign) {
        return fmt::format("{} {} \"{}\"", blank == Blank::ordinary ? "an ordinary space" : "no blank", where, sign);
    };
    std::vector<std::string> faults;
    for (std::size_t at = 1; at < view.size(); ++at) {
        const char sign = view[at];
        const char before = view[at - 1];
        const char after = at + 1 < view.size() ? view[at + 1] : ' ';
        const Blank blank = blankEndingAt(at);
        if (std::string_view(":;!?").find(sign) != std::string_view::npos && blank != Blank::noBreak &&
            std::string_view("!?").find(before) == std::string_view::npos) {
            if ((isDigit(before) && isDigit(after)) || inAddress(view, at) || (sign == ';' && endsEntity(view, at)) ||
                isSmiley(view, at)) {
                continue;
            }
            faults.push_back(fault(blank, "before", std::string_view(&sign, 1)));
        }
        if (sign == '%' && blank != Blank::noBreak) {
            // The figure that the sign follows, across an ordinary space if there is one.
            const char figure = blank == Blank::ordinary && at >= 2 ? view[at - 2] : before;
            if (isDigit(figure) || figure == '}') faults.push_back(fault(blank, "before", "%"));
        }
    }
    for (auto quote = view.find("«"); quote != view.npos; quote = view.find("«", quote + 1)) {
        if (const Blank blank = blankStartingAt(quote + std::string_view("«").size()); blank != Blank::noBreak) {
            faults.push_back(fault(blank, "after", "«"));
        }
    }
    for (auto quote = view.find("»"); quote != view.npos; quote = view.find("»", quote + 1)) {
        if (const Blank blank = blankEndingAt(quote); blank != Blank::noBreak) {
            faults.push_back(fault(blank, "before", "»"));
        }
    }
    return faults;
}

namespace {

/// The level words of a language, as a row writes them before or after the number, each in lower case and with a
/// capital: every case of "уровень" in both numbers, and the short words. German also names a level by a compound
/// that ends in one, "Ausbaustufe", "Spielerstufen" (`isLevelWord`).
const std::vector<std::string>& levelWords(std::string_view language) {
    const auto withCapitals = [](std::vector<std::string> words) {
        const std::size_t lower = words.size();
        for (std::size_t at = 0; at < lower; ++at) {
            std::string word = words[at];
            const auto first = static_cast<unsigned char>(word[0]);
            const auto second = word.size() > 1 ? static_cast<unsigned char>(word[1]) : 0;
            if (first >= 'a' && first <= 'z') {
                word[0] = static_cast<char>(first - 'a' + 'A');
            } else if (first == 0xD0 && second >= 0xB0 && second <= 0xBF) { // а to п
                word[1] = static_cast<char>(second - 0x20);
            } else if (first == 0xD1 && second >= 0x80 && second <= 0x8F) { // р to я
                word[0] = static_cast<char>(0xD0);
                word[1] = static_cast<char>(second + 0x20);
            }
            words.push_back(std::move(word));
        }
        return words;
    };
    static const std::vector<std::string> russian =
        withCapitals({"уровень", "уровня", "уровню", "уровнем", "уровне", "уровни", "уровней", "уровням", "уровнями",
                      "уровнях", "ур.", "lvl", "lvl.", "lv."});
    static const std::vector<std::string> german = withCapitals({"stufe", "stufen", "st.", "lvl", "lvl.", "lv."});
    static const std::vector<std::string> french = withCapitals({"niveau", "niveaux", "niv.", "lvl", "lvl.", "lv."});
    static const std::vector<std::string> none;
    if (language == "ru") return russian;
    if (language == "de") return german;
    if (language == "fr") return french;
    return none;
}

/// `piece` without what may stand before a word or a number: a bracket, a quote and bold markup.
std::string_view withoutLead(std::string_view piece) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view lead : {"(", "<b>", "«", "„", "\""}) {
            if (piece.starts_with(lead)) {
                piece.remove_prefix(lead.size());
                trimmed = true;
            }
        }
    }
    return piece;
}

/// `piece` without what may stand after a word: a sign, a bracket, a quote and bold markup. A full stop stays, as it
/// ends an abbreviation, "ур.", as well as a sentence.
std::string_view withoutTail(std::string_view piece) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view tail : {",", ";", ":", "!", "?", ")", "</b>", "»", "“", "\""}) {
            if (piece.ends_with(tail)) {
                piece.remove_suffix(tail.size());
                trimmed = true;
            }
        }
    }
    return piece;
}

/// The length of the figures or the placeholder that `piece` begins with, or 0.
std::size_t numberAtStart(std::string_view piece) {
    std::size_t end = 0;
    if (piece.starts_with('{')) {
        end = 1;
        while (end < piece.size() && isDigit(piece[end])) ++end;
        return end > 1 && end < piece.size() && piece[end] == '}' ? end + 1 : 0;
    }
    while (end < piece.size() && isDigit(piece[end])) ++end;
    return end;
}

/// Whether `piece` is a number alone, as it stands before a level word: "5", "{1}", "<b>5</b>", with an ordinal's
/// ending, "4-го", "5.", "3e", or a range, "1–3".
bool isNumber(std::string_view piece) {
    piece = withoutLead(piece);
    if (piece.ends_with("</b>")) piece.remove_suffix(std::string_view("</b>").size());
    const std::size_t length = numberAtStart(piece);
    if (length == 0) return false;
    const std::string_view ending = piece.substr(length);
    for (const std::string_view ordinal : {"", ".", "e", "er", "re", "ème", "ᵉ", "ᵉʳ", "ʳᵉ"}) {
        if (ending == ordinal) return true;
    }
    // An ordinal's or a range's dash, "4-го", "1-3", "1–3".
    return ending.starts_with('-') || ending.starts_with("–");
}

bool isLevelWord(std::string_view language, std::string_view word) {
    if (std::ranges::find(levelWords(language), word) != levelWords(language).end()) return true;
    // A German compound of a level word: what stands before "stufe" is a word of its own, "Ausbau", "Spieler".
    if (language != "de") return false;
    for (const std::string_view ending : {"stufe", "stufen"}) {
        if (word.size() > ending.size() + 1 && word.ends_with(ending) && startsWithLetter(word)) return true;
    }
    return false;
}

} // namespace

std::vector<std::string> levelBlanks(std::string_view language, std::string_view text) {
    if (levelWords(language).empty()) return {};
    // The pieces of the text between its blanks, each with the blank that follows it.
    struct Piece {
        std::size_t start;
        std::string_view text;
        Gap after;
    };
    std::vector<Piece> pieces;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && gapAt(text, end).first == Gap::none) ++end;
        const auto [gap, size] = gapAt(text, end);
        if (end > at) pieces.push_back({at, text.substr(at, end - at), gap});
        at = end + std::max<std::size_t>(size, 1);
    }
    std::vector<std::string> found;
    for (std::size_t at = 0; at + 1 < pieces.size(); ++at) {
        const Piece& piece = pieces[at];
        const Piece& next = pieces[at + 1];
        if (piece.after != Gap::ordinary) continue;
        const std::string_view word = withoutLead(piece.text);
        const std::string_view nextWord = withoutTail(next.text);
        const bool wordFirst = isLevelWord(language, word) && numberAtStart(withoutLead(next.text)) > 0;
        const bool numberFirst =
            isNumber(piece.text) &&
            (isLevelWord(language, nextWord) ||
             (nextWord.ends_with('.') && isLevelWord(language, nextWord.substr(0, nextWord.size() - 1))));
        if (wordFirst || numberFirst) {
            found.emplace_back(text.substr(piece.start, next.start + next.text.size() - piece.start));
        }
    }
    return found;
}

std::map<std::string, std::string> textsIn(std::string_view file) {
    const Json json = Json::parse(file);
    std::map<std::string, std::string> texts;
    for (const Json::Member& member : json.members()) {
        if (member.key.starts_with("id")) texts[member.key] = member.value.toString();
    }
    return texts;
}

std::string eachOnALine(const std::vector<std::string>& faults) {
    return fmt::format("{} faults:\n{}", faults.size(), fmt::join(faults, "\n"));
}

} // namespace qm::pack
