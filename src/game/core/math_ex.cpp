/*
 * Turns numbers, durations and dates into display text, and answers small questions of plane
 * geometry. The number functions build on `delim`, which groups digits, and on `decimalText`,
 * which puts in the language's decimal sign. That sign comes from a getter installed by
 * `useDecimalSign`, the one piece of state kept here; until then the caller's fallback is used.
 * The geometry works on plain coordinates with angles in radians, and the distance to a line is
 * found by intersecting it with a perpendicular.
 */
#include "game/core/math_ex.hpp"

#include "game/core/time_parts.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm::MathEX {
namespace {

constexpr double SHORTENED_FROM = 100'000;
constexpr double WITHOUT_TENTH_FROM = 1'000'000;

using DecimalSign = const std::string& (*)();

// Holds a getter rather than the sign itself, so the sign is asked for at each use and can change
// with the language.
DecimalSign& decimalSign() {
    static DecimalSign sign = nullptr;
    return sign;
}

// Both numbers get at least two digits, but only the first is grouped, as it may be a long count
// of days: 5 and 7 give "05" and "07".
std::string twoUnits(int first, std::string_view firstCaption, int second, std::string_view secondCaption) {
    return fmt::format("{:0>2}{} {:02}{}", delim(first), firstCaption, second, secondCaption);
}

} // namespace

std::string numberToString(double value, bool mayShorten, bool needRound) {
    if (!std::isfinite(value)) value = 0;

    // The form goes by the value before rounding, all the digits by the value after it.
    const double magnitude = std::abs(value);
    if (needRound) value = roundHalfUp(value);
    if (!mayShorten || magnitude < SHORTENED_FROM) return delim(value);

    // The tenth is cut, not rounded: 123,456 leaves 456, and 456 / 100 gives 4, so the text is 123
    // and 4 tenths. The remainder is taken from the absolute value, as the sign already stands
    // before the thousands.
    const std::string thousands = delim(std::trunc(value / 1000));
    if (magnitude >= WITHOUT_TENTH_FROM) return thousands + " k";
    return decimalText(fmt::format("{}.{} k", thousands, toInt(std::abs(value)) % 1000 / 100), ",");
}

void useDecimalSign(const std::string& (*sign)()) {
    decimalSign() = sign;
}

std::string decimalText(std::string_view number, std::string_view fallback) {
    std::string text(number);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    const std::string_view language = decimalSign() ? std::string_view(decimalSign()()) : std::string_view();
    text.replace(point, 1, language.empty() ? fallback : language);
    return text;
}

// Groups from the right, so an insertion never shifts the places still to come. For 1234567.5 the
// digits end at 7, and separators go in at 4 and then at 1; the fraction is left alone. The minus
// is added last, so that it doesn't count as a digit.
std::string delim(double value, std::string_view separator) {
    std::string text = numberText(std::abs(value));
    for (auto end = std::min(text.find_first_not_of("0123456789"), text.size()); end > 3; end -= 3) {
        text.insert(end - 3, separator);
    }
    return value < 0 ? '-' + text : text;
}

// Shows the two largest units and drops the rest without rounding: 3,725 seconds give "01h 02m",
// and 45 seconds give "00m 45s".
std::string getTimeToStringUniversal(int seconds, std::string_view day, std::string_view hour, std::string_view minute,
                                     std::string_view second) {
    const TimeParts time(seconds);
    if (time.days > 0) return twoUnits(time.days, day, time.hours, hour);
    if (time.hours > 0) return twoUnits(time.hours, hour, time.minutes, minute);
    return twoUnits(time.minutes, minute, time.seconds, second);
}

std::string getTimeToStringUniversalFull(int seconds, std::string_view day, std::string_view hour,
                                         std::string_view minute, std::string_view second) {
    const TimeParts time(seconds);
    std::string text;
    if (time.days > 0) text += fmt::format("{:02}{}", time.days, day);
    // Hours of 0 are shown after days, so that no unit is missing in the middle: 86,405 seconds
    // read "01d00h00m05s".
    if (time.days > 0 || time.hours > 0) text += fmt::format("{:02}{}", time.hours, hour);
    return text + fmt::format("{:02}{}{:02}{}", time.minutes, minute, time.seconds, second);
}

std::string getTimeToStringFormatExtended(int seconds, bool isLong, std::string_view day, std::string_view hour,
                                          std::string_view /*minute*/) {
    const TimeParts time(seconds);
    if (time.days == 0) return getTimeToStringFormat(seconds);
    if (isLong) return fmt::format("{}:{:02}:{:02}:{:02}", time.days, time.hours, time.minutes, time.seconds);
    if (time.hours == 0) return fmt::format("{}{}", time.days, day);
    return fmt::format("{}{} {}{}", time.days, day, time.hours, hour);
}

std::string dateFull(double unixSeconds, std::span<const std::string> months, std::string_view at) {
    const LocalDate date(unixSeconds);
    const auto month = static_cast<std::size_t>(date.month);
    const std::string year = date.year == LocalDate::now().year ? "" : fmt::format(" {}", date.year);
    // A month outside the list, a negative one included since the cast makes it huge, gives an
    // empty name instead of a bad access.
    return fmt::format("{} {}{} {} {}:{:02}", date.day, month < months.size() ? months[month] : "", year, at, date.hour,
                       date.minute);
}

std::string sliceString(std::string_view text, int maxChar) {
    // Compares by true value: a plain comparison would turn a negative limit into a huge unsigned
    // one and cut nothing.
    if (std::cmp_less_equal(text::length(text), maxChar)) return std::string(text);
    return text::substr(text, 0, static_cast<std::size_t>(std::max(maxChar - 4, 0))) + "...";
}

int randomRange(double max, double min) {
    // Both ends can come up: for 2 to 5 the fraction is spread over 4 whole numbers. Rounding
    // down, not towards zero, keeps the steps even below zero.
    return toInt(std::floor(Random::fraction() * (1 + max - min) + min));
}

double toDegree(double radians) {
    return toDegrees(radians);
}

double toRad(double degrees) {
    return toRadians(degrees);
}

double pointDistance(double x0, double y0, double x1, double y1) {
    return distance({x0, y0}, {x1, y1});
}

// The direction from `b` to `a`; swapping the points turns it by half a circle.
double getAngle2D(Point a, Point b) {
    return std::atan2(a.y - b.y, a.x - b.x);
}

// `na / d` and `nb / d` are the crossing's places along the first and second segment, tested from
// 0 to 1 without dividing. For (0,0)-(2,2) and (0,2)-(2,0), `d` is -8 and both others are -4:
// halfway on each. Touching ends count; parallel segments, even overlapping ones, do not.
bool lineCross(Point b, Point e, Point b1, Point e1) {
    const double d = (e1.y - b1.y) * (e.x - b.x) - (e1.x - b1.x) * (e.y - b.y);
    const double na = (e1.x - b1.x) * (b.y - b1.y) - (e1.y - b1.y) * (b.x - b1.x);
    const double nb = (e.x - b.x) * (b.y - b1.y) - (e.y - b.y) * (b.x - b1.x);
    const auto within = [d](double n) { return d > 0 ? 0 <= n && n <= d : d <= n && n <= 0; };
    return d != 0 && within(na) && within(nb);
}

// Treats both pairs as endless lines, so the point may lie outside them. The lines must not be
// parallel, since the divisor is then 0.
Point lineIntersect(Point a1, Point a2, Point b1, Point b2) {
    const double p = a1.x * a2.y - a1.y * a2.x;
    const double q = b1.x * b2.y - b1.y * b2.x;
    const Point da = a1 - a2;
    const Point db = b1 - b2;
    const double k = 1 / (da.x * db.y - da.y * db.x);
    return {(p * db.x - da.x * q) * k, (p * db.y - da.y * q) * k};
}

// The two points must differ, or there is no direction to stand across. The length 10 only sets
// the perpendicular's direction. The line is endless: from (9,3) to the line through (0,0) and
// (4,0) the distance is 3.
double getPointToLineDistance(double x1, double y1, double x2, double y2, Point point) {
    const double across = getAngle2D({x1, y1}, {x2, y2}) + toRad(90);
    const double dx = 10 * std::cos(across);
    const double dy = 10 * std::sin(across);
    const Point foot = lineIntersect({x1, y1}, {x2, y2}, {point.x + dx, point.y + dy}, {point.x - dx, point.y - dy});
    return distance(point, foot);
}

bool accessoryPlane(Point point, std::span<const Point> vertices) {
    if (vertices.size() < 2) return true;

    double sum = 0;
    // Starting from the last vertex counts the closing edge too.
    Point before = vertices.back();
    for (const Point vertex : vertices) {
        const double dot = (before.x - point.x) * (vertex.x - point.x) + (before.y - point.y) * (vertex.y - point.y);
        const double lengths = distance(point, before) * distance(point, vertex);
        sum += std::acos(dot / lengths);
        before = vertex;
    }
    // Seen from inside a convex outline, the edges' angles add up to a full turn, as 4 times 90
    // from the middle of a square. Rounding up makes good a sum that falls just short of 360.
    return std::ceil(toDegree(sum)) >= 360;
}

} // namespace qm::MathEX
