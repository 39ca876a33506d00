/*
 * Converts doubles to integers and to text, and text back to doubles, without any shared state.
 * The parsers trim the text and pass it through the take... helpers, each of which shortens the
 * view by what it read; parseNumber() then insists that nothing is left, while parseFloat() and
 * parseInt() ignore the rest.
 */
#include "platform/base/numbers.hpp"

#include "platform/base/text.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace qm {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// Each of these takes what it reads off the front of the text.

bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes one sign at most: of "+-5" it leaves "-5", which takeDecimal() then refuses.
double takeSign(std::string_view& text) {
    if (takePrefix(text, "-")) return -1;
    takePrefix(text, "+");
    return 1;
}

bool takeHexMark(std::string_view& text) {
    return takePrefix(text, "0x") || takePrefix(text, "0X");
}

double takeDigits(std::string_view& text, int base) {
    // NaN stands for "no digit yet", so a text without digits differs from one that reads 0. "ff"
    // in base 16 goes 15, then 15 * 16 + 15 = 255.
    double value = NOT_A_NUMBER;
    for (int digit = 0; !text.empty(); text.remove_prefix(1)) {
        if (std::from_chars(text.data(), text.data() + 1, digit, base).ec != std::errc()) break;
        value = std::isnan(value) ? digit : value * base + digit;
    }
    return value;
}

double takeDecimal(std::string_view& text) {
    if (takePrefix(text, "Infinity")) return INFINITE;
    // from_chars would also take a minus, "inf" or "nan", so the first character is checked
    // beforehand.
    if (text.find_first_of("0123456789.") != 0) return NOT_A_NUMBER;
    double value = NOT_A_NUMBER;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const auto digits = text.substr(0, end - text.data());
    text.remove_prefix(digits.size());
    // Out of range, from_chars leaves `value` untouched, so the text has to decide: "1e999" gives
    // infinity, "1e-999" gives 0.
    if (error != std::errc::result_out_of_range) return value;
    return text::contains(digits, "-") || digits.starts_with("0.") ? 0 : INFINITE;
}

} // namespace

std::uint32_t toUint(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double RANGE = 4294967296.0;
    if (std::abs(value) >= RANGE) value = std::fmod(value, RANGE);
    // By way of a signed 64-bit integer, since casting a negative double straight to unsigned is
    // undefined: -1.5 becomes -1, then 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

std::int32_t toInt(double value) {
    // The same 32 bits read as signed: 3000000000 gives -1294967296.
    return static_cast<std::int32_t>(toUint(value));
}

std::int64_t toInt64(double value) {
    using Limits = std::numeric_limits<std::int64_t>;
    if (std::isnan(value)) return 0;
    // Checked before the cast, which is undefined out of range. Infinity ends here too.
    if (std::abs(value) >= 0x1p63) return value > 0 ? Limits::max() : Limits::min();
    return static_cast<std::int64_t>(value);
}

double roundHalfUp(double value) {
    const double below = std::floor(value);
    // Adding 0.5 before the floor could itself round up: 0.49999999999999994 would give 1.
    return value - below >= 0.5 ? below + 1 : below;
}

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char digits[LONGEST_NUMBER_TEXT];
    return {digits, writeFiniteNumber(digits, value)};
}

char* writeFiniteNumber(char* start, double value) {
    char* const end = start + LONGEST_NUMBER_TEXT;
    // Whole numbers this small fit an int64 exactly, and negative zero comes out as "0".
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        return std::to_chars(start, end, static_cast<std::int64_t>(value)).ptr;
    }
    // Fixed format without a precision gives the shortest digits that read back the same, never an
    // exponent.
    return std::to_chars(start, end, value, std::chars_format::fixed).ptr;
}

std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) return numberText(value);
    decimals = clampTo(decimals, 0, 15);
    const double scale = std::pow(10.0, decimals);
    // Rounded here because formatting alone takes an exact tie to the even digit: 0.125 with 2
    // decimals becomes 12.5, 13, then 0.13 rather than 0.12.
    const double rounded = std::abs(value) < 1e15 ? roundHalfUp(value * scale) / scale : value;
    // Negative zero equals 0 as well, so it never prints as "-0.00".
    return fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);
}

double parseNumber(std::string_view text) {
    text = text::trim(text);
    if (text.empty()) return 0;
    const double sign = takeSign(text);
    // The sign comes before the mark, so "-0x10" gives -16.
    const double value = takeHexMark(text) ? takeDigits(text, 16) : takeDecimal(text);
    return text.empty() ? sign * value : NOT_A_NUMBER;
}

double parseFloat(std::string_view text) {
    text = text::trim(text);
    const double sign = takeSign(text);
    // Knows no hex, so "0x10" gives 0; an empty text gives NaN, unlike in parseNumber().
    return sign * takeDecimal(text);
}

double parseInt(std::string_view text, int base) {
    text = text::trim(text);
    const double sign = takeSign(text);
    if (base == 16) takeHexMark(text);
    // from_chars requires a base from 2 to 36.
    return sign * takeDigits(text, clampTo(base, 2, 36));
}

} // namespace qm
