#include "game/core/string_utils.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/time_parts.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace qm::StringUtils {
namespace {

struct Transliteration {
    char16_t from;
    std::u16string_view to;
};

// clang-format off
constexpr Transliteration TRANSLITERATIONS[] = {
    {u'А', u"A"}, {u'Б', u"B"}, {u'В', u"V"}, {u'Г', u"G"}, {u'Д', u"D"}, {u'Е', u"E"}, {u'Ё', u"E"}, {u'Ж', u"Zh"},
    {u'З', u"Z"}, {u'И', u"I"}, {u'Й', u"I"}, {u'К', u"K"}, {u'Л', u"L"}, {u'М', u"M"}, {u'Н', u"N"}, {u'О', u"O"},
    {u'П', u"P"}, {u'Р', u"R"}, {u'С', u"S"}, {u'Т', u"T"}, {u'У', u"U"}, {u'Ф', u"F"}, {u'Х', u"H"}, {u'Ц', u"C"},
    {u'Ч', u"Ch"}, {u'Ш', u"Sh"}, {u'Щ', u"Sh'"}, {u'Э', u"E"}, {u'Ю', u"Yu"}, {u'Я', u"Ya"},
    {u'а', u"a"}, {u'б', u"b"}, {u'в', u"v"}, {u'г', u"g"}, {u'д', u"d"}, {u'е', u"e"}, {u'ё', u"e"}, {u'ж', u"zh"},
    {u'з', u"z"}, {u'и', u"i"}, {u'й', u"i"}, {u'к', u"k"}, {u'л', u"l"}, {u'м', u"m"}, {u'н', u"n"}, {u'о', u"o"},
    {u'п', u"p"}, {u'р', u"r"}, {u'с', u"s"}, {u'т', u"t"}, {u'у', u"u"}, {u'ф', u"f"}, {u'х', u"h"}, {u'ц', u"c"},
    {u'ч', u"ch"}, {u'ш', u"sh"}, {u'щ', u"sh'"}, {u'ь', u"'"}, {u'ы', u"i"}, {u'ъ', u"'"}, {u'э', u"e"},
    {u'ю', u"yu"}, {u'я', u"ya"},
    {u' ', u"_"}, {u'«', u"\""}, {u'»', u"\""},
};
// clang-format on

constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";

bool endsWithBlank(std::string_view text) {
    return text.ends_with(' ') || text.ends_with(NO_BREAK_SPACE) || text.ends_with(NARROW_NO_BREAK_SPACE);
}

bool startsWithBlank(std::string_view text) {
    return text.starts_with(' ') || text.starts_with(NO_BREAK_SPACE) || text.starts_with(NARROW_NO_BREAK_SPACE);
}

std::string_view withoutLeadingSpaces(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

void dropTrailingSpaces(std::string& text) {
    text.erase(std::min(text.find_last_not_of(' ') + 1, text.size()));
}

/// Where the tags that end `text` begin ("la ville de <b>" gives the place of "<b>").
std::size_t beforeTrailingTags(std::string_view text) {
    while (text.ends_with('>')) {
        const std::size_t open = text.rfind('<');
        if (open == text.npos) break;
        text = text.substr(0, open);
    }
    return text.size();
}

/// The word of `text` that the blank at `blank` ends, if it may be elided: "de", "que", "le", "la" after the start,
/// a blank, an opening bracket or quote, or a dash. Its length, or 0.
std::size_t elidableWordBefore(std::string_view text, std::size_t blank) {
    for (const std::string_view word : {"de", "De", "que", "Que", "le", "Le", "la", "La"}) {
        if (blank < word.size() || text.substr(blank - word.size(), word.size()) != word) continue;
        const std::string_view before = text.substr(0, blank - word.size());
        if (before.empty()) return word.size();
        const auto last = static_cast<unsigned char>(before.back());
        if (last < 0x80) {
            if (std::isalnum(last) == 0 && last != '\'' && last != '-') return word.size();
        } else if (endsWithBlank(before) || before.ends_with("«") || before.ends_with("—") || before.ends_with("–")) {
            return word.size();
        }
    }
    return 0;
}

/// Where the opening quote that ends `text` at `end` begins, with the blank after it ("de « " gives the place of
/// "«"); `end` where none does.
std::size_t beforeOpeningQuote(std::string_view text, std::size_t end) {
    const std::string_view head = text.substr(0, end);
    for (const std::string_view quote : {"«\u00A0", "«\u202F", "« ", "«"}) {
        if (head.ends_with(quote)) return end - quote.size();
    }
    return end;
}

/// "de " before `value` as "d'", where French elides it; `text` holds what stands before the value, and the word is
/// the pattern's, from `from` on, never the end of a value before: a player called "Le" "Anh" stays "Le Anh". A quote
/// between them changes nothing: "de « {0} »" gives "d'« Os »".
void elide(std::string& text, std::string_view value, std::size_t from) {
    const std::string_view before(text);
    const std::size_t end =
        beforeTrailingTags(before.substr(0, beforeOpeningQuote(before, beforeTrailingTags(before))));
    if (end == 0 || text[end - 1] != ' ' || !elidesBefore(value)) return;
    const std::size_t length = elidableWordBefore(text, end - 1);
    if (length == 0 || end - 1 - length < from) return;
    // Each drops its last letter, and the blank goes.
    text.replace(end - 2, 2, "'");
}

bool& frenchFill() {
    static bool french = false;
    return french;
}

} // namespace

bool elidesBefore(std::string_view word) {
    while (word.starts_with('<')) {
        const std::size_t close = word.find('>');
        if (close == word.npos) return false;
        word.remove_prefix(close + 1);
    }
    // A quoted name is elided before as the name is.
    if (word.starts_with("«")) {
        word.remove_prefix(std::string_view("«").size());
        for (const std::string_view blank : {std::string_view(" "), NO_BREAK_SPACE, NARROW_NO_BREAK_SPACE}) {
            if (word.starts_with(blank)) word.remove_prefix(blank.size());
        }
    }
    if (word.empty()) return false;
    static constexpr std::u32string_view VOWELS = U"aeiouàâäéèêëîïôöùûüæœ";
    const std::u32string lower = text::toUtf32(text::toLower(word.substr(0, std::min<std::size_t>(word.size(), 40))));
    if (VOWELS.find(lower[0]) != VOWELS.npos) return true;
    if (lower[0] == U'y') {
        // "Yrsa", "Ypres"; not "Yarrowdale", "Yewstead".
        return lower.size() > 1 && lower[1] < 0x80 && std::isalpha(static_cast<int>(lower[1])) != 0 &&
               VOWELS.find(lower[1]) == VOWELS.npos && lower[1] != U'y';
    }
    if (lower[0] != U'h') return false;
    // The h-words of the game and its names that French elides before; every other h, "hors-la-loi", "héros",
    // "hache", "Hawksmoor", is aspirated.
    static constexpr std::u32string_view MUTE_H[] = {
        U"habit",   U"hebdomadaire", U"herbe",   U"hérit",  U"héroï",   U"heure",   U"heureu",  U"hier",
        U"histoi",  U"historique",   U"hiver",   U"homm",   U"honnê",   U"honneur", U"honor",   U"hôpita",
        U"horaire", U"horizon",      U"horloge", U"horr",   U"hospita", U"hostil",  U"hôte",    U"huile",
        U"huître",  U"humain",       U"humeur",  U"humble", U"humili",  U"hydr",    U"hygiène", U"hymne",
    };
    return std::ranges::any_of(MUTE_H, [&lower](std::u32string_view stem) { return lower.starts_with(stem); });
}

std::string formatTexts(std::string_view pattern, std::span<const std::string> values) {
    std::string result;
    // Whether the piece appended last was a value, and whether it was empty.
    bool afterValue = false;
    bool afterEmpty = false;
    // Where the text after the last value begins.
    std::size_t afterLastValue = 0;
    const auto appendPattern = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (afterValue) {
            if (result.empty() || endsWithBlank(result)) piece = withoutLeadingSpaces(piece);
            // A sign after an empty value closes up to the text before it: "Stash {0}." gives "Stash.".
            if (afterEmpty && result.ends_with(' ') && !piece.empty() &&
                (startsWithBlank(piece) || std::string_view(".,;:!?)]»").find(piece[0]) != std::string_view::npos ||
                 piece.starts_with("»") || piece.starts_with("“"))) {
                dropTrailingSpaces(result);
            }
        }
        result += piece;
        afterValue = afterEmpty = false;
    };
    const auto appendValue = [&](std::string_view value) {
        if (result.empty() || endsWithBlank(result)) value = withoutLeadingSpaces(value);
        if (frenchFill()) elide(result, value, afterLastValue);
        result += value;
        afterLastValue = result.size();
        afterValue = true;
        afterEmpty = value.empty();
    };
    for (auto brace = pattern.find('{'); brace != pattern.npos; brace = pattern.find('{')) {
        appendPattern(pattern.substr(0, brace));
        pattern.remove_prefix(brace + 1);

        std::size_t index = 0;
        const auto [end, error] = std::from_chars(pattern.data(), pattern.data() + pattern.size(), index);
        const auto digits = static_cast<std::size_t>(end - pattern.data());
        if (error == std::errc() && pattern.substr(digits).starts_with('}') && index < values.size()) {
            appendValue(values[index]);
            pattern.remove_prefix(digits + 1);
        } else {
            appendPattern("{");
        }
    }
    appendPattern(pattern);
    // A value that ends the text leaves no blank behind it, its own or the pattern's before it.
    if (afterValue) dropTrailingSpaces(result);
    return result;
}

namespace {

/// The rule by which counts are worded: Russian's three forms, French's one for all below two, or one and other.
enum class NumeralRule { RUSSIAN, FRENCH, ONE_OTHER };

NumeralRule& numeralRule() {
    static NumeralRule rule = NumeralRule::RUSSIAN;
    return rule;
}

} // namespace

void setNumeralLanguage(std::string_view language) {
    frenchFill() = language == "fr";
    if (language.empty() || language == "ru") {
        numeralRule() = NumeralRule::RUSSIAN;
    } else {
        numeralRule() = language == "fr" ? NumeralRule::FRENCH : NumeralRule::ONE_OTHER;
    }
}

std::string numeral(int count, std::string_view one, std::string_view few, std::string_view many) {
    switch (numeralRule()) {
    case NumeralRule::ONE_OTHER: return std::string(count == 1 || count == -1 ? one : many);
    case NumeralRule::FRENCH: return std::string(count >= -1 && count <= 1 ? one : many);
    case NumeralRule::RUSSIAN: break;
    }
    const int ending = count % 100 < 20 ? count % 100 : count % 10;
    if (ending == 1) return std::string(one);
    return std::string(ending >= 2 && ending <= 4 ? few : many);
}

std::string numeralFraction(double count, std::string_view one, std::string_view few, std::string_view many) {
    if (count != std::trunc(count)) {
        switch (numeralRule()) {
        case NumeralRule::RUSSIAN: return std::string(few);
        case NumeralRule::FRENCH: return std::string(std::abs(count) < 2 ? one : many);
        case NumeralRule::ONE_OTHER: return std::string(many);
        }
    }
    return numeral(toInt(count), one, few, many);
}

std::string russianToTranslit(std::string_view text) {
    // Of ASCII, which is most of what the analytics hear (an error's report with its call stack among it), the table
    // changes only the blank: such runs are copied a byte at a time, and only the others are looked up. A run of
    // bytes from 0x80 up holds whole characters, since no byte of a longer one is below.
    static_assert(std::ranges::count_if(TRANSLITERATIONS, [](const auto& row) { return row.from < 0x80; }) == 1);
    static_assert(std::ranges::find(TRANSLITERATIONS, u' ', &Transliteration::from)->to == u"_");
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const auto ascii = std::size_t(std::ranges::find_if_not(text, isAscii) - text.begin());
        for (const char c : text.substr(0, ascii)) result += c == ' ' ? '_' : c;
        text.remove_prefix(ascii);
        const auto other = std::size_t(std::ranges::find_if(text, isAscii) - text.begin());
        std::u16string changed;
        for (const char16_t unit : text::toUtf16(text.substr(0, other))) {
            const auto* row = std::ranges::find(TRANSLITERATIONS, unit, &Transliteration::from);
            changed += row == std::end(TRANSLITERATIONS) ? std::u16string_view(&unit, 1) : row->to;
        }
        result += text::toUtf8(changed);
        text.remove_prefix(other);
    }
    return result;
}

std::string getTimeToStringFormat(int seconds, std::string_view oneDay, std::string_view fewDays,
                                  std::string_view manyDays) {
    const TimeParts time(seconds);
    if (time.days > 0) return fmt::format("{} {}", time.days, numeral(time.days, oneDay, fewDays, manyDays));
    return fmt::format("{:02}:{:02}:{:02}", time.hours, time.minutes, time.seconds);
}

std::string timeToDate(int seconds, std::string_view separator) {
    const LocalDate date(seconds);
    return fmt::format("{:02}-{:02}{}{:02}-{:02}-{}", date.hour, date.minute, separator, date.day, date.month + 1,
                       date.year);
}

std::string delim(int value) {
    return MathEX::delim(value, ",");
}

} // namespace qm::StringUtils
