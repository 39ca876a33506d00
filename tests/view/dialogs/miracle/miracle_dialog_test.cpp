/*
 * Drives the dialog of a place that an alliance can hold, from its info tab to its reinforcements
 * tab. The helpers build a place record with a chosen holder and two squads, and the fixture makes
 * the player a member of alliance OAK, so holder and squad owner decide which tabs and recall
 * buttons appear. The tests then tap, go back and dispatch events as the manager would, and read
 * the outcome from the shown texts, the list's rows and the recall orders caught on the user
 * action stream.
 */
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/attack_panel.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/world_wonder.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/miracle/location_info_tab.hpp"
#include "view/dialogs/miracle/miracle_dialog.hpp"
#include "view/dialogs/miracle/reinforce_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

constexpr int ME = 77;
constexpr int OAK = 4;

std::shared_ptr<UnitsDataObject> group(int id, int count, int level) {
    auto units = std::make_shared<UnitsDataObject>();
    units->id = id;
    units->count = count;
    units->level = level;
    return units;
}

// The owner decides whether the row gets a recall button, and the marshal's id is what a recall
// order carries. The key is made from that id too, so marshal 3 gives "d3", and two squads in one
// record need different marshals to have different keys.
std::shared_ptr<DefenceDataObject> squad(int owner, int marshal, std::string first, UnitGroups units) {
    auto data = std::make_shared<DefenceDataObject>();
    data->key = "d" + std::to_string(marshal);
    data->marshal = std::make_shared<MarshalDataObject>();
    data->marshal->id = marshal;
    data->marshal->level = 3;
    data->user->id = owner;
    data->user->firstName = std::move(first);
    data->user->lastName = "Fen";
    data->user->userLevel = 12;
    data->locationDefence->name = "Fenhold";
    data->locationDefence->x = 120;
    data->locationDefence->y = 45;
    data->locationCurrent->type = 12;
    data->locationCurrent->x = 300;
    data->locationCurrent->y = 0;
    data->units->listUnits = std::move(units);
    return data;
}

// A holder of 0 leaves the alliance null, which stands for a place nobody holds. Without defence
// the list stays unset, which is not the same as an empty list: the unset one costs the dialog its
// second tab, the empty one does not.
std::shared_ptr<LocationInfoDataObject> wonder(int holder, bool withDefence = true) {
    auto info = std::make_shared<LocationInfoDataObject>();
    info->type = 12;
    info->subtype = 2;
    info->level = 3;
    info->worldX = 300;
    info->worldY = 0;
    if (holder > 0) {
        info->aliance = std::make_shared<AllianceDataObject>();
        info->aliance->id = holder;
        info->aliance->tag = "OAK";
        info->aliance->name = "Oakheart";
    }
    if (withDefence) {
        // The totals in the tests rest on these numbers: 40 + 5 + 60 = 105 units, with unit 1
        // standing at level 2 in the player's squad and at level 1 in the other. The player's own
        // squad comes first, so row 0 is the one that can be recalled.
        SharedList<DefenceDataObject> defences{squad(ME, 3, "Me", {{1, group(1, 40, 2)}, {4, group(4, 5, 1)}}),
                                               squad(9, 5, "Ysolde", {{1, group(1, 60, 1)}})};
        info->listDefence = defences;
    }
    return info;
}

// The unit word is set off by a blank only if the language has one; with an empty word the total
// is the bare number, such as "105".
std::string totalOf(int count) {
    const auto& unit = Language::common::shortcut();
    return std::to_string(count) + (unit.empty() ? "" : " " + unit);
}

// The player's id and alliance are set before a test opens the dialog, since the number of tabs
// and the recall buttons depend on them.
class MiracleDialogTest : public DialogTest {
protected:
    explicit MiracleDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        user().profile.id = ME;
        AllianceDataObject own;
        own.id = OAK;
        own.tag = "OAK";
        own.name = "Oakheart";
        user().alliance = std::make_shared<model::AllianceInfo>(own);
    }

    Ref<MiracleDialog> openWonder(std::shared_ptr<LocationInfoDataObject> info) {
        auto dialog = open<MiracleDialog>(Panels::MIRACLE_DIALOG, {.info = std::move(info)});
        runFrames(60);
        return dialog;
    }

    // Page 1 is the second tab, so this is for dialogs that show both. The cast to a reference
    // throws if the page is of another type, which fails the test at once.
    MiracleReinforceTab& reinforcements(const MiracleDialog& dialog) {
        return dynamic_cast<MiracleReinforceTab&>(*dialog.page(1));
    }

    Scope _scope;
};

TEST_F(MiracleDialogTest, TheHoldersMemberSeesBothTabsAndTheCapturedInfoWithTitleAndRating) {
    const auto dialog = openWonder(wonder(OAK));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->tabCount(), 2);
    // The index is the type that wonder() gives its record, and the 3 in the title below is that
    // record's level.
    const auto& rules = *DictionaryInfo::locations()[12];
    EXPECT_TRUE(shows(GameUtils::toUp(rules.name()) + " (" + Language::common::levelShort() + " 3)"));
    EXPECT_TRUE(shows("x: 300; y: 0"));
    EXPECT_TRUE(shows(Language::worldWonder::allianceRating()));
    saveScreenshot("miracle_info");
    // The drag goes 500 up the screen, from y 800 to y 300, to bring the lower part of the info
    // tab with the holder's name into view.
    drag({384, 800}, {384, 300}, 6, 10);
    runFrames(30);
    EXPECT_TRUE(shows("[OAK] Oakheart"));
    saveScreenshot("miracle_info_scrolled");

    tapText(Language::common::help());
    runFrames(10);
    EXPECT_FALSE(dialog->tabs()->visible());
    EXPECT_TRUE(shows(Language::worldWonder::wonderHelpWindow().substr(0, 20)));
    saveScreenshot("miracle_help");
    // Back is taken in steps: the first press only leaves the help and brings the tabs back, the
    // second closes the dialog.
    back();
    EXPECT_TRUE(dialog->tabs()->visible());
    EXPECT_FALSE(dialog->disposed());
    back();
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(MiracleDialogTest, AnOutsiderAndARecordWithoutSquadsGetOneTab) {
    // Three ways to lose the second tab: another alliance holds the place, nobody holds it, or the
    // player's alliance holds it but the record carries no list of squads.
    for (const auto& [info, why] : {std::pair{wonder(9), "another alliance's"}, std::pair{wonder(0), "nobody's"},
                                    std::pair{wonder(OAK, false), "no list in the record"}}) {
        const auto dialog = openWonder(info);
        EXPECT_EQ(dialog->tabCount(), 1) << why;
        EXPECT_FALSE(shows(Language::buildingDialog::reinforcementTab())) << why;
        // The third record is held by the player's own alliance, so the missing level is expected
        // just of the first two.
        if (!info->aliance || info->aliance->id != OAK)
            EXPECT_FALSE(shows(Language::common::levelShort() + " 3)")) << why;
        saveScreenshot(std::string("miracle_outsider_") + (info->aliance ? std::to_string(info->aliance->id) : "none"));
        dialog->close();
        runFrames(2);
    }
}

TEST_F(MiracleDialogTest, TheReinforcementsSumTheUnitsAndOpenAMarshalViewThatPagesBothWays) {
    const auto dialog = openWonder(wonder(OAK));
    tapText(Language::buildingDialog::reinforcementTab());
    runFrames(10);
    auto& tab = reinforcements(*dialog);
    EXPECT_TRUE(shows(totalOf(105)));
    EXPECT_TRUE(shows("1+")) << "unit 1 stands at levels 2 and 1";
    ASSERT_EQ(tab.list()->rows().size(), 2U);
    EXPECT_TRUE(tab.list()->rows()[0]->recallButton());
    EXPECT_FALSE(tab.list()->rows()[1]->recallButton()) << "another player's squad";
    saveScreenshot("miracle_reinforcements");

    // Row 1 has no recall button, so a tap on it, 60 left of its centre, opens the marshal view on
    // that squad.
    tap(centerOf(tab.list()->rows()[1]) + Point(-60, 0));
    runFrames(30);
    ASSERT_TRUE(tab.marshalView());
    EXPECT_EQ(tab.marshalView()->index(), 1);
    EXPECT_FALSE(dialog->header().bankPanel()->visible());
    saveScreenshot("miracle_marshal");
    // Previous leads from index 1 to 0 and next from 0 back to 1, so both directions are tried
    // with only two squads.
    tap(tab.marshalView()->previous());
    runFrames(30);
    ASSERT_TRUE(tab.marshalView());
    EXPECT_EQ(tab.marshalView()->index(), 0);
    saveScreenshot("miracle_marshal_own");
    tap(tab.marshalView()->next());
    runFrames(10);
    EXPECT_EQ(tab.marshalView()->index(), 1);

    // The first back closes the marshal view and shows the bank panel again, which was hidden
    // meanwhile; only the second closes the dialog.
    back();
    EXPECT_FALSE(tab.marshalView());
    EXPECT_TRUE(dialog->header().bankPanel()->visible());
    back();
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(MiracleDialogTest, ARecallEmptiesTheListUntilTheRecordComesAndARefusalBringsItBack) {
    std::vector<AllianceDefenceRemove> recalls;
    listen(_scope, UserActionStream::ALIIANCE_MARCH_DEFENCE_LOCATIONS_REMOVE,
           [&](const AllianceDefenceRemove& recall) { recalls.push_back(recall); });
    const auto dialog = openWonder(wonder(OAK));
    tapText(Language::buildingDialog::reinforcementTab());
    runFrames(10);
    auto& tab = reinforcements(*dialog);

    // Recall asks first. Answering no must send nothing, and the tap on the button must not also
    // count as a tap on its row, which would open the marshal view.
    tap(tab.list()->rows()[0]->recallButton());
    ASSERT_TRUE(alert());
    tapText(Language::common::btnNo());
    EXPECT_THAT(recalls, IsEmpty());
    EXPECT_FALSE(tab.marshalView()) << "pressing recall opens no marshal view";

    tap(tab.list()->rows()[0]->recallButton());
    tapText(Language::common::btnYes());
    // The order names the marshal, not the player, together with the type and position of the
    // place, all taken from the record: marshal 3, type 12, x 300.
    ASSERT_EQ(recalls.size(), 1U);
    EXPECT_EQ(recalls[0].generalId, 3);
    EXPECT_EQ(recalls[0].type, 12);
    EXPECT_EQ(recalls[0].x, 300);
    EXPECT_TRUE(tab.list()->rows().empty());
    EXPECT_TRUE(shows(totalOf(105))) << "the total keeps its text";

    // An error is the answer to a refused recall, and both rows return without a new record.
    dispatch(ManagerStream::ERROR);
    runFrames(2);
    EXPECT_EQ(tab.list()->rows().size(), 2U) << "refused: the squads still stand";

    tap(tab.list()->rows()[0]->recallButton());
    tapText(Language::common::btnYes());
    // This record differs from the open one only in its x, 10 instead of 300, so it shows that a
    // record is matched by position and not by type alone.
    auto elsewhere = wonder(OAK);
    elsewhere->worldX = 10;
    dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, elsewhere);
    EXPECT_TRUE(tab.list()->rows().empty()) << "another place's record";
    // The accepted recall is answered by a record without the player's squad. The other player's
    // 60 units remain, in a row without a recall button, and now the total is written anew.
    auto after = wonder(OAK);
    after->listDefence.erase(after->listDefence.begin());
    dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, after);
    runFrames(10);
    ASSERT_EQ(tab.list()->rows().size(), 1U);
    EXPECT_FALSE(tab.list()->rows()[0]->recallButton());
    EXPECT_TRUE(shows(totalOf(60)));
    saveScreenshot("miracle_after_recall");
}

TEST_F(MiracleDialogTest, AnEmptyListShowsItsEmptyState) {
    auto info = wonder(OAK);
    info->listDefence.clear();
    const auto dialog = openWonder(info);
    EXPECT_EQ(dialog->tabCount(), 2) << "an empty list counts";
    tapText(Language::buildingDialog::reinforcementTab());
    runFrames(10);
    EXPECT_TRUE(shows(Language::attackPanel::noinputReinforce()));
    saveScreenshot("miracle_empty");
}

// Runs the same fixture on a screen of 1080 by 1920 instead of 768 by 1024.
class TallMiracleDialogTest : public MiracleDialogTest {
protected:
    TallMiracleDialogTest() : MiracleDialogTest({1080, 1920}) {}
};

TEST_F(TallMiracleDialogTest, FillsATallScreen) {
    auto info = wonder(OAK);
    // Only the type changes from 12 to 13; the holder and the squads stay, so the reinforcements
    // tab is still there to be tapped.
    info->type = 13;
    openWonder(info);
    saveScreenshot("miracle_obelisk_tall");
    tapText(Language::buildingDialog::reinforcementTab());
    runFrames(10);
    saveScreenshot("miracle_reinforcements_tall");
}

} // namespace
} // namespace qm::test
