/*
 * Checks the alerts, wait spinners and error dialogs: their layout, who may close them, when they
 * block touch and when a wait expires. Panels are opened under a key with a data record, and
 * several instances may stand under one key, so the tests look at which instance a tap, a callback
 * or a close call removes. Time and frames are moved on by hand. One fixture runs with content
 * loaded, one with none, and a gallery repeats the panels on three screen sizes.
 */
#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/language/common.hpp"
#include "support/dialog/dialog_test.hpp"

#include "view/dialogs/system/alert_dialog.hpp"
#include "view/dialogs/system/error_dialogs.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm::test {
namespace {

constexpr Point BESIDE{5, 5};

std::size_t countOf(std::string_view name) {
    return PanelManager::getPanel(name).size();
}

class SystemDialogsTest : public DialogTest {
protected:
    Ref<AlertDialog> ask(AlertDialogData data) { return open<AlertDialog>(Panels::ALERT_DIALOG, std::move(data)); }
};

TEST_F(SystemDialogsTest, AnAlertIsAsHighAsItsTextNeedsAndCentred) {
    std::string longText;
    for (int line = 0; line < 12; ++line) longText += "A text of many words that wraps over several lines. ";
    struct Case {
        std::string description;
        AlertButton yes, no, cancel;
    };
    const Case cases[] = {
        {"Leave the game?", {"Yes"}, {"Cancel"}, {}},
        {"Leave the game?", {"Close"}, {}, {}},
        {"Leave the game?", {"Yes"}, {"No"}, {"Cancel"}},
        {longText, {"Yes"}, {"Cancel"}, {}},
    };
    // The long text has to come last: its check compares with the shortest height so far. Its own
    // height is already in that minimum, so a long window no taller than the others fails, as h >
    // h + 100 is false.
    double shortest = 1e9;
    for (const auto& [description, yes, no, cancel] : cases) {
        SCOPED_TRACE(description.size());
        const auto dialog = ask({.caption = "Notice",
                                 .description = description,
                                 .yes = yes,
                                 .no = no,
                                 .cancel = cancel,
                                 .hasCloseButton = true});
        const auto& window = *dialog->template_();
        const Rect area = window.area();
        shortest = std::min(shortest, area.height);
        EXPECT_LE(area.height, window.fullHeight());
        EXPECT_NEAR(window.bounds().center().y, LogicalStage::height() / 2.0, 1);

        // The text lies between the title and the buttons, and the buttons within the window.
        double textBottom = 0, buttonsTop = area.height, buttonsBottom = 0;
        for (const auto& child : window.children()) {
            // A clipped label counts by the height of its clip, the part that can be seen, so a
            // text cut to fit the window may still end above the buttons.
            if (const auto label = child.as<Label>(); label && label->text() == description)
                textBottom = label->y() + std::min(label->height(), label->clipRect()->height);
            if (const auto button = child.as<BaseRegularButton>()) {
                buttonsTop = std::min(buttonsTop, button->y());
                buttonsBottom = std::max(buttonsBottom, button->bottom());
            }
        }
        // Fails too when no label carried the description, since textBottom is then still 0.
        EXPECT_GT(textBottom, 150);
        EXPECT_LE(textBottom, buttonsTop);
        EXPECT_LE(buttonsBottom, area.bottom() - 20);
        if (description == longText) EXPECT_GT(area.height, shortest + 100);
        PanelManager::close(Panels::ALERT_DIALOG);
        runFrames(2);
    }
    EXPECT_LT(shortest, 500);
    ask({.caption = "Notice", .description = "Leave the game?", .yes = {"Yes"}, .no = {"Cancel"}});
    saveScreenshot("alert_one_line");
}

// Of three buttons the first two stand at 0.7 of the height and the third, centred, at 0.8; where 0.8 would reach
// into the first row, as it does for buttons of 72 in a window of at most 720, the third keeps clear of it.
TEST_F(SystemDialogsTest, TheThirdButtonStandsAtEightTenthsOfTheHeightClearOfTheFirstRow) {
    std::string essay;
    for (int line = 0; line < 14; ++line) essay += "Your builders are all at work, and the storehouse is short. ";
    for (const std::string& description : {std::string("Speed up the builders?"), essay}) {
        const auto dialog = ask(
            {.caption = "Builders", .description = description, .yes = {"Yes"}, .no = {"No"}, .cancel = {"Cancel"}});
        const auto& window = *dialog->template_();
        const Rect area = window.area();
        std::vector<Rect> buttons;
        for (const auto& child : window.children()) {
            if (const auto button = child.as<BaseRegularButton>()) buttons.push_back(button->bounds());
        }
        ASSERT_EQ(buttons.size(), 3u);
        // Relies on the window holding its buttons in the order yes, no, cancel.
        const Rect &yes = buttons[0], &no = buttons[1], &cancel = buttons[2];
        EXPECT_NEAR(yes.y, area.height * 0.7, 1);
        EXPECT_EQ(no.y, yes.y);
        EXPECT_NEAR(cancel.center().x, area.width / 2, 1);
        // Worked with buttons of 72: in a window of 700 the first row runs from 490 to 562, so the
        // third needs 578 and 0.8, at 560, is too high; in one of 900 it needs 718 and 0.8 gives
        // 720, so it stands there.
        EXPECT_GE(cancel.y, std::floor(area.height * 0.8));
        EXPECT_GE(cancel.y, yes.bottom() + 16) << "clear of the first row";
        EXPECT_LE(cancel.bottom(), area.height - 20);
        // Only where 0.8 reaches into the first row does the third stand lower.
        if (area.height * 0.8 >= yes.bottom() + 16) EXPECT_NEAR(cancel.y, area.height * 0.8, 1);
        PanelManager::close(Panels::ALERT_DIALOG);
        runFrames(2);
    }
}

// A button closes its own alert after its callback; the dim area closes every alert, without an answer, but one that
// must be answered.
TEST_F(SystemDialogsTest, AButtonClosesItsAlertAloneAndTheDimAreaEveryAlert) {
    std::string answers;
    // Two alerts under one key; a single tap beside them closes both and runs neither callback.
    ask({.description = "Lower", .no = {"Never", [&] { answers += "never "; }}});
    ask({.description = "Upper", .yes = {"Yes", [&] { answers += "yes "; }}});
    tap(BESIDE);
    EXPECT_FALSE(alert()) << "both closed";
    EXPECT_EQ(answers, "");

    // The same tap meets an alert that must be answered: the upper one goes, the lower stays.
    ask({.description = "The game lost its server", .yes = {"Refresh"}, .mustAnswer = true});
    ask({.description = "Upper", .yes = {"Yes", [&] { answers += "yes "; }}});
    tap(BESIDE);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, "The game lost its server");
    tapText("Refresh");
    EXPECT_FALSE(alert());

    ask({.description = "Lower", .no = {"Never", [&] { answers += "never "; }}});
    // The callback opens a third alert while its own is still up. The button must then close its
    // own instance and not the newest under the key, or Fine would be gone before it is tapped.
    ask({.description = "Upper",
         .yes = {"Again", [] { PanelManager::open(Panels::ALERT_DIALOG, {.yes = {"Fine"}}); }}});
    tapText("Again");
    tapText("Fine");
    EXPECT_EQ(alert()->description, "Lower");
    tapText("Never");
    EXPECT_EQ(answers, "never ");
    EXPECT_FALSE(alert());
}

TEST_F(SystemDialogsTest, AnAlertsButtonMayCloseItItsOpenerAndEverythingElse) {
    // Each callback removes the alert whose button is being handled, so the close that follows the
    // callback finds it gone. Disposing the window manager comes last, as every turn of the loop
    // opens panels anew.
    const std::function<void()> closings[] = {[] { PanelManager::close(Panels::ALERT_DIALOG); },
                                              PanelManager::closeAllDialog, PanelManager::closeAll,
                                              [&] { windows().dispose(); }};
    for (const auto& closing : closings) {
        open<BaseDialog>(Panels::NEWS_DIALOG);
        ask({.yes = {"Yes", closing}});
        tapText("Yes");
        EXPECT_FALSE(alert());
    }
    EXPECT_TRUE(texts().empty());
}

TEST_F(SystemDialogsTest, ANoticeThatMustBeAnsweredStays) {
    ask({.yes = {"Refresh"}, .mustAnswer = true});
    // Four ways out are refused in turn: the tap beside, the back key, a close by key and
    // closeAllDialog. The button still works.
    tap(BESIDE);
    back();
    PanelManager::close(Panels::ALERT_DIALOG);
    PanelManager::closeAllDialog();
    EXPECT_TRUE(alert());
    tapText("Refresh");
    EXPECT_FALSE(alert());

    // No button at all here: closeAll removes even an alert that must be answered.
    ask({.mustAnswer = true});
    PanelManager::closeAll();
    EXPECT_FALSE(alert());
}

TEST_F(SystemDialogsTest, ASpinnerTakesNoTouchUntilItsDelayHasPassed) {
    // A point is covered when the hit test finds something other than the bare stage there.
    const auto covered = [](Point point) { return &display().hitTest(point) != &display().stage(); };
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = 500});
    advance(Milliseconds(400));
    EXPECT_FALSE(covered(BESIDE));
    advance(Milliseconds(200));
    EXPECT_TRUE(covered({5, 1000}));

    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
    // Checked straight after opening, with no time advanced: the city spinner covers the scene at
    // once.
    PanelManager::open(Panels::CITY_WAIT_RESPONSE_DIALOG, {.time = 30});
    EXPECT_TRUE(covered(BESIDE));
    EXPECT_FALSE(covered({5, 1000})) << "the bottom bar stays usable";
}

// Each timed wait counts from its own opening and ends with its instance; a scene's spinner waits for no server.
TEST_F(SystemDialogsTest, AWaitForAReplyExpiresAtItsDeadlineUnlessClosedOrUntimed) {
    int expired = 0;
    // Declared after the counter, so the scope of the listener that refers to it ends first.
    Scope scope;
    listen(scope, ManagerStream::WAIT_RESPONSE_EXPIRED, [&] { ++expired; });
    const auto deadline = std::chrono::duration_cast<Milliseconds>(WaitDialogData::DEADLINE);

    // Three waits of which one may expire: 100 ms before the deadline none has, 100 ms after it
    // the first has, and three deadlines later still no other.
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = 500});
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.timed = false});
    PanelManager::open(Panels::CITY_WAIT_RESPONSE_DIALOG);
    advance(deadline - Milliseconds(100));
    EXPECT_EQ(expired, 0);
    advance(Milliseconds(200));
    EXPECT_EQ(expired, 1);
    advance(deadline * 3);
    EXPECT_EQ(expired, 1) << "once a wait, and never untimed";

    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
    advance(deadline - Milliseconds(100));
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
    advance(deadline);
    EXPECT_EQ(expired, 1) << "a closed wait has no deadline";
}

/// No content, no atlas and no text table.
class BareErrorsTest : public StageTest {
protected:
    // No DialogTest stands behind this fixture, so it registers the two panels that it opens. The
    // window manager is a member with an initializer and so exists before this body runs.
    BareErrorsTest() {
        _windows->registry().addDialog<ErrorDialog>(Panels::ERROR_DIALOG);
        _windows->registry().addDialog<ErrorResponseDialog>(Panels::ERROR_RESPONSE_DIALOG);
    }
    ~BareErrorsTest() override { ResourceManager::finalizeGlobal(); }

    Ref<WindowManager> _windows = make<WindowManager>();
};

TEST_F(BareErrorsTest, OnlyItsButtonsLeaveAnErrorDialog) {
    int presses = 0;
    PanelManager::open(Panels::ERROR_RESPONSE_DIALOG,
                       {.description = "Unable to load data.", .yes = {"Retry", [&] { ++presses; }}});
    runFrames(2);
    saveScreenshot("error_without_content");
    PanelManager::open(Panels::ERROR_RESPONSE_DIALOG, {.description = "Banned", .hasCloseButton = true});
    key(Key::ESCAPE);
    tap(BESIDE);
    EXPECT_EQ(countOf(Panels::ERROR_RESPONSE_DIALOG), 2u);
    // The cross closes the upper dialog alone; Retry then runs its callback once and closes the
    // lower.
    tapText("×");
    tapText("Retry");
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(PanelManager::isAnyOpenPanels());
}

TEST_F(BareErrorsTest, OneRefreshRestartsAndRemovesEveryFault) {
    // Here the restart closes every panel. One tap thus clears both faults, though the button
    // belongs to one of them.
    listen(scope(), ManagerStream::GAME_RESTART, PanelManager::closeAll);
    for (const char* fault : {"first", "second"}) PanelManager::open(Panels::ERROR_DIALOG, {.description = fault});
    const auto& label = Language::common::btnRefresh();
    // Without a text table the lookup can come back empty, and the button then reads Refresh.
    tapText(label.empty() ? "Refresh" : label);
    EXPECT_EQ(countOf(Panels::ERROR_DIALOG), 0u);
}

class SystemGallery : public DialogTest, public testing::WithParamInterface<PixelSize> {
protected:
    SystemGallery() : DialogTest(LOADED, GetParam()) {}

    // type_identity_t keeps the data argument out of deduction: Data comes from the key alone,
    // which lets callers pass a braced list.
    template <class Data>
    void shoot(const std::string& name, PanelKey<Data> key, std::type_identity_t<Data> data) {
        PanelManager::open(key, std::move(data));
        // The width alone tells the screens apart in the file name, so two sizes of one width
        // would share a name.
        saveScreenshot(name + "_" + std::to_string(GetParam().width));
        const auto shown = texts();
        for (const auto& one : shown) {
            for (const auto& other : shown) {
                EXPECT_TRUE(&one == &other || !one.area.intersects(other.area)) << one.text << " covers " << other.text;
            }
        }
        // Leaves the stage empty, or the next panel's texts would be checked against this one's.
        PanelManager::closeAll();
    }
};

TEST_P(SystemGallery, NoTextCoversAnother) {
    const std::string sentence = "Your builders are all at work, and the storehouse is short of stone. ";
    std::string essay;
    for (int count = 0; count < 7; ++count) essay += sentence;

    shoot("alert_one", Panels::ALERT_DIALOG, {.caption = "Notice", .description = sentence, .no = {"Close"}});
    shoot("alert_two", Panels::ALERT_DIALOG,
          {.caption = "Demolish", .description = "Sure?", .yes = {"Yes"}, .no = {"No"}, .hasCloseButton = true});
    shoot("alert_three", Panels::ALERT_DIALOG,
          {.caption = "Builders", .description = essay, .yes = {"Speed up"}, .no = {"No"}, .cancel = {"Cancel"}});
    shoot("alert_picture", Panels::ALERT_DIALOG,
          {.caption = "Away",
           .description = sentence,
           .yes = {"Refresh"},
           .image = FileList::guiPath() + "/arror_2.jxr"});
    shoot("spinner", Panels::WAIT_RESPONSE_DIALOG, {});
    shoot("city_spinner", Panels::CITY_WAIT_RESPONSE_DIALOG, {});
    shoot("error_response", Panels::ERROR_RESPONSE_DIALOG, {.description = sentence, .yes = {"Refresh"}});
    shoot("error", Panels::ERROR_DIALOG, {.description = "#0 BuildingManager::onUpgrade\n#1 dispatch\n" + essay});
}

INSTANTIATE_TEST_SUITE_P(Screens, SystemGallery,
                         testing::Values(PixelSize{768, 1024}, PixelSize{640, 1136}, PixelSize{1080, 1920}));

} // namespace
} // namespace qm::test
