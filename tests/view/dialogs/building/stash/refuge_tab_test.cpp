/*
 * Opens the stash's page inside a real building dialog and checks what it shows for the units
 * hidden in the city: the tiles, the two buttons, the plug for an empty stash and the tutorial's
 * arrow. The tests change the city model first and dispatch the matching event afterwards, because
 * the page reads the model again when the event comes. Frames are run in between so that the
 * layout has settled before positions and visibility are read.
 */
#include "view/dialogs/building/stash/refuge_tab.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/underground_window.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/small_components.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingCodes;

const BuildingPage PAGES[]{
    {B::TYPE_STASH, BuildingPage::of<RefugeTab>, Language::undergroundWindow::tabName, 0, 233},
};

struct WithPages : BuildingDialog {
    WithPages() : BuildingDialog(PAGES) {}
};

/// Stands in for the dialog in which units are hidden or brought back, over the building dialog.
struct SendRefuge : BaseDialog {
    // The tests look for this panel straight after a tap, while the building dialog is still open,
    // so it must not wait in the panel queue.
    void initialize() override { _panelQueueAllowed = false; }
};

constexpr int SWORDSMAN = 1;
constexpr int SPY = 3;
constexpr int SHADE = 27; // an event unit

class RefugeTabTest : public DialogTest {
protected:
    void SetUp() override {
        registerPanel<SendRefuge>(Panels::SEND_REFUGE_DIALOG);
        registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    }
    Ref<WithPages> openStash() {
        _stash = std::make_shared<model::BuildingInfo>("stash", B::STASH_1, 2);
        city().listBuildings.push_back(_stash);
        // The key is the city's number, an asterisk and the building's id; the value is the page
        // to open on. It has to be set before the dialog opens.
        game().settings->setParams("1*" + std::to_string(B::STASH_1), "1");
        auto dialog = open<WithPages>(Panels::BUILDING_DIALOG, _stash);
        runFrames(2);
        return dialog;
    }
    model::CityInfo& city() { return *user().city(1); }
    static RefugeTab& page(const Ref<WithPages>& dialog) { return *dynamic_cast<RefugeTab*>(dialog->currentPage()); }
    static std::vector<int> ids(const RefugeTab& tab) {
        std::vector<int> list;
        for (const auto& tile : tab.tiles()) list.push_back(tile->id());
        return list;
    }

    std::shared_ptr<model::BuildingInfo> _stash;
};

TEST_F(RefugeTabTest, ListsTheHiddenUnitsInIdOrderAndFollowsTheStash) {
    // The unit with a count of zero must get no tile: of the ids 12, 3, 7 and 5 the page shows 3,
    // 7, 12.
    city().listUnitsWall = {{12, 40}, {SPY, 7}, {7, 1500}, {5, 0}};
    const auto dialog = openStash();
    ASSERT_TRUE(dialog);
    auto& tab = page(dialog);
    EXPECT_THAT(ids(tab), ElementsAre(SPY, 7, 12));
    EXPECT_EQ(tab.tiles()[1]->countLabel()->text(), "1 500");
    EXPECT_TRUE(tab.getBackButton()->visible());
    EXPECT_LT(tab.sendButton()->x(), tab.getBackButton()->x());
    EXPECT_FALSE(tab.emptyView()->visible());
    saveScreenshot("stash_with_units");

    // All brought back: the plug, and the hide button alone in the middle.
    city().listUnitsWall.clear();
    dispatch(ManagerStream::UNITS_WALL_DELETE);
    runFrames(2);
    EXPECT_THAT(tab.tiles(), IsEmpty());
    EXPECT_TRUE(tab.emptyView()->visible());
    EXPECT_FALSE(tab.getBackButton()->visible());
    // The button's centre is compared, not its left edge, so the check holds for whatever width
    // the button has.
    EXPECT_DOUBLE_EQ(tab.sendButton()->x() + tab.sendButton()->width() / 2, 384);
    saveScreenshot("stash_empty");

    city().listUnitsWall = {{SWORDSMAN, 3}};
    dispatch(ManagerStream::UNITS_UPDATE);
    EXPECT_THAT(ids(tab), ElementsAre(SWORDSMAN));

    tap(tab.getBackButton());
    ASSERT_TRUE(findPanel<SendRefuge>(Panels::SEND_REFUGE_DIALOG.name));
    // Both buttons open the same panel, so the flag in its data is what tells bringing back from
    // hiding.
    EXPECT_TRUE(findPanel<SendRefuge>(Panels::SEND_REFUGE_DIALOG.name)->panelData().get<SendRefugeDialogData>()->hided);
}

TEST_F(RefugeTabTest, AnEventUnitAndAUnitWithoutItsHomeStandAtLevelOne) {
    const auto& shade = DictionaryInfo::units()[SHADE];
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->accessory, UnitData::UNIT_ACCESSORY_EVENT);
    EXPECT_EQ(RefugeUnitTile::levelOf(*shade), 1);
    const auto& swordsman = *DictionaryInfo::units()[SWORDSMAN];
    EXPECT_EQ(RefugeUnitTile::levelOf(swordsman), 1);
    // The home is found among the city's buildings by the unit's buildingType. Without it the
    // level is 1; once a home of level 4 is listed, the unit's level is 4.
    city().listBuildings.push_back(std::make_shared<model::BuildingInfo>("hall", swordsman.buildingType, 4));
    EXPECT_EQ(RefugeUnitTile::levelOf(swordsman), 4);
}

TEST_F(RefugeTabTest, TheHidingStepOfTheTutorialPointsAtTheHideButtonAgainAfterTheDialogCloses) {
    const auto guide = make<FakeQuestHelp>();
    guide->questType = 19;
    game().questHelp = guide;
    game().tutorialComplete = false;
    Scope scope;
    std::vector<DisplayObject*> arrows;
    // Listens before the stash is opened, since the first arrow is sent during openStash.
    listen(scope, ManagerStream::QUEST_DIALOG_ADD_ARROW,
           [&](const QuestArrow& arrow) { arrows.push_back(arrow.template_.get()); });
    const auto dialog = openStash();
    auto& tab = page(dialog);
    ASSERT_THAT(arrows, Not(IsEmpty()));
    EXPECT_EQ(arrows.back(), tab.sendButton());

    // Emptied before each step, so that an arrow found later must have been sent after that step.
    arrows.clear();
    tap(tab.sendButton());
    ASSERT_TRUE(findPanel<SendRefuge>(Panels::SEND_REFUGE_DIALOG.name));
    PanelManager::close(Panels::SEND_REFUGE_DIALOG.name);
    runFrames(2);
    EXPECT_THAT(arrows, Not(IsEmpty()));
    arrows.clear();
    // The arrow is sent again within these 600 ms although the test dispatches nothing.
    advance(std::chrono::milliseconds(600));
    runFrames(2);
    EXPECT_THAT(arrows, Not(IsEmpty()));
}

} // namespace
} // namespace qm::test
