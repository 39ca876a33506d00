/*
 * Checks what the device layer promises the rest of the program: ids, language codes, opened
 * addresses, saved files and purchases. The tests act through `device()` and read the result back
 * from `desktop()`, `storage()` or the billing notices. Where something has to outlive the
 * process, the test calls `relaunch()` between two steps and asks again. Billing answers through
 * the loop, so its requests are followed by `settle()` before the notices are compared.
 */
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;
using Kind = BillingNotice::Kind;
using DeviceTest = test::RuntimeTest;

TEST_F(DeviceTest, TheIdLastsAndCannotBeToldFromWhatIsSentInTheOpen) {
    const std::string id = device().deviceId("salt");
    relaunch();
    EXPECT_EQ(device().deviceId("salt"), id);
    EXPECT_NE(device().deviceId("other"), id);
    EXPECT_NE(device().systemProperties().at("UID"), id);
}

TEST(LocaleTest, GivesTheBareCode) {
    // Territory and encoding are cut off, so "ru_RU.UTF-8" gives "ru". Spanish is the exception to
    // a plain cut: "es" becomes "sp". The C and POSIX locales and an empty name fall back to "en".
    const std::pair<const char*, const char*> cases[] = {{"ru_RU.UTF-8", "ru"}, {"es_MX", "sp"}, {"de", "de"},
                                                         {"C.UTF-8", "en"},     {"POSIX", "en"}, {"", "en"}};
    for (const auto& [locale, code] : cases) EXPECT_EQ(languageOfLocale(locale), code) << locale;
}

TEST_F(DeviceTest, OpensOnlyWebMailAndPhoneAddresses) {
    for (const char* address :
         {"https://example.com/a", "file:///etc/passwd", "--help", "http://a\nb", "MAILTO:a@b", "tel:+100200"}) {
        device().openInBrowser(address);
    }
    // The scheme is matched without regard to case, and the address is passed on as it was
    // written. An accepted scheme is not enough: the http address with a line break in it is
    // refused.
    EXPECT_THAT(desktop().openedAddresses, ElementsAre("https://example.com/a", "MAILTO:a@b", "tel:+100200"));
}

TEST_F(DeviceTest, ASavedFileNeverReplacesAnother) {
    ASSERT_TRUE(device().saveFile("i.jpg", "first"));
    ASSERT_TRUE(device().saveFile("../i.jpg", "second"));
    EXPECT_EQ(storage().files().read("saved/i.jpg"), toBytes("first"));
    // The folder part of "../i.jpg" is dropped, which leaves the name already taken, so the number
    // goes in before the extension.
    EXPECT_EQ(storage().files().read("saved/i-2.jpg"), toBytes("second"));
}

TEST_F(DeviceTest, TheStoreKeepsAPurchaseUntilItIsConsumed) {
    const auto answers = [this](const std::function<void(Billing&)>& request) {
        // The listener lives as long as this scope, so each call gathers the notices of its own
        // request alone.
        Scope listening;
        std::vector<Kind> kinds;
        device().billing().notice.connect(listening,
                                          [&](const BillingNotice& notice) { kinds.push_back(notice.kind); });
        request(device().billing());
        // No notice may arrive inside the request itself; they come once the loop runs.
        EXPECT_TRUE(kinds.empty());
        settle();
        return kinds;
    };
    const auto buy = [](Billing& billing) { billing.purchase("com.example.product17", "session"); };
    const auto restore = [](Billing& billing) { billing.restorePurchases(); };

    EXPECT_THAT(answers(buy), ElementsAre(Kind::PURCHASING, Kind::PURCHASE_SUCCEEDED));
    relaunch();
    // The first purchase is still unconsumed, even across the relaunch, so buying again fails
    // while restoring reports it.
    EXPECT_THAT(answers(buy), ElementsAre(Kind::PURCHASING, Kind::PURCHASE_FAILED));
    EXPECT_THAT(answers(restore), ElementsAre(Kind::PURCHASE_SUCCEEDED, Kind::RESTORE_FINISHED));
    // The number must match whole: "7" does not consume product17, though 17 ends in 7.
    EXPECT_THAT(answers([](Billing& billing) { billing.consume("7"); }), ElementsAre(Kind::CONSUME_FAILED));
    EXPECT_THAT(answers([](Billing& billing) { billing.consume("17"); }), ElementsAre(Kind::CONSUME_SUCCEEDED));

    desktop().billing().outcome = DesktopBilling::Outcome::CANCEL;
    EXPECT_THAT(answers(buy), ElementsAre(Kind::PURCHASING, Kind::PURCHASE_CANCELLED));
    // The earlier purchase was consumed and the cancelled one left nothing behind, so there is
    // nothing to restore.
    EXPECT_THAT(answers(restore), ElementsAre(Kind::RESTORE_FINISHED));
}

} // namespace
} // namespace qm
