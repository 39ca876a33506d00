/*
 * Checks the bookmark helpers without a stage: the flag of a type, the reading of a stored
 * category, and the filtered list sorted by distance from a point.
 */
#include "view/components/bookmark_flags.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

std::shared_ptr<model::BookmarkInfo> at(std::string key, int type, int x, int y) {
    BookmarkDataObject data;
    data.key = std::move(key);
    data.type = type;
    data.locationX = x;
    data.locationY = y;
    return std::make_shared<model::BookmarkInfo>(std::move(data));
}

std::vector<std::string> keys(const std::vector<std::shared_ptr<model::BookmarkInfo>>& list) {
    std::vector<std::string> all;
    for (const auto& each : list) all.push_back(each->key);
    return all;
}

TEST(BookmarkFlags, EachTypeHasItsFlagAndFrameAndNoOtherHasOne) {
    EXPECT_EQ(bookmark::flagOf(1)->icon, "ico_flag_red");
    EXPECT_EQ(bookmark::flagOf(3)->frame, "bookmark_violet_frame");
    EXPECT_EQ(bookmark::flagOf(5)->frame, "bookmark_brown_frame");
    for (const int wrong : {0, 6, -1}) EXPECT_FALSE(bookmark::flagOf(wrong)) << wrong;
}

TEST(BookmarkFlags, AStoredCategoryOutsideZeroToFiveOrNoNumberReadsAsAll) {
    // The text has to be a number as a whole: "2x" and " 2" give 0, not 2. A number too long for
    // an int also gives 0 instead of failing.
    const std::pair<std::string_view, int> cases[] = {{"0", 0},  {"3", 3},  {"5", 5},  {"", 0},    {"6", 0},
                                                      {"-1", 0}, {"2x", 0}, {" 2", 0}, {"abc", 0}, {"99999999999", 0}};
    for (const auto& [stored, category] : cases) EXPECT_EQ(bookmark::categoryOf(stored), category) << stored;
}

TEST(BookmarkFlags, TheShownListIsFilteredAndNearestFirstWithEqualDistancesInTheGivenOrder) {
    // As the model keeps them: by key as text, descending, so "9" before "10".
    const std::vector list{at("9", 2, 10, 0), at("8", 1, 3, 4), at("7", 2, 0, 1), at("10", 2, 0, 10), at("1", 4, 0, 0)};
    // From the origin the distances are 0, 1, 5 (from 3 and 4), 10 and 10. The last two tie, so
    // "9" stays before "10" as in the list.
    EXPECT_THAT(keys(bookmark::shown(list, bookmark::ALL, {0, 0})), ElementsAre("1", "7", "8", "9", "10"));
    EXPECT_THAT(keys(bookmark::shown(list, 2, {0, 0})), ElementsAre("7", "9", "10"));
    EXPECT_THAT(keys(bookmark::shown(list, 3, {0, 0})), IsEmpty());
    // Seen from (10, 0), "9" is at 0, "7" at about 10.05 and "10" at about 14.1, so the order
    // follows the given point.
    EXPECT_THAT(keys(bookmark::shown(list, 2, {10, 0})), ElementsAre("9", "7", "10"));
}

} // namespace
} // namespace qm::test
