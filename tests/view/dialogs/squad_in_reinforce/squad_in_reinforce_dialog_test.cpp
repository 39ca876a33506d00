/*
 * Seeds a user's squads, opens the squad dialog at a map position and checks which of them it
 * lists, how the tabs filter them, and how a squad's own page opens and closes. The fixture's
 * helpers append squads to the user model, and openAt then opens the dialog on it. Once the dialog
 * is open, a change of the model reaches the page by a manager event, so a test changes the list
 * first, dispatches next and runs frames before it looks.
 */
#include "view/dialogs/squad_in_reinforce/squad_in_reinforce_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/command_center_allies_tab.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/language/command_center_mobile.hpp"
#include "game/model/troops.hpp"
#include "game/rules/location_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/military/squad_pages.hpp"
#include "view/widgets/empty_ui.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

constexpr int ME = 7;
constexpr int SWORDSMAN = 1;
// The same coordinates as the food location that SetUp gives the city, so this place is held;
// SetUp adds nothing at ELSEWHERE.
const Point FARM{40, 44};
const Point ELSEWHERE{90, 12};

class SquadInReinforceDialogTest : public DialogTest {
protected:
    explicit SquadInReinforceDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    void SetUp() override {
        // A defence whose owner has this id is the user's own squad, which the allies' list must
        // leave out.
        user().profile.id = ME;
        user().city(1)->listLocations.push_back(std::make_shared<model::LocationInfo>(model::LocationInfo{
            .key = "farm", .type = LocationData::TYPE_FOOD, .x = 40, .y = 44, .level = 3, .cityId = 1}));
    }
    static UnitGroups units(int count) {
        return {{SWORDSMAN,
                 std::make_shared<UnitsDataObject>(UnitsDataObject{.id = SWORDSMAN, .count = count, .level = 2})}};
    }
    // Appends a squad to the user's defence list. The tests vary its key, its owner and the place
    // where it now stands, as these decide whether the page lists it. The DefenceInfo is built
    // from data, so every field is set before that.
    std::shared_ptr<model::DefenceInfo> defence(const std::string& key, int owner, Point at) {
        DefenceDataObject data{.key = key};
        data.user->id = owner;
        data.user->firstName = "Ida";
        data.user->lastName = "Vey";
        data.user->userLevel = 14;
        data.locationCurrent->type = LocationData::TYPE_FOOD;
        data.locationCurrent->x = toInt(at.x);
        data.locationCurrent->y = toInt(at.y);
        data.locationDefence->name = "Coldwater";
        data.locationDefence->x = 60;
        data.locationDefence->y = 50;
        data.units->listUnits = units(250);
        return user().listDefence.emplace_back(std::make_shared<model::DefenceInfo>(data));
    }
    // Appends one of the user's own squads. No event goes out, so a test whose page is already
    // open has to dispatch UNITS_REINFORCE_ADD itself.
    std::shared_ptr<model::ReinforceInfo> reinforce(const std::string& key, Point at) {
        ReinforceDataObject data{.key = key, .cityId = 1};
        data.location->type = LocationData::TYPE_FOOD;
        data.location->level = 3;
        data.location->x = toInt(at.x);
        data.location->y = toInt(at.y);
        data.user->firstName = "Brand";
        data.units->listUnits = units(75);
        return user().listReinforce.emplace_back(std::make_shared<model::ReinforceInfo>(data));
    }
    Ref<SquadInReinforceDialog> openAt(Point position) {
        auto dialog = open<SquadInReinforceDialog>(Panels::SQVAD_IN_REIFOTCE_DIALOG, {.position = position});
        runFrames(2);
        return dialog;
    }
};

// Of five squads two pass: far and away fail by position, and self stands at the farm but has
// owner 7, the user's own id.
TEST_F(SquadInReinforceDialogTest, AtAHeldPlaceTheTabsFilterItsOwnSquadsAndItsAlliesAndNoneFromElsewhere) {
    reinforce("mine", FARM);
    reinforce("far", ELSEWHERE);
    defence("ally", 900, FARM);
    defence("self", ME, FARM);
    defence("away", 901, ELSEWHERE);
    const auto dialog = openAt(FARM);
    ASSERT_TRUE(dialog && dialog->page());
    auto& page = *dialog->page();
    EXPECT_EQ(dialog->header().titleText(), "Squads");
    ASSERT_TRUE(page.tabs());
    EXPECT_EQ(page.filter(), AlliesTab::ALL);
    ASSERT_EQ(page.reinforcementTiles().size(), 1u);
    EXPECT_EQ(page.reinforcementTiles()[0]->info()->key, "mine");
    ASSERT_EQ(page.alliesTiles().size(), 1u) << "his own squad is no ally's, nor one that stands elsewhere";
    EXPECT_EQ(page.alliesTiles()[0]->info()->key, "ally");
    saveScreenshot("squads_at_farm");

    tapText(Language::commandCenterDialog::mySquadTab());
    EXPECT_EQ(page.filter(), AlliesTab::MINE);
    EXPECT_EQ(page.alliesTiles().size(), 0u);
    EXPECT_EQ(page.reinforcementTiles().size(), 1u);
    tapText(Language::buildingDialog::alliesTab());
    EXPECT_EQ(page.reinforcementTiles().size(), 0u);
    EXPECT_EQ(page.alliesTiles().size(), 1u);
    EXPECT_EQ(dialog->header().titleText(), "Squads") << "the dialog keeps its caption";

    // A squad's page in place of the list; back returns to the list, and a second back closes the dialog.
    tap(page.alliesTiles().front()->layout()->directionArrow);
    ASSERT_TRUE(page.alliesInfo());
    EXPECT_FALSE(page.list()->visible());
    saveScreenshot("squads_ally_page");
    back();
    EXPECT_FALSE(page.alliesInfo());
    EXPECT_TRUE(page.list()->visible());
    back();
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(SquadInReinforceDialogTest, ElsewhereThereAreNoTabsAndOnlyTheOwnSquadsOrTheirPlug) {
    defence("away", 901, ELSEWHERE);
    const auto dialog = openAt(ELSEWHERE);
    ASSERT_TRUE(dialog && dialog->page());
    auto& page = *dialog->page();
    EXPECT_FALSE(page.tabs());
    // With no tabs the filter rests on MINE, so the defence squad is not listed although it stands
    // at this very place.
    EXPECT_EQ(page.filter(), AlliesTab::MINE);
    EXPECT_TRUE(page.alliesTiles().empty());
    // The plug is attached and detached, so its parent tells whether it is in use.
    EXPECT_TRUE(page.plug()->parent());
    EXPECT_TRUE(shows(Language::commandCenterMobile::playerNoComingReinforce()));
    saveScreenshot("squads_elsewhere_empty");

    // A squad that arrives there is listed; one recalled while its page is open closes that page.
    const auto squad = reinforce("r1", ELSEWHERE);
    // The model already holds the squad when the event goes out; the page then lists it and takes
    // the plug away.
    dispatch(ManagerStream::UNITS_REINFORCE_ADD, squad);
    runFrames(2);
    ASSERT_EQ(page.reinforcementTiles().size(), 1u);
    EXPECT_FALSE(page.plug()->parent());
    tap(page.reinforcementTiles().front()->layout()->directionArrow);
    ASSERT_TRUE(page.reinforcementInfo());
    // Emptied before the event, so that the squad is gone from the model when the page hears of
    // the removal.
    user().listReinforce.clear();
    dispatch(ManagerStream::UNITS_REINFORCE_REMOVE, squad);
    runFrames(2);
    EXPECT_FALSE(page.reinforcementInfo());
    EXPECT_TRUE(page.list()->visible());
    EXPECT_TRUE(page.reinforcementTiles().empty());
}

class TallSquadInReinforceDialogTest : public SquadInReinforceDialogTest {
protected:
    TallSquadInReinforceDialogTest() : SquadInReinforceDialogTest({1080, 1920}) {}
};

TEST_F(TallSquadInReinforceDialogTest, FitsATallScreen) {
    reinforce("mine", FARM);
    defence("ally", 900, FARM);
    const auto dialog = openAt(FARM);
    ASSERT_TRUE(dialog);
    // The test asserts no more than that the dialog opens; the layout is left to the picture.
    saveScreenshot("squads_at_farm_tall");
}

} // namespace
} // namespace qm::test
