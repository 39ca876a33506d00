#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/view/view_test.hpp"
#include "view/dialogs/building/info/info_tab_units_bonuses.hpp"
#include "view/widgets/image_frames.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using UnitsBonusesTest = ViewTest;

// Five characteristics stack down the left column from y 218, each row by its own height; the price and the training
// time start again at the same height in the right one, at x 372, under their caption.
TEST_F(UnitsBonusesTest, TheRowsStackInTwoColumnsFromUnderTheirCaptions) {
    show<ImageBackground>(768, 1024);
    int home = 0;
    for (const auto& [id, building] : DictionaryInfo::buildings()) {
        if (!home && HelperUserInfo::getUnitFromBuildingId(id)) home = id;
    }
    ASSERT_NE(home, 0) << "the pack has a building that trains a unit";
    const auto view = show<InfoTabUnitsBonuses>(home, 3);
    view->setPosition(24, 40);
    saveScreenshot("units_bonuses");

    std::vector<const DisplayObject*> rows;
    for (const auto& child : view->children()) {
        if (child.as<InfoTabBonusesTile>()) rows.push_back(child.get());
    }
    ASSERT_GT(rows.size(), std::size_t(InfoTabUnitsBonuses::COLUMN));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const bool left = index < InfoTabUnitsBonuses::COLUMN;
        const bool first = index == 0 || index == InfoTabUnitsBonuses::COLUMN;
        const Point wanted{left ? 0.0 : 372.0, first ? 218.0 : rows[index - 1]->bottom()};
        EXPECT_EQ(rows[index]->position(), wanted) << "row " << index + 1;
    }
}

} // namespace
} // namespace qm::test
