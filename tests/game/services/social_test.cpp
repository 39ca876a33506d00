/*
 * Tests how the social layer starts on each back end, and how it handles purchases, stories and
 * album uploads once connected. A test starts SocialManager, then drives it by direct calls or
 * dispatched events, and checks the announced profile, the counted events or what FakeFacebook
 * recorded. startLocally picks the back end through the manufacturer and a settings file, while
 * startOnFacebook hands in the fake network. The identity sits in static settings that
 * initialize() reads, so a test that needs another one must change it before that call.
 */
#include "game/content/resource_manager.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/new_error.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/social/social_manager.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "services_fixture.hpp"

#include <fstream>

namespace qm {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Records requests instead of sending them. No answer comes by itself: the test gives it through
// answerStory or by dispatching on events().
class FakeFacebook final : public FacebookNetwork {
public:
    std::vector<std::string> calls;
    Json payment;
    // Handler of the latest og() call, kept so that a test decides when and how often the answer
    // arrives.
    Callback<const Json&> answerStory;

    void getUsersProfiles(const std::vector<std::string>&, ProfilesCallback) override {}
    void showRequestBox(const std::vector<std::string>&, const std::string&) override {}
    void showPaymentBox(const Json& product) override { payment = product; }
    // Kept as JSON text, so expectations must match it character for character.
    void share_open_graph(const Json& args, Callback<>) override { calls.push_back(args["action_properties"].text()); }
    void og(const std::string& action, const std::string&, const std::string&, Callback<const Json&> handler,
            bool) override {
        calls.push_back(action);
        answerStory = handler;
    }
    void publish2album(const std::string& album, std::shared_ptr<const Bitmap>) override { calls.push_back(album); }
    void checkUserPermissions() override {}

private:
    // Completes the connection synchronously, which is why tests need no settle() after
    // startOnFacebook().
    void identify() override { connectionComplete(CONNECT); }
};

class SocialTest : public test::ServicesTest {
protected:
    SocialTest() {
        // Product "1" is worth 100 gameMoney, the amount the purchase test expects to find in the
        // Facebook payment.
        test::loadRules(R"({"payments": [{"id": 10, "payments": [{"productId": "1", "gameMoney": 100}]}]})");
        AppSettings::settings.mobile.userId = "secret-id";
        AppSettings::settings.mobile.auth.ltn = "secret-token";
        // player stays null until a profile is announced, so a null player means that the start
        // did not succeed.
        listen(scope(), ManagerStream::SOCIAL_CONNECTED, [this](const auto& profile) { player = profile; });
    }
    ~SocialTest() override { ResourceManager::finalizeGlobal(); }

    // Passing nullopt writes no file, but does not delete one left by an earlier call in the same
    // test.
    void startLocally(std::optional<std::string> settingsFile) {
        std::filesystem::create_directories(applicationDirectory());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // initialize() looks for it.
        if (settingsFile) std::ofstream(applicationDirectory() / "local.txt") << *settingsFile;
        desktop().info().manufacturer = "Other";
        manager->initialize();
        settle();
    }

    Ref<FakeFacebook> startOnFacebook() {
        auto facebook = make<FakeFacebook>();
        manager->initialize(make<SocialAPI>(facebook));
        return facebook;
    }

    const Ref<SocialManager> manager = make<SocialManager>();
    std::shared_ptr<model::ProfileInfo> player;
};

TEST_F(SocialTest, TheManufacturerChoosesTheBackEnd) {
    // Linux is handled like Android, and an unknown manufacturer falls back to the local network.
    // iOS and local share the id 9, so the id alone does not tell them apart and the name is
    // checked as well.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"Android on iOS", "ios", 9}, {"Android", "android", 10}, {"Linux", "android", 10}, {"Other", "local", 9}};
    for (const auto& [manufacturer, network, id] : cases) {
        desktop().info().manufacturer = manufacturer;
        const auto api = make<SocialAPI>(AppSettings::settings);
        EXPECT_EQ(api->network(), network);
        EXPECT_EQ(api->networkId(), id);
        EXPECT_EQ(api->android() != nullptr, id == 10);
    }
}

TEST_F(SocialTest, ADeviceAnnouncesThePlayerAtOnceAndNeverLogsHim) {
    manager->initialize();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginId, "secret-id");
    EXPECT_EQ(player->loginToken, "secret-token");
    EXPECT_EQ(player->network, "android");
    EXPECT_EQ(player->sex, -1);
    // Both the id and the token contain "secret", so one search of the log covers the two.
    EXPECT_THAT(Logger::text(), Not(HasSubstr("secret")));
}

// A device that cannot tell who plays ends the start with an error that says why, where it used to wait for ever.
TEST_F(SocialTest, ADeviceWithoutItsIdentityFailsTheStartAndSaysWhy) {
    std::vector<std::string> failures;
    listen(scope(), ManagerStream::ERROR_LOAD_DATA, [&](const std::string& reason) { failures.push_back(reason); });
    // In the third row both values are empty and the reason names the user id, so the id takes
    // precedence over the auth value.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"Android", "", "secret-token", "The device gave no user id to log in with"},
        {"Android", "secret-id", "", "The device gave no auth value to log in with"},
        {"Android", "", "", "The device gave no user id to log in with"},
        {"iOS", "", "secret-token", "The device gave no user id to log in with"},
    };
    for (const auto& [manufacturer, id, auth, reason] : cases) {
        SCOPED_TRACE(fmt::format("{} '{}' '{}'", manufacturer, id, auth));
        desktop().info().manufacturer = manufacturer;
        AppSettings::settings.mobile.userId = id;
        AppSettings::settings.mobile.auth.ltn = auth;
        failures.clear();
        manager->initialize();
        EXPECT_FALSE(player);
        // Matching exactly one element also checks that a failed start reports a single error, not
        // one for each absent value.
        EXPECT_THAT(failures, ElementsAre(reason));
    }
    // An iOS device needs no auth value.
    desktop().info().manufacturer = "iOS";
    AppSettings::settings.mobile.userId = "secret-id";
    failures.clear();
    manager->initialize();
    EXPECT_TRUE(player);
    EXPECT_THAT(failures, testing::IsEmpty());
}

/// On a phone the device is the network, so that the login tells the server the language that the device speaks.
TEST_F(SocialTest, ADevicePlayersProfileSpeaksTheDevicesLanguage) {
    for (const char* manufacturer : {"Android", "iOS"}) {
        SCOPED_TRACE(manufacturer);
        desktop().info().manufacturer = manufacturer;
        desktop().info().language = "de";
        // Without the reset, the profile from the Android round would satisfy the checks of the
        // iOS round.
        player.reset();
        manager->initialize();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->socialLang, "de_DE");
        EXPECT_EQ(player->language, "de");
        manager->finalize();
    }
    // A locale that the local settings file names still wins.
    desktop().pageScript().pageParameters = {};
    // The device language is still "de" from the loop, so getting "fr_FR" shows that the file's
    // locale takes precedence. The page parameters were emptied because they would override the
    // file.
    startLocally(R"({"userId": 5, "locale": "fr_FR", "user": {"firstName": "Ada"}})");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->socialLang, "fr_FR");
}

TEST_F(SocialTest, AConnectionIsAnnouncedOnceAndEachCallbackRunsOnce) {
    const auto api = make<SocialAPI>(AppSettings::settings);
    std::string order;
    api->events().listen(scope(), SocialEvent::CONNECTED, [&] { order += "E"; });
    api->connect({scope(), [&] { order += "1"; }});
    api->connect({scope(), [&] { order += "2"; }});
    // The event goes out before the first callback. The second connect() finds the connection
    // made, so it adds "2" without another "E".
    EXPECT_EQ(order, "E12");
}

TEST_F(SocialTest, TheLocalNetworkReadsItsFileAndLetsThePageWin) {
    desktop().pageScript().pageParameters = {{"referrerId", "page"}};
    // Here "auth" and "user" are JSON packed into strings, whereas the language test gives "user"
    // as a plain object; both forms have to be understood. The numbers 5 and 42 come out as the
    // texts "5" and "42".
    startLocally(R"({"userId": 5, "referrerId": "file", "auth": "{\"ltn\": 42}", "locale": "de_DE",
        "user": "{\"birthday\": \"1.2.1990\", \"photos\": [\"a\", \"b\"]}", "friends": [{"id": 6}, null]})");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginId, "5");
    EXPECT_EQ(player->loginToken, "42");
    // Both sources name a referrer, and the page's value replaces the one in the file.
    EXPECT_EQ(player->referrerId, "page");
    EXPECT_EQ(player->socialLang, "de_DE");
    EXPECT_EQ(player->age, 35);
    EXPECT_EQ(player->photosUrl(), "b");
    // The null entry is skipped, so two list entries give one friend.
    EXPECT_EQ(manager->getAllFriends().size(), 1u);
    // The local network has no way to pay, and a purchase there is an assertion failure rather
    // than a silent no-op.
    EXPECT_THROW(manager->userAddFundsHandler(5, "1"), AssertionError);
}

TEST_F(SocialTest, AMissingOrBrokenLocalFileFailsTheStart) {
    int failures = 0;
    count(ManagerStream::ERROR_LOAD_DATA, failures);
    // The absent file has to be tried first, because the next call leaves a local.txt behind. Each
    // start adds one failure, which makes two.
    startLocally(std::nullopt);
    startLocally("{broken");
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(player);
}

TEST_F(SocialTest, APurchaseGoesToTheStoreOrToTheNetwork) {
    manager->initialize();
    MobileServicesManager::initializeIAP();
    // On Android the purchase goes to the device's billing, where it waits as unconsumed.
    manager->userAddFundsHandler(0, "1");
    EXPECT_EQ(desktop().billing().unconsumed().size(), 1u);

    // Initializing the same manager again replaces the Android back end, so the next purchase ends
    // up in the fake's payment box.
    const auto facebook = startOnFacebook();
    manager->userAddFundsHandler(5, "1");
    EXPECT_EQ(facebook->payment["gameMoney"], 100);
    // The page address is the fixture's storyUrl, a fixed path and the product id, so product "1"
    // ends in "1.html".
    EXPECT_EQ(facebook->payment["url"], "https://stories.example/v1/zondrel/fb/live/products/v2/1.html");
}

TEST_F(SocialTest, AFacebookStoryCallsBackOnceItHasAnId) {
    const auto facebook = startOnFacebook();
    int done = 0;
    PublishMessage post;
    post.callback = [&] { ++done; };
    // This message has no Facebook story yet and must leave no trace: three dispatches give two
    // recorded calls.
    dispatch(ManagerStream::PUBLISH, post);
    post.fb = PublishConstants::throneStory();
    dispatch(ManagerStream::PUBLISH, post);
    post.fb = PublishConstants::magicStory();
    dispatch(ManagerStream::PUBLISH, post);
    EXPECT_THAT(facebook->calls,
                ElementsAre(R"({"throne":"https://stories.example/v1/zondrel/fb/live/og/seize_throne/throne.html"})",
                            "broadcast"));

    // An error answer does not count as published, so done stays 0. The first answer with an id
    // raises it to 1, and the repeated one finds the callback already used.
    facebook->answerStory(Json::parse(R"({"error": {"code": 1}})"));
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 2; ++i) facebook->answerStory(Json::parse(R"({"id": "12"})"));
    EXPECT_EQ(done, 1);
}

TEST_F(SocialTest, AnUploadEndsInOneNoticeAndNoneReachesAFinalizedManager) {
    const auto facebook = startOnFacebook();
    int notices = 0;
    count(UserActionStream::CLIENT_POPUP, notices);
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
    dispatch(EventDispatcherEX::ADD_TO_ALBUM, {nullptr, "first"});
    // One upload is pending, so the first event gives the notice and the second has nothing left
    // to finish.
    for (int i = 0; i < 2; ++i) facebook->events().dispatch(SocialEvent::PUBLISH_TO_ALBUM, {});
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(waiting());

    manager->finalize();
    // After finalize() the manager no longer listens, so "second" must not show up among the
    // fake's calls.
    dispatch(EventDispatcherEX::ADD_TO_ALBUM, {nullptr, "second"});
    EXPECT_THAT(facebook->calls, ElementsAre("first"));
}

TEST_F(SocialTest, TwoUploadsAtOnceEachEndInANoticeAndTheWaitOutlastsTheFirst) {
    const auto facebook = startOnFacebook();
    int notices = 0;
    count(UserActionStream::CLIENT_POPUP, notices);
    // Both uploads share one wait dialog, so it may close when the last of them has ended,
    // whichever way that is. Two are pending here; the success below leaves one, and the failure
    // leaves none.
    for (const char* album : {"first", "second"}) {
        PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
        dispatch(EventDispatcherEX::ADD_TO_ALBUM, {nullptr, album});
    }
    facebook->events().dispatch(SocialEvent::PUBLISH_TO_ALBUM, {});
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(waiting()) << "the second is still under way";
    facebook->events().dispatch(SocialEvent::PUBLISH_FAIL, {});
    EXPECT_EQ(notices, 1) << "a failure tells nothing";
    EXPECT_FALSE(waiting());
}

TEST_F(SocialTest, PicturesAndStoriesFollowTheNetworkAndTheServer) {
    using namespace PublishConstants;
    EXPECT_THAT(getNewSkinImage(), EndsWith("assets/gui/wall/new_skin.png"));
    game->user.profile.network = "odnoklassniki";
    EXPECT_EQ(getAchievement(19), "achievemnt_5.1.png");
    EXPECT_THROW(getAchievement(21), AssertionError);
    // The server type chooses the story page: a development server gives throne_test.html, where
    // the Facebook story test above gets throne.html.
    AppSettings::typeServer = AppSettings::SERVER_TYPE_DEVELOPMENT;
    EXPECT_THAT(throneStory().story, EndsWith("throne_test.html"));

    int posts = 0;
    count(ManagerStream::PUBLISH, posts);
    for (const char* network : {"android", "local"}) {
        game->user.profile.network = network;
        publishStory(FB_ACTION_SIEGE, FB_OBJECT_ENEMY_CASTLE, FB_STORY_ATTACK_CITY());
    }
    // One of the two networks publishes the story and the other drops it, so two calls make one
    // post.
    EXPECT_EQ(posts, 1);
}

} // namespace
} // namespace qm
