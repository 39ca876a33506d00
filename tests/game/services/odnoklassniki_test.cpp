/*
 * Plays the Odnoklassniki REST interface with a test HTTP peer and its dialogs with a scripted
 * page, then checks the start, signatures, payments, posts and album uploads. REST handlers on
 * `web` check the signature of a request before they give the chosen answer, while dialogs report
 * back to the client through `odnoklassnikiReceive`. The constructors register answers that work,
 * and a case registers a path again to change one. `openOd` must come before `start`, and `settle`
 * lets an exchange finish before its result is read.
 */
#include "game/core/events/game.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "game/services/social/web/odnoklassniki.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/base/crypto.hpp"
#include "platform/base/text.hpp"
#include "web_fixture.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The dialogs of the network's page: each answers later with the result that the test set for it.
constexpr std::string_view OD_PAGE = R"js(
    var dialogs = [], results = { showPayment: 'ok', showConfirmation: 'ok', showPermissions: 'ok' };
    function answer(method, data) {
        setTimeout(function () {
            document.getElementById('client').odnoklassnikiReceive(method, results[method], data);
        }, 0);
    }
    var FAPI = { UI: {
        showInvite: function () { dialogs.push(['showInvite'].concat(Array.prototype.slice.call(arguments))); },
        showNotification: function () { dialogs.push(['showNotification'].concat(Array.prototype.slice.call(arguments))); },
        showPayment: function () {
            dialogs.push(['showPayment'].concat(Array.prototype.slice.call(arguments)));
            answer('showPayment', null);
        },
        showConfirmation: function (method, text, signature) {
            dialogs.push(['showConfirmation', method, text, signature]);
            answer('showConfirmation', 'resig-' + signature);
        }
    } };
    function askSetStatusPermission(names) { dialogs.push(['permissions', names]); answer('showPermissions', null); }
)js";

// The page hands this value to the client and `checked` signs with it, so a client that signs with
// another key is refused. The log check searches for the SENTINEL prefix.
constexpr std::string_view SECRET = "SENTINEL-secret";

class OdnoklassnikiTest : public test::WebTest {
public: // for the cases' lambdas
    OdnoklassnikiTest() {
        rest("friends/getAppUsers", R"({"uids": ["6", "7"]})");
        rest("friends/get", R"(["6", "7", "8"])");
        // Builds one record for each id asked for, so a case can name as many users as it likes.
        // Id 5 is the player and the only male.
        web.on("/api/users/getInfo", [this](const test::HttpPeer::Request& request) {
            const auto uids = text::split(query(request)["uids"].text(), ",");
            // The size is noted before the signature is checked, so a refused request is listed
            // too.
            batches.push_back(uids.size());
            Json records = Json::array();
            for (const std::string& uid : uids) {
                records.push(Json::object({{"uid", uid},
                                           {"first_name", "Имя" + uid},
                                           {"gender", uid == "5" ? "male" : "female"},
                                           {"locale", "en"},
                                           {"pic_1", "p1"},
                                           {"pic_3", "p3"},
                                           {"location", Json::object({{"city", "Тверь"}})}}));
            }
            return test::HttpPeer::Reply{checked(request) ? records.dump() : R"({"error_code": 104})"};
        });
    }

    /// A REST method whose answer the test chooses; a wrong signature gets the network's error.
    void rest(const std::string& method, std::string body, int status = 200,
              test::HttpPeer::Fault fault = test::HttpPeer::Fault::NONE) {
        // The handler holds copies of the arguments, since it runs long after this call has
        // returned.
        web.on("/api/" + method, [this, body, status, fault](const test::HttpPeer::Request& request) {
            return test::HttpPeer::Reply{
                checked(request) ? body : R"({"error_code": 104, "error_msg": "sig"})", status, {}, fault};
        });
    }

    static Json query(const test::HttpPeer::Request& request) {
        Json params = Json::object();
        // The pairs are split before they are decoded, so an encoded & or = inside a value stays
        // part of that value.
        for (const std::string& pair : text::split(request.query, "&")) {
            const auto equals = pair.find('=');
            params.set(text::urlDecode(pair.substr(0, equals)), text::urlDecode(pair.substr(equals + 1)));
        }
        return params;
    }

    /// Checks the signature as the network does.
    bool checked(const test::HttpPeer::Request& request) {
        const Json params = query(request);
        std::vector<std::string> pairs;
        for (const auto& [name, value] : params.members()) {
            // `sig` is the result of the signing and `resig` comes from the confirmation that
            // follows it, so neither can be part of the signed text.
            if (name != "sig" && name != "resig") pairs.push_back(name + "=" + value.text());
        }
        // Whole pairs are sorted by their bytes and joined with nothing between them, then the
        // secret is added at the end. So b=2 and a=1 give "a=1b=2" and the secret.
        std::sort(pairs.begin(), pairs.end());
        // The session key is compared as well, so a request that leaves it out is refused even if
        // the rest is signed correctly.
        const bool good = params["sig"].text() == crypto::md5Hex(text::join(pairs, "") + std::string(SECRET)) &&
                          params["session_key"] == "SENTINEL-session";
        // Cases compare this with 0 to show that no request was turned down on the way to a good
        // result.
        if (!good) ++refused;
        return good;
    }

    // `api_server` leads the client to the test peer. `changes` replace or add parameters, as with
    // a wrong secret or another referrer.
    void openOd(std::map<std::string, std::string> changes = {}) {
        std::map<std::string, std::string> parameters = {
            {"network", "odnoklassniki"},
            {"domid", "client"},
            {"logged_user_id", "5"},
            {"api_server", web.url("/")},
            {"application_key", "APPKEY"},
            {"session_key", "SENTINEL-session"},
            {"session_secret_key", std::string(SECRET)},
            {"auth_sig", "SENTINEL-auth"},
            {"sig", "SENTINEL-sig"},
            {"referer", "5"},
        };
        for (auto& [name, value] : changes) parameters[name] = value;
        openPage(parameters, std::string(OD_PAGE));
    }

    Odnoklassniki* network() const { return api->backend<Odnoklassniki>(); }

    std::vector<std::size_t> batches;
    int refused = 0;
};

TEST_F(OdnoklassnikiTest, ASignatureCoversTheSortedPairsAndTheSecret) {
    openOd();
    start();
    const OdBackend& backend = OdBackend::global();
    const std::string secret(SECRET);
    // The second row depends on = sorting before the letter s, which puts `uid` ahead of `uids`;
    // the third on capitals sorting before small letters. The last one shows that values are
    // signed as they are, not encoded, and that `sig` and `resig` are left out.
    const std::pair<Json, std::string> cases[] = {
        {Json::object({{"b", 2}, {"a", 1}}), "a=1b=2" + secret},
        {Json::object({{"uids", "1"}, {"uid", "2"}}), "uid=2uids=1" + secret},
        {Json::object({{"b", "x"}, {"B", "y"}}), "B=yb=x" + secret},
        {Json::object({{"a", "é&="}, {"sig", "s"}, {"resig", "r"}}), "a=é&=" + secret},
    };
    for (const auto& [params, signedText] : cases)
        EXPECT_EQ(backend.generateSignature(params), crypto::md5Hex(signedText));
}

TEST_F(OdnoklassnikiTest, TheStartWalksThePlayersAndFriendsInBatchesOfAHundred) {
    struct Case {
        int appUsers;
        std::vector<std::size_t> batches;
    };
    // The player's own id travels with the application's users. So 249 make 250 ids in batches of
    // 100, 100 and 50, and 199 make exactly 200, which must not be followed by an empty batch. The
    // last 100 are the friends.
    const Case cases[] = {{249, {100, 100, 50, 100}}, {199, {100, 100, 100}}};
    for (const auto& [appUsers, expected] : cases) {
        resetServices();
        batches.clear();
        Json uids = Json::array();
        // The ids start at 100 and those of the friends at 1000, so they meet neither the player's
        // 5 nor each other.
        for (int i = 0; i < appUsers; ++i) uids.push(std::to_string(100 + i));
        rest("friends/getAppUsers", Json::object({{"uids", uids}}).dump());
        Json friends = Json::array();
        // These ids are numbers while the users above are texts; both forms have to be accepted.
        for (int i = 0; i < 100; ++i) friends.push(1000 + i);
        rest("friends/get", friends.dump());
        openOd();
        start();
        ASSERT_TRUE(player) << appUsers;
        EXPECT_EQ(batches, expected);
        EXPECT_EQ(network()->applicationFriends().size(), std::size_t(appUsers));
        EXPECT_EQ(network()->friends().size(), 100u);
    }
    EXPECT_EQ(refused, 0);
}

TEST_F(OdnoklassnikiTest, ThePlayersOwnRecordIsHisProfileAndNoSecretIsLogged) {
    rest("friends/get", "[]");
    // The referrer differs from the default so that the check below can tell it from the player's
    // own id.
    openOd({{"referer", "9"}});
    start();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginId, "5");
    EXPECT_EQ(player->loginToken, "SENTINEL-auth");
    EXPECT_EQ(player->sessionKey, "SENTINEL-session");
    EXPECT_EQ(player->referrerId, "9");
    EXPECT_EQ(player->firstName, "Имя5");
    EXPECT_EQ(player->sex, SocialProfile::MALE);
    // The page's locale is just "en"; the language is built from it as "en_EN".
    EXPECT_EQ(player->socialLang, "en_EN");
    EXPECT_EQ(player->city, "Тверь");
    EXPECT_EQ(player->photosUrl(), "p3");
    // Three records were fetched, 5, 6 and 7, but the player's own does not count as a friend.
    EXPECT_EQ(network()->applicationFriends().size(), 2u);
    EXPECT_THAT(network()->friends(), IsEmpty());
    EXPECT_EQ(batches, std::vector<std::size_t>{3}); // none for an empty list of friends
    EXPECT_THAT(Logger::text(), Not(HasSubstr("SENTINEL")));
}

TEST_F(OdnoklassnikiTest, AnAnswerThatCannotBeReadFailsTheStart) {
    struct Case {
        const char* what;
        std::function<void(OdnoklassnikiTest&)> arrange;
    };
    using Fault = test::HttpPeer::Fault;
    // Each row spoils one thing in a setup that otherwise works. Some answers are sound JSON of
    // the wrong shape: an error without `uids`, an object where an id belongs, an object in place
    // of the list of friends. The last two rows open the page again with other parameters.
    const Case cases[] = {
        {"refused", [](auto& t) { t.rest("friends/getAppUsers", "", 500); }},
        {"hung up", [](auto& t) { t.rest("friends/getAppUsers", "", 200, Fault::DROP); }},
        {"garbled", [](auto& t) { t.rest("friends/getAppUsers", "{\"uids"); }},
        {"without uids", [](auto& t) { t.rest("friends/getAppUsers", R"({"error_code": 102})"); }},
        {"uids of objects", [](auto& t) { t.rest("friends/getAppUsers", R"({"uids": [{}]})"); }},
        {"friends garbled", [](auto& t) { t.rest("friends/get", R"({"a": 1})"); }},
        {"a wrong signature",
         [](auto& t) {
             t.openOd({{"session_secret_key", "wrong"}});
         }},
        {"no element",
         [](auto& t) {
             t.openPage({{"network", "odnoklassniki"}}, "");
         }},
    };
    for (const auto& [what, arrange] : cases) {
        // Handlers and results outlast a row. The good answers are therefore registered again and
        // `player` and `failure` cleared before `arrange` spoils its part, so what is checked
        // belongs to this row alone.
        resetServices();
        player.reset();
        failure.reset();
        rest("friends/getAppUsers", R"({"uids": ["6"]})");
        rest("friends/get", "[]");
        openOd();
        arrange(*this);
        start();
        EXPECT_FALSE(player) << what;
        EXPECT_TRUE(failure) << what;
    }
}

TEST_F(OdnoklassnikiTest, APaymentCarriesTheAttemptAndItsResultIsHeard) {
    openOd();
    start();
    // The window event opens the attempt whose id the payment must carry. It comes first, since
    // the id is read back right after it and compared with the dialog's arguments.
    BankAnalyticEvent::sendWindowEvent(1, BankAnalyticEvent::Offer{"2", 3});
    const std::string transaction = BankAnalyticEvent::internalTransactionId();
    int checks = 0;
    count(ManagerStream::CHECK_MONEY, checks);
    network()->showPaymentBox("2", "550 Кристалов", "Игровая валюта", 5);
    settle();
    // The dialog takes name and description before the id, unlike `showPaymentBox`. The attempt
    // travels as one text with single quotes, in which `iti` is its id and `opn` the 3 of the
    // offer.
    EXPECT_EQ(pageValue("dialogs[0]"), Json::array({"showPayment", "550 Кристалов", "Игровая валюта", "2", 5, nullptr,
                                                    "{'iti':'" + transaction + "', 'opn':3}", "ok", "true", nullptr}));
    EXPECT_EQ(checks, 1);

    // The payment handler stays for every later payment; a failure credits nothing.
    page->run("results.showPayment = 'cancel';");
    network()->showPaymentBox("2", "550 Кристалов", "Игровая валюта", 5);
    settle();
    page->run("results.showPayment = 'ok';");
    network()->showPaymentBox("2", "550 Кристалов", "Игровая валюта", 5);
    settle();
    // Two dialogs were paid and the one between them was cancelled. Had the handler gone with the
    // first answer, the count would still be 1.
    EXPECT_EQ(checks, 2);
}

TEST_F(OdnoklassnikiTest, AStreamPostIsSentOnceConfirmedAndCountsOnceAnswered) {
    openOd();
    start();
    std::vector<test::HttpPeer::Request> published;
    // The handler below holds this by reference, so a new text changes the answer to the next post
    // without registering the path again.
    std::string publishAnswer = R"("123")";
    web.on("/api/stream/publish", [&](const test::HttpPeer::Request& request) {
        published.push_back(request);
        return test::HttpPeer::Reply{checked(request) ? publishAnswer : R"({"error_code": 104})"};
    });
    std::vector<std::string> done;
    // The post first opens the confirmation dialog with its signature. The page answers with
    // `resig-` and that signature, and then the request goes out and its answer runs the callback.
    network()->publish("Привет", "https://cdn.example/skin.png", "Хотите?", {scope(), [&] { done.push_back("1"); }});
    settle();
    ASSERT_EQ(published.size(), 1u);
    const Json params = query(published[0]);
    EXPECT_EQ(params["attachment"], R"({"media":[{"src":"https://cdn.example/skin.png","type":"image"}]})");
    EXPECT_EQ(params["resig"], "resig-" + params["sig"].text()); // the request signs what the player confirmed
    EXPECT_THAT(done, ElementsAre("1"));

    // The request is sent and answered, but with an error, so callback 2 must not run.
    publishAnswer = R"({"error_code": 10, "error_msg": "refused"})";
    network()->publish("Привет", "https://cdn.example/skin.png", "Хотите?", {scope(), [&] { done.push_back("2"); }});
    settle();
    // A refused confirmation stops the post before any request. That is why two requests and one
    // callback are expected from three posts.
    page->run("results.showConfirmation = 'cancel';");
    network()->publish("Привет", "https://cdn.example/skin.png", "Хотите?", {scope(), [&] { done.push_back("3"); }});
    settle();
    EXPECT_EQ(published.size(), 2u);
    EXPECT_THAT(done, ElementsAre("1"));
    EXPECT_EQ(refused, 0);
}

// Adds the steps of an album upload: permission, list of albums, creation if needed, upload
// address, the upload itself and the commit. The constructor also opens the page and starts, so a
// case begins with a signed-in player and counters at zero.
class OdnoklassnikiAlbumTest : public OdnoklassnikiTest {
public:
    OdnoklassnikiAlbumTest() {
        rest("users/hasAppPermission", "true");
        rest("photos/getAlbums", R"({"albums": [{"title": "Quill", "aid": "31"}]})");
        rest("photos/createAlbum", R"("77")");
        // The address points back to the same peer, so the picture arrives at the handler below,
        // which checks no signature.
        rest("photosV2/getUploadUrl", R"({"upload_url": ")" + web.url("/upload") + R"("})");
        rest("photosV2/commit", R"({"photos": [{"status": "SUCCESS"}]})");
        web.on("/upload", [this](const test::HttpPeer::Request& request) {
            uploads.push_back(request);
            // `uploadAnswer` is read when the request comes, so a case can change it between two
            // screenshots.
            return test::HttpPeer::Reply{uploadAnswer};
        });
        openOd();
        start();
        api->events().listen(scope(), SocialEvent::PUBLISH_TO_ALBUM, [this] { ++saved; });
        api->events().listen(scope(), SocialEvent::PUBLISH_FAIL, [this] { ++failed; });
    }

    void screenshot() {
        // The wait dialog is opened first so that `waiting` can show whether the upload has closed
        // it again.
        PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
        // The title "Quill" is also that of the album in the default answer, so by default no
        // album has to be created.
        dispatch(EventDispatcherEX::ADD_TO_ALBUM, {std::make_shared<Bitmap>(6, 4, Rgba::fromRgb(0x0000ff)), "Quill"});
        settle();
    }

    std::vector<test::HttpPeer::Request> uploads;
    std::string uploadAnswer = R"({"photos": {"p1": {"token": "t1"}}})";
    int saved = 0, failed = 0;
};

TEST_F(OdnoklassnikiAlbumTest, AScreenshotAsksThePermissionFirstAndReusesTheAlbum) {
    int asked = 0;
    web.on("/api/users/hasAppPermission", [&](const test::HttpPeer::Request& request) {
        // `asked` grows only with well signed requests. The first of them hears false, which
        // brings up the permission dialog, and later ones hear true.
        return test::HttpPeer::Reply{checked(request) && asked++ > 0 ? "true" : "false"};
    });
    screenshot();
    EXPECT_EQ(pageValue("dialogs[0]"), Json::array({"permissions", "PHOTO_CONTENT"}));
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(waiting());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_THAT(uploads[0].body, HasSubstr(R"(name="photo"; filename="zondrel.png")"));
    EXPECT_EQ(web.count("/api/photos/createAlbum"), 0);
    // The commit is the last request of the exchange. Its photo id is the key in the upload's
    // answer, and the token is the value stored under that key.
    const auto commit = query(web.requests().back());
    EXPECT_EQ(commit["photo_id"], "p1");
    EXPECT_EQ(commit["token"], "t1");

    // With no album to reuse, one has to be created, and its id 77 must reach the request for the
    // upload address.
    rest("photos/getAlbums", R"({"albums": []})");
    screenshot();
    EXPECT_EQ(web.count("/api/photos/createAlbum"), 1);
    const auto& requests = web.requests();
    // The first screenshot asked for an upload address too, so the search runs from the end to
    // find the later request.
    const auto uploadUrl = std::find_if(requests.rbegin(), requests.rend(), [](const auto& request) {
        return request.path == "/api/photosV2/getUploadUrl";
    });
    ASSERT_NE(uploadUrl, requests.rend());
    EXPECT_EQ(query(*uploadUrl)["aid"], "77");
    EXPECT_EQ(saved, 2);
}

TEST_F(OdnoklassnikiAlbumTest, EveryFailingStepClosesTheWaitWithoutANotice) {
    // The rows follow the order of the upload, from the permission to the commit, and each one
    // lets the steps before it succeed.
    const std::function<void(OdnoklassnikiAlbumTest&)> cases[] = {
        [](auto& t) {
            // Both lines are needed: with the check still answering true, there would be no reason
            // to ask and the cancelled dialog would not come into play.
            t.page->run("results.showPermissions = 'cancel';");
            t.rest("users/hasAppPermission", "false");
        },
        [](auto& t) { t.rest("users/hasAppPermission", "", 500); },
        [](auto& t) { t.rest("photos/getAlbums", "{}"); },
        [](auto& t) {
            // Without the empty list the album "Quill" would be reused and the creation would not
            // be reached.
            t.rest("photos/getAlbums", R"({"albums": []})");
            t.rest("photos/createAlbum", R"({"Error": 1})");
        },
        [](auto& t) {
            t.rest("photos/getAlbums", R"({"albums": []})");
            t.rest("photos/createAlbum", "");
        },
        [](auto& t) { t.rest("photosV2/getUploadUrl", R"({"url": "x"})"); },
        [](auto& t) { t.uploadAnswer = "<html>"; },
        [](auto& t) { t.uploadAnswer = R"({"photos": {}})"; },
        [](auto& t) { t.rest("photosV2/commit", R"({"error_code": 100})"); },
    };
    int step = 0;
    for (const auto& arrange : cases) {
        // The handlers stay registered from row to row. Each round therefore ends by restoring
        // every answer, or the next row would fail at an earlier step than the one it is meant
        // for.
        arrange(*this);
        screenshot();
        // The count must grow by exactly one a row, so a failure that is reported twice shows up
        // as well as one that is not reported.
        EXPECT_EQ(failed, ++step);
        EXPECT_FALSE(waiting()) << step;
        // Back to what works.
        page->run("results.showPermissions = 'ok';");
        uploadAnswer = R"({"photos": {"p1": {"token": "t1"}}})";
        rest("users/hasAppPermission", "true");
        rest("photos/getAlbums", R"({"albums": [{"title": "Quill", "aid": "31"}]})");
        rest("photos/createAlbum", R"("77")");
        rest("photosV2/getUploadUrl", R"({"upload_url": ")" + web.url("/upload") + R"("})");
        rest("photosV2/commit", R"({"photos": [{"status": "SUCCESS"}]})");
    }
    EXPECT_EQ(saved, 0);
}

} // namespace
} // namespace qm
