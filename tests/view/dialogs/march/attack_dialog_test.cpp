/*
 * Drives the march dialog by taps, from the marshal list through the next button to the units, and
 * checks what it shows and what it sends. Counts set on the unit tiles go into the tab's
 * composition, and the attack button turns that into a march on the user action stream, where the
 * fixture records it. The march type passed as mType changes the title, the units on offer,
 * whether the load is visible and where the button leads. The last case calls the title functions
 * directly, without a dialog.
 */
#include "view/dialogs/march/attack_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/attack_dialog_mobile.hpp"
#include "game/language/attack_info.hpp"
#include "game/language/attack_tab.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/cooperative_dialog.hpp"
#include "game/language/location.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/military/attack_unit_tile.hpp"
#include "view/dialogs/march/attack_tab.hpp"
#include "view/dialogs/march/attack_tab_ui.hpp"
#include "view/dialogs/march/attack_title.hpp"
#include "view/dialogs/march/select_marhal_tile.hpp"
#include "view/dialogs/select_marshal/select_marshal_dialog.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingCodes;

// Unit types, used as keys of the city's unit map. The unit tiles appear in this same order.
constexpr int SWORDSMAN = 1;
constexpr int FAUN = 2;
constexpr int SPY = 3;
// A location type, unlike the unit types above.
constexpr int CAMP = 9;

std::shared_ptr<model::WorldLocation> place(int type, int level, int x, int y) {
    auto cell = std::make_shared<model::WorldLocation>();
    cell->location->type = type;
    cell->location->level = level;
    cell->location->x = x;
    cell->location->y = y;
    return cell;
}

/// Stands in for a dialog that a tap leads to.
struct Elsewhere : BaseDialog {};

class AttackDialogTest : public DialogTest {
protected:
    explicit AttackDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    void SetUp() override {
        city().listBuildings.push_back(std::make_shared<model::BuildingInfo>("cc", B::COMMAND_CENTER_1, 1));
        // 280 units in all, more than the limit of 200 that the tests expect, so selecting
        // everything has to run into the limit.
        city().listUnits = {{SWORDSMAN, 150}, {FAUN, 90}, {SPY, 40}};
        // Marshals 2 and 3 tie on level and differ in experience, so the best one can be found
        // neither by level alone nor by taking the first.
        hire(1, 3, 50);
        hire(2, 6, 10);
        hire(3, 6, 400);
        registerPanel<SelectMarshalDialog>(Panels::SELECT_MARSHAL_DIALOG);
        registerPanel<Elsewhere>(Panels::UNIT_PARAMS_DIALOG);
        // Keeps whole marches, so that a test can compare the marshal, type, target and units
        // together.
        UserActionStream::Bus::dispatcher().listen(_scope, UserActionStream::MARCH_SEND_MARCH,
                                                   [this](const MarchComposition& march) { sent.push_back(march); });
    }

    // Dereferences without a check, so the loaded user must own city 1.
    model::CityInfo& city() { return *user().city(1); }
    // Appends, so with ids hired as 1, 2, 3 a marshal sits at index id - 1. The load check relies
    // on this when it reads listMarshals[2] for marshal 3.
    void hire(int id, int level, int xp) {
        auto marshal = std::make_shared<model::MarshalInfo>();
        marshal->id = id;
        marshal->level = level;
        marshal->xp = xp;
        user().listMarshals.push_back(marshal);
    }
    // The default target is a camp at 12, 9. The same coordinates are expected again in the march
    // time and in the march that is sent.
    Ref<AttackDialog> openAttack(int mType, std::shared_ptr<model::WorldLocation> cell = place(CAMP, 4, 12, 9)) {
        auto dialog = open<AttackDialog>(Panels::ATTACK_DIALOG, {.location = std::move(cell), .mType = mType});
        runFrames(2);
        return dialog;
    }
    static AttackTab& page(const Ref<AttackDialog>& dialog) { return *dialog->page(); }
    // Reads the tiles rather than the composition, so it tells what the page shows.
    static std::vector<int> counts(const AttackTab& tab) {
        std::vector<int> list;
        for (const auto& tile : tab.unitTiles()) list.push_back(tile->count());
        return list;
    }
    std::vector<MarchComposition> sent;

private:
    Scope _scope;
};

TEST_F(AttackDialogTest, AnAttackMarksTheBestMarshalAndSendsTheArmyAtItsLimitWithItsLoadAndTime) {
    const auto dialog = openAttack(1);
    ASSERT_TRUE(dialog);
    auto& tab = page(dialog);
    EXPECT_EQ(dialog->header().titleText(), GameUtils::capitalizeFirst(Language::attackTab::attackCaption()));
    EXPECT_TRUE(tab.showingMarshals());
    ASSERT_THAT(tab.marshalTiles(), SizeIs(3));
    // Of the two at level 6, the one with more experience.
    EXPECT_EQ(tab.generalId(), 3);
    EXPECT_FALSE(tab.marshalTiles()[0]->selected());
    EXPECT_TRUE(tab.marshalTiles()[2]->selected());
    EXPECT_EQ(tab.maxUnits(), 200);
    saveScreenshot("attack_marshals");

    tap(tab.layout().marshalPanel().nextButton());
    EXPECT_FALSE(tab.showingMarshals());
    ASSERT_THAT(tab.unitTiles(), SizeIs(3));
    tap(tab.layout().topPanel().selectButton());
    EXPECT_EQ(tab.composition().total(), 200);
    // A copy, taken before the attack button is tapped, so the later comparison with the sent
    // march does not depend on what the tap does to the tab.
    const auto army = tab.composition().army();
    const auto& panel = tab.layout().attackPanel();
    EXPECT_EQ(panel.countLabel()->text(), Language::attackDialogMobile::playerArmy() + " 200/200");
    // The expected load comes from the same helper the game offers, fed with the armors of the
    // chosen marshal, so the check covers which army and marshal are used, not the formula.
    const int load = GameUtils::maxUnitsLoad(army, user().listMarshals[2]->armors, GameUtils::getBoostsLoad());
    EXPECT_EQ(panel.vesLabel()->text(), Language::attackTab::textVes() + Language::common::doubleDot() + " " +
                                            MathEX::numberToString(load, false));
    EXPECT_TRUE(panel.vesLabel()->visible());
    const int seconds = HelperUserInfo::getTimeUnitsMarch(army, CityProxy::position(), {12, 9}, 3, 1, false);
    // Guards the next check: two texts for a time of zero would also agree.
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(panel.timeLabel()->text(), GameUtils::getTimeToStringUniversal(seconds));
    saveScreenshot("attack_units");

    tap(panel.attackButton());
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].generalId, 3);
    EXPECT_EQ(sent[0].typemarch, 1);
    EXPECT_EQ(sent[0].x, 12);
    EXPECT_EQ(sent[0].y, 9);
    EXPECT_EQ(sent[0].units, army);
}

TEST_F(AttackDialogTest, BackStepsFromTheUnitsToTheMarshalsAndThenCloses) {
    const auto dialog = openAttack(1);
    auto& tab = page(dialog);
    tap(tab.layout().marshalPanel().nextButton());
    // A count that can be recognised after stepping back: leaving the units must not clear the
    // composition.
    tab.unitTiles()[0]->updateCount(30);
    back();
    EXPECT_TRUE(tab.showingMarshals());
    EXPECT_FALSE(dialog->disposed());
    EXPECT_EQ(tab.composition().total(), 30);
    back();
    runFrames(1);
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(AttackDialogTest, ACompositionSurvivesTheMarshalsCard) {
    const auto dialog = openAttack(1);
    auto& tab = page(dialog);
    // His portrait chooses him before his card opens.
    // The list stands at the chosen one, the last; the first is above.
    EXPECT_GT(tab.marshalList().verticalScrollPosition(), 0);
    tab.marshalList().setVerticalScrollPosition(0);
    runFrames(1);
    // The first tile is marshal 1, not the one marked on opening, so finding 1 chosen later proves
    // that the tap's choice was carried over.
    tap(tab.marshalTiles()[0]->badge().iconSlot());
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
    ASSERT_TRUE(findPanel<SelectMarshalDialog>(Panels::SELECT_MARSHAL_DIALOG.name));
    back();
    runFrames(3);
    // The dialog found here is a new one. The earlier handle and tab still refer to the disposed
    // dialog, so from now on the page is reached through the new handle.
    auto again = Ref<AttackDialog>(findPanel<AttackDialog>(Panels::ATTACK_DIALOG.name));
    ASSERT_TRUE(again);
    EXPECT_EQ(page(again).generalId(), 1);

    tap(page(again).layout().marshalPanel().nextButton());
    page(again).unitTiles()[1]->updateCount(25);
    // The restore data follows the count as it changes, without waiting for a tap that leaves the
    // page. Types at zero are left out of it.
    EXPECT_THAT(again->data().restoreData->armyUnits, Optional(ElementsAre(Pair(FAUN, 25))));
    // A unit's card, and back.
    tap(page(again).unitTiles()[0]->layout().iconConatainer());
    runFrames(2);
    back();
    runFrames(3);
    auto third = Ref<AttackDialog>(findPanel<AttackDialog>(Panels::ATTACK_DIALOG.name));
    ASSERT_TRUE(third);
    runFrames(8);
    // This dialog opens on the units, where the last one was left, whereas the second opened on
    // the marshals and needed the next button.
    EXPECT_FALSE(page(third).showingMarshals());
    EXPECT_EQ(page(third).generalId(), 1);
    EXPECT_THAT(counts(page(third)), ElementsAre(0, 25, 0));
    EXPECT_EQ(page(third).layout().attackPanel().countLabel()->text(),
              Language::attackDialogMobile::playerArmy() + " 25/200");
}

TEST_F(AttackDialogTest, ASpyMarchOffersOnlySpiesAndShowsNoLoad) {
    const auto dialog = openAttack(2);
    auto& tab = page(dialog);
    EXPECT_EQ(dialog->header().titleText(), GameUtils::capitalizeFirst(Language::attackTab::spyCaption()));
    tap(tab.layout().marshalPanel().nextButton());
    // Swordsmen and fauns are at home too, but a march of type 2 must not offer them.
    ASSERT_THAT(tab.unitTiles(), SizeIs(1));
    EXPECT_EQ(tab.unitTiles()[0]->type(), SPY);
    tap(tab.layout().topPanel().selectButton());
    // All 40 spies at home fit under the limit, so nothing is cut.
    EXPECT_THAT(tab.composition().army(), ElementsAre(Pair(SPY, 40)));
    EXPECT_FALSE(tab.layout().attackPanel().vesLabel()->visible());
}

TEST_F(AttackDialogTest, AChosenMarshalWithALowerLimitTakesOnlyTheExcessOff) {
    const auto dialog = openAttack(1);
    auto& tab = page(dialog);
    tap(tab.layout().marshalPanel().nextButton());
    // 120 and 80 fill the 200 places, so any room seen later comes from the drop in units at home.
    tab.unitTiles()[0]->updateCount(120);
    tab.unitTiles()[1]->updateCount(80);
    // Fewer units at home than chosen: that count falls, and the room goes to the others.
    city().listUnits[SWORDSMAN] = 100;
    // The city's map is changed directly, and this event is what tells the open page to take the
    // new numbers.
    dispatch(ManagerStream::UNITS_UPDATE);
    EXPECT_THAT(counts(tab), ElementsAre(100, 80, 0));
    // 100 + 80 leaves 20 of the 200 places, so the spies' bound is 20 although 40 are at home. The
    // swordsmen have that room as well but stop at the 100 at home.
    EXPECT_EQ(tab.unitTiles()[2]->value(), 20);
    EXPECT_EQ(tab.unitTiles()[0]->value(), 100);
}

// The title's formats come from the text table, which the dialog fixture loads.
/// Stands in for the joint attack's second step.
struct Cooperative : BaseDialog {
    // Kept out of the panel queue, since the test needs this dialog open together with the attack
    // dialog.
    void initialize() override { _panelQueueAllowed = false; }
};

TEST_F(AttackDialogTest, AJointAttackGoesOnToItsSecondStepAndBackThereWantsAnArmy) {
    Scope scope;
    // Two separate records, because the same button starts the second step in one state and
    // updates it in the other.
    std::vector<MarchComposition> nextSteps;
    std::vector<std::optional<MarchComposition>> updates;
    UserActionStream::Bus::dispatcher().listen(scope, UserActionStream::MARCH_COOPERATIVE_NEXT_STEP,
                                               [&](const MarchComposition& march) { nextSteps.push_back(march); });
    ManagerStream::Bus::dispatcher().listen(
        scope, ManagerStream::COOPERATIVE_UPDATE_UNIT_COUNT,
        [&](const std::optional<MarchComposition>& march) { updates.push_back(march); });
    const auto dialog = openAttack(4, place(12, 3, 20, 20));
    auto& tab = page(dialog);
    EXPECT_EQ(dialog->header().titleText(), Language::cooperativeDialog::btnCapture());
    tap(tab.layout().marshalPanel().nextButton());
    EXPECT_FALSE(tab.layout().attackPanel().vesLabel()->visible());
    tap(tab.layout().attackPanel().attackButton());
    ASSERT_THAT(nextSteps, SizeIs(1));
    EXPECT_EQ(nextSteps[0].typemarch, 4);
    // No alert stands in the way here: until the second step is open, an empty army may go on to
    // it.
    EXPECT_TRUE(nextSteps[0].units.empty());

    // With the second step open, an empty army is refused here, and a chosen one is handed to that step.
    registerPanel<Cooperative>(Panels::COOPERATIVE_DIALOG);
    PanelManager::open(Panels::COOPERATIVE_DIALOG);
    runFrames(2);
    tap(tab.layout().attackPanel().attackButton());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, Language::attackInfo::situation8());
    EXPECT_THAT(updates, IsEmpty());
    // The alert is closed and given frames to leave before the page is tapped again.
    PanelManager::close(Panels::ALERT_DIALOG.name);
    runFrames(2);
    tab.unitTiles()[0]->updateCount(10);
    tap(tab.layout().attackPanel().attackButton());
    ASSERT_THAT(updates, SizeIs(1));
    EXPECT_THAT(updates[0]->units, ElementsAre(Pair(SWORDSMAN, 10)));
    // Still the one from the first tap: with the second step open, the button hands over the army
    // and does not start that step again.
    EXPECT_THAT(nextSteps, SizeIs(1));
}

TEST_F(AttackDialogTest, AQuestArrowOnThePageFollowsEverySizePass) {
    Scope scope;
    int updates = 0;
    ManagerStream::Bus::dispatcher().listen(scope, ManagerStream::QUEST_DIALOG_UPDATE_ARROW, [&] { ++updates; });
    openAttack(1);
    EXPECT_GE(updates, 1);
    // How many updates opening takes is left free; what counts is that one change of size adds
    // exactly one.
    const int opened = updates;
    PanelManager::updateSize(768, 1100);
    runFrames(1);
    EXPECT_EQ(updates, opened + 1);
}

TEST_F(AttackDialogTest, TheTitleNamesThePlaceItsOwnerAndItsLevelByTheKindOfTarget) {
    // A city with an owner who belongs to an alliance, the fullest form of the title: place, tag,
    // both names, level and coordinates.
    LocationDataObject city{.type = 3, .level = 7, .name = "Ashford", .x = 4, .y = 5};
    city.user = std::make_shared<UserDataObject>();
    city.user->firstName = "Ada";
    city.user->lastName = "Vane";
    city.user->alliance = std::make_shared<AllianceDataObject>();
    city.user->alliance->id = 2;
    city.user->alliance->tag = "OAK";
    const std::string title = attackTitle(city, 1);
    EXPECT_THAT(title, HasSubstr("Ashford"));
    EXPECT_THAT(title, HasSubstr(", held by [OAK] Ada Vane (lvl 7)"));
    EXPECT_THAT(title, HasSubstr("\n x:4;y:5"));
    // The coordinates stand on a second line in the full title, and the joined form must have no
    // line break left.
    EXPECT_EQ(joinedTitle(title).find('\n'), std::string::npos);

    const LocationDataObject camp{.type = 9, .level = 4, .x = 1, .y = 2};
    EXPECT_THAT(attackTitle(camp, 1), Not(HasSubstr("[")));
    // Nobody holds a camp, and no blank is doubled where his name would stand.
    EXPECT_THAT(attackTitle(camp, 1), Not(HasSubstr(Language::battleReportDialog::gamerCaption())));
    // The blanks around "(lvl" are non-breaking, so wrapping cannot part the level from the name
    // or the number from its label.
    EXPECT_THAT(attackTitle(camp, 1), HasSubstr(Language::location::name(9) + "\u00a0(lvl\u00a04)"));
    for (const int type : {3, 5, 9, 12}) {
        LocationDataObject place{.type = type, .level = 2, .name = "Ashford", .x = 1, .y = 2};
        // Only the city gets an owner. The other kinds go without one, where an empty name could
        // leave two blanks side by side.
        if (type == 3) place.user = city.user;
        EXPECT_THAT(attackTitle(place, 1), Not(HasSubstr("  "))) << type;
    }
}

} // namespace
} // namespace qm::test
