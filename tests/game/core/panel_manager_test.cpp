/*
 * Drives the static PanelManager and checks which panels are open, what data they hold and which
 * notices are sent. A RecordingWindows object stands in for the real windows during a test and
 * lets it read the open names and data and press buttons. One test leaves it out to see that
 * opening is refused. The pairing of panel keys with data types is checked at compile time, before
 * any test runs.
 */
#include "game/core/logger.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/scene.hpp"
#include "game/core/panels/shop.hpp"
#include "support/windows/recording_windows.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::RecordingWindows;
using testing::ElementsAre;
using testing::HasSubstr;

// Holds when open accepts this key with this data, so the assertions below can also prove that a
// wrong pair does not compile.
template <class Key, class Data>
concept CanOpen = requires(Key key, Data data) { PanelManager::open(key, data); };

static_assert(CanOpen<decltype(Panels::ALERT_DIALOG), AlertDialogData>);
static_assert(!CanOpen<decltype(Panels::ALERT_DIALOG), WaitDialogData>);
static_assert(!CanOpen<decltype(Panels::USER_PANEL), AlertDialogData>);
static_assert(!CanOpen<decltype(Panels::BUILDING_DIALOG), std::shared_ptr<model::Task>>);

TEST(PanelManagerFace, AnAlertHasOnlyTheButtonsGivenAndClosesAfterItsCallback) {
    RecordingWindows windows;
    const auto onYes = [] { PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = 500}); };
    // An empty text still sets the button, while leaving the field out, as with cancel, means no
    // button.
    PanelManager::open(Panels::ALERT_DIALOG, {.caption = "Demolish?", .yes = {"Yes", onYes}, .no = {""}});

    EXPECT_TRUE(windows.alert().no) << "a missing text must not take the button away";
    EXPECT_FALSE(windows.alert().cancel);

    windows.press(&AlertDialogData::yes);
    // The alert is gone, yet the panel its callback opened remains, so closing must take away the
    // alert alone and not whatever is on top.
    EXPECT_THAT(windows.openNames(), ElementsAre("waitResponseDialog"));
    EXPECT_EQ(windows.dataOf(Panels::WAIT_RESPONSE_DIALOG).time, 500);
}

TEST(PanelManagerFace, WhatADialogWritesIntoItsDataSurvivesReopening) {
    RecordingWindows windows;
    PanelManager::open(Panels::ATTACK_DIALOG, {.mType = 2});
    const IPanel* dialog = PanelManager::topPanel(Panels::ATTACK_DIALOG);
    // Taken before the dialog writes restoreData, yet the reopened dialog must show generalId 3.
    // The entry therefore has to share the dialog's data instead of keeping a snapshot.
    const PanelData chainEntry = dialog->panelData();
    // Asking with another panel's key gives null instead of data of the wrong type.
    EXPECT_EQ(dialog->dataAs(Panels::COOPERATIVE_DIALOG), nullptr);

    dialog->dataAs(Panels::ATTACK_DIALOG)->restoreData = {.generalId = 3};
    PanelManager::close(Panels::ATTACK_DIALOG);
    PanelManager::openByName("attackDialog", chainEntry);

    EXPECT_EQ(windows.dataOf(Panels::ATTACK_DIALOG).restoreData->generalId, 3);
}

TEST(PanelManagerFace, InstancesAndNotices) {
    RecordingWindows windows;
    Scope scope;
    std::vector<std::string> notices;
    for (const auto& event :
         {PanelEvent::OPEN, PanelEvent::CLOSE, PanelEvent::OPEN_NEW_GUI, PanelEvent::CLOSE_NEW_GUI}) {
        // The event is captured by value because the loop variable is gone by the time the
        // listener runs.
        listen(scope, event,
               [&, event](const std::string& name) { notices.push_back(std::string(event.name()) + " " + name); });
    }
    listen(scope, PanelEvent::HIDE, [&] { notices.push_back("hide"); });

    for (int i = 0; i < 2; ++i) {
        // With newExample off, the second round closes the open city panel and opens it anew,
        // while the second call for the chip panel sends no notice at all.
        PanelManager::open(Panels::CITY_PANEL, {}, {.newExample = false});
        PanelManager::openNewGui(Panels::CHIP_PANEL);
    }
    PanelManager::open(Panels::BANK_DIALOG);
    EXPECT_TRUE(PanelManager::isNewGuiPanelOpened());
    PanelManager::closeAllDialog();
    PanelManager::hidePanel();

    EXPECT_THAT(notices, ElementsAre("open cityPanel", "openNewGUI chipIconPanel", "close cityPanel", "open cityPanel",
                                     "openNewGUI bankDialog", "closeNewGUI bankDialog", "hide"));
    // The chip panel survives closeAllDialog and comes first, since the city panel was reopened
    // after it.
    EXPECT_TRUE(windows.openNames().front() == Panels::CHIP_PANEL);
}

TEST(PanelManagerFace, WithoutWindowsNothingOpens) {
    PanelManager::open(Panels::MENU_DIALOG);
    EXPECT_FALSE(PanelManager::isOpen(Panels::MENU_DIALOG));
    EXPECT_THAT(Logger::text(), HasSubstr("menuDialog not opened"));
}

TEST(PanelManagerFace, ScaleFitsTheShorterSide) {
    // The scale is the shorter side divided by 768: 1080 / 768 = 1.40625, and 1920 / 1.40625 =
    // 1365.3, cut to 1365. A screen of size zero falls back to scale 1 and height 1024.
    const struct {
        int width, height;
        double scale;
        int stageHeight;
    } screens[] = {{1080, 1920, 1.40625, 1365},
                   {2048, 1536, 2, 1024},
                   {640, 1136, 640 / 768.0, 1363},
                   {768, 1024, 1, 1024},
                   {0, 0, 1, 1024}};
    for (const auto& screen : screens) {
        PanelManager::updateScaleAndCoef(screen.width, screen.height);
        EXPECT_DOUBLE_EQ(PanelManager::appScale(), screen.scale) << screen.width;
        EXPECT_EQ(static_cast<int>(1024 * PanelManager::heigthCoef()), screen.stageHeight) << screen.width;
    }
}

} // namespace
} // namespace qm
