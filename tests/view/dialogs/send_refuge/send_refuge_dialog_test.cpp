/*
 * Tests the dialog that hides a city's units in a stash or brings them back, beginning with the
 * rules for rows, payload and prefilled counts. The fixture opens it in one of two modes and
 * records what it sends: hiding and returning go out as different user actions, each with a map
 * from unit type to count. It also records the arrows of the tutorial lesson, which must be
 * started before the dialog opens. The tests then change counts or the city's stores and compare
 * the rows and the sent map.
 */
#include "view/dialogs/send_refuge/send_refuge_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/attack_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "view/components/military/attack_unit_tile.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/send_refuge/send_refuge_rules.hpp"
#include "view/widgets/buttons.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

constexpr int SWORDSMAN = 1;
constexpr int SPY = 3;

std::shared_ptr<const UnitData> unit(int id, int accessory) {
    auto record = std::make_shared<UnitData>();
    record->id = id;
    record->accessory = accessory;
    return record;
}

TEST(SendRefugeRulesTest, RowsPayloadAndPrefill) {
    // The ids are out of order on purpose, since the rows must keep the table's order, and the
    // null record at the end must be skipped.
    const std::vector records{unit(4, 1), unit(1, 1), unit(9, UnitData::UNIT_ACCESSORY_BOT),
                              unit(6, 3), unit(7, 1), std::shared_ptr<const UnitData>()};
    // The table's order; a bot's units, a unit held nowhere and a count below 0 make no row.
    EXPECT_THAT(SendRefugeRules::rowUnits(records, {{1, 3}, {9, 50}, {7, -4}}, {{4, 2}, {6, 1}}), ElementsAre(4, 1, 6));
    EXPECT_THAT(SendRefugeRules::rowUnits(records, {}, {}), IsEmpty());

    // Entries of 0 or below are dropped, so types 1 and 6 are missing from what is sent.
    EXPECT_THAT(SendRefugeRules::payload({{1, 0}, {4, 7}, {6, -2}, {9, 1}}), ElementsAre(Pair(4, 7), Pair(9, 1)));
    EXPECT_THAT(SendRefugeRules::payload({{1, 0}}), IsEmpty());

    // The prefill is the maximum held between 0 and 5: 3 stays 3, 12 becomes 5 and -2 becomes 0.
    const std::pair<int, int> prefills[]{{0, 0}, {1, 1}, {3, 3}, {5, 5}, {12, 5}, {-2, 0}};
    for (const auto& [maximum, count] : prefills) EXPECT_EQ(SendRefugeRules::prefill(maximum), count) << maximum;

    EXPECT_EQ(SendRefugeRules::maximumOf({{1, 30}}, 1), 30);
    // A type that is missing counts as none, and so does a negative store.
    EXPECT_EQ(SendRefugeRules::maximumOf({{1, 30}}, 2), 0);
    EXPECT_EQ(SendRefugeRules::maximumOf({{1, -30}}, 1), 0);
}

class SendRefugeDialogTest : public DialogTest {
protected:
    explicit SendRefugeDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    void SetUp() override {
        // The lesson opens this help panel next to the dialog, so it has to be registered
        // beforehand.
        registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
        listen(_scope, UserActionStream::UNITS_ADD_WALL,
               [this](const std::map<int, int>& units) { hidden.push_back(units); });
        listen(_scope, UserActionStream::UNITS_DELETE_WALL,
               [this](const std::map<int, int>& units) { returned.push_back(units); });
        listen(_scope, ManagerStream::QUEST_DIALOG_ADD_ARROW,
               [this](const QuestArrow& arrow) { arrows.push_back(arrow.template_.get()); });
        // A removed arrow is recorded as a null entry, so the last entry tells where the arrow
        // points now, or that there is none.
        listen(_scope, ManagerStream::QUEST_DIALOG_REMOVE_ARROW, [this] { arrows.push_back(nullptr); });
    }
    model::CityInfo& city() { return *user().city(1); }
    // False offers the units at home for hiding, true offers the stash for return.
    Ref<SendRefugeDialog> openStash(bool hided) {
        auto dialog = open<SendRefugeDialog>(Panels::SEND_REFUGE_DIALOG, {.hided = hided});
        runFrames(2);
        return dialog;
    }
    void startLesson() {
        _guide->questType = 19;
        game().questHelp = _guide;
    }
    // Searches all rows, also those not shown in the current mode, and throws when the type has
    // none, which fails the test instead of yielding a bad reference.
    static AttackUnitTileI& row(SendRefugeTab& page, int type) {
        for (const auto& each : page.rows())
            if (each->type() == type) return *each;
        throw std::runtime_error("no row");
    }

    std::vector<std::map<int, int>> hidden, returned;
    // Bare pointers for comparing identity; they do not keep the targets alive.
    std::vector<DisplayObject*> arrows;

private:
    // Declared after the vectors its listeners write to, so it is destroyed before them.
    Scope _scope;
    Ref<FakeQuestHelp> _guide = make<FakeQuestHelp>();
};

TEST_F(SendRefugeDialogTest, TheLessonPrefillsTheFirstRowAndItsArrowFollowsTheCount) {
    startLesson();
    // Of 12 swordsmen the lesson chooses 5. A choice already exists at opening, so the arrow
    // starts at the send button.
    city().listUnits = {{SWORDSMAN, 12}, {SPY, 3}};
    const auto dialog = openStash(false);
    ASSERT_TRUE(dialog && dialog->page());
    auto& page = *dialog->page();
    ASSERT_EQ(page.rows().size(), 2u);
    EXPECT_EQ(page.rows().front()->type(), SWORDSMAN) << "the unit table's order";
    EXPECT_EQ(page.rows().front()->count(), 5);
    EXPECT_TRUE(PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG));
    ASSERT_THAT(arrows, Not(IsEmpty()));
    EXPECT_EQ(arrows.back(), page.sendButton());
    saveScreenshot("send_refuge_lesson");

    page.rows().front()->updateCount(0);
    runFrames(1);
    EXPECT_EQ(arrows.back(), page.rows().front().get()) << "nothing chosen: the arrow goes back to the first row";
    // Any row with a count will do: choosing spies, not the first row, sends the arrow back to the
    // button.
    row(page, SPY).updateCount(2);
    runFrames(1);
    EXPECT_EQ(arrows.back(), page.sendButton());

    tap(page.sendButton());
    ASSERT_EQ(hidden.size(), 1u);
    // The swordsmen, set back to 0, do not appear in the map at all.
    EXPECT_THAT(hidden.front(), ElementsAre(Pair(SPY, 2)));
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(SendRefugeDialogTest, AFewUnitsArePrefilledWhole) {
    startLesson();
    city().listUnits = {{SWORDSMAN, 3}};
    const auto dialog = openStash(false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->page()->rows().front()->count(), 3);
}

TEST_F(SendRefugeDialogTest, ReturnModeListsTheStashAloneAndAnEmptySendOnlyAlerts) {
    city().listUnits = {{SWORDSMAN, 40}};
    city().listUnitsWall = {{SPY, 7}};
    const auto dialog = openStash(true);
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    ASSERT_EQ(page.rows().size(), 2u) << "a row for what is at home too, never shown in this mode";
    ASSERT_EQ(page.shownRows().size(), 1u);
    EXPECT_EQ(page.shownRows().front()->type(), SPY);
    EXPECT_EQ(page.shownRows().front()->value(), 7);
    // The swordsmen at home have a row, but in this mode its value is what the stash holds of
    // them, which is none.
    EXPECT_EQ(row(page, SWORDSMAN).value(), 0);
    EXPECT_TRUE(page.topStrip()->visible());
    saveScreenshot("send_refuge_return");

    tap(page.sendButton());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, Language::attackInfo::situation8());
    EXPECT_TRUE(returned.empty());
    EXPECT_FALSE(dialog->disposed());
    // The alert is closed first so that the next taps reach the dialog, which has stayed open.
    PanelManager::close(Panels::ALERT_DIALOG);
    runFrames(2);

    // Selecting all fills a row up to its value in this mode: 7 spies, and 0 of the 40 swordsmen
    // who are at home.
    tap(page.selectAllButton());
    EXPECT_EQ(row(page, SPY).count(), 7);
    EXPECT_EQ(row(page, SWORDSMAN).count(), 0) << "a unit not in the stash is not brought back";
    tap(page.sendButton());
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_THAT(returned.front(), ElementsAre(Pair(SPY, 7)));
}

TEST_F(SendRefugeDialogTest, AUnitThatLeavesHomeDropsItsCountAndOneThatShrinksKeepsWhatIsLeft) {
    city().listUnits = {{SWORDSMAN, 40}, {SPY, 9}};
    const auto dialog = openStash(false);
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    tap(page.selectAllButton());
    EXPECT_EQ(page.countSelected(), 49);

    // The spies vanish from the map altogether and the swordsmen fall from 40 to 25. The chosen 49
    // must shrink to 25, or the dialog would send units the city no longer has.
    city().listUnits = {{SWORDSMAN, 25}};
    dispatch(ManagerStream::UNITS_UPDATE);
    runFrames(1);
    EXPECT_EQ(row(page, SWORDSMAN).count(), 25);
    EXPECT_EQ(row(page, SWORDSMAN).value(), 25);
    EXPECT_EQ(row(page, SPY).count(), 0);
    EXPECT_EQ(page.shownRows().size(), 1u);
    tap(page.sendButton());
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_THAT(hidden.front(), ElementsAre(Pair(SWORDSMAN, 25)));
}

// A server's counts may be anything: all of two vast stores chosen are counted at the greatest figure.
TEST_F(SendRefugeDialogTest, TheChoiceOfVastStoresCountsAtTheGreatestFigure) {
    // The true sum, 4,294,967,294, does not fit an int, so the total has to stop at INT32_MAX
    // instead of wrapping to a negative number.
    city().listUnits = {{SWORDSMAN, INT32_MAX}, {SPY, INT32_MAX}};
    const auto dialog = openStash(false);
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    tap(page.selectAllButton());
    EXPECT_EQ(page.countSelected(), INT32_MAX);
}

TEST_F(SendRefugeDialogTest, AnEmptyStashHasNoStripButItsButton) {
    // Units at home do not count for a return: with nothing in the stash no row is shown, though
    // the city has 40 swordsmen.
    city().listUnits = {{SWORDSMAN, 40}};
    const auto dialog = openStash(true);
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    EXPECT_TRUE(page.shownRows().empty());
    EXPECT_FALSE(page.topStrip()->visible());
    EXPECT_TRUE(page.sendButton()->visible());
    saveScreenshot("send_refuge_empty");
}

class TallSendRefugeDialogTest : public SendRefugeDialogTest {
protected:
    TallSendRefugeDialogTest() : SendRefugeDialogTest({1080, 1920}) {}
};

TEST_F(TallSendRefugeDialogTest, FitsATallScreen) {
    // A seven-digit store beside small ones gives the screenshot both long and short figures to
    // lay out.
    city().listUnits = {{SWORDSMAN, 1'234'567}, {SPY, 3}, {4, 20}, {6, 8}};
    const auto dialog = openStash(false);
    ASSERT_TRUE(dialog);
    saveScreenshot("send_refuge_tall");
}

} // namespace
} // namespace qm::test
