/*
 * Checks how windows open, close, replace each other and return. Full-screen dialogs form a back
 * chain: a new one closes the one before it, and closing the last one opens its predecessor again
 * with the same data. Dialogs from the queue or outside the chain must not disturb it, while
 * classic dialogs stack, answer Escape and may wait for their turn. The tests read the chain, the
 * notices in their order and whether a dialog was disposed.
 */
#include "doubles.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/logger.hpp"
#include "support/harness/bus_recorder.hpp"
#include "view/windows/dialog.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class WindowManagerTest : public DialogTest {};

TEST_F(WindowManagerTest, TheBackChainReturnsWithTheSameDataAndTheSavedTab) {
    const auto first = open<TabbedDialog>(TABBED, {.tabId = 0});
    // Its address is compared after the return, which shows that the chain kept the very same
    // object and not a copy.
    const auto* data = &first->data();
    tapText("Forge");

    BusRecorder notices(PanelEvent::OPEN_NEW_GUI, PanelEvent::CLOSE_NEW_GUI);
    open<PlainDialog>(PLAIN);
    // The old dialog's closing is announced before the opening of the new one.
    EXPECT_THAT(notices.take(), ElementsAre("closeNewGUI", "openNewGUI"));
    EXPECT_TRUE(first->disposed());
    open<PlainDialog>(OTHER);
    // The chain names all three, though only the last is open.
    EXPECT_THAT(windows().backChain(), ElementsAre("tabbed", "plain", "other"));

    back();
    EXPECT_TRUE(PanelManager::isOpen(PLAIN)) << "one press is one step";
    back();
    const auto* again = findPanel<TabbedDialog>(TABBED);
    ASSERT_TRUE(again);
    EXPECT_EQ(&again->data(), data);
    // The data still says tab 0, so Forge can only come from the tab saved when the chain closed
    // the dialog.
    EXPECT_TRUE(shows("Page of Forge"));

    back();
    EXPECT_THAT(windows().backChain(), IsEmpty());
    EXPECT_FALSE(PanelManager::isNewGuiPanelOpened());
}

/// Like the alliance dialog: it writes the page it shows into its data, keeps it in the settings while the chain has it
/// closed, and takes it back, once, when it opens again.
class AllianceLikeDialog : public PagedDialog<false> {
public:
    static constexpr std::string_view KEY = "19*";

    void saveTabForChain(const PanelData&) override {
        GameProxy::settings().setParams(KEY, std::to_string(data().tabId));
    }

private:
    // Keeps the data in step with each change of page, so saveTabForChain() has the current number
    // to write.
    void rememberTab(int index) override { data().tabId = index; }
    // Moves the saved tab into the data before the base reads it there, and clears the setting so
    // that a later opening does not find it again.
    void initialize() override {
        if (const auto saved = GameProxy::settings().getParams(KEY)) {
            data().tabId = std::stoi(*saved);
            GameProxy::settings().setParams(KEY, std::nullopt);
        }
        PagedDialog<false>::initialize();
    }
};

TEST_F(WindowManagerTest, TheChainKeepsThePageThatADialogWroteIntoItsData) {
    open<AllianceLikeDialog>(MENU, {.tabId = 0});
    tapText("Forge");
    // Nothing is written while the dialog is open; only its closing by the chain does that.
    EXPECT_FALSE(GameProxy::settings().getParams(AllianceLikeDialog::KEY));

    open<PlainDialog>(PLAIN);
    // Forge is the third page, so its index is 2.
    EXPECT_EQ(GameProxy::settings().getParams(AllianceLikeDialog::KEY), "2");

    back();
    const auto* again = findPanel<AllianceLikeDialog>(MENU);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->currentTab(), 2);
    EXPECT_TRUE(shows("Page of Forge"));
    EXPECT_FALSE(GameProxy::settings().getParams(AllianceLikeDialog::KEY)) << "taken back once";
}

TEST_F(WindowManagerTest, OnlyTheChainsOwnDialogStepsItBack) {
    open<TabbedDialog>(TABBED);
    const auto top = open<PlainDialog>(PLAIN);

    open<PlainDialog>(OTHER, {}, {.isFromQueue = true});
    PanelManager::close(OTHER);
    // It bears the name of the dialog at the end of the chain, so the name alone must not decide
    // whether a closing steps the chain back.
    open<PlainDialog>(PLAIN, {}, {.isFromQueue = true})->close();
    open<OutsideDialog>(OUTSIDE)->close();
    EXPECT_THAT(windows().backChain(), ElementsAre("tabbed", "plain"));
    EXPECT_FALSE(top->disposed() || PanelManager::isOpen(TABBED));

    // Without the queue the dialog closes but its predecessor does not return, and the chain keeps
    // both names.
    PanelManager::close(PLAIN, {.useQueue = false});
    EXPECT_THAT(windows().backChain(), ElementsAre("tabbed", "plain"));
    EXPECT_FALSE(PanelManager::isNewGuiPanelOpened());
}

TEST_F(WindowManagerTest, ADialogOutsideTheChainGoesOnlyOnceThereIsAChain) {
    const auto outside = open<OutsideDialog>(OUTSIDE);
    // The first dialog of a chain leaves the outside one open; the second closes it.
    open<PlainDialog>(PLAIN);
    EXPECT_FALSE(outside->disposed());
    open<PlainDialog>(OTHER);
    EXPECT_TRUE(outside->disposed());

    // One press of the back key is for the topmost dialog alone.
    open<OutsideDialog>(OUTSIDE);
    back();
    EXPECT_FALSE(PanelManager::isOpen(OUTSIDE));
    EXPECT_TRUE(PanelManager::isOpen(OTHER));
    back();
    EXPECT_FALSE(PanelManager::isOpen(OTHER));
    EXPECT_TRUE(PanelManager::isOpen(PLAIN));
}

/// A card, which lays itself over a dialog outside the chain.
class CardDialog : public BaseDialog {
    bool laysOverUnchained() const override { return true; }
};

TEST_F(WindowManagerTest, ACardOverADialogOutsideTheChainKeepsItAndTheChainAndOverAChainedOneJoinsTheChain) {
    constexpr PanelKey<> CARD{"card"};
    registerPanel<CardDialog>(CARD);
    const auto chained = open<PlainDialog>(PLAIN);
    const auto outside = open<OutsideDialog>(OUTSIDE);
    const auto card = open<CardDialog>(CARD);
    ASSERT_TRUE(card);
    EXPECT_FALSE(outside->disposed());
    EXPECT_FALSE(chained->disposed());
    // The card lies over the outside dialog, so it gets no entry of its own in the chain.
    EXPECT_THAT(windows().backChain(), ElementsAre("plain"));
    back();
    EXPECT_TRUE(card->disposed());
    EXPECT_FALSE(outside->disposed()) << "the press was the card's alone";
    EXPECT_FALSE(chained->disposed());

    // Over a dialog of the chain it takes its step as every full-screen dialog does.
    back();
    EXPECT_TRUE(outside->disposed());
    open<CardDialog>(CARD);
    EXPECT_TRUE(chained->disposed());
    // This time the card closed a dialog of the chain and took its place after it, so the back key
    // brings that dialog back.
    EXPECT_THAT(windows().backChain(), ElementsAre("plain", "card"));
    back();
    EXPECT_TRUE(PanelManager::isOpen(PLAIN));
}

TEST_F(WindowManagerTest, AListenerMayOpenAnotherDialogInPlaceOfTheClosingOne) {
    // Registered in advance, because the listener opens it by its key alone.
    registerPanel<PlainDialog>(OTHER);
    open<TabbedDialog>(TABBED);
    open<PlainDialog>(PLAIN);
    // The listener opens a dialog in the midst of the closing of another. The new one takes the
    // place of "plain" in the chain, and the usual return to "tabbed" must then be dropped, or two
    // dialogs would be open.
    listen(scope(), PanelEvent::CLOSE_NEW_GUI, [](const std::string& name) {
        if (name == PLAIN) PanelManager::open(OTHER);
    });
    PanelManager::close(PLAIN);
    EXPECT_THAT(windows().backChain(), ElementsAre("tabbed", "other"));
    EXPECT_FALSE(PanelManager::isOpen(TABBED));
}

// One dialog closes itself in initialize(), the other in visualize(). In both cases the opener
// gets nothing back, the chain does not change and the dialog beneath is still there once.
TEST_F(WindowManagerTest, ADialogMayGiveUpWhileItOpens) {
    struct Early : BaseDialog {
        void initialize() override { close(); }
    };
    struct Late : BaseDialog {
        void visualize() override { close(); }
    };
    open<PlainDialog>(PLAIN);
    EXPECT_FALSE(open<Early>(OTHER));
    EXPECT_FALSE(open<Late>(OTHER));
    EXPECT_THAT(windows().backChain(), ElementsAre("plain"));
    EXPECT_EQ(PanelManager::getPanel(PLAIN).size(), 1u);
}

TEST_F(WindowManagerTest, CloseAllDialogLeavesPopUpsAndForgetsTheChain) {
    GameProxy::settings().setParamsDampMemory("39*", "7");
    open<TabbedDialog>(TABBED);
    open<PlainDialog>(PLAIN);
    // A dialog from the queue is not in the chain, but it is closed with the others.
    open<PlainDialog>(OTHER, {}, {.isFromQueue = true});
    PanelManager::open(Panels::ALERT_DIALOG);

    PanelManager::closeAllDialog();
    EXPECT_FALSE(PanelManager::isNewGuiPanelOpened());
    EXPECT_THAT(windows().backChain(), IsEmpty());
    EXPECT_TRUE(alert());
    // The value kept under "39*" goes together with the chain.
    EXPECT_FALSE(GameProxy::settings().getParamsDampMemory("39*"));
}

TEST_F(WindowManagerTest, InstancesLayersAndUnknownNames) {
    struct Hud : BasePanel {};
    const auto hud = open<Hud>(PLAIN);
    // Opening a name that is already open adds no second instance.
    PanelManager::openNewGui(PLAIN);
    EXPECT_EQ(PanelManager::getPanel(PLAIN).size(), 1u);

    const auto other = open<Hud>(OTHER);
    PanelManager::bringPanelToFront(PLAIN);
    // Children are drawn in order, so the last one is in front.
    EXPECT_EQ(hud->parent()->children().back(), hud);
    // A panel opened for the top layer is handed back without a parent.
    EXPECT_FALSE(open<Hud>(OUTSIDE, {}, {.layer = PanelManager::TOP})->parent());

    EXPECT_EQ(windows().registry().getDialogConstantByClass<PlainDialog>(), "");
    // The alias makes a lookup by the base class find this dialog; a lookup by its own class gives
    // the same name.
    struct WithPages : PlainDialog {
        using RegisteredAs = PlainDialog;
    };
    static constexpr PanelKey<> SUBCLASSED{"subclassed"};
    windows().registry().addDialog<WithPages>(SUBCLASSED);
    EXPECT_EQ(windows().registry().getDialogConstantByClass<PlainDialog>(), "subclassed") << "the class it stands for";
    EXPECT_EQ(windows().registry().getDialogConstantByClass<WithPages>(), "subclassed");
    EXPECT_TRUE(windows().registry().list2().at(Panels::ALERT_DIALOG.name).get<AlertDialogData>());
    PanelManager::openByName("nobody");
    EXPECT_THAT(Logger::text(), HasSubstr("panel nobody not found"));

    // Even with the layers emptied, closeAll() must still find the three panels opened above and
    // announce each closing.
    windows().layers()->clear();
    BusRecorder notices(PanelEvent::CLOSE_NEW_GUI);
    PanelManager::closeAll();
    EXPECT_EQ(notices.take().size(), 3u);
}

TEST_F(WindowManagerTest, AThousandOpeningsLeaveNothingBehind) {
    registerPanel<TabbedDialog>(TABBED);
    // Drawing is optional because a screenshot each time would be slow; it is what makes the
    // texture bytes count.
    const auto cycle = [&](bool draw) {
        PanelManager::open(TABBED, {.tabId = 1});
        PanelManager::open(Panels::ALERT_DIALOG, {.description = "Sure?", .yes = {"Yes"}});
        if (draw) screenshot();
        PanelManager::closeAll();
        runFrames();
    };
    const auto counts = [&] {
        advance(Milliseconds(31000)); // lets sounds end and the settings be saved
        return std::tuple(DisplayObject::liveCount(), Registration::liveCount(), display().stats().textureBytes,
                          TextureManager::sizeTextures());
    };
    // One drawn round comes before the measuring, so that textures loaded on first use are part of
    // the baseline. Rounds 250, 500, 750 and 1000 are drawn too, so the last state compared is
    // also a drawn one.
    cycle(true);
    const auto before = counts();
    for (int round = 1; round <= 1000; ++round) cycle(round % 250 == 0);
    EXPECT_EQ(counts(), before);
}

// A dialog of the older kind that records its keys. It builds a help button under the names
// "helper" and "btnHelp", which the hint test relies on, and places it so that it covers 300 to
// 340 both ways.
class ClassicDialog : public Dialog {
public:
    std::vector<int> keys;

private:
    void open() override {
        Dialog::open();
        _templateBase = add<Sprite>();
        const auto helper = _templateBase->add<Sprite>();
        helper->setName("helper");
        const auto help = helper->add<Sprite>();
        help->setName("btnHelp");
        help->addQuad({0, 0, 40, 40}, WHITE);
        helper->setPosition(300, 300);
    }
    void keyDown(int code) override { keys.push_back(code); }
    void updatePosition(int width, int height) override { drawBackground(width, height); }
    void updateLanguage() override {}
};

TEST_F(WindowManagerTest, EscClosesTheTopClassicDialogAndIsTheBackKeyOtherwise) {
    const auto below = open<PlainDialog>(PLAIN);
    const auto lower = open<ClassicDialog>(OTHER);
    const auto upper = open<ClassicDialog>(OTHER);
    EXPECT_TRUE(PanelManager::isAnyOpenPanels());
    // The plain dialog is open beneath, yet with classic dialogs above it the answer is no.
    EXPECT_FALSE(PanelManager::isNewGuiPanelOpened());

    key('A');
    // With this switched off, neither Escape nor a tap on the background closes the dialog. Escape
    // is not handed down either: the lower one has recorded 'A' alone.
    upper->setAllowExitEsc(false);
    key(Key::ESCAPE);
    tap(Point(10, 900));
    EXPECT_THAT(lower->keys, ElementsAre('A'));
    EXPECT_EQ(PanelManager::getPanel(OTHER).size(), 2u);

    upper->setAllowExitEsc(true);
    BusRecorder notices(PanelEvent::CLOSE_ESC, PanelEvent::PREPARE_TO_CLOSE, PanelEvent::CLOSE);
    key(Key::ESCAPE);
    tap(Point(10, 900));
    // Escape closes the upper dialog with the first two notices, and the tap on the background
    // closes the lower one with the other two.
    EXPECT_THAT(notices.take(), ElementsAre("closeEsc", "close", "prepareToClose", "close"));
    EXPECT_FALSE(below->disposed());

    // No classic dialog is left, so Escape now acts as the back key.
    key(Key::ESCAPE);
    EXPECT_TRUE(below->disposed());
}

TEST_F(WindowManagerTest, ASingleDialogWaitsItsTurnAndThenItsTime) {
    // The dialog waits until no other is open, and from then on a further 2000 milliseconds.
    const OpenOptions patiently{.singleOpenDialog = true, .timeOutOpenDialog = 2000};
    open<ClassicDialog>(PLAIN);
    EXPECT_FALSE(open<ClassicDialog>(OTHER, {}, patiently));
    // These 3000 milliseconds do not count, because the other dialog is open all the while.
    advance(Milliseconds(3000));
    PanelManager::close(PLAIN);
    advance(Milliseconds(1500));
    // After 1500 of the 2000 milliseconds another opening sets the wait back to its start. The
    // next 1500 are therefore too few, and 600 more make 2100.
    PanelManager::open(PLAIN);
    PanelManager::close(PLAIN);
    advance(Milliseconds(1500));
    EXPECT_FALSE(PanelManager::isOpen(OTHER)) << "an opening restarts the wait";
    advance(Milliseconds(600));
    EXPECT_TRUE(PanelManager::isOpen(OTHER));

    // The other dialog is open now, so this request waits, and closeAll() must drop it too.
    PanelManager::open(PLAIN, {}, {.singleOpenDialog = true});
    PanelManager::closeAll();
    EXPECT_FALSE(PanelManager::isAnyOpenPanels()) << "no waiting dialog outlives a restart";
}

// However many dialogs a server has wait their turn, the newest of them wait and the oldest go.
TEST_F(WindowManagerTest, NoMoreDialogsWaitThanTheirQueueHolds) {
    open<ClassicDialog>(PLAIN);
    registerPanel<ClassicDialog>(OTHER);
    // With room for 100 this makes 103 requests behind the open dialog, so the queue overflows by
    // three.
    for (std::size_t time = 0; time < ClassicWindows::MAX_WAITING_DIALOGS + 3; ++time)
        PanelManager::open(OTHER, {}, {.singleOpenDialog = true});
    EXPECT_THAT(Logger::text(), HasSubstr("1 dialog waiting its turn beyond the 100 kept; the oldest went, other"));
    PanelManager::close(PLAIN);
    // These requests name no waiting time, so a short moment after the closing is enough.
    advance(Milliseconds(100));
    EXPECT_TRUE(PanelManager::isOpen(OTHER));
}

TEST_F(WindowManagerTest, AClassicDialogShowsItsHelpAsAHint) {
    open<ClassicDialog>(PLAIN);
    // Help texts go out to whoever listens, and the dialog must pick the one bearing its own name.
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = "Mine", .name = "plain"});
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = "Not mine", .name = "other"});
    // The middle of the help button: 300 plus half of its 40, both ways. The hint comes only after
    // the pointer has rested there a while.
    moveTo({320, 320});
    advance(Milliseconds(600));
    EXPECT_TRUE(shows("Mine"));
    PanelManager::close(PLAIN);
    // The hint must go with its dialog, though the pointer has not moved.
    EXPECT_FALSE(shows("Mine"));
}

} // namespace
} // namespace qm::test
