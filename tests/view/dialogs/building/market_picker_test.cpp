/*
 * Opens the market's resource picker and checks which rates it lists, in what order, and which
 * taps it answers. With 0 as the given resource it lists no rates; with food it offers the other
 * three at MarketRate's value for 100 units, and a valid pick reaches the callback and closes the
 * picker.
 */
#include "view/dialogs/building/market/market_resouce_select_dialog.hpp"

#include "game/core/game_constants.hpp"
#include "game/language/game_market.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/building_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/building/market/market_rate.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using MarketPickerTest = DialogTest;

TEST_F(MarketPickerTest, OffersWhatTheGivenResourceBuys) {
    const auto market = user().city(1)->listBuildings.emplace_back(
        std::make_shared<model::BuildingInfo>("m", BuildingData::MARKET_1, 1));
    std::vector<int> picked;
    const auto openPicker = [&](int given) {
        return open<MarketResouceSelectDialog>(
            Panels::MARKET_RESOURCE_SELECT_DIALOG,
            {.superData = market, .selected1 = given, .callback = [&](bool, int id) { picked.push_back(id); }});
    };
    // Rates are recognised by their fixed beginning, so a change to that format empties this list.
    const auto rateTexts = [&] {
        std::vector<std::string> found;
        for (const auto& shown : texts())
            if (shown.text.starts_with("100 : ")) found.push_back(shown.text);
        return found;
    };

    const auto empty = openPicker(0);
    EXPECT_FALSE(shows(Language::gameMarket::nonAction()));
    EXPECT_THAT(rateTexts(), IsEmpty());
    // Closed before the next picker opens, so that the texts searched later belong to one picker.
    empty->close();

    const auto picker = openPicker(GameConstants::FOOD);
    saveScreenshot("market_picker_right");
    std::vector<std::string> expected;
    // Food is missing because it is what is given; the others stand in the order expected on
    // screen.
    for (const int id : {GameConstants::WOOD, GameConstants::METAL, GameConstants::STONE})
        expected.push_back("100 : " + std::to_string(MarketRate::between(GameConstants::FOOD, id)->received(100)));
    EXPECT_EQ(rateTexts(), expected);

    tapText(Language::gameMarket::nonAction());
    EXPECT_THAT(picked, IsEmpty()) << "what is given cannot be received";
    tapText(GameUtils::getResourceName(GameConstants::STONE));
    EXPECT_THAT(picked, ElementsAre(GameConstants::STONE));
    EXPECT_TRUE(picker->disposed());
}

} // namespace
} // namespace qm::test
