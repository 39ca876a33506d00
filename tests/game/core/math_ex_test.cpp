/*
 * Checks the number, duration, text-slicing, date, random and geometry helpers against fixed
 * results, mostly as tables of input and expected text. The texts are compared exactly, so the
 * cases sit where rounding, clamping or a limit changes the answer. The date and random tests keep
 * a TestRuntime alive for their whole body; the others call the helpers directly.
 */
#include "game/core/math_ex.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

#include <ctime>
#include <set>

namespace qm::MathEX {
namespace {

// The value is rounded first, halves going up, and then shortened by cutting: 100999 stays 100,9
// k, while 100999.6 becomes 101000 and reads 101,0 k. Whether to shorten is decided before
// rounding, so 99999.7 reads 100 000 without the k.
TEST(MathEXTest, NumbersOnScreen) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.4, "0"},
        {NAN, "0"},
        {1234.5, "1 235"},
        {-1234.5, "-1 234"},
        {99999, "99 999"},
        {99999.7, "100 000"},
        {100000, "100,0 k"},
        {100999, "100,9 k"},
        {100999.6, "101,0 k"},
        {999999, "999,9 k"},
        {-123456, "-123,4 k"},
        {1000000, "1 000 k"},
        {12345678, "12 345 k"},
        {5e12, "5 000 000 000 k"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numberToString(value), text) << value;
    EXPECT_EQ(numberToString(1234567, false), "1 234 567");
    EXPECT_EQ(numberToString(1234.2575, false, false), "1 234.2575");
}

// 90061 seconds are one day, one hour, one minute and one second; the universal form keeps the two
// largest units of these. A negative time counts as zero.
TEST(MathEXTest, Durations) {
    const struct {
        int seconds;
        const char *universal, *full, *brief, *extended;
    } cases[] = {
        {-1, "00m 00s", "00m00s", "00:00:00", "00:00:00"},
        {600, "10m 00s", "10m00s", "00:10:00", "00:10:00"},
        {3725, "01h 02m", "01h02m05s", "01:02:05", "01:02:05"},
        {90061, "01d 01h", "01d01h01m01s", "1d 1h", "1:01:01:01"},
        {1000 * 86400, "1 000d 00h", "1000d00h00m00s", "1000d", "1000:00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getTimeToStringUniversal(c.seconds, "d", "h", "m", "s"), c.universal);
        EXPECT_EQ(getTimeToStringUniversalFull(c.seconds, "d", "h", "m", "s"), c.full);
        EXPECT_EQ(getTimeToStringFormatExtended(c.seconds, false, "d", "h", "m"), c.brief);
        EXPECT_EQ(getTimeToStringFormatExtended(c.seconds, true, "d", "h", "m"), c.extended);
    }
}

TEST(MathEXTest, SlicingCountsUnitsNotBytes) {
    EXPECT_EQ(sliceString("абвгдежзик", 10), "абвгдежзик");
    // The three dots count towards the limit, but a limit below three still gives all of them.
    EXPECT_EQ(sliceString("абвгдежзик", 8), "абвг...");
    EXPECT_EQ(sliceString("абвгдежзик", 2), "...");
}

TEST(MathEXTest, DatesAreLocalAndNameOnlyAnotherYear) {
    const test::TestRuntime runtime; // Its calendar stands in 2025.
    const std::vector<std::string> months{"January", "February", "March"};
    const auto morning = [](int year) {
        // Months count from zero, so 2 is March. The -1 lets mktime work out daylight saving
        // itself, which keeps 9:05 local in any time zone.
        std::tm local{.tm_min = 5, .tm_hour = 9, .tm_mday = 2, .tm_mon = 2, .tm_year = year - 1900, .tm_isdst = -1};
        return static_cast<int>(std::mktime(&local));
    };
    EXPECT_EQ(dateFull(morning(2025), months, "at"), "2 March at 9:05");
    EXPECT_EQ(dateFull(morning(2024), months, "at"), "2 March 2024 at 9:05");
    EXPECT_EQ(StringUtils::timeToDate(morning(2024), ", "), "09-05, 02-03-2024");
    // Neither a time far outside the calendar nor an empty month list may break the call.
    EXPECT_THAT(dateFull(1e300, {}, "at"), testing::HasSubstr(" at "));
}

TEST(MathEXTest, RandomRangeIncludesBothEnds) {
    const test::TestRuntime runtime;
    std::set<int> drawn;
    // The bounds are given in reverse on purpose, and 200 draws make missing one of three values
    // practically impossible.
    for (int i = 0; i < 200; ++i) drawn.insert(randomRange(1, -1));
    EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1));
}

TEST(MathEXTest, Geometry) {
    EXPECT_TRUE(lineCross({0, 0}, {4, 4}, {0, 4}, {4, 0}));
    EXPECT_TRUE(lineCross({0, 4}, {4, 0}, {0, 0}, {4, 4}));
    // A shared end point counts as crossing, but overlapping pieces of the same line, as in the
    // next check, do not.
    EXPECT_TRUE(lineCross({0, 0}, {4, 4}, {4, 4}, {8, 0}));
    EXPECT_FALSE(lineCross({0, 0}, {4, 4}, {2, 2}, {6, 6}));
    EXPECT_FALSE(lineCross({0, 0}, {1, 1}, {0, 4}, {4, 0}));
    // The same segments do not cross above, because the first stops at (1, 1); here both are
    // extended as lines.
    EXPECT_EQ(lineIntersect({0, 0}, {1, 1}, {0, 4}, {4, 0}), Point(2, 2));
    EXPECT_DOUBLE_EQ(toDegree(getAngle2D({1, 3}, {1, 1})), 90);
    // The point lies beyond the end at x = 5, so 30 is the distance to the endless line, not to
    // the segment.
    EXPECT_NEAR(getPointToLineDistance(0, 1, 5, 1, {40, 31}), 30, 1e-9);

    const Point square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(accessoryPlane({1, 3}, square));
    EXPECT_FALSE(accessoryPlane({5, 3}, square));
    // A corner of the polygon counts as outside.
    EXPECT_FALSE(accessoryPlane({4, 4}, square));
}

} // namespace
} // namespace qm::MathEX
