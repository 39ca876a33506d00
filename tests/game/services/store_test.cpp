/*
 * Runs purchases, launches and level milestones through MobileServicesManager, with the validation
 * server scripted by `web` and billing and attribution read from `desktop()`. A purchase passes
 * from buyProduct through billing to a request at VALIDATION, and the reply decides whether money
 * is checked and the product consumed. StoreTest records money checks and transaction statuses
 * through listeners, so a case compares ordered lists once settle has returned. The manager has to
 * be launched before anything is bought, and launchAgain separates the runs of one test, whose
 * stored counters and unconsumed purchases carry over.
 */
#include "game/core/events/game.hpp"
#include "game/core/events/server/analytics.hpp"
#include "game/core/logger.hpp"
#include "game/services/store/adx_manager.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "platform/base/crypto.hpp"
#include "services_fixture.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Fault = test::HttpPeer::Fault;
using Texts = std::vector<std::string>;

constexpr const char* VALIDATION = "/site/payment_ios/googlepayment.ashx";

class StoreTest : public test::ServicesTest {
protected:
    StoreTest() {
        // The product ids are given once as a text and once as a number on purpose. Both have to
        // come out as texts, "1" and "2", which the first test checks.
        test::loadRules(R"({"payments": [{"id": 10, "payments": [{"productId": "1"}, {"productId": 2}]}]})");
        // The session id travels in the purchase's developerPayload, where validateHonestly looks
        // for it, and it is also what the first test finds stored under "sid".
        game->sessionId = "session";
        count(ManagerStream::CHECK_MONEY, moneyChecks);
        listen(scope(), ServerStream::SEND_TRANSACTION_ANALYTIC_EVENT,
               [this](const TransactionReport& report) { statuses.push_back(report.status); });
    }

    // Initialises the general services before the purchases and then settles, so that products are
    // loaded and left-over purchases handled before a test goes on.
    void launch() {
        MobileServicesManager::initialize();
        MobileServicesManager::initializeIAP();
        settle();
    }

    // Buys and waits for the outcome. A test that looks at the state in between has to call
    // buyProduct itself.
    void buy(const std::string& id) {
        MobileServicesManager::inAppPurchases()->buyProduct(id);
        settle();
    }

    /// Accepts every receipt that the store has signed.
    void validateHonestly() {
        web.on(VALIDATION, [](const test::HttpPeer::Request& request) -> test::HttpPeer::Reply {
            const Json body = Json::parse(request.body);
            const Bytes receipt = fromBase64(body["receipt"].text()).value();
            EXPECT_EQ(body["loginId"], "device-1");
            // The signature covers the decoded receipt bytes, not the base64 text that is sent.
            EXPECT_EQ(body["signature"], toBase64(crypto::hmacSha256("key", receipt)));
            const Json purchase = Json::parse(asText(receipt));
            EXPECT_EQ(purchase["developerPayload"], "session");
            return {Json::array({Json::object({{"e", "google.pms"}, {"mny", "9.99"}, {"pid", purchase["productId"]}})})
                        .dump()};
        });
    }

    /// The attribution events since the last call, as "name value".
    Texts takeMilestones() {
        // The exchange empties the recorded list, so a call whose result is dropped serves to
        // discard earlier events.
        Texts names;
        for (const auto& event : std::exchange(desktop().attribution().events, {})) {
            names.push_back(event.value.empty() ? event.name : event.name + " " + event.value);
        }
        return names;
    }

    int moneyChecks = 0;
    Texts statuses;
};

TEST_F(StoreTest, APurchaseIsValidatedCreditedAndConsumed) {
    validateHonestly();
    launch();
    EXPECT_THAT(MobileServicesManager::inAppPurchases()->products, ElementsAre("1", "2"));
    EXPECT_FALSE(waiting());
    takeMilestones();

    // Called directly because the wait dialog has to be seen open before settle brings the reply
    // that closes it.
    MobileServicesManager::inAppPurchases()->buyProduct("1");
    EXPECT_TRUE(waiting());
    settle();
    EXPECT_FALSE(waiting());
    EXPECT_EQ(moneyChecks, 1);
    EXPECT_THAT(statuses, ElementsAre("complete"));
    EXPECT_THAT(desktop().billing().unconsumed(), IsEmpty());
    // The reported value is seven tenths of the price. For 9.99 that is 6.993 on paper while the
    // expected text is 6.992, so a change in how the share is computed or rounded shows here.
    EXPECT_THAT(takeMilestones(), ElementsAre("become_depositor", "DepositGrossNET_value 6.992"));
    EXPECT_EQ(storage().encrypted().get("sid"), "session");
}

TEST_F(StoreTest, AnAcceptanceIsReadInAnyLayout) {
    launch();
    // Uses up the first-deposit milestone. Without this the first case would report
    // "become_depositor" as well as its value.
    MobileServicesManager::submitAdXStatistic(AdXManager::DEPOSIT, 1);
    // A decimal comma is read quoted or bare: 12,5 becomes 12.5 and is reported as 8.75. The
    // second and the last reply are not valid JSON, yet they count as acceptances. Where no amount
    // can be read, no value is reported, but the purchase is still consumed.
    const std::pair<const char*, Texts> cases[] = {
        {R"([{"e":"google.pms","mny":"12,5","pid":"1"}])", {"DepositGrossNET_value 8.75"}},
        {R"([{"e":"google.pms","mny":12,5,"pid":"1"}])", {"DepositGrossNET_value 8.75"}},
        {R"({"pid" : 1, "mny" : 100, "e" : "google.pms"})", {"DepositGrossNET_value 70"}},
        {R"([{"e":"google.pms","mny":"lots","pid":"1"}])", {}},
        {R"(google.pms "mny":")", {}},
    };
    for (const auto& [reply, milestones] : cases) {
        SCOPED_TRACE(reply);
        takeMilestones();
        web.reply(VALIDATION, {reply});
        buy("1");
        EXPECT_EQ(takeMilestones(), milestones);
        EXPECT_THAT(desktop().billing().unconsumed(), IsEmpty());
        EXPECT_FALSE(waiting());
    }
}

// The purchase screen is the player's to take time over; what follows is the servers' and has a deadline.
TEST_F(StoreTest, TheWaitHasNoDeadlineWhileThePurchaseScreenShowsOnly) {
    launch();
    web.reply(VALIDATION, {.fault = Fault::STALL});
    MobileServicesManager::inAppPurchases()->buyProduct("1");
    EXPECT_FALSE(windows.dataOf(Panels::WAIT_RESPONSE_DIALOG).timed);
    // Forgets the calls made so far, so that the later list holds just the change from the untimed
    // dialog to the timed one.
    windows.takeCalls();

    settle();
    EXPECT_TRUE(waiting());
    EXPECT_TRUE(windows.dataOf(Panels::WAIT_RESPONSE_DIALOG).timed) << "the validation";
    EXPECT_THAT(windows.openNames(), ElementsAre("waitResponseDialog"));
    // The untimed dialog is closed and a new one opened, in that order, which leaves a single
    // dialog open.
    EXPECT_THAT(windows.takeCalls(), ElementsAre("close waitResponseDialog", "open waitResponseDialog"));
    web.release();
    settle();
    EXPECT_FALSE(waiting());
}

TEST_F(StoreTest, EveryFailureClosesTheWaitDialogAndCreditsNothing) {
    launch();
    web.reply(VALIDATION, {R"([{"e":"google.pme"}])"});
    buy("1");
    EXPECT_FALSE(waiting());
    web.reply(VALIDATION, {"<html>maintenance</html>"});
    buy("2");
    EXPECT_FALSE(waiting());
    web.reply(VALIDATION, {.fault = Fault::DROP});
    buy("3");
    EXPECT_FALSE(waiting());
    // The body alone would be an acceptance. The status 502 outweighs it.
    web.reply(VALIDATION, {.body = R"([{"e":"google.pms","mny":"5","pid":"5"}])", .status = 502});
    buy("5");
    EXPECT_FALSE(waiting());
    for (const auto outcome : {DesktopBilling::Outcome::CANCEL, DesktopBilling::Outcome::FAIL}) {
        desktop().billing().outcome = outcome;
        buy("4");
        EXPECT_FALSE(waiting());
    }
    desktop().billing().supported = false;
    buy("4");
    EXPECT_FALSE(waiting());

    // One status for each of the seven purchases, in order. The "google.pme" reply is reported as
    // "complete" although it credits nothing. The page, the dropped connection and the 502 are
    // validation failures, and unsupported billing ends as "fail".
    EXPECT_THAT(statuses, ElementsAre("complete", "validation_fail", "validation_fail", "validation_fail", "cancel",
                                      "fail", "fail"));
    EXPECT_EQ(moneyChecks, 0);
    // Products 1, 2, 3 and 5 were paid for and not accepted, so they stay for a later launch. The
    // cancelled and failed attempts at 4 leave nothing behind.
    EXPECT_EQ(desktop().billing().unconsumed().size(), 4u);
}

TEST_F(StoreTest, InterruptedPurchasesAreCompletedAtTheNextLaunch) {
    web.reply(VALIDATION, {.status = 503});
    launch();
    buy("1");
    buy("2");

    launchAgain();
    validateHonestly();
    launch();
    // Nothing is bought in this run: the launch itself sends the two kept purchases to validation.
    EXPECT_EQ(moneyChecks, 2);
    EXPECT_THAT(desktop().billing().unconsumed(), IsEmpty());
    EXPECT_FALSE(waiting());
}

TEST_F(StoreTest, LaunchesAndMilestonesAreCountedAcrossRuns) {
    // The number is the day since the clock's start. The second launch on day 1 does not repeat
    // the retention event, and day 6 has none.
    const std::pair<int, Texts> launches[] = {
        {0, {"gamelaunches_count 1", "Download", "registration"}},
        {1, {"gamelaunches_count 2", "day_1_retention"}},
        {1, {"gamelaunches_count 3", "User"}},
        {6, {"gamelaunches_count 4"}},
        {7, {"gamelaunches_count 5", "day_7_retention"}},
    };
    for (const auto& [day, milestones] : launches) {
        launchAgain();
        mainLoop().clock().setUnixTime(Clock::VIRTUAL_START + day * 24h);
        MobileServicesManager::submitAdXStatistic(AdXManager::FBLOGIN);
        MobileServicesManager::initialize();
        // A second initialize in the same run must not count as a launch, or the numbers would go
        // up by two.
        MobileServicesManager::initialize();
        MobileServicesManager::submitAdXStatistic(AdXManager::REGISTERED);
        EXPECT_EQ(takeMilestones(), milestones);
        EXPECT_EQ(desktop().facebook().installsPublished, day == 0 ? 1 : 0);
    }
    // The milestone belongs to level 5 exactly: 4 is too early and 6 does not send it again.
    for (const int level : {4, 5, 6}) MobileServicesManager::submitAdXStatistic(AdXManager::LEVELUP, level);
    EXPECT_THAT(takeMilestones(), ElementsAre("reachesfifthlevel_count"));
}

// The counters are written beside the loop. A write that fails is told of, and the next save writes them although
// they have not changed since, so that the next run counts on.
TEST_F(StoreTest, CountersThatCouldNotBeWrittenAreWrittenAtTheNextSave) {
    const auto file = storage().files().root() / "statistic" / "statistic.txt";
    std::filesystem::create_directories(file); // a folder in the file's place: it cannot be replaced
    MobileServicesManager::initialize();
    std::filesystem::remove(file);
    // Level 4 sends no milestone and is here for the save that it brings.
    MobileServicesManager::submitAdXStatistic(AdXManager::LEVELUP, 4);
    EXPECT_THAT(Logger::text(), testing::HasSubstr("the launch counters were not saved"));
    takeMilestones();

    launchAgain();
    MobileServicesManager::initialize();
    // A count of 2 proves that the first launch reached the file in the end. Had it been lost,
    // this run would report 1 again.
    EXPECT_THAT(takeMilestones(), ElementsAre("gamelaunches_count 2"));
}

} // namespace
} // namespace qm
