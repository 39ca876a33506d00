/*
 * Runs the web Facebook backend against a scripted canvas page and a local HTTP peer in place of
 * the graph. The page's functions note their calls and mostly answer through a timer, so tests let
 * things settle before checking what came back. A test opens the page, starts the client and then
 * reaches the backend through network(). Tokens in the page begin with "SENTINEL", which lets a
 * test search the log for any that slipped in.
 */
#include "game/core/events/popup.hpp"
#include "game/core/events/server/analytics.hpp"
#include "game/core/events/social.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "game/services/social/web/facebook.hpp"
#include "platform/base/bitmap.hpp"
#include "web_fixture.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The functions of the game's canvas page as far as the client uses them; they answer later.
constexpr std::string_view FB_PAGE = R"js(
    var calls = [], user = { id: '5', first_name: 'Ann', last_name: 'Lee', name: 'ann', gender: 'female',
                             locale: 'fr_FR', picture: { data: { url: 'https://pic.example/5.jpg' } } };
    var appFriends = { data: [{ id: '6', gender: 'male', locale: 'de_DE' }, { id: '7', gender: 'x' }] };
    var allFriends = {}, payAnswer = { status: 'completed', signed_request: 'SENTINEL-signed.payload' };
    var referrer = '';
    function page() { return document.getElementById('fb'); }
    function later(action) { setTimeout(action, 0); }
    function getInitialUserData() { later(function () { page().userHandler(user); }); }
    function getAccessToken() { return 'SENTINEL-token'; }
    function getSignedRequest() { return 'SENTINEL-signed'; }
    function getReferrerId() { return referrer; }
    function getApplicationId() { return '1000'; }
    function getAppFriends() { later(function () { page().appFriendsHandler(appFriends); }); }
    function getAllFriends() { later(function () { page().allFriendsHandler(allFriends); }); }
    function buyFB(payment) { calls.push(['buyFB', payment]); later(function () { page().paymentHandler(payAnswer); }); }
    function fb_og(action, properties, explicitly) {
        calls.push(['fb_og', action, properties, explicitly]);
        later(function () { page().fb_og_h({ id: '12' }); });
    }
    function share_open_graph(args) { calls.push(['share', args]); later(function () { page().fb_ui_sh({ error_code: 4201 }); }); }
    function checkPermissions() {
        later(function () { page().permissions([{ permission: 'publish_actions', status: 'granted' }]); });
    }
    function showInvite(args) { calls.push(['showInvite', args]); }
    function showRequestBox(args) { calls.push(['showRequestBox', args]); }
)js";

class FacebookTest : public test::WebTest {
public:
    // Points the graph at the fixture's own HTTP peer, so album uploads arrive where a test can
    // inspect them.
    FacebookTest() {
        SettingsFile settings;
        settings.deviceIdSalt = "sample";
        settings.facebookGraphUrl = web.url("/graph");
        AppSettings::initialize(settings);
    }

    // Entries in changes replace the defaults of the same name. The extra script is appended to
    // the page's own, so an assignment in it, such as a new locale, overrides the value set there.
    // By default the inviter is the player.
    void openFb(std::map<std::string, std::string> changes = {}, const std::string& extra = "") {
        std::map<std::string, std::string> parameters = {
            {"network", "facebook"}, {"domId", "fb"},      {"appId", "1000"},
            {"userId", "5"},         {"invitedById", "5"}, {"accessToken", "SENTINEL-token"},
        };
        for (auto& [name, value] : changes) parameters[name] = value;
        openPage(parameters, std::string(FB_PAGE) + extra);
    }

    Facebook* network() const { return api->backend<Facebook>(); }
};

TEST_F(FacebookTest, ThePagesThreeAnswersIdentifyThePlayer) {
    openFb();
    start();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginId, "5");
    // The login token is the page's signed request and not its access token.
    EXPECT_EQ(player->loginToken, "SENTINEL-signed");
    EXPECT_EQ(player->network, "facebook");
    EXPECT_EQ(player->sex, SocialProfile::FEMALE);
    EXPECT_EQ(player->language, "fr");
    EXPECT_EQ(player->socialLang, "fr_FR");
    EXPECT_EQ(player->photosUrl(), "https://pic.example/5.jpg");
    // The inviter's id equals the player's own, 5, so it does not count as a referrer.
    EXPECT_EQ(player->referrerId, "");
    const auto friends = network()->applicationFriends();
    ASSERT_EQ(friends.size(), 2u);
    // The friend's locale is de_DE, which falls back to English, and the record has no picture, so
    // the list of photos is empty.
    EXPECT_EQ(friends[0]->language, "en");
    EXPECT_THAT(friends[0]->photos, IsEmpty());
    // The page gives "x" as the gender, which is neither of the known values.
    EXPECT_EQ(friends[1]->gender, SocialProfile::UNKNOWN);
    EXPECT_THAT(network()->friends(), IsEmpty()); // an answer without "data" adds none, and the start goes on
    EXPECT_THAT(Logger::text(), Not(HasSubstr("SENTINEL")));
    EXPECT_THAT(page->errors(), IsEmpty());
}

TEST_F(FacebookTest, LocalesAndTheReferrer) {
    // Each case holds the locale, the language expected from it, the page's referrer and the
    // referrer id expected from that.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"ru_RU", "ru", "", ""}, {"de_DE", "en", "", ""}, {"fr_FR", "fr", "9", "9"}};
    for (const auto& [locale, language, referrer, referrerId] : cases) {
        // Each round needs a new start, so the services and the player of the last one are dropped
        // before the page is opened again.
        resetServices();
        player.reset();
        openFb({}, std::string("user.locale = '") + locale + "'; referrer = '" + referrer + "';");
        start();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->language, language);
        EXPECT_EQ(player->referrerId, referrerId);
    }
    resetServices();
    // The page names no referrer here, and inviter 8 is not player 5, so the parameter is used.
    openFb({{"invitedById", "8"}}, "");
    EXPECT_EQ(make<SocialAPI>(AppSettings::settings)->referrerId(), "8");
}

TEST_F(FacebookTest, APaymentIsCompletedOnlyByTheSignedRequestAndEachAnswerIsReported) {
    openFb();
    start();
    std::vector<std::string> forwarded, reported, callbacks;
    listen(scope(), ManagerStream::FACEBOOK_SIGNED_REQUEST,
           [&](const auto& request) { forwarded.push_back(request.sid); });
    listen(scope(), ServerStream::SEND_TRANSACTION_ANALYTIC_EVENT,
           [&](const auto& event) { reported.push_back(event.status); });
    listen(scope(), ServerStream::SOCIAL_PAYMENT_HELPER_EVENT,
           [&](const auto& event) { callbacks.push_back(event.status); });

    // No bank attempt has begun yet, so the payment goes to the page without a request id.
    network()->showPaymentBox(Json::object({{"id", "2"}}));
    settle();
    EXPECT_FALSE(pageValue("calls[0][1]").has("request_id"));

    // Begins an attempt, whose id the payments below then carry.
    BankAnalyticEvent::sendWindowEvent(1, BankAnalyticEvent::Offer{"2", 3});
    const std::string transaction = BankAnalyticEvent::internalTransactionId();
    // Pairs each answer of the page with the status expected in analytics: a signed request gives
    // "ok", a payment id without one gives "initiated", and an error gives "fail".
    const std::pair<const char*, const char*> answers[] = {
        {"{ status: 'completed', signed_request: 'SENTINEL-signed.payload' }", "ok"},
        {"{ status: 'initiated', payment_id: 77 }", "initiated"},
        {"{ error_code: 1383010, error_message: 'cancelled' }", "fail"},
    };
    for (const auto& [answer, status] : answers) {
        AnaliticsManager::bankOpenSource = "ui";
        // The page reads payAnswer only when its timer fires, so the new value has to be set
        // before the payment.
        page->run(std::string("payAnswer = ") + answer + ";");
        network()->showPaymentBox(Json::object({{"id", "2"}}));
        settle();
        EXPECT_EQ(reported.back(), status);
    }
    // Call 0 was the payment without an attempt, so call 1 is the first from the loop. Its request
    // id joins the attempt's id and the session's with an underscore.
    EXPECT_EQ(pageValue("calls[1][1].request_id"), transaction + "_" + GameProxy::sessionId());
    // Two payments were completed, the one before the loop and the loop's first; the other two
    // answers forward nothing.
    EXPECT_THAT(forwarded, ElementsAre("SENTINEL-signed.payload", "SENTINEL-signed.payload"));
    // A completed payment makes no callback event, and an error is called "failed" here although
    // analytics calls it "fail".
    EXPECT_THAT(callbacks, ElementsAre("initiated", "failed"));
}

TEST_F(FacebookTest, StoriesPermissionsAndBoxes) {
    openFb();
    start();
    Json story;
    // The last argument reaches the page as the explicit flag, and the page's answer comes back
    // through the callback as JSON.
    network()->og("upgrade", "building", "https://stories.example/farm.html",
                  {scope(), [&](const Json& answer) { story = answer; }}, true);
    int shared = 0;
    // The page answers this with error code 4201, so the callback must not run.
    network()->share_open_graph(Json::object({{"action_type", "seize"}, {"action_properties", "{}"}}),
                                {scope(), [&] { ++shared; }});
    bool publish = false;
    api->events().listen(scope(), SocialEvent::PUBLISH_PERMISSION,
                         [&](const SocialEvent& event) { publish = event.publish; });
    network()->checkUserPermissions();
    settle();
    EXPECT_EQ(pageValue("calls[0]").dump(),
              R"(["fb_og","upgrade",{"building":"https://stories.example/farm.html"},true])");
    EXPECT_EQ(story["id"], "12");
    EXPECT_EQ(shared, 0); // cancelled, and only logged
    EXPECT_THAT(Logger::text(), HasSubstr("user canceled posting. errcode:4201"));
    EXPECT_TRUE(publish);

    // Two ids are given, but the page receives only the first. It records the call at once, so
    // there is nothing to settle.
    network()->showRequestBox({"6", "7"}, "Come");
    EXPECT_EQ(pageValue("calls[calls.length - 1]"),
              Json::parse(R"(["showRequestBox", {"id": "6", "message": "Come"}])"));
}

TEST_F(FacebookTest, AnAlbumPictureIsSavedOnlyWhenTheGraphTakesIt) {
    std::vector<test::HttpPeer::Request> uploads;
    // The handler below reads this by reference, so the loop can choose the next reply by changing
    // it: 200 comes with an id, 500 with an error.
    int status = 200;
    web.on("/graph/me/photos", [&](const test::HttpPeer::Request& request) {
        uploads.push_back(request);
        return test::HttpPeer::Reply{status == 200 ? R"({"id": "1"})" : R"({"error": {}})", status};
    });
    openFb();
    start();
    int saved = 0, failed = 0;
    api->events().listen(scope(), SocialEvent::PUBLISH_TO_ALBUM, [&] { ++saved; });
    api->events().listen(scope(), SocialEvent::PUBLISH_FAIL, [&] { ++failed; });
    for (int answer : {200, 500}) {
        status = answer;
        // Opened before each upload to show that success and failure both close it.
        PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
        dispatch(EventDispatcherEX::ADD_TO_ALBUM, {std::make_shared<Bitmap>(6, 4, Rgba::fromRgb(0x00ff00)), "Quill"});
        settle();
        EXPECT_FALSE(waiting());
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(failed, 1);
    // Asserted because the checks below index the first upload.
    ASSERT_EQ(uploads.size(), 2u);
    // The graph gets the token in the query string, and the log may not repeat it.
    EXPECT_EQ(uploads[0].query, "access_token=SENTINEL-token");
    // The picture travels as a named file in the form body, encoded as JPEG.
    EXPECT_THAT(uploads[0].body, HasSubstr(R"(name="photo"; filename="shot.jpeg")"));
    EXPECT_THAT(uploads[0].body, HasSubstr("Content-Type: image/jpeg"));
    EXPECT_THAT(Logger::text(), Not(HasSubstr("SENTINEL")));
}

} // namespace
} // namespace qm
