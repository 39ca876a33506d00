/*
 * Runs the Vkontakte backend inside a script page whose VK object is the small one in VK_PAGE, and
 * reads back what the client asked of it. A test opens the page with loader parameters and an
 * answers table, then start builds the SocialAPI, initialises the manager and settles, so the page
 * has to be open first. Requests land in the page's `calls` and `methods` arrays, and `raise`
 * plays events back into the handlers that the client registered. VkontaktePostTest adds an upload
 * address and the photo answers, and follows pictures through to the album or the wall.
 */
#include "game/core/events/game.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "game/services/social/web/vkontakte.hpp"
#include "platform/base/bitmap.hpp"
#include "web_fixture.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The network's page interface as far as the client uses it: answers by method, given later, as a page does.
constexpr std::string_view VK_PAGE = R"js(
    var calls = [], methods = [], handlers = {}, answers = {};
    var VK = {
        api: function (method, params, callback) {
            calls.push({ method: method, params: params });
            var answer = answers[method];
            if (typeof answer === 'function') answer = answer(params);
            setTimeout(function () { callback(answer === undefined ? { error: { error_code: 1 } } : answer); }, 0);
        },
        callMethod: function () { methods.push(Array.prototype.slice.call(arguments)); },
        addCallback: function (name, handler) { (handlers[name] = handlers[name] || []).push(handler); }
    };
    function raise(name, a, b) { for (var i = 0; i < handlers[name].length; i++) handlers[name][i](a, b); }
)js";

// The default loader parameters. The values marked SENTINEL can be searched for in the log.
// viewer_id and user_id are equal, so that no referrer is found unless a case changes one of them.
const std::map<std::string, std::string> SECRETS = {
    {"network", "vk"}, {"domid", "client"},           {"viewer_id", "5"},      {"user_id", "5"},
    {"api_id", "77"},  {"auth_key", "SENTINEL-auth"}, {"sid", "SENTINEL-sid"}, {"secret", "SENTINEL-secret"},
    {"language", "0"},
};

class VkontakteTest : public test::WebTest {
protected:
    // The settings have to be in place before start, which hands AppSettings::settings to the
    // SocialAPI.
    VkontakteTest() { AppSettings::initialize(file()); }

    static SettingsFile file() {
        SettingsFile settings;
        settings.deviceIdSalt = "sample";
        settings.vkontakteApplicationUrl = "https://vk.example/app77";
        return settings;
    }

    // Changes can replace or add a parameter but not remove one, so a test that needs one missing
    // calls openPage itself. The answers script goes after VK_PAGE because it fills the table
    // declared there. With an empty script each VK.api call is answered with error code 1.
    void openVk(std::map<std::string, std::string> changes = {}, std::string answers = std::string(PROFILES)) {
        auto parameters = SECRETS;
        for (auto& [name, value] : changes) parameters[name] = value;
        openPage(parameters, std::string(VK_PAGE) + answers);
    }

    // Usable once start, or the test itself, has set `api`. The backend is asked for by its type.
    Vkontakte* network() const { return api->backend<Vkontakte>(); }
    // The VK.api requests in the order they were made, the start's own query first.
    Json apiCalls() { return pageValue("calls"); }
    // The argument lists given to VK.callMethod, with the method's name as element 0.
    Json methods() { return pageValue("methods"); }

    // Several queries share the method `execute`, so the answer is chosen by a word in the code
    // that is sent. The start's query matches none of them and gets the last answer. Group
    // membership compares with the text '1', so a group id sent as a number would count as no
    // member.
    static constexpr std::string_view PROFILES = R"js(
        answers.execute = function (p) {
            if (p.code.indexOf('getAppPermissions') >= 0) return { response: { settings: 6 } };
            if (p.code.indexOf('isMember') >= 0) return { response: { isMember: p.groupId === '1' ? 1 : 0 } };
            if (p.code.indexOf('usersProfiles') >= 0) return { response: { usersProfiles: [{ uid: 9 }] } };
            return { response: {
                user: [{ uid: 5, first_name: 'Ива', last_name: 'Ноль', sex: 2, bdate: '12.5.1990', city: 3,
                         photo: 's', photo_big: 'b' }],
                appFriends: [{ uid: 6, first_name: 'Друг', sex: 1 }, { uid: 7, sex: 0 }],
                friends: [{ uid: 6 }, { uid: 7 }, { uid: 8 }] } };
        };
    )js";
};

TEST_F(VkontakteTest, TheStartReadsTheProfilesInOneCallAndLogsNoSecret) {
    openVk();
    start();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginId, "5");
    EXPECT_EQ(player->loginToken, "SENTINEL-auth");
    EXPECT_EQ(player->network, "vkontakte");
    EXPECT_EQ(player->firstName, "Ива");
    EXPECT_EQ(player->sex, SocialProfile::MALE);
    // The network gives day.month.year and the profile keeps month.day.year, so 12.5.1990 becomes
    // 5.12.1990.
    EXPECT_EQ(player->birthday, "5.12.1990");
    EXPECT_EQ(player->city, "3");
    // The record has a small and a big picture, and the big one is chosen.
    EXPECT_EQ(player->photosUrl(), "b");
    EXPECT_EQ(player->socialLang, "ru_RU");
    ASSERT_EQ(manager->getApplicationFriends().size(), 2u);
    EXPECT_EQ(manager->getApplicationFriends()[0]->gender, SocialProfile::FEMALE);
    EXPECT_EQ(manager->getApplicationFriends()[1]->gender, SocialProfile::UNKNOWN);
    EXPECT_EQ(manager->getAllFriends().size(), 3u);

    const Json calls = apiCalls();
    // The user, the friends in the application and all friends come from one request. A second
    // call here would mean that the query had been split.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["params"]["viewerid"], "5");
    EXPECT_EQ(calls[0]["params"]["test_mode"], 1);
    EXPECT_THAT(Logger::text(), Not(HasSubstr("SENTINEL")));
    EXPECT_THAT(page->errors(), IsEmpty());

    // Connected already: at once, with no call.
    int connected = 0;
    network()->connect({scope(), [&] { ++connected; }});
    settle();
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(apiCalls().size(), 1u);
}

TEST_F(VkontakteTest, TheLoaderParametersGiveTheIdentity) {
    struct Case {
        std::map<std::string, std::string> parameters;
        std::string language, referrer, advertisement, referrerId;
    };
    // A language is a number or a two-letter code, and an unknown number such as 99 falls back to
    // Russian. "ad_12345" is an advertisement with the id 12345, while "adv" is one whose id is
    // the whole word. A user_id other than the viewer's, or a poster_id, names the referrer.
    const Case cases[] = {
        {{{"language", "16"}, {"referrer", "ad_12345"}}, "fr_FR", "advertisement", "12345", ""},
        {{{"language", "ua"}, {"referrer", "adv"}, {"user_id", "7"}}, "ua_UA", "advertisement", "adv", "7"},
        {{{"language", "99"}, {"referrer", "menu"}, {"poster_id", "9"}}, "ru_RU", "menu", "", "9"},
        {{{"language", "3"}}, "en_EN", "", "", ""},
        {{{"language", "de"}}, "de_DE", "", "", ""},
    };
    for (const auto& [parameters, language, referrer, advertisement, referrerId] : cases) {
        // The advertisement id is read from a global backend, so the services are reset before
        // each round to keep one round's parameters out of the next.
        resetServices();
        openVk(parameters);
        // This local hides the fixture's `api`. The manager is not started, since the identity is
        // available as soon as the backend exists.
        const auto api = make<SocialAPI>(AppSettings::settings);
        auto* vk = api->backend<Vkontakte>();
        ASSERT_TRUE(vk);
        EXPECT_EQ(vk->language(), language);
        EXPECT_EQ(vk->referrer(), referrer);
        EXPECT_EQ(VkBackend::global().advertisementId(), advertisement);
        EXPECT_EQ(vk->referrerId(), referrerId);
        // The user stays the viewer, even in the case where user_id is 7.
        EXPECT_EQ(vk->userId(), "5");
        EXPECT_EQ(vk->networkId(), NetworkId::VKONTAKTE_ID);
    }
}

TEST_F(VkontakteTest, WithoutTheElementIdTheStartFails) {
    // openVk would put "domid" back from the defaults, so the page is opened directly.
    openPage({{"network", "vk"}, {"viewer_id", "5"}}, std::string(VK_PAGE));
    start();
    EXPECT_FALSE(player);
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, HasSubstr("\"domid\""));
    // The start gives up before it asks the network anything.
    EXPECT_EQ(pageValue("calls").size(), 0u);
}

TEST_F(VkontakteTest, AFailedFirstQueryStartsWithoutNamesAndStillHearsPurchases) {
    openVk({}, "");
    // The steps of start are written out because the debug listener has to be added after the API
    // exists and before the manager is initialised, or the message would be missed.
    api = make<SocialAPI>(AppSettings::settings);
    std::string debug;
    api->events().listen(scope(), SocialEvent::DEBUG_MESSAGE, [&](const SocialEvent& event) { debug = event.message; });
    manager->initialize(api);
    settle();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginId, "5");
    EXPECT_EQ(player->firstName, "");
    EXPECT_EQ(debug, R"(SOCIAL API CONNECTION FAILED. ERROR RESPOCE: {"error":{"error_code":1}})");

    int checks = 0;
    count(ManagerStream::CHECK_MONEY, checks);
    // `raise` throws in the page if no handler is registered under the name, so this also shows
    // that the failed query did not stop the registration.
    page->evaluate("raise('onOrderSuccess', 12)");
    EXPECT_EQ(checks, 1);
}

TEST_F(VkontakteTest, AnOrderBoxCarriesTheTransactionAndItsOutcomeIsHeard) {
    openVk();
    start();
    // Opening the bank window is what creates the transaction id that the order box then carries.
    BankAnalyticEvent::sendWindowEvent(1, BankAnalyticEvent::Offer{"2", 3});
    const std::string transaction = BankAnalyticEvent::internalTransactionId();
    ASSERT_FALSE(transaction.empty());
    network()->showPaymentBox(30, "7");
    // An offer id of 0 is still an offer: it is sent as offer_id 0, while the call without one
    // leaves the member out, as the exact text of the first box shows.
    network()->showPaymentBox(30, "7", "", 0);
    const Json boxes = methods();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(
        boxes[0].dump(),
        Json::array({"showOrderBox", Json::object({{"votes", 30}, {"item", "7_" + transaction}, {"type", "item"}})})
            .dump());
    EXPECT_EQ(boxes[1][1]["offer_id"], 0);

    int checks = 0;
    count(ManagerStream::CHECK_MONEY, checks);
    // Three outcomes are raised and one money check follows. A cancelled or failed order must not
    // ask for the balance.
    page->evaluate("raise('onOrderCancel'); raise('onOrderFail', 3); raise('onOrderSuccess', 12)");
    EXPECT_EQ(checks, 1);
}

TEST_F(VkontakteTest, PageEventsAreRegisteredOnceAProcessAndReachTheirListeners) {
    openVk();
    start();
    std::vector<int> changes;
    manager->addSettingsChangeCallback({scope(), [&](int settings) { changes.push_back(settings); }});
    page->evaluate("raise('onSettingsChanged', 6)");
    EXPECT_EQ(VkBackend::global().apiSettings(), 6);
    // After the clearing, the second event must not reach the listener, so the list stays at the
    // single 6.
    manager->clearSettingsChangeCallback();
    page->evaluate("raise('onSettingsChanged', 2)");
    EXPECT_THAT(changes, ElementsAre(6));

    // A restart keeps the one backend and its page callbacks.
    manager->initialize();
    settle();
    // A second registration would make this 2, and each page event would then be handled twice.
    EXPECT_EQ(pageValue("handlers.onSettingsChanged.length"), 1);
    EXPECT_EQ(pageValue("Object.keys(handlers).length"), 12);
    page->evaluate("raise('onApplicationAdded')");
    EXPECT_TRUE(VkBackend::global().isAppUser());
}

TEST_F(VkontakteTest, QueriesAndLookupsAnswerAsTheNetworkDoes) {
    openVk();
    start();
    std::vector<bool> members;
    listen(scope(), ManagerStream::GET_GROUP_USER, [&](const auto& answer) { members.push_back(answer.isMember); });
    network()->isGroupMember("1");
    network()->isGroupMember("2");
    settle();
    // The answers come in the order of the questions: the page knows group 1 as joined and group 2
    // as not.
    EXPECT_THAT(members, ElementsAre(true, false));

    // A failed lookup waits for the next one that succeeds, which answers both.
    page->run("var real = answers.execute; answers.execute = undefined;");
    int answered = 0;
    network()->getUsersProfiles({"9"}, {scope(), [&](const SocialProfiles& found) { answered += int(found.size()); }});
    settle();
    EXPECT_EQ(answered, 0);
    page->run("answers.execute = real;");
    network()->getUsersProfiles({"9"}, {scope(), [&](const SocialProfiles& found) { answered += int(found.size()); }});
    settle();
    // One profile reaches each of the two waiting callbacks, 1 + 1. A total of 1 would mean that
    // the first caller had been forgotten.
    EXPECT_EQ(answered, 2);
}

// Extends the started client with pictures. The constructor opens the page, starts the API and
// only then listens, because SocialEvent listeners hang on the `api` object that start creates.
class VkontaktePostTest : public VkontakteTest {
protected:
    VkontaktePostTest() {
        // The handler reads uploadAnswer and uploadStatus when a request arrives, so a test can
        // change them after the constructor has run.
        web.on("/upload", [this](const test::HttpPeer::Request& request) {
            uploads.push_back(request);
            return test::HttpPeer::Reply{uploadAnswer, uploadStatus};
        });
        web.serve("/picture.png", Bitmap(4, 3, Rgba::fromRgb(0xff0000)).encodePng());
        // The albums differ in case and repeat a name, so that both the exact match and the choice
        // of the first can be seen. Albums and the wall share one upload address.
        openVk({}, std::string(PROFILES) +
                       "answers['photos.getUploadServer'] = answers['photos.getWallUploadServer'] = "
                       "{ response: { upload_url: '" +
                       web.url("/upload") + R"(' } };
            answers['photos.getAlbums'] = { response: [{ title: 'quill', aid: 1 }, { title: 'Quill', aid: 2 },
                                                       { title: 'Quill', aid: 3 }] };
            answers['photos.createAlbum'] = { response: { aid: 4 } };
            answers['photos.save'] = { response: [{ id: 8 }] };
            answers['photos.saveWallPhoto'] = { response: [{ id: 'photo5_9' }] };
            answers['wall.post'] = { response: { post_id: 1 } };
        )");
        start();
        count(SocialEvent::PUBLISH_TO_ALBUM, saved);
        count(SocialEvent::PUBLISH_FAIL, failed);
        count(UserActionStream::CLIENT_POPUP, notices);
    }

    // Hides the inherited count, so the other kinds of event are passed on to it by its qualified
    // name. Social events are sent by the API object and not by the shared stream, hence the
    // separate branch. The counter is held by reference and has to outlive the listener.
    template <class Event>
    void count(const Event& event, int& counter) {
        if constexpr (std::is_same_v<Event, SocialEvent::Type>) {
            api->events().listen(scope(), event, [&counter] { ++counter; });
        } else {
            test::WebTest::count(event, counter);
        }
    }

    void screenshot(const std::string& album = "Quill") {
        // The dialog is opened here so that a test can see it closed by the outcome, whether the
        // screenshot was saved or not.
        PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
        dispatch(EventDispatcherEX::ADD_TO_ALBUM, {std::make_shared<Bitmap>(6, 4, Rgba::fromRgb(0x00ff00)), album});
        settle();
    }

    std::vector<test::HttpPeer::Request> uploads;
    std::string uploadAnswer = R"({"server": 7, "photos_list": "[1]", "hash": "h", "photo": "p"})";
    int uploadStatus = 200;
    int saved = 0, failed = 0, notices = 0;
};

TEST_F(VkontaktePostTest, AScreenshotGoesIntoTheFirstAlbumOfItsNameAsAJpeg) {
    screenshot();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(waiting());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_THAT(uploads[0].body, HasSubstr(R"(name="photo"; filename="zondrel.png")"));
    EXPECT_THAT(uploads[0].body, HasSubstr("Content-Type: image/png"));
    EXPECT_THAT(uploads[0].body, HasSubstr("\xff\xd8\xff")); // JPEG data under the PNG name, as the network reads it

    const Json calls = apiCalls();
    // Call 0 is the start's query, 1 the list of albums, 2 the request for an upload address and 3
    // the save. The aid is "2", the first album named exactly "Quill".
    EXPECT_EQ(calls[2]["params"]["aid"], "2");
    EXPECT_EQ(calls[2]["params"]["save_big"], 1);
    EXPECT_EQ(calls[3]["method"], "photos.save");
    // Taken from the upload's answer and passed on unchanged to photos.save.
    EXPECT_EQ(calls[3]["params"]["photos_list"], "[1]");

    // A name that differs in case alone is another album.
    screenshot("QUILL");
    EXPECT_EQ(pageValue("calls[5].method"), "photos.createAlbum");
    // The second screenshot adds the album list as call 4, the new album as 5 and the address
    // request as 6, which now carries the id 4 of the album just created.
    EXPECT_EQ(pageValue("calls[6].params.aid"), "4");
    EXPECT_EQ(saved, 2);
}

TEST_F(VkontaktePostTest, EveryFailingStepClosesTheWaitWithoutANotice) {
    struct Case {
        const char* step;
        const char* script;
        int status = 200;
        std::string upload = R"({"server": 7})";
    };
    // The cases follow the chain from the list of albums to the save, each breaking one link while
    // those before it still work. An upload address has to be a text, and one with the file scheme
    // is refused.
    const Case cases[] = {
        {"albums", "answers['photos.getAlbums'] = { error: {} };"},
        {"new album",
         "answers['photos.getAlbums'] = { response: [] }; answers['photos.createAlbum'] = { response: {} };"},
        {"upload address", "answers['photos.getUploadServer'] = { response: { upload_url: 5 } };"},
        {"forbidden address",
         "answers['photos.getUploadServer'] = { response: { upload_url: 'file:///etc/passwd' } };"},
        {"upload refused", "", 500},
        {"upload garbled", "", 200, "<html>"},
        {"save refused", "answers['photos.save'] = { error: { error_code: 100 } };"},
    };
    for (const Case& test : cases) {
        const int before = failed;
        // The answers are copied through JSON so that a case's changes can be undone. The copy
        // drops functions, so `answers.execute` is gone after the first round. The screenshot
        // steps do not call it, but a case that does would have to set it again.
        page->run(std::string("var saved = JSON.parse(JSON.stringify(answers));") + test.script);
        uploadStatus = test.status;
        uploadAnswer = test.upload;
        screenshot();
        // Exactly one failure event for each case: none would leave the caller uninformed, and two
        // would report one screenshot twice.
        EXPECT_EQ(failed, before + 1) << test.step;
        EXPECT_FALSE(waiting()) << test.step;
        page->run("answers = saved;");
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(notices, 0);
    EXPECT_THAT(page->errors(), IsEmpty());
}

TEST_F(VkontaktePostTest, EachWallPostAnswersItsOwnCaller) {
    std::vector<std::string> done;
    network()->publishFromUrl(web.url("/picture.png"), "first", "", {scope(), [&] { done.push_back("first"); }});
    network()->publishFromUrl(web.url("/picture.png"), "second", "6", {scope(), [&] { done.push_back("second"); }});
    // Both posts are already under way. The reply depends on the message, the first failing and
    // the second succeeding, so a callback tied to the wrong post would show in `done`.
    page->run(
        "answers['wall.post'] = function (p) { return p.message === 'first' ? { error: {} } : { response: {} }; };");
    settle();
    EXPECT_THAT(done, ElementsAre("second"));
    const Json calls = apiCalls();
    std::vector<std::string> posts;
    for (const Json& call : calls.items()) {
        if (call["method"] == "wall.post")
            posts.push_back(call["params"]["ownerId"].text() + ":" + call["params"]["attachments"].text());
    }
    // An empty owner means the player's own wall, 5. The order is left open because the two posts
    // run at the same time.
    EXPECT_THAT(posts, testing::UnorderedElementsAre("5:photo5_9", "6:photo5_9"));
    // A picture fetched by address is uploaded as the PNG it was, unlike a screenshot, which is
    // sent as JPEG data.
    EXPECT_THAT(uploads[0].body, HasSubstr("\x89PNG"));

    // A picture that is none stops the post before any upload.
    const auto before = uploads.size();
    network()->publishFromUrl(web.url("/missing.png"), "third", "", {scope(), [&] { done.push_back("third"); }});
    settle();
    EXPECT_EQ(uploads.size(), before);
    EXPECT_THAT(done, ElementsAre("second"));
}

TEST_F(VkontaktePostTest, AWallPostOfAPhotoNeedsAllItsIds) {
    // Replaced after the start, which needed the profile answers under the same method name.
    page->run("answers.execute = { response: { savePost: { post_hash: 'abc' } } };");
    network()->publish("", "12", "text", "");
    network()->publish("34", "12", "text", "");
    settle();
    const Json calls = apiCalls();
    const Json& last = calls[calls.size() - 1];
    // The id joins the second argument to the first: "34" and "12" become "12_34".
    EXPECT_EQ(last["params"]["photo_id"], "12_34");
    EXPECT_EQ(last["params"]["post_id"], "test");
    EXPECT_EQ(last["params"]["wall_id"], "5");
    // The hash from the network's answer is handed to the page through callMethod, which is how
    // the post reaches the player.
    EXPECT_EQ(pageValue("methods[methods.length - 1]"), Json::array({"saveWallPost", "abc"}));
}

} // namespace
} // namespace qm
