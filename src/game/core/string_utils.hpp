#pragma once

#include "platform/base/numbers.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// The text helpers that the whole game uses. The general ones (search, trim, case) are in string_tools.hpp.
namespace qm::StringUtils {

/// As `format`, with the values as texts.
std::string formatTexts(std::string_view pattern, std::span<const std::string> values);

/// A text as it is; a number in its plain form, without digit groups.
template <class Value>
std::string toText(const Value& value) {
    if constexpr (std::is_floating_point_v<Value>) {
        return numberText(value);
    } else if constexpr (std::is_integral_v<Value>) {
        return std::to_string(value);
    } else {
        return std::string(value);
    }
}

/// Fills "{0}", "{1}" ... in one pass. A placeholder without a value stays, and so does one that a value brings in.
/// The blanks where a value meets the pattern never double, and the text never begins or ends with a blank that a
/// value brought or that stood beside an empty one: "{0} {1}." with "Stash" and "" is "Stash.", "{0} ×" with " 50 "
/// is "50 ×". In French a "de", "que", "le" or "la" just before a value that begins with a vowel or a mute h is
/// elided: "la ville de {0}" with "Yrsa" is "la ville d'Yrsa".
template <class... Values>
std::string format(std::string_view pattern, const Values&... values) {
    const std::array<std::string, sizeof...(Values)> texts{toText(values)...};
    return formatTexts(pattern, texts);
}

/// The word's form for a count: `one` for 1, 21, 101; `few` for 2 to 4, 22 to 24; `many` for the rest, 11 to 14 too.
/// That is the Russian rule, which the lists of three forms follow; a language that tells only one and other apart
/// takes `one` for 1 alone and `many` for every other count, and French `one` for 0 and 1.
std::string numeral(int count, std::string_view one, std::string_view few, std::string_view many);

/// The language whose rules `numeral` and the fill follow, as its language file names it ("ru", "en", ...); empty,
/// the Russian rule of counts and no elision, until a file names one.
void setNumeralLanguage(std::string_view language);

/// Whether a French word or name begins with a sound before which "de" becomes "d'": a vowel, accented or not, a mute
/// h ("heure", "habitant", but not "hors-la-loi" or "héros"), or a "Y" before a consonant ("Yrsa", not "Yarrowdale").
/// Tags before the first letter ("<b>Ivo</b>") are passed over.
bool elidesBefore(std::string_view word);

/// As `numeral`; a count with a fraction takes `few`, in a language of one and other `many`, and in French `one` below
/// two.
std::string numeralFraction(double count, std::string_view one, std::string_view few, std::string_view many);

/// Cyrillic in Latin letters, with "_" for a blank.
std::string russianToTranslit(std::string_view text);

/// "01:02:03", or from one day on the count of days with its word.
std::string getTimeToStringFormat(int seconds, std::string_view oneDay = "", std::string_view fewDays = "",
                                  std::string_view manyDays = "");

/// "14-05 01-06-2025" in local time, from seconds since the Unix epoch.
std::string timeToDate(int seconds, std::string_view separator = " ");

/// "1,234,567".
std::string delim(int value);

} // namespace qm::StringUtils
