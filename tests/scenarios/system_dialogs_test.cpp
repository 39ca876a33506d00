#include "game/core/app_settings.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/managers/game/game_clock.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "platform/display/display.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/bank.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Mishap;

constexpr Point BESIDE{8, 400};
constexpr int STASH = 5;
constexpr const char* DEMOLISH = "act.bdd";

class SystemDialogs : public Scenario {
protected:
    // On a development server the client lets a player idle.
    SystemDialogs() : Scenario({.size = {1080, 1920}, .serverType = AppSettings::SERVER_TYPE_RELEASE}) {}

    /// Answers a question, which sends a request that the client waits for.
    void demolishStash() {
        const auto buildings = CityProxy::listBuildings();
        const auto stash = std::ranges::find(buildings, STASH, [](const auto& building) { return building->id; });
        ASSERT_NE(stash, buildings.end());
        dispatch(UserActionStream::BUILDING_DELETE, {(*stash)->key});
        wait("alertDialog");
        tap("Yes");
    }

    /// Tries every other way out before the button, which restarts the game.
    void expectOnlyRefreshLeaves(std::string_view panel) {
        tap(BESIDE);
        key("escape");
        key("back");
        ASSERT_TRUE(isOpen(panel));
        sent();
        tap(Language::common::btnRefresh());
        waitForCity();
        EXPECT_THAT(sentNames(), Contains("scl.atn"));
        EXPECT_THAT(panels(), Each(Not(AnyOf(panel, "alertDialog", "waitResponseDialog"))));
    }
};

TEST_F(SystemDialogs, TheSpinnerCoversTheCityUntilASlowReplyComes) {
    start();
    const auto* uncovered = &display().hitTest(BESIDE);
    server().disturb(DEMOLISH, {Mishap::HOLD});
    demolishStash();
    advance(1s);
    saveShot("system_spinner");
    EXPECT_NE(&display().hitTest(BESIDE), uncovered);
    tap(BESIDE);
    EXPECT_TRUE(isOpen("waitResponseDialog"));

    server().release();
    settle();
    EXPECT_FALSE(isOpen("waitResponseDialog"));
}

TEST_F(SystemDialogs, ARefusalReplacesTheSpinnerByAnAlert) {
    start();
    server().disturb(DEMOLISH, {Mishap::REFUSE, 2});
    demolishStash();
    saveShot("system_warning");
    EXPECT_TRUE(sees("This cannot be done right now"));
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    tap("Close");
    EXPECT_FALSE(isOpen("alertDialog"));

    demolishStash();
    ASSERT_TRUE(isOpen("alertDialog"));
    tap(BESIDE);
    EXPECT_FALSE(isOpen("alertDialog"));
}

// On this screen the stage ends a fraction of a unit above the screen's last row of pixels.
TEST_F(SystemDialogs, TheDimAreaOfAnAlertTakesEveryTapOnTheHudsBar) {
    start();
    const auto* camp = sandbox::Screen::findNamed("campButton");
    ASSERT_NE(camp, nullptr);
    const Point middle = camp->boundsIn(nullptr).center();
    const Point lastRow(middle.x, display().stage().localBounds().bottom() - 0.25);
    for (const Point point : {middle, lastRow}) {
        PanelManager::open(Panels::ALERT_DIALOG,
                           {.caption = "Notice", .description = "The gates are shut", .no = {"Close"}});
        wait("alertDialog");
        if (point == middle) saveShot("system_alert_over_the_hud");
        EXPECT_EQ(sandbox::Screen::ownerName(display().hitTest(point)), "alertDialog") << point.y;
        tap(point);
        EXPECT_FALSE(isOpen("alertDialog")) << point.y;
        EXPECT_FALSE(isOpen("buildingDialog")) << point.y;
        PanelManager::close(Panels::ALERT_DIALOG);
    }

    PanelManager::open(Panels::ALERT_DIALOG, {.caption = "Notice", .no = {"Close"}, .mustAnswer = true});
    wait("alertDialog");
    tap(lastRow);
    EXPECT_TRUE(isOpen("alertDialog"));
    EXPECT_FALSE(isOpen("buildingDialog"));
}

// Over the city alone the back key asks whether to leave; over a pop-up, such as the offer after a first purchase, it
// asks nothing, and the pop-up stays until it is answered.
TEST_F(SystemDialogs, TheBackKeyAsksToLeaveOnlyWhenNoPopUpIsOpen) {
    start();
    key("back");
    wait("alertDialog");
    EXPECT_TRUE(sees("Leave the game?"));
    tap("Cancel");
    EXPECT_FALSE(isOpen("alertDialog"));

    change(
        [](sandbox::Turn& turn) { turn.start({.kind = sandbox::PROMOTION, .subject = 1, .duration = sandbox::DAY}); });
    settle();
    tap("#firstDepositIconPanel");
    wait("firstDipositDialog");
    key("back");
    settle();
    saveShot("system_back_over_offer");
    EXPECT_FALSE(isOpen("alertDialog")) << "no question over the offer";
    EXPECT_TRUE(isOpen("firstDipositDialog"));
}

TEST_F(SystemDialogs, AConnectionLostUnderTheSpinnerShowsTheError) {
    start();
    server().disturb(DEMOLISH, {Mishap::HANG_UP});
    demolishStash();
    wait("errorResponseDialog");
    saveShot("system_connection_lost");
    EXPECT_TRUE(sees("The connection to the server was lost"));
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    expectOnlyRefreshLeaves("errorResponseDialog");
}

// The events dialog asks twice as it opens: the first request loses the connection, and the second has none to go by,
// whether the client has heard of the loss by then or not.
TEST_F(SystemDialogs, ARequestWithoutAConnectionLeavesNoSpinner) {
    start();
    server().disturb(std::string(sandbox::SandboxServer::ANY_REQUEST), {Mishap::HANG_UP});
    tap("#eventsPanel");
    wait("errorResponseDialog");
    settle();
    saveShot("system_request_without_connection");
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    EXPECT_TRUE(sees("The connection to the server was lost"));
    expectOnlyRefreshLeaves("errorResponseDialog");
}

// A manager may open its spinner after its request: one made after the loss, such as a letter sent while the error
// is up, leaves no spinner either, and no second error after the spinner's deadline.
TEST_F(SystemDialogs, ASpinnerOpenedAfterARequestWithoutAConnectionCloses) {
    start();
    server().hangUp();
    wait("errorResponseDialog");
    dispatch(UserActionStream::SEND_MAIL_MESSAGE, {.msg = "Hello", .userId = 2});
    settle();
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    advance(WaitDialogData::DEADLINE + 1s);
    EXPECT_EQ(std::ranges::count(panels(), std::string("errorResponseDialog")), 1);
    expectOnlyRefreshLeaves("errorResponseDialog");
}

TEST_F(SystemDialogs, AConnectionLostInTheBackgroundMustBeAnswered) {
    start();
    window().setActive(false);
    server().hangUp();
    wait("alertDialog");
    window().setActive(true);
    PanelManager::close(Panels::ALERT_DIALOG);
    expectOnlyRefreshLeaves("alertDialog");
}

TEST_F(SystemDialogs, AnIdleHourMustBeAnswered) {
    start();
    advance(2s);
    auto& clock = mainLoop().clock();
    clock.advanceTo(clock.elapsed() + std::chrono::seconds(GameClock::HIBERNATE_DELAY));
    wait("alertDialog");
    saveShot("system_idle");
    EXPECT_TRUE(sees("You have been away"));
    expectOnlyRefreshLeaves("alertDialog");
}

TEST_F(SystemDialogs, AFaultsTextStaysUntilTheRestart) {
    start();
    PanelManager::open(Panels::ERROR_DIALOG, {.description = "#0 BuildingManager::onUpgrade\nno such building"});
    settle();
    saveShot("system_fault");
    EXPECT_TRUE(sees("no such building"));
    expectOnlyRefreshLeaves("errorDialog");
}

} // namespace
} // namespace qm::test
