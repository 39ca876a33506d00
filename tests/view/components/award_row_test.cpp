/*
 * Checks how a present's raw entries become the awards of a row: their order, their amounts as
 * text, and what is left out.
 */
#include "view/components/award_row.hpp"

#include "game/core/game_constants.hpp"
#include "game/language/language.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/view_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;
using AwardRowTest = test::ViewTest;

TEST_F(AwardRowTest, OrdersThePartsAndSkipsWhatTheRulesLack) {
    using namespace GameConstants;
    const auto item = [](int id, int count) {
        return Json::object({{"pid", TYPE_PRESENT_ITEM}, {"iid", id}, {"c", count}});
    };
    Json entries = Json::array();
    // Five entries give four awards: the rules have no item 99999. A count of 0 is kept, and item
    // 1 comes before item 2 although it was added later. Money and experience lead, though they
    // were added last.
    entries.push(item(2, 0)).push(item(99'999, 5)).push(item(1, 3));
    entries.push(Json::object({{"pid", TYPE_PRESENT_XP}, {"xp", 20}}));
    entries.push(Json::object({{"pid", TYPE_PRESENT_MONEY}, {"m", 1500}}));

    std::vector<std::string> amounts;
    for (const auto& award : awardsOf(PresentData(entries))) amounts.push_back(award.amount);
    EXPECT_THAT(amounts, ElementsAre("1 500", "20", "3 pieces", "0 pieces"));
    EXPECT_THAT(awardsOf(PresentData()), IsEmpty());

    // Crystals and experience are amounts, which no language counts in pieces or units ("1 500 шт.", "30 ед.").
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-ru.json")));
    EXPECT_EQ(awardsOf(PresentData(entries)).at(0).amount, "1 500");
    EXPECT_EQ(awardsOf(PresentData(entries)).at(1).amount, "20");
    // The language is shared by the whole process, so Russian must not stay on for later tests.
    Language::reset();
}

} // namespace
} // namespace qm
