#include "game/language/phrases.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/core/time_parts.hpp"
#include "game/language/common.hpp"
#include "game/language/language.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

namespace qm::Language {
namespace {

/// Drops the blanks at the edges and keeps one of each run, so that an empty piece leaves no trace. A no-break space
/// is a sign of the language and stays.
std::string tidy(std::string text) {
    std::string result;
    result.reserve(text.size());
    for (const char letter : text) {
        if (letter == ' ' && (result.empty() || result.back() == ' ')) continue;
        result += letter;
    }
    if (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}

/// The language's pattern filled with the pieces, or, where the language file has no pattern, the plain join.
template <class... Pieces>
std::string phrase(const std::string& pattern, std::string fallback, const Pieces&... pieces) {
    if (pattern.empty()) return tidy(std::move(fallback));
    return tidy(StringUtils::format(pattern, pieces...));
}

std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string result;
    for (const std::string_view piece : pieces) result += piece;
    return result;
}

} // namespace

std::string thingLevel(std::string_view thing, std::string_view level) {
    if (level.empty()) return tidy(std::string(thing));
    // A thing that the rules lack leaves the level alone, worded as a requirement asks for it, with no comma before.
    if (tidy(std::string(thing)).empty()) return shortLevel(level);
    return phrase(common::thingLevel(), joined({thing, " ", level, " ", common::levelShort()}), thing, level);
}

std::string thingLevel(std::string_view thing, long long level) {
    return thingLevel(thing, std::to_string(level));
}

std::string nameWithLevel(std::string_view name, std::string_view level) {
    if (level.empty()) return tidy(std::string(name));
    return phrase(common::nameWithLevel(), joined({name, " (", common::levelShort(), " ", level, ")"}), name, level);
}

std::string nameWithLevel(std::string_view name, long long level) {
    return nameWithLevel(name, std::to_string(level));
}

std::string levelInBrackets(std::string_view level) {
    if (level.empty()) return {};
    return phrase(common::levelInBrackets(), joined({"(", common::levelShort(), " ", level, ")"}), level);
}

std::string levelInBrackets(long long level) {
    return levelInBrackets(std::to_string(level));
}

std::string unitWithLevel(std::string_view name, std::string_view level) {
    if (level.empty()) return tidy(std::string(name));
    std::string word = common::levelShort();
    // The card writes the short word with a capital, "Lvl"; only an ASCII letter is raised here, as the word of every
    // language that lacks the pattern begins with one or is shown as it is.
    if (!word.empty() && word.front() >= 'a' && word.front() <= 'z')
        word.front() = static_cast<char>(word.front() - 32);
    return phrase(common::unitWithLevel(), joined({name, " (", word, " ", level, ")"}), name, level);
}

std::string unitWithLevel(std::string_view name, long long level) {
    return unitWithLevel(name, std::to_string(level));
}

std::string levelNumber(std::string_view level) {
    return phrase(common::levelNumber(), joined({common::level(), " ", level}), level);
}

std::string levelNumber(long long level) {
    return levelNumber(std::to_string(level));
}

std::string shortLevel(std::string_view level) {
    return phrase(common::shortLevel(), joined({level, " ", common::levelCaption()}), level);
}

std::string shortLevel(long long level) {
    return shortLevel(std::to_string(level));
}

std::string placeLevel(std::string_view place, std::string_view level) {
    if (level.empty()) return tidy(std::string(place));
    return phrase(common::placeLevel(), joined({place, " ", common::level(), " ", level}), place, level);
}

std::string placeLevel(std::string_view place, long long level) {
    return placeLevel(place, std::to_string(level));
}

std::string levelRange(long long from, long long to) {
    const std::string first = std::to_string(from);
    const std::string last = std::to_string(to);
    return phrase(common::levelRange(), joined({first, "-", last, " ", common::level()}), first, last);
}

std::string countOf(std::string_view amount, std::string_view word) {
    if (word.empty()) return tidy(std::string(amount));
    return phrase(common::countOf(), joined({amount, " ", word}), amount, word);
}

std::string countOf(long long amount, std::string_view word) {
    return countOf(std::to_string(amount), word);
}

std::string captionValue(std::string_view caption, std::string_view value) {
    if (value.empty()) return captionOnly(caption);
    return phrase(common::captionValue(), joined({caption, common::doubleDot(), " ", value}), caption, value);
}

std::string captionValue(std::string_view caption, long long value) {
    return captionValue(caption, std::to_string(value));
}

std::string captionOnly(std::string_view caption) {
    return phrase(common::captionOnly(), joined({caption, common::doubleDot()}), caption);
}

std::string percentOf(std::string_view value) {
    return phrase(common::percentOf(), joined({value, "%"}), value);
}

std::string percentOf(long long value) {
    return percentOf(std::to_string(value));
}

std::string decimalNumber(std::string_view number) {
    return MathEX::decimalText(number);
}

std::string decimalNumber(double value) {
    return decimalNumber(numberText(value));
}

std::string dollarPrice(std::string_view amount) {
    const std::string number = decimalNumber(amount);
    return phrase(common::dollarPrice(), "$" + number, number);
}

std::string bonusAmount(long long amount) {
    const std::string number = MathEX::numberToString(static_cast<double>(amount));
    return phrase(common::bonusAmount(), joined({"+", common::bonus(), common::doubleDot(), " ", number}), number);
}

std::string exclaimed(std::string_view sentence) {
    return phrase(common::exclaimed(), joined({sentence, "!"}), sentence);
}

std::string dateOf(double unixSeconds, DateForm form) {
    const LocalDate date(unixSeconds);
    const std::string day = fmt::format("{:02}", date.day);
    const std::string month = fmt::format("{:02}", date.month + 1);
    // The short year is its last two digits, "14" for 2014 and "05" for 2005, where "01.06.5" would read as no year.
    const std::string year =
        form == DateForm::FULL ? std::to_string(date.year) : fmt::format("{:02}", (date.year % 100 + 100) % 100);
    return phrase(common::datePattern(), joined({day, ".", month, ".", year}), day, month, year);
}

std::string timeOfDay(double unixSeconds) {
    const LocalDate date(unixSeconds);
    return fmt::format("{:02}:{:02}", date.hour, date.minute);
}

std::string dateAndTime(double unixSeconds) {
    const std::string time = timeOfDay(unixSeconds);
    const std::string date = dateOf(unixSeconds);
    return phrase(common::dateAndTime(), joined({time, " / ", date}), time, date);
}

std::string coordinatePair(std::string_view x, std::string_view y) {
    return phrase(common::coordinatePair(), joined({x, "; ", y}), x, y);
}

std::string coordinatePair(long long x, long long y) {
    return coordinatePair(std::to_string(x), std::to_string(y));
}

std::string axesOf(std::string_view x, std::string_view y) {
    return "(" + captionValue("X", x) + ", " + captionValue("Y", y) + ")";
}

std::string axesOf(long long x, long long y) {
    return axesOf(std::to_string(x), std::to_string(y));
}

std::string mapPosition(std::string_view x, std::string_view y, PositionSpacing spacing) {
    switch (spacing) {
    case PositionSpacing::TIGHT: return phrase(common::mapPositionTight(), joined({"x:", x, "; y:", y}), x, y);
    case PositionSpacing::COMPACT: return phrase(common::mapPositionCompact(), joined({"x:", x, ";y:", y}), x, y);
    case PositionSpacing::SPACED: break;
    }
    return phrase(common::mapPosition(), joined({"x: ", x, "; y: ", y}), x, y);
}

std::string mapPosition(long long x, long long y, PositionSpacing spacing) {
    return mapPosition(std::to_string(x), std::to_string(y), spacing);
}

std::string numbered(std::string_view label, std::string_view number) {
    return phrase(common::numbered(), joined({label, " ", number}), label, number);
}

std::string numbered(std::string_view label, long long number) {
    return numbered(label, std::to_string(number));
}

std::string namedPlace(std::string_view word, std::string_view kind) {
    if (kind.empty()) return tidy(std::string(word));
    return phrase(common::namedPlace(), joined({word, " ", kind}), word, kind);
}

std::string quoted(std::string_view name) {
    return phrase(common::quoted(), joined({"\"", name, "\""}), name);
}

std::string thingCount(std::string_view thing, std::string_view amount, std::string_view word) {
    return phrase(common::thingCount(), joined({thing, " ", amount, " ", word}), thing, amount, word);
}

std::string thingCount(std::string_view thing, long long amount, std::string_view word) {
    return thingCount(thing, std::to_string(amount), word);
}

std::string crystalCount(double count) {
    return countOf(MathEX::numberToString(count),
                   StringUtils::numeralFraction(count, common::cristall(0), common::cristall(1), common::cristall(2)));
}

std::string awardLine(RewardList list, RewardKind kind, std::string_view name, double count) {
    constexpr std::string_view NBSP = "\u00a0";
    // The digits' groups, "1 200", stay on one line as the count does with its word.
    const std::string number = text::replaceAll(MathEX::numberToString(count), " ", NBSP);
    const bool byAmount =
        kind == RewardKind::CRYSTALS || kind == RewardKind::EXPERIENCE || kind == RewardKind::RESOURCE;
    // The word that the older joins counted each kind in; experience is counted in points, and the number stands alone.
    std::string word;
    if (kind == RewardKind::CRYSTALS || kind == RewardKind::ITEM || kind == RewardKind::MATERIAL) {
        word = common::thingcut(count);
    } else if (kind == RewardKind::RESOURCE || kind == RewardKind::UNIT) {
        word = common::shortcut();
    }
    if (byAmount) {
        if (const std::string& pattern = common::awardAmount(); !pattern.empty()) {
            // Crystals are named as the other amounts are, so that every line of a list reads alike: "25 Crystals"
            // over "150 Experience", «Кристаллы: 25» over «Опыт: 150». A file without their name counts them as
            // any thing is counted, "25 crystals".
            if (kind != RewardKind::CRYSTALS) return tidy(StringUtils::format(pattern, name, number));
            if (const std::string& crystals = common::awardCrystals(count); !crystals.empty())
                return tidy(StringUtils::format(pattern, crystals, number));
            return text::replaceAll(crystalCount(count), " ", NBSP);
        }
    } else if (const std::string& pattern = common::awardPieces(); !pattern.empty()) {
        return tidy(StringUtils::format(pattern, name, number, word));
    }
    // A trophy's tile counts its thing as the report always did, "Vane x3".
    if (list == RewardList::REPORT) return tidy(joined({name, " x", std::to_string(std::llround(count))}));
    const std::string amount = word.empty() ? number : number + std::string(NBSP) + word;
    if (list == RewardList::TOAST) return tidy(joined({name, " x ", amount}));
    if (kind == RewardKind::ITEM) return captionValue(common::hintItems(), joined({name, ", ", amount}));
    return captionValue(name, amount);
}

std::string withOwner(std::string_view pattern, std::string_view place, std::string_view owner) {
    std::string shape(pattern);
    const std::size_t at = owner.empty() ? shape.find("{1}") : std::string::npos;
    if (at != std::string::npos) {
        const auto isBlank = [&](std::size_t i) { return shape[i] == ' '; };
        const auto isSeparator = [](char sign) { return sign == ',' || sign == ';' || sign == ':'; };
        std::size_t from = at;
        std::size_t to = at + 3;
        if (from > 0 && to < shape.size() &&
            ((shape[from - 1] == '(' && shape[to] == ')') || (shape[from - 1] == '[' && shape[to] == ']'))) {
            // The brackets around the owner, and the blank before them, say nothing without him.
            --from;
            ++to;
            while (from > 0 && isBlank(from - 1)) --from;
        } else {
            // Nor does the comma that parts him from the place: before him ("{0}, {1}"), or after him ("{1}, {0}").
            std::size_t before = from;
            while (before > 0 && isBlank(before - 1)) --before;
            std::size_t after = to;
            while (after < shape.size() && isBlank(after)) ++after;
            if (before > 0 && isSeparator(shape[before - 1])) {
                // With the blank that French sets before its colon, a no-break one.
                from = before - 1;
                while (from > 0 && isBlank(from - 1)) --from;
                while (from >= 2 && shape.compare(from - 2, 2, "\u00a0") == 0) from -= 2;
            } else if (after < shape.size() && isSeparator(shape[after])) {
                to = after + 1;
            }
        }
        shape.erase(from, to - from);
    }
    return tidy(StringUtils::format(shape, place, owner));
}

std::string listLine(std::string_view line) {
    return phrase(common::listLine(), joined({"- ", line}), line);
}

std::string ordinalPlace(long long place) {
    const std::string number = std::to_string(place);
    // The form that a place takes, by its language's rule: English tells the places that end in 1, 2 and 3 from the
    // rest, but for 11 to 13; French the first alone, "1re place", as "place" is feminine. The others write one form.
    std::size_t form = 0;
    const std::string& language = languageOfTexts();
    const long long last = place % 10;
    const long long lastTwo = place % 100;
    if (language == "en" && (lastTwo < 11 || lastTwo > 13) && last >= 1 && last <= 3) {
        form = static_cast<std::size_t>(last);
    } else if (language == "fr" && place == 1) {
        form = 1;
    }
    std::string pattern = common::placeOrdinal(static_cast<int>(form));
    if (pattern.empty()) pattern = common::placeOrdinal(0);
    return phrase(pattern, number, number);
}

std::string discountOf(long long percent) {
    const std::string value = std::to_string(percent);
    return phrase(common::discountOf(), joined({"-", percentOf(value)}), percentOf(value));
}

std::string sumOf(std::string_view sum) {
    return phrase(common::sumOf(), joined({"=", sum}), sum);
}

std::string sumOf(long long sum) {
    return sumOf(MathEX::numberToString(static_cast<double>(sum), false));
}

} // namespace qm::Language
