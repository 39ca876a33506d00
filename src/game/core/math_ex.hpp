#pragma once

#include "game/core/string_utils.hpp"
#include "platform/base/geometry.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Numbers and durations as the interface shows them, and the plane geometry of the maps.
namespace qm::MathEX {

/// "99 999", "123,4 k", "1 234 k". Without `mayShorten` always the whole figure; without `needRound` its fraction too,
/// after a point: "4.99" (`decimalText` writes it as the language does). The tenth of a shortened figure is parted by
/// the language's decimal sign, "123.4 k" in English, or by a comma where the language has none.
std::string numberToString(double value, bool mayShorten = true, bool needRound = true);

/// Where the sign that parts a number's decimals in the language of the texts is read: "." in English, "," in German.
/// The text table names it when it loads a language; null, or an empty sign, leaves each caller's own.
void useDecimalSign(const std::string& (*sign)());

/// A number as `numberText`, `delim` or `numberToString` wrote it, "1 234.5", with its point replaced by the
/// language's decimal sign, or by `fallback` where the language names none. Its digits and groups stay. Every number
/// with a fraction that the interface shows passes here.
std::string decimalText(std::string_view number, std::string_view fallback = ".");

/// The digits before the point in groups of three: "1 234.5".
std::string delim(double value, std::string_view separator = " ");

using StringUtils::getTimeToStringFormat;
using StringUtils::numeral;

/// The two largest units, at least minutes and seconds: "01h 02m".
std::string getTimeToStringUniversal(int seconds, std::string_view day, std::string_view hour, std::string_view minute,
                                     std::string_view second);

/// Every unit from the largest down: "01h02m05s".
std::string getTimeToStringUniversalFull(int seconds, std::string_view day, std::string_view hour,
                                         std::string_view minute, std::string_view second);

/// "01:02:05". From one day on "2d 3h", or with `isLong` "2:03:00:00".
std::string getTimeToStringFormatExtended(int seconds, bool isLong, std::string_view day = "",
                                          std::string_view hour = "", std::string_view minute = "");

/// "1 June at 9:05" in local time, with the year when it is not the current one.
std::string dateFull(double unixSeconds, std::span<const std::string> months, std::string_view at);

/// A text longer than `maxChar` 16-bit units is cut to one less than that, "..." included.
std::string sliceString(std::string_view text, int maxChar);

/// A whole number from `min` to `max`, both included.
int randomRange(double max, double min = 0);

double toDegree(double radians);
double toRad(double degrees);
double pointDistance(double x0, double y0, double x1, double y1);

/// The direction from `b` to `a`, in radians.
double getAngle2D(Point a, Point b);

/// Whether two segments meet; touching counts, lying on one line does not.
bool lineCross(Point b, Point e, Point b1, Point e1);

/// Where the two lines meet; not finite when they are parallel.
Point lineIntersect(Point a1, Point a2, Point b1, Point b2);

double getPointToLineDistance(double x1, double y1, double x2, double y2, Point point);

/// Whether the point lies inside the convex polygon.
bool accessoryPlane(Point point, std::span<const Point> vertices);

/// The map's keys as texts.
template <class Map>
std::vector<std::string> convertDictionary2Array(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(StringUtils::toText(entry.first));
    return keys;
}

} // namespace qm::MathEX
