/*
 * Opens the dialog that shows one unit's parameters and checks what its data record shows or
 * hides, what is left for an unknown unit, and how the back key returns to the dialog behind.
 * Opening the card closes the dialog before it, and leaving the card brings that panel back as a
 * new instance.
 */
#include "view/dialogs/unit_params/unit_params_dialog.hpp"

#include "game/model/city_proxy.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/unit_params.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

constexpr int SWORDSMAN = 1;

/// A full-screen dialog of the back chain, as the report or the stash is.
struct Opener : BaseDialog {};
// A key of the test's own; the panel is registered in the test that opens it.
const PanelKey<> OPENER{"opener"};

class UnitParamsDialogTest : public DialogTest {
protected:
    explicit UnitParamsDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}
    // The count shows on the card grouped as 1 234, which is the text that the tests look for.
    void SetUp() override { user().city(1)->listUnits = {{SWORDSMAN, 1234}}; }
};

TEST_F(UnitParamsDialogTest, AReportsLevelHidesTheCountAndTheUpgradeAndTheCityLevelShowsThem) {
    const auto report = open<UnitParamsDialog>(
        Panels::UNIT_PARAMS_DIALOG,
        {.id = SWORDSMAN, .levelMail = 7, .upgrade = false, .hideCount = true, .isTrainTab = true});
    ASSERT_TRUE(report && report->card());
    EXPECT_EQ(report->header().titleText(), "Attributes");
    EXPECT_THAT(report->card()->texts().name, HasSubstr("(lvl 7)"));
    EXPECT_THAT(report->card()->texts().owned, Not(HasSubstr("1 234")));
    EXPECT_FALSE(report->card()->upgradeButton()->visible());
    // The record was passed with isTrainTab true; opening the dialog turned it off.
    EXPECT_FALSE(report->data().isTrainTab) << "the caller's data says the card is no training page's";
    EXPECT_DOUBLE_EQ(report->card()->y(), 105);
    saveScreenshot("unit_params_report");
    back();
    EXPECT_TRUE(report->disposed());

    const auto own = open<UnitParamsDialog>(Panels::UNIT_PARAMS_DIALOG, {.id = SWORDSMAN});
    ASSERT_TRUE(own && own->card());
    EXPECT_THAT(own->card()->texts().owned, HasSubstr("1 234"));
    saveScreenshot("unit_params_own");
}

TEST_F(UnitParamsDialogTest, AUnitThatTheRulesLackShowsTheHeaderAloneAndClosesOnBack) {
    // No unit has this id, so no card is built; code that uses card() must allow for null.
    const auto dialog = open<UnitParamsDialog>(Panels::UNIT_PARAMS_DIALOG, {.id = 9999, .levelMail = 3});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->card(), nullptr);
    back();
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(UnitParamsDialogTest, TheDialogBehindComesBackWithItsDataAndALaterBackKeyIsNotItsToHear) {
    registerPanel<Opener>(OPENER);
    PanelManager::open(OPENER);
    runFrames(2);
    const auto first = Ref<Opener>(findPanel<Opener>(OPENER.name));
    ASSERT_TRUE(first);
    const auto card = open<UnitParamsDialog>(Panels::UNIT_PARAMS_DIALOG, {.id = SWORDSMAN});
    ASSERT_TRUE(card);
    EXPECT_TRUE(first->disposed()) << "the card closes the dialog of its row";
    back();
    runFrames(2);
    EXPECT_TRUE(card->disposed());
    // Found again by name, since first is disposed and the back key made a new instance.
    const auto again = Ref<Opener>(findPanel<Opener>(OPENER.name));
    ASSERT_TRUE(again);
    back();
    runFrames(2);
    EXPECT_TRUE(again->disposed());
    // The card must not come back or answer this second back key, which belongs to the opener.
    EXPECT_FALSE(PanelManager::isOpen(Panels::UNIT_PARAMS_DIALOG.name)) << "the card's back key went with it";
}

class TallUnitParamsDialogTest : public UnitParamsDialogTest {
protected:
    TallUnitParamsDialogTest() : UnitParamsDialogTest({1080, 1920}) {}
};

TEST_F(TallUnitParamsDialogTest, FitsATallScreen) {
    const auto dialog = open<UnitParamsDialog>(Panels::UNIT_PARAMS_DIALOG, {.id = SWORDSMAN});
    ASSERT_TRUE(dialog && dialog->card());
    saveScreenshot("unit_params_tall");
}

} // namespace
} // namespace qm::test
