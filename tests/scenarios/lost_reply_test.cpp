#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/language/errors_mobile.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "sandbox/driver/commands.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;
using sandbox::DriverError;
using sandbox::Mishap;

constexpr auto DEADLINE = WaitDialogData::DEADLINE;
constexpr int GIFT = 77;
constexpr const char* VALIDATION = "payment_ios/googlepayment.ashx";

/// A request whose reply never comes, though the connection stays up and its keepalive is answered.
class LostReply : public Scenario {
protected:
    static Clock::Duration now() { return mainLoop().clock().elapsed(); }

    void openUpgrade() {
        tap("@" + std::to_string(BuildingData::TYPE_MARSHAL_STAFF));
        wait("buildingDialog");
    }

    void openChest() {
        tap("#itemsButton");
        tap("General");
        scrollTo("Sphere of Plenty");
        tap("Sphere of Plenty");
    }

    void openProduct() {
        tap("5 000");
        scrollTo("#product3");
    }

    void openAccount() {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo("Account");
        tap("Account");
    }

    void signIn() {
        dynamic_cast<DesktopDevice&>(device()).facebook().user = FacebookUser{"88", "Rowan Ashdown"};
        tap("#link");
    }

    /// Runs `request`, and gives when the last wait dialog that it opened did so.
    Clock::Duration waitOpenedBy(const std::function<void()>& request) {
        Scope scope;
        std::optional<Clock::Duration> opened;
        listen(scope, PanelEvent::OPEN_NEW_GUI, [&](const std::string& name) {
            if (name == Panels::WAIT_RESPONSE_DIALOG.name) opened = now();
        });
        request();
        EXPECT_TRUE(opened.has_value()) << "no wait dialog";
        return opened.value_or(now());
    }

    /// Taps what sends the request, whose wait stays until the deadline, and not a frame less: then the game
    /// connection is taken for lost. The refresh brings back the city as the server has it, which has meanwhile
    /// given the player crystals, and sends nothing again. Gives what was sent after the refresh. `dropped` is the
    /// command whose loss the driver then tells as the wait's cause, if the request is one.
    std::vector<std::string> expectLostAtTheDeadline(const std::function<void()>& request, const std::string& shot,
                                                     const std::string& dropped = {}) {
        const auto opened = waitOpenedBy(request);
        EXPECT_TRUE(isOpen("waitResponseDialog"));
        advance(opened + DEADLINE - now() - 3s); // and up to two seconds for what moves to come to rest
        EXPECT_LT(now(), opened + DEADLINE);
        EXPECT_TRUE(isOpen("waitResponseDialog"));
        EXPECT_FALSE(isOpen("errorResponseDialog"));

        Clock::Duration shownAt{};
        waitUntil("the connection-lost error", [&] {
            shownAt = now();
            return isOpen("errorResponseDialog");
        });
        EXPECT_GE(shownAt, opened + DEADLINE);
        EXPECT_LT(shownAt, opened + DEADLINE + 40ms) << "a frame late at most";
        EXPECT_FALSE(isOpen("waitResponseDialog"));
        EXPECT_TRUE(sees(Language::errorsMobile::internalError(2)));
        const sandbox::WaitSeen wait = takeLongestWaitSeen();
        EXPECT_LE(wait.length, DEADLINE);
        EXPECT_GE(wait.length, DEADLINE - 40ms) << "seen from its first frame to its last";
        EXPECT_TRUE(wait.closed);
        EXPECT_TRUE(wait.expired);
        if (!dropped.empty()) {
            EXPECT_THAT(wait.requests, Contains(dropped + " dropped"));
            EXPECT_TRUE(wait.metMishap());
        }
        saveShot(shot);

        sent();
        change([](sandbox::Turn& turn) { turn.player.money += GIFT; }); // the client is not there to be told
        EXPECT_THAT(sent(), IsEmpty()) << "the connection is closed";
        tap(Language::common::btnRefresh());
        waitForCity();
        EXPECT_EQ(UserProxy::money(), server().player().money);
        EXPECT_FALSE(isOpen("errorResponseDialog"));
        return sentNames();
    }
};

TEST_F(LostReply, OfAnUpgradeIsAConnectionLostAtTheDeadline) {
    start();
    openUpgrade();
    const int money = server().player().money;
    runCommand(*this, "drop act.bdu");
    const auto later = expectLostAtTheDeadline([&] { tap("Upgrade"); }, "lost_reply_upgrade", "act.bdu");
    EXPECT_THAT(later, AllOf(Contains("usr.atn"), Not(Contains("act.bdu"))));
    EXPECT_EQ(server().player().money, money + GIFT);
}

TEST_F(LostReply, OfAnItemPurchaseIsAConnectionLostAtTheDeadline) {
    start();
    openChest();
    runCommand(*this, "drop act.itb");
    const auto later = expectLostAtTheDeadline([&] { tap("Buy"); }, "lost_reply_item", "act.itb");
    EXPECT_THAT(later, Not(Contains("act.itb")));
}

TEST_F(LostReply, OfTheAccountLinkIsAConnectionLostAtTheDeadline) {
    start();
    openAccount();
    runCommand(*this, "drop fbc.add");
    const auto later = expectLostAtTheDeadline([&] { signIn(); }, "lost_reply_account", "fbc.add");
    EXPECT_THAT(later, Not(Contains("fbc.add")));
}

// The store's purchase screen is left at once, and the receipt's validation is never answered. The purchase, which
// stays unconsumed, is completed at the next launch, and the answer that comes late to the first validation credits
// nothing again.
TEST_F(LostReply, OfAStorePurchaseIsAConnectionLostAtTheDeadlineAndTheCrystalsComeOnce) {
    start();
    const int money = server().player().money;
    openProduct();
    server().disturbFile(VALIDATION, {Mishap::HOLD});
    const auto later = expectLostAtTheDeadline([&] { tap("#product3"); }, "lost_reply_store");
    EXPECT_THAT(later, Not(Contains("act.pmn")));
    EXPECT_EQ(server().player().money, money + GIFT);

    start();
    waitUntil("the crystals", [&] { return server().player().money > money + GIFT; });
    settle();
    const int credited = server().player().money;
    EXPECT_EQ(UserProxy::money(), credited);
    EXPECT_THAT(dynamic_cast<DesktopDevice&>(device()).billing().unconsumed(), IsEmpty());

    server().release();
    settle();
    EXPECT_EQ(server().player().money, credited);
    EXPECT_FALSE(isOpen("waitResponseDialog"));
}

TEST_F(LostReply, ThatComesJustInTimeIsNoError) {
    start();
    openUpgrade();
    runCommand(*this, "hold act.bdu");
    const auto opened = waitOpenedBy([&] { tap("Upgrade"); });
    waitUntil("29 s", [&] {
        if (now() < opened + DEADLINE - 1s) return false;
        EXPECT_TRUE(isOpen("waitResponseDialog"));
        runCommand(*this, "release act.bdu");
        return true;
    });
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    EXPECT_TRUE(sees("Upgrading"));
    const sandbox::WaitSeen wait = takeLongestWaitSeen();
    EXPECT_GE(wait.length, DEADLINE - 1s - 40ms);
    EXPECT_THAT(wait.requests, Contains("act.bdu held"));
    EXPECT_TRUE(wait.closed);
    EXPECT_FALSE(wait.expired) << "it closed on the reply";
    EXPECT_TRUE(wait.metMishap());

    advance(DEADLINE);
    EXPECT_FALSE(isOpen("errorResponseDialog"));
    EXPECT_THAT(sentNames(), Contains("act.bdu").Times(1));
}

// The driver's mishaps, each for the next request of one command string.
TEST_F(LostReply, TheDriverRefusesHoldsAndDropsByCommandString) {
    start();
    for (const char* wrong : {"drop", "hold a b", "release", "refuse act.bdu x", "refuse act.bdu 1 2"}) {
        EXPECT_THROW(runCommand(*this, wrong), DriverError) << wrong;
    }
    openUpgrade();
    runCommand(*this, "refuse act.bdu 1090");
    tap("Upgrade");
    EXPECT_TRUE(isOpen("alertDialog"));
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    tap(Language::common::btnClose());

    runCommand(*this, "hold act.bdu");
    tap("Upgrade");
    EXPECT_TRUE(isOpen("waitResponseDialog"));
    runCommand(*this, "release act.bdu");
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    EXPECT_TRUE(sees("Upgrading"));
}

} // namespace
} // namespace qm::test
