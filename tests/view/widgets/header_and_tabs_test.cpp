/*
 * Taps the dialog header and the tab bar as a player does, and checks what they show, which events
 * they send and which dialogs they ask for. Event names and tab numbers are gathered in lists, so
 * one comparison covers both count and order. Listeners go on before the widget reaches the stage
 * where the notice comes at that moment.
 */
#include "game/core/events/quest.hpp"
#include "game/core/events/user.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/widgets/header_dialog.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;

class HeaderAndTabsTest : public test::ViewTest {
protected:
    // The callback copies the event, since the reference may point into a temporary list that is
    // gone when the event fires.
    template <class P>
    void record(DisplayPtr source, const LocalEvent<P>& event) {
        source->on(scope(), event, [this, event] { _events.emplace_back(event.name()); });
    }

    test::RecordingWindows _windows;
    std::vector<std::string> _events;
};

TEST_F(HeaderAndTabsTest, TheHeaderShowsTitleAndMoneyAndReportsItsButtons) {
    user().money = 99'999;
    const auto header = make<HeaderDialog>("Barracks");
    for (const auto& event :
         {HeaderDialogEvent::VALIDATED, HeaderDialogEvent::DIALOG_CLOSE, HeaderDialogEvent::BANK_OPEN}) {
        record(header, event);
    }
    stage().addChild(header);
    EXPECT_TRUE(shows("Barracks"));

    tap(header->find("backButton"));
    tapText("99 999");
    user().money = 123'456;
    // 99999 was written out in full; 123456 is shortened with its tail cut, not rounded: 123.456 k
    // gives 123.4 k.
    dispatch(ManagerStream::USER_MONEY_UPDATE);
    tapText("123.4 k");
    EXPECT_THAT(_events, ElementsAre("validated", "headerDialogClose", "headerDialogBankOpen", "headerDialogBankOpen"));
    EXPECT_EQ(_windows.timesOpened("bankDialog"), 1);
    EXPECT_EQ(AnaliticsManager::bankOpenSource, "ui");

    // Counted while the header is on the stage, so anything left over from the first build would
    // raise the second count.
    const auto objects = DisplayObject::liveCount();
    header->removeFromParent();
    header->setTitleText("Forge");
    stage().addChild(header);
    EXPECT_TRUE(shows("Forge"));
    EXPECT_EQ(DisplayObject::liveCount(), objects);
}

TEST_F(HeaderAndTabsTest, ALongTitleStaysOnTheStrip) {
    const std::string title = "The Most Honourable Company of the Wardens of the Northern Marches";
    stage().add<HeaderDialog>(title);
    saveScreenshot("header_long_title");
    ASSERT_TRUE(shows(title));
    for (const auto& shown : texts()) {
        EXPECT_GE(shown.area.y, 0);
        EXPECT_LE(shown.area.bottom(), guiTexture("top_panel_back").height());
    }
}

TEST_F(HeaderAndTabsTest, ARowSharesItsWidthAndReportsEveryTap) {
    const auto bar = make<DialogTabsBar>(std::vector<std::string>{"One", "Two"});
    bar->selectTab(1);
    stage().addChild(bar);
    bar->addTab("Three");
    ASSERT_TRUE(bar->isTabsVisualized());
    EXPECT_TRUE(bar->tabs()[1]->isSelected());
    // Third tab: a margin of 5, then two tabs with a gap of 1 each, so a width of 100 would give 5
    // + 2 * 101 = 207.
    EXPECT_EQ(bar->tabs()[2]->x(), 5 + 2 * (bar->tabs()[0]->width() + 1));

    std::vector<int> taps;
    bar->on(scope(), TabBarEvent::TAB_SELECTED, [&](int tab) { taps.push_back(tab); });
    tapText("Three");
    // A tap on the tab already chosen is reported again, hence 2 twice.
    tapText("Three");
    EXPECT_THAT(taps, ElementsAre(2, 2));
    EXPECT_FALSE(bar->tabs()[1]->isSelected());
    EXPECT_THAT(_windows.openNames(), ElementsAre());
}

TEST_F(HeaderAndTabsTest, AColumnLeadsTheTutorialsArrowToItsTab) {
    std::optional<QuestArrow> arrow;
    listen(scope(), ManagerStream::QUEST_DIALOG_TRY_ARROW, [&](const QuestArrow& asked) { arrow = asked; });
    listen(scope(), ManagerStream::QUEST_DIALOG_REMOVE_ARROW, [&] { arrow.reset(); });

    const auto bar = make<DialogTabsBar>(std::vector<std::string>{"A", "B", "C"}, DialogTabsBar::VERTICAL, 841);
    // Asked for off the stage, the arrow waits until the bar is added.
    bar->checkTutorialQuest(2);
    EXPECT_FALSE(arrow);
    stage().addChild(bar);
    EXPECT_EQ(bar->tabs()[2]->bounds(), Rect(5, 497, 720, 218));
    ASSERT_TRUE(arrow);
    EXPECT_EQ(Point(arrow->x, arrow->y), Point(545, 292));
    EXPECT_THAT(_windows.openNames(), ElementsAre("questWindowHelpDialog"));

    // Another tab takes the arrow away; a return to the quest's tab brings it back.
    tapText("B");
    EXPECT_FALSE(arrow);
    tapText("C");
    EXPECT_TRUE(arrow);
}

} // namespace
} // namespace qm
