/*
 * Checks the arithmetic that decides how many units of each type march, bounded by a total limit
 * and by what is at home. The cases set a limit, offer types with their home counts, then change
 * counts, limit or offer and compare the entries in order. An entry's maximum is its own count
 * plus the room left under the limit, capped by its units at home, so changing one entry moves the
 * bounds of the others.
 */
#include "view/dialogs/march/army_composition.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using Offer = ArmyComposition::Offer;

constexpr int SPIES = 3;

std::vector<int> counts(const ArmyComposition& army) {
    std::vector<int> list;
    for (const auto& entry : army.entries()) list.push_back(entry.count);
    return list;
}

std::vector<int> maxima(const ArmyComposition& army) {
    std::vector<int> list;
    for (const auto& entry : army.entries()) list.push_back(entry.maximum);
    return list;
}

// Types are numbered from 1 by position: {20, 30} offers 20 of type 1 and 30 of type 2.
ArmyComposition withHome(int limit, std::vector<int> atHome, int group = 1) {
    ArmyComposition army;
    army.setLimit(limit);
    std::vector<Offer> offers;
    for (int type = 1; type <= static_cast<int>(atHome.size()); ++type)
        offers.push_back({type, atHome[type - 1], group});
    army.offer(offers);
    return army;
}

TEST(ArmyComposition, SelectAllOverTheLimitSharesInProportionAndTrimsTheRoundingInEntryOrder) {
    auto army = withHome(100, {50, 50, 50});
    army.selectAll();
    // An even share is 33.3. The result fits shares rounded up to 34, 102 together, with one unit
    // taken off the first entry and one off the second.
    EXPECT_THAT(counts(army), ElementsAre(33, 33, 34));
    EXPECT_THAT(maxima(army), ElementsAre(33, 33, 34));
    EXPECT_EQ(army.total(), 100);

    // Within the limit every unit at home goes, and the maxima are what is at home.
    auto small = withHome(100, {20, 30});
    small.selectAll();
    EXPECT_THAT(counts(small), ElementsAre(20, 30));
    EXPECT_THAT(small.army(), ElementsAre(Pair(1, 20), Pair(2, 30)));
}

TEST(ArmyComposition, SelectAllOfAGroupLeavesTheOtherTypesAtNothing) {
    ArmyComposition army;
    army.setLimit(100);
    army.offer({{1, 80, 1}, {2, 90, SPIES}, {3, 60, SPIES}});
    // 150 spies for 100 places: 60 and 40.
    army.setCount(1, 40);
    // Type 1 holds 40 at this point, so the zero expected for it shows that its count is cleared,
    // not merely skipped.
    army.selectAll(SPIES);
    EXPECT_THAT(counts(army), ElementsAre(0, 60, 40));
    EXPECT_EQ(army.total(), 100);
}

TEST(ArmyComposition, ALowerLimitTakesOnlyTheExcessOffTileByTileAndLeavesTheRoomItStillAllows) {
    const struct {
        std::vector<int> chosen;
        std::vector<int> left;
    } cases[]{
        {{60, 40}, {40, 40}},       {{50, 40}, {40, 40}}, {{20, 20, 20, 20, 20}, {0, 20, 20, 20, 20}},
        {{5, 70, 20}, {0, 60, 20}}, {{30, 20}, {30, 20}},
    };
    for (const auto& [chosen, left] : cases) {
        auto army = withHome(100, std::vector<int>(chosen.size(), 100));
        for (int type = 1; type <= static_cast<int>(chosen.size()); ++type) army.setCount(type, chosen[type - 1]);
        // For {5, 70, 20} the total of 95 is 15 too many: the first entry gives its 5, the second
        // the other 10, and the third is untouched. {30, 20} already fits and stays as it is.
        army.setLimit(80);
        EXPECT_THAT(counts(army), ElementsAreArray(left)) << testing::PrintToString(chosen);
        EXPECT_LE(army.total(), 80);
        for (const auto& entry : army.entries())
            EXPECT_EQ(entry.maximum, std::min(100, entry.count + 80 - army.total())) << entry.type;
    }
}

TEST(ArmyComposition, TheMaximaFollowTheRoomAndTheUnitsAtHome) {
    auto army = withHome(100, {70, 50});
    army.setCount(1, 60);
    EXPECT_THAT(maxima(army), ElementsAre(70, 40));
    // 90 is cut to 40: 50 are at home, but type 1 already takes 60 of the 100 places.
    army.setCount(2, 90);
    EXPECT_THAT(counts(army), ElementsAre(60, 40));
    EXPECT_THAT(maxima(army), ElementsAre(60, 40));

    // Fewer at home than chosen: the count falls with them and frees room for the others.
    army.offer({{1, 30, 1}, {2, 50, 1}});
    EXPECT_THAT(counts(army), ElementsAre(30, 40));
    // The total is now 70, which leaves 30 places. Type 2 could reach 70 by room but has 50 at
    // home.
    EXPECT_THAT(maxima(army), ElementsAre(30, 50));

    // No command centre: nothing can go.
    army.setLimit(0);
    EXPECT_THAT(counts(army), ElementsAre(0, 0));
    EXPECT_THAT(maxima(army), ElementsAre(0, 0));
    army.selectAll();
    EXPECT_EQ(army.total(), 0);
}

TEST(ArmyComposition, ATypeOfferedLaterIsAppendedAndOneNoLongerOfferedGoes) {
    auto army = withHome(100, {10, 10});
    army.setCount(1, 10);
    // The returned list names just the newly added types. Type 2 keeps its entry, and the 10 units
    // chosen of type 1 vanish with theirs.
    EXPECT_THAT(army.offer({{2, 10, 1}, {5, 10, 1}}), ElementsAre(5));
    EXPECT_THAT(army.entries(),
                ElementsAre(Field(&ArmyComposition::Entry::type, 2), Field(&ArmyComposition::Entry::type, 5)));
    EXPECT_TRUE(army.army().empty());
    EXPECT_EQ(army.find(1), nullptr);
}

TEST(ArmyComposition, RestoredCountsStayWithinTheLimitAndWhatIsAtHome) {
    auto army = withHome(50, {30, 30});
    // Type 1 is cut to the 30 at home, which leaves 20 of the 50 places for type 2. Type 7 is not
    // on offer and gains no entry.
    army.restore({{1, 40}, {2, 25}, {7, 5}});
    EXPECT_THAT(counts(army), ElementsAre(30, 20));
}

} // namespace
} // namespace qm::test
