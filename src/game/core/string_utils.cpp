#include "game/core/string_utils.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/time_parts.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

#include <algorithm>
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

} // namespace

std::string formatTexts(std::string_view pattern, std::span<const std::string> values) {
    std::string result;
    for (auto brace = pattern.find('{'); brace != pattern.npos; brace = pattern.find('{')) {
        result += pattern.substr(0, brace);
        pattern.remove_prefix(brace + 1);

        std::size_t index = 0;
        const auto [end, error] = std::from_chars(pattern.data(), pattern.data() + pattern.size(), index);
        const auto digits = static_cast<std::size_t>(end - pattern.data());
        if (error == std::errc() && pattern.substr(digits).starts_with('}') && index < values.size()) {
            result += values[index];
            pattern.remove_prefix(digits + 1);
        } else {
            result += '{';
        }
    }
    return result += pattern;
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
