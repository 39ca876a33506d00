/*
 * Checks the arithmetic that turns a daily quest's points into the filled length of its progress
 * bar, without opening a dialog.
 */
#include "view/dialogs/daily_quest/daily_quest_info.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

std::vector<CheckPointData> checkPoints(std::initializer_list<int> points) {
    std::vector<CheckPointData> list;
    for (const int each : points) {
        CheckPointData point;
        point.points = each;
        list.push_back(std::move(point));
    }
    return list;
}

// The marks lie at 138, 351 and 711, whatever points they stand for, and a value between two
// points is placed in proportion. With 100, 300 and 1000, a value of 200 is halfway through the
// second segment: 138 plus half of 213 is 244.5, expected as 244. Past the last point the length
// stays put, and no points give 0.
TEST(DailyQuestProgress, FillsEachSegmentUpToItsCheckPointsMark) {
    struct Case {
        std::vector<CheckPointData> points;
        int value;
        int length;
    };
    const std::vector<Case> cases{
        {checkPoints({100, 300, 1000}), 0, 0},
        {checkPoints({100, 300, 1000}), 50, 69},
        {checkPoints({100, 300, 1000}), 100, 138},
        {checkPoints({100, 300, 1000}), 200, 244},
        {checkPoints({100, 300, 1000}), 650, 531},
        {checkPoints({100, 300, 1000}), 1000, 711},
        {checkPoints({100, 300, 1000}), 5000, 711},
        {checkPoints({1, 21, 40}), 0, 0},
        {checkPoints({1, 21, 40}), 1, 138},
        // Fewer check points end the bar at the last one there is.
        {checkPoints({100, 300}), 300, 351},
        {checkPoints({100, 300}), 9000, 351},
        {checkPoints({100}), 50, 69},
        {checkPoints({}), 500, 0},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(DailyQuestProgress::fillLength(each.points, each.value), each.length)
            << each.value << " of " << each.points.size() << " check points";
    }
}

} // namespace
} // namespace qm
