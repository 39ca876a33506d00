/*
 * Buys crystals in the bank and then compares the client's money, the server's money and the
 * purchases that the store still holds unconsumed. SetUp starts the game, notes the balance and
 * taps the offer, so a test begins where buy can find its product. The store's outcome and
 * signature, or a disturbance of the server, have to be set before buy is called.
 */
#include "game/core/logger.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;

/// Crystals bought in the bank, with the device's store and the sandbox's validation service.
class Purchase : public Scenario {
protected:
    void SetUp() override {
        start();
        before = UserProxy::money();
        tap("5 000");
    }

    // Throws std::bad_cast when the device is not the desktop one.
    static DesktopBilling& store() { return dynamic_cast<DesktopDevice&>(device()).billing(); }

    void buy() {
        scrollTo("#product3");
        tap("#product3");
    }

    void waitForCrystals() {
        // The client's balance rises first; settling lets the rest finish before the server and
        // the store are compared.
        waitUntil("the crystals", [this] { return UserProxy::money() > before; });
        settle();
        EXPECT_EQ(server().player().money, UserProxy::money());
        EXPECT_THAT(store().unconsumed(), IsEmpty());
    }

    int before = 0;
};

TEST_F(Purchase, IsValidatedCreditedAndConsumed) {
    buy();
    waitForCrystals();
    EXPECT_FALSE(isOpen("waitResponseDialog"));
}

TEST_F(Purchase, ACancelledOrRefusedOneCreditsNothing) {
    store().outcome = DesktopBilling::Outcome::CANCEL;
    buy();
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    EXPECT_THAT(store().unconsumed(), IsEmpty());

    // From now on its receipts bear a signature that the validation service does not take.
    store().outcome = DesktopBilling::Outcome::SUCCEED;
    store().setup("forged");
    settle();
    buy();
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    EXPECT_EQ(UserProxy::money(), before);
    EXPECT_EQ(server().player().money, before);
    // Unlike the cancelled purchase, the refused one stays with the store.
    EXPECT_EQ(store().unconsumed().size(), 1u);
    EXPECT_THAT(Logger::text(), HasSubstr("In-app purchase fail. ec={\"e\":\"google.pme\""));
}

TEST_F(Purchase, AnInterruptedOneIsCompletedAtTheNextStart) {
    server().disturbFile("payment_ios/googlepayment.ashx", {.kind = sandbox::Mishap::HOLD});
    buy();
    EXPECT_TRUE(isOpen("waitResponseDialog"));
    quit();
    // Released only after quitting, so that the next start's validation is not held too.
    server().release();
    EXPECT_EQ(store().unconsumed().size(), 1u);

    start();
    waitForCrystals();
    EXPECT_FALSE(isOpen("waitResponseDialog"));
}

} // namespace
} // namespace qm::test
