/*
 * Checks which account the device plays when its Facebook user is linked. An id unknown to the
 * realm is simply attached to the device's account, while one that already belongs to another
 * account switches to that account after a question. Both tests launch the game again to see that
 * the choice lasts.
 */
#include "game/language/common.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/social/mobile_data.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;

/// The device plays the account of its own identity until a linked account is restored on it.
class AccountLink : public Scenario {
protected:
    void SetUp() override {
        start();
        // Taken before anything is linked, as the identity to compare with later.
        own = UserProxy::loginId();
    }

    void openAccount() {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo("Account");
        tap("Account");
    }

    /// Taps the switch as the player whom the device's Facebook knows by this id.
    void signInAs(const std::string& facebookId) {
        // The user is set before the tap, because the switch signs in with whoever is there. The
        // cast throws on another kind of device.
        dynamic_cast<DesktopDevice&>(device()).facebook().user = FacebookUser{facebookId, "Rowan Ashdown"};
        tap("#link");
    }

    std::string own;
};

TEST_F(AccountLink, APlainLinkKeepsTheDevicesAccount) {
    openAccount();
    signInAs("88");
    EXPECT_THAT(sentNames(), Contains("fbc.add"));
    EXPECT_TRUE(sees("Connected"));
    EXPECT_FALSE(isOpen("waitResponseDialog"));

    launch();
    waitForCity();
    EXPECT_EQ(UserProxy::loginId(), own);
    EXPECT_TRUE(MobileData::isOriginalUUID());
}

TEST_F(AccountLink, TheLinkedAccountIsRestoredAndLoggingOutReturnsToTheDevicesOwn) {
    // Gives Facebook id 77 an owner in advance, which is what brings up the question.
    change([](sandbox::Turn& turn) { turn.realm.links["77"] = "elsewhere"; });
    openAccount();
    signInAs("77");
    wait("alertDialog");
    saveShot("account_switch");
    tap(Language::common::btnYes());
    waitForCity();
    EXPECT_EQ(UserProxy::loginId(), "elsewhere");
    EXPECT_THAT(sentNames(), IsSupersetOf({"fbc.add", "fbc.res"}));

    launch();
    waitForCity();
    EXPECT_EQ(UserProxy::loginId(), "elsewhere");

    openAccount();
    EXPECT_TRUE(sees("Connected"));
    // The same switch logs out once the account is connected.
    tap("#link");
    waitForCity();
    EXPECT_EQ(UserProxy::loginId(), own);
    EXPECT_TRUE(MobileData::isOriginalUUID());
}

} // namespace
} // namespace qm::test
