#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace qm {

/// Real to integer, the one way: cut toward zero and wrapped to 32 bits; NaN and infinity give 0.
std::int32_t toInt(double value);
std::uint32_t toUint(double value);
/// Cut toward zero and held at the ends of the range; NaN gives 0.
std::int64_t toInt64(double value);

/// Halves go toward +infinity: 2.5 gives 3, -2.5 gives -2.
double roundHalfUp(double value);
inline std::int32_t roundToInt(double value) {
    return toInt(roundHalfUp(value));
}

/// Like std::clamp, but safe for any input: `low` wins over a lower `high`, and over NaN.
template <class T>
constexpr T clampTo(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    if (value > high) value = high;
    return value > low ? value : low;
}

/// The sum of whole numbers held at the ends of the range of `int`, as a sum of counts that a server sends must be.
template <class... T>
constexpr std::int32_t saturatingSum(T... values) {
    static_assert(sizeof...(T) < 1000 && (std::is_same_v<T, std::int32_t> && ...));
    const std::int64_t sum = (std::int64_t{0} + ... + std::int64_t{values});
    return static_cast<std::int32_t>(clampTo<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

/// `to - from` in seconds, held within -INT32_MAX to INT32_MAX, so that its negation holds too: the time left until
/// a time that a server sends, or gone since it, whatever the server sent and whatever its clock reads.
constexpr std::int32_t secondsBetween(std::int32_t from, std::int32_t to) {
    const std::int64_t difference = std::int64_t{to} - std::int64_t{from};
    return static_cast<std::int32_t>(clampTo<std::int64_t>(difference, -INT32_MAX, INT32_MAX));
}

/// The shortest plain form that reads back the same: "4.99", "5", "NaN", "-Infinity".
std::string numberText(double value);
/// The longest that `writeFiniteNumber` writes: a sign, "0." and the 324 decimals of the smallest double.
inline constexpr std::size_t LONGEST_NUMBER_TEXT = 400;
/// Writes numberText of a finite `value` from `start`, where LONGEST_NUMBER_TEXT characters fit; returns the end.
char* writeFiniteNumber(char* start, double value);
/// With exactly that many decimals: "5.00".
std::string fixedText(double value, int decimals);

/// The whole text as a decimal or "0x" number. Blanks around it are ignored; empty is 0 and anything else NaN.
double parseNumber(std::string_view text);
/// The number that the text begins with ("12.5px" gives 12.5), or NaN.
double parseFloat(std::string_view text);
/// The whole number that the text begins with ("12.5px" gives 12), or NaN.
double parseInt(std::string_view text, int base = 10);

} // namespace qm
