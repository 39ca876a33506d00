/*
 * Tests the joint attack dialog, from the counting rules to the march it sends. Before each dialog
 * test the fixture fills the user's model with an alliance, a marshal and two defending squads of
 * 100 and 250 units, and collects sent marches in `sent`. openJoint then opens a plain attack
 * dialog with the joint one over it, since several tests check which of the two closes. A change
 * made while the dialog is open takes two steps: the model first, then the matching ManagerStream
 * event.
 */
#include "view/dialogs/cooperative/cooperative_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/march.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/troops.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/marshal_units.hpp"
#include "view/dialogs/cooperative/cooperative_rules.hpp"
#include "view/dialogs/unit_params/unit_params_dialog.hpp"
#include "view/widgets/buttons.hpp"

#include <gmock/gmock.h>

#include <span>

namespace qm::test {
namespace {

using namespace testing;

constexpr int ME = 7;
constexpr int SWORDSMAN = 1;

TEST(CooperativeRulesTest, TheOwnSquadCountsWithUnitsAndEachChosenDefenderAddsItsSquad) {
    using CooperativeRules::Counts;
    // With 50 units of the player's own and squads of 100 and 250 chosen, the result is 3 squads
    // and 400 units. Negative counts add no units, but a chosen defender is still a squad, so {-5,
    // {-2}} gives {1, 0}. Two squads of 2,000,000,000 would overflow an int, and the sum stops at
    // 2,147,483,647.
    const struct {
        int march;
        std::vector<int> chosen;
        Counts counts;
    } cases[]{
        {50, {}, {1, 50}},
        {50, {100, 250}, {3, 400}},
        {50, {100}, {2, 150}},
        {0, {}, {0, 0}},
        {0, {30}, {1, 30}},
        {-5, {-2}, {1, 0}},
        {2'000'000'000, {2'000'000'000}, {2, 2'147'483'647}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(CooperativeRules::counts(each.march, each.chosen), each.counts) << each.march;
    // The -3 is left out, not subtracted: 20 + 30 stays 50.
    EXPECT_EQ(CooperativeRules::unitTotal({{1, 20}, {4, 30}, {6, -3}}), 50);
}

/// Stands in for the attack dialog, which the joint attack dialog lies over.
struct Attack : BaseDialog {};

class CooperativeDialogTest : public DialogTest {
protected:
    explicit CooperativeDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    void SetUp() override {
        user().profile.id = ME;
        user().city(1)->position = Point(53, 51);
        AllianceDataObject own;
        own.id = 4;
        own.tag = "OAK";
        auto alliance = std::make_shared<model::AllianceInfo>(own);
        SharedList<UserDataObject> members;
        // 900 and 901 own the defending squads added below, so each squad belongs to a member of
        // the player's alliance.
        for (const int id : {ME, 900, 901}) {
            auto member = std::make_shared<UserDataObject>();
            member->id = id;
            members.push_back(member);
        }
        alliance->listMember = members;
        user().alliance = alliance;
        auto marshal = std::make_shared<model::MarshalInfo>();
        marshal->id = 1;
        marshal->level = 6;
        user().listMarshals.push_back(marshal);
        // Added before any dialog opens, so both are in the list from the start: d1 as tile 0 and
        // d2 as tile 1. Tests rely on that order.
        defence("d1", 900, "Ida", 100);
        defence("d2", 901, "Wulf", 250);
        registerPanel<Attack>(Panels::ATTACK_DIALOG);
        registerPanel<UnitParamsDialog>(Panels::UNIT_PARAMS_DIALOG);
        listen(_scope, UserActionStream::MARCH_COOPERATIVE_SEND,
               [this](const MarchComposition& march) { sent.push_back(march); });
    }
    // Builds a squad with a single group of `count` swordsmen and adds it to the user's list. No
    // event goes out, so a test with the dialog already open has to dispatch UNITS_DEFENCE_ADD
    // itself.
    std::shared_ptr<model::DefenceInfo> defence(const std::string& key, int owner, std::string name, int count) {
        DefenceDataObject data{.key = key};
        data.user->id = owner;
        data.user->firstName = std::move(name);
        data.user->lastName = "Vey";
        data.user->userLevel = 14;
        data.user->alliance = std::make_shared<AllianceDataObject>();
        data.user->alliance->id = 4;
        data.user->alliance->tag = "OAK";
        // The same point as city 1's position in SetUp, so the squad stands in the player's city.
        data.locationCurrent->x = 53;
        data.locationCurrent->y = 51;
        data.locationDefence->name = "Coldwater";
        data.locationDefence->x = 60;
        data.locationDefence->y = 50;
        data.marshal = std::make_shared<MarshalDataObject>();
        data.marshal->id = 2;
        data.marshal->level = 3;
        data.units->listUnits = UnitGroups{{SWORDSMAN, std::make_shared<UnitsDataObject>(UnitsDataObject{
                                                           .id = SWORDSMAN, .count = count, .level = 2})}};
        // The caller shares the listed object, so a later change to it is a change to the model as
        // well.
        return user().listDefence.emplace_back(std::make_shared<model::DefenceInfo>(data));
    }
    // The attack dialog has to be opened first, for the joint one to lie over it. Its reference is
    // kept in `attackDialog` so that tests can still ask whether it is disposed after it has
    // closed. The default of 50 units is the base of the totals expected in the tests.
    Ref<CooperativeDialog> openJoint(std::map<int, int> units = {{SWORDSMAN, 50}}) {
        PanelManager::open(Panels::ATTACK_DIALOG);
        runFrames(2);
        attackDialog = Ref<Attack>(findPanel<Attack>(Panels::ATTACK_DIALOG.name));
        auto dialog = open<CooperativeDialog>(
            Panels::COOPERATIVE_DIALOG,
            {.cityId = 1, .generalId = 1, .typemarch = 4, .x = 300, .y = 0, .units = std::move(units)});
        runFrames(2);
        return dialog;
    }
    // Whatever the labels are called, the first part carries the number of squads and the second
    // the number of units: the player's 50 alone end in ": 1" before the bar and ": 50" after it.
    static std::string counters(const CooperativeTab& page) {
        return page.troopsCountLabel()->text() + " | " + page.squadsCountLabel()->text();
    }

    std::vector<MarchComposition> sent;
    Ref<Attack> attackDialog;

private:
    // Declared after `sent` and so destroyed before it; the listener registered on this scope
    // writes to that vector.
    Scope _scope;
};

TEST_F(CooperativeDialogTest, ChosenDefendersAreCountedAndSentWithTheirOwners) {
    const auto dialog = openJoint();
    ASSERT_TRUE(dialog && dialog->page());
    ASSERT_TRUE(attackDialog);
    EXPECT_FALSE(attackDialog->disposed()) << "the attack dialog stays under it";
    auto& page = *dialog->page();
    ASSERT_EQ(page.defenderTiles().size(), 2u);
    EXPECT_THAT(counters(page), AllOf(HasSubstr(": 1 |"), EndsWith(": 50")));
    EXPECT_THAT(page.myTile()->unitsText(), HasSubstr("50"));
    // A member's squad on one of the player's fields is offered as well as those in the city.
    auto onField = defence("d9", 900, "Osk", 10);
    // Moves the squad away from the city's x of 53 before it is announced.
    onField->locationCurrent->x = 40;
    dispatch(ManagerStream::UNITS_DEFENCE_ADD, onField);
    runFrames(1);
    ASSERT_EQ(page.defenderTiles().size(), 3u);
    EXPECT_EQ(page.defenderTiles()[2]->key(), "d9");

    // Only d1 and d2 are ticked, d9 is not: 50 + 100 + 250 makes 400 units in 3 squads.
    for (const auto& tile : std::span(page.defenderTiles()).first(2)) tap(tile->checkBox());
    runFrames(1);
    EXPECT_THAT(counters(page), AllOf(HasSubstr(": 3 |"), EndsWith(": 400")));
    saveScreenshot("cooperative_list");
    // Unticking d2 takes its 250 units off again, which leaves 150 in 2 squads.
    tap(page.defenderTiles()[1]->checkBox());
    runFrames(1);
    EXPECT_THAT(counters(page), AllOf(HasSubstr(": 2 |"), EndsWith(": 150")));
    tap(page.myTile()->checkBox());
    EXPECT_TRUE(page.myTile()->selected()) << "the player's squad always marches";

    tap(page.attackButton());
    ASSERT_EQ(sent.size(), 1u);
    // A defender is sent as its key with its owner's id. Its units are not added to the march,
    // whose `units` hold the player's 50 alone.
    EXPECT_THAT(sent[0].defenders, ElementsAre(Pair("d1", 900)));
    EXPECT_THAT(sent[0].units, ElementsAre(Pair(SWORDSMAN, 50)));
}

TEST_F(CooperativeDialogTest, ADefendersViewStepsSelectsAndGoesBackToTheListThenTheDialogCloses) {
    const auto dialog = openJoint();
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    // A tap on the tile itself opens the defender's view, while a tap on its check box only
    // selects it.
    tap(page.defenderTiles()[0]);
    runFrames(2);
    ASSERT_TRUE(page.marshalView());
    EXPECT_FALSE(page.showsList());
    EXPECT_TRUE(dialog->nextButton()->visible());
    EXPECT_TRUE(page.selectButton()->visible());
    EXPECT_FALSE(page.cancelButton()->visible());
    saveScreenshot("cooperative_defender");

    // Selecting from the view marks the same tile as the check box in the list does, so the
    // counters go from 1 squad to 2.
    tap(page.selectButton());
    EXPECT_TRUE(page.defenderTiles()[0]->selected());
    EXPECT_TRUE(page.cancelButton()->visible());
    EXPECT_THAT(counters(page), HasSubstr(": 2 |"));

    tap(dialog->nextButton());
    runFrames(1);
    EXPECT_EQ(page.activeTile(), page.defenderTiles()[1].get());
    tap(dialog->nextButton());
    EXPECT_EQ(page.activeTile(), page.defenderTiles()[1].get()) << "no wrapping round";
    tap(dialog->previousButton());
    EXPECT_EQ(page.activeTile(), page.defenderTiles()[0].get());
    tap(dialog->previousButton());
    EXPECT_EQ(page.activeTile(), page.defenderTiles()[0].get());

    // The first press only leaves the defender's view, and the arrows go with it; the second
    // closes the dialog.
    back();
    EXPECT_TRUE(page.showsList());
    EXPECT_FALSE(dialog->nextButton()->visible());
    EXPECT_FALSE(dialog->disposed());
    back();
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
    EXPECT_FALSE(attackDialog->disposed()) << "one press closes one dialog";
}

TEST_F(CooperativeDialogTest, SquadsThatComeAndGoAreListedAndAnOpenOneThatGoesReturnsToTheList) {
    const auto dialog = openJoint();
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    // The squad about to go is both chosen and open, so its removal has to undo the choice and
    // close the view.
    tap(page.defenderTiles()[1]->checkBox());
    tap(page.defenderTiles()[1]);
    runFrames(1);
    ASSERT_TRUE(page.marshalView());

    // Held here because the event still needs the squad after it is erased from the list.
    const auto gone = user().listDefence[1];
    user().listDefence.erase(user().listDefence.begin() + 1);
    dispatch(ManagerStream::UNITS_DEFENCE_REMOVE, gone);
    runFrames(1);
    EXPECT_TRUE(page.showsList());
    EXPECT_EQ(page.defenderTiles().size(), 1u);
    // The 250 units of the chosen squad are gone from the total, with no tap needed.
    EXPECT_THAT(counters(page), AllOf(HasSubstr(": 1 |"), EndsWith(": 50"))) << "counted again at once";

    const auto arrived = defence("d3", 901, "Osk", 40);
    // Announced twice on purpose: tiles are told apart by key, so the second event adds none. The
    // new squad starts unselected, although the one that stood in its place was chosen.
    dispatch(ManagerStream::UNITS_DEFENCE_ADD, arrived);
    dispatch(ManagerStream::UNITS_DEFENCE_ADD, arrived);
    runFrames(1);
    ASSERT_EQ(page.defenderTiles().size(), 2u) << "one tile a key";
    EXPECT_EQ(page.defenderTiles()[1]->key(), "d3");
    EXPECT_FALSE(page.defenderTiles()[1]->selected());

    // The attack page's units come back with a new march.
    dispatch(ManagerStream::COOPERATIVE_UPDATE_UNIT_COUNT,
             MarchComposition{.cityId = 1, .generalId = 1, .typemarch = 4, .units = {{SWORDSMAN, 70}}});
    runFrames(1);
    EXPECT_THAT(page.myTile()->unitsText(), HasSubstr("70"));
    EXPECT_THAT(counters(page), EndsWith(": 70"));
    tap(page.attackButton());
    ASSERT_EQ(sent.size(), 1u);
    // d2 was chosen but has gone, and d3 was never chosen, so the player marches alone with the
    // updated 70 units.
    EXPECT_TRUE(sent[0].defenders.empty());
    EXPECT_THAT(sent[0].units, ElementsAre(Pair(SWORDSMAN, 70)));
}

TEST_F(CooperativeDialogTest, TheOwnViewAndAUnitCardOverItLeaveTheDialogAsItWas) {
    const auto dialog = openJoint();
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    // Chosen before the views open, so the last check can tell that the choice outlives both the
    // player's view and the card.
    tap(page.defenderTiles()[0]->checkBox());
    tap(page.myTile());
    runFrames(2);
    ASSERT_TRUE(page.marshalView());
    EXPECT_FALSE(dialog->nextButton()->visible()) << "the player's view has no arrows";
    saveScreenshot("cooperative_own");

    PanelManager::open(Panels::UNIT_PARAMS_DIALOG, {.id = SWORDSMAN});
    runFrames(2);
    const auto card = Ref<UnitParamsDialog>(findPanel<UnitParamsDialog>(Panels::UNIT_PARAMS_DIALOG.name));
    ASSERT_TRUE(card);
    EXPECT_FALSE(dialog->disposed()) << "a card over a dialog outside the chain keeps it";
    EXPECT_FALSE(attackDialog->disposed());
    // This press reaches the card alone: the dialog below stays open and still shows the player's
    // view, not the list.
    back();
    runFrames(2);
    EXPECT_TRUE(card->disposed());
    EXPECT_FALSE(dialog->disposed());
    EXPECT_TRUE(page.marshalView()) << "as it was";
    EXPECT_TRUE(page.defenderTiles()[0]->selected());
}

TEST_F(CooperativeDialogTest, TheBottomBackBringsTheAttackDialogForwardAndItsClosingClosesThisOne) {
    const auto dialog = openJoint();
    ASSERT_TRUE(dialog);
    tap(dialog->page()->backButton());
    runFrames(1);
    // The two dialogs have changed places, so the next back() goes to the attack dialog, and the
    // joint one closes along with it.
    EXPECT_TRUE(dialog->coveredByDialog());
    EXPECT_FALSE(dialog->disposed());
    back();
    runFrames(2);
    EXPECT_TRUE(attackDialog->disposed());
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(CooperativeDialogTest, LosingTheAllianceClosesEveryDialog) {
    const auto dialog = openJoint();
    ASSERT_TRUE(dialog);
    // The event alone is enough: the test leaves the user's alliance in the model.
    dispatch(ManagerStream::ALLIANCE_REMOVED);
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
    EXPECT_TRUE(attackDialog->disposed());
}

class TallCooperativeDialogTest : public CooperativeDialogTest {
protected:
    TallCooperativeDialogTest() : CooperativeDialogTest({1080, 1920}) {}
};

TEST_F(TallCooperativeDialogTest, FitsATallScreen) {
    // Added before the dialog opens, so it is listed at once; forty wide letters and a count of
    // seven digits give its tile long texts to fit.
    defence("d4", 900, std::string(40, 'W'), 1'234'567);
    const auto dialog = openJoint();
    ASSERT_TRUE(dialog);
    saveScreenshot("cooperative_tall");
    tap(dialog->page()->defenderTiles()[0]);
    runFrames(2);
    saveScreenshot("cooperative_defender_tall");
}

} // namespace
} // namespace qm::test
