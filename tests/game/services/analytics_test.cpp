/*
 * Follows analytics along three routes: tracker events that leave as frames pass, batches posted
 * over HTTP to the back office, and bank events sent as commands to the game server. The tests
 * move frames or time forward by hand, then look at what has arrived.
 */
#include "game/services/analytics/analitic_server_manager.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "services_fixture.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

namespace Analytics = AnaliticsManager;

constexpr const char* TRACKER = "/site/transferhttphandler/tracker.ashx";

class AnalyticsTest : public test::ServicesTest {
protected:
    // The reply and the server type have to be in place before the back office is initialized.
    // Tests may call this again to change the type.
    void startBackOffice(int serverType = AppSettings::SERVER_TYPE_RELEASE) {
        web.reply(TRACKER, {});
        AppSettings::typeServer = serverType;
        Analytics::initializeBackOffice();
    }

    // Takes the newest request whatever its path, so at least one must have been made.
    Json lastBatch() const { return Json::parse(web.requests().at(web.requests().size() - 1).body); }
};

TEST_F(AnalyticsTest, TrackerEventsLeaveTransliteratedOneIn71Frames) {
    const auto& events = desktop().webTracker().events;
    game->user.profile.network = "vkontakte";
    Analytics::initialize();
    Analytics::settings("sound", 1, 10);
    // The Cyrillic label arrives as "dom_2": the letters are transliterated and the space becomes
    // an underscore.
    Analytics::buildingRemove("дом 2", 3);
    Analytics::settings("sound", 1, 16);

    runFrames(70);
    EXPECT_TRUE(events.empty());
    // Frame 71 releases one event, and it is the removal, though a setting was queued before it.
    runFrames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].label, "dom_2");
    EXPECT_EQ(events[0].value, 3);
    // The two events left need 142 more frames at that pace, so 300 are ample. The value 16 is
    // reported as a group, "settings_>_15".
    runFrames(300);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].category, "settings_>_15");

    game->user.profile.network = "android";
    Analytics::initialize();
    Analytics::buildingMove();
    // More than 71 frames, so an event queued for this network would have shown by now.
    runFrames(80);
    EXPECT_EQ(events.size(), 3u);
    game->user.profile.network = "other";
    EXPECT_THROW(Analytics::initialize(), std::runtime_error);
}

TEST_F(AnalyticsTest, AnOpenSourceIsReportedOnceWithTheNextBatch) {
    startBackOffice();
    game->user.level = 4;
    Analytics::attackOpenSource = "radar";
    Analytics::attackTypeLocation = "wild";
    Analytics::battle("spy", "forest", 7, 100, 60);
    Analytics::battle("spy", "forest", 7, 100, 60);
    // The two steps bracket the minute: nothing has left after 59 seconds, and the batch is there
    // after 61.
    advance(59s);
    EXPECT_EQ(web.count(TRACKER), 0);
    advance(2s);
    EXPECT_EQ(lastBatch(), Json::parse(R"({"netId": 11, "userId": "device-1", "events": [
        {"eventId": "battle", "category": 3, "value": 1, "userLevel": 4, "cityLevel": 0, "cityNumber": 1},
        {"eventId": "navigator", "category": 3, "value": 1, "userLevel": 4, "cityLevel": 0, "cityNumber": 1,
         "level": 7, "attack": 2}]})"));
}

TEST_F(AnalyticsTest, AFullQueueOrAnUrgentEventSendsAtOnceButOnlyOnReleaseServers) {
    startBackOffice(AppSettings::SERVER_TYPE_QA);
    Analytics::newGameStartDialog();
    startBackOffice();
    // One call more than a batch holds: the 51st is not among the 50 sent.
    for (int i = 0; i < 51; ++i) Analytics::recoverMail();
    settle();
    EXPECT_EQ(lastBatch()["events"].size(), 50u);
    Analytics::paymentEvent();
    Analytics::paymentEvent();
    settle();
    // One request carried the 50 events and one the payments; the event on the QA server caused
    // none.
    EXPECT_EQ(web.count(TRACKER), 2);
    EXPECT_EQ(lastBatch()["events"][1]["category"], 2);
}

TEST_F(AnalyticsTest, ABatchIsTriedThreeTimesWhileNoReplyComesAndOnceWhenOneDoes) {
    startBackOffice();
    int drops = 0;
    web.on(TRACKER, [&](const test::HttpPeer::Request&) {
        // With drops at 2, two tries are lost and the third gets a reply, so no error is logged.
        // With 3, every try is lost and the error appears. Each round makes three requests, six in
        // all.
        return drops-- > 0 ? test::HttpPeer::Reply{.fault = test::HttpPeer::Fault::DROP} : test::HttpPeer::Reply{};
    });
    for (const int failures : {2, 3}) {
        drops = failures;
        Analytics::newGameStartDialog();
        settle();
        EXPECT_EQ(Logger::text().find("BackOffice send request failed") != std::string::npos, failures == 3);
    }
    EXPECT_EQ(web.count(TRACKER), 6);

    // A refusal is a reply too: the back office may have counted the batch already.
    web.failNext(TRACKER, 1);
    // One event makes one request here, from 6 to 7, because a refused batch is not tried again.
    Analytics::newGameStartDialog();
    settle();
    EXPECT_EQ(web.count(TRACKER), 7);
}

TEST_F(AnalyticsTest, TheBankFunnelReachesTheGameServerUnderOneIdAnAttempt) {
    using namespace BankAnalyticEvent;
    const auto server = make<test::OfflineServer>();
    const auto manager = make<AnaliticServerManager>();
    manager->initialize(game, server);
    game->openWorld = true;
    Analytics::bankOpenSource = "ui";

    // The later calls name no offer, yet their commands carry "7": the offer is remembered from
    // this one.
    sendWindowEvent(ACTION_CONTINUE, Offer{"7", 2, "1"});
    sendTransactionEvent("cancel");
    sendPaymetCallBack("initiated", 5);
    const std::string id = internalTransactionId();
    // In the format string doubled braces stand for single ones, and {0} is the attempt's id in
    // all three commands.
    EXPECT_EQ(server->takeSent(), test::commands(fmt::format(R"([
        {{"e":"bit.dbw","soi":"7","sop":2,"obi":1,"bii":"{0}","pln":"2","aid":2,"soo":"1"}},
        {{"e":"bit.dst","oid":"7","bii":"{0}","iti":"{0}","opn":2,"sts":"cancel","oio":"1"}},
        {{"e":"act.fph","sts":"initiated","oid":"7","opn":2,"bii":"{0}","iti":"{0}"}}])",
                                                             id)));

    // Closing starts a new attempt id, but the close itself still reports the remembered offer.
    sendWindowEvent(ACTION_CLOSE);
    EXPECT_NE(internalTransactionId(), id);
    EXPECT_EQ(server->takeSent().at(0)["soi"], "7");

    // The offer gives only its first field, so "oio" is sent as null.
    sendPaymentAction(ACTION_CONTINUE, Offer{"9"});
    Analytics::questWindowOpen("daily");
    EXPECT_EQ(server->takeSent(), test::commands(R"([
        {"e":"bit.ddt","tgt":1,"tid":0,"pln":"2","aid":2,"oid":"9","oio":null}, {"e":"bit.qpo","qt":"daily"}])"));
}

} // namespace
} // namespace qm
