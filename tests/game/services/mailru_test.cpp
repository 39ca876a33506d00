/*
 * Starts the game on a scripted model of the Mail.ru page interface and checks both what the
 * client asks of the page and what it makes of the answers. `openMr` opens the page with launch
 * parameters, then `start` signs the player in and leaves either `player` or `failure` set. After
 * that a case calls the network object and reads the page's `calls`, or fires page events and
 * watches the client. Profile lookups answer from a zero timeout, so a lookup made after the start
 * has to be settled before its result is read.
 */
#include "game/core/events/game.hpp"
#include "game/services/social/web/mailru.hpp"
#include "web_fixture.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The network's page interface as far as the client uses it; callbacks answer later, as a page does.
constexpr std::string_view MR_PAGE = R"js(
    var calls = [], listeners = {}, lastListener = 0, removed = [];
    var users = {
        me: [{ uid: '7', first_name: 'Мила', last_name: 'Ива', nick: 'ми', sex: 1, birthday: '03.11.1985',
               location: { country: { name: 'Россия' }, city: { id: 2 } }, pic_small: 's', pic_big: 'b',
               link: 'https://my.example/mila' }],
        app: [{ uid: 8, sex: 0 }, { uid: 9, sex: 2, birthday: '1.2' }],
        all: [{ uid: 8 }, { uid: 9 }, { uid: 10 }]
    };
    function later(callback, value) { setTimeout(function () { callback(value); }, 0); }
    var mailru = {
        common: {
            users: { getInfo: function (callback, ids) {
                calls.push(['getInfo', ids || null]);
                later(callback, ids ? [{ uid: 9, link: 'first' }, { uid: 9, link: 'later' }] : users.me);
            } },
            friends: {
                getAppUsers: function (callback, flag) { calls.push(['getAppUsers', flag]); later(callback, users.app); },
                getExtended: function (callback) { calls.push(['getExtended']); later(callback, users.all); }
            },
            stream: { post: function (post) { calls.push(['post', post]); } },
            events: { streamPublish: 'stream', permissionsChange: 'permissions' }
        },
        app: {
            events: { applicationInstallation: 'install', incomingPayment: 'payment', paymentDialogStatus: 'dialog',
                      readHash: 'hash', like: 'like', custom: 'custom' },
            friends: { invite: function () { calls.push(['invite']); },
                       request: function (request) { calls.push(['request', request]); } },
            payments: { showDialog: function (order) { calls.push(['pay', order]); } },
            utils: { hash: { write: function (value) { calls.push(['write', value]); },
                             read: function () { calls.push(['read']); fire('hash', 'h1'); } } }
        },
        events: {
            listen: function (name, handler) {
                (listeners[name] = listeners[name] || []).push(handler);
                return ++lastListener;
            },
            remove: function (id) { removed.push(id); }
        }
    };
    function fire(name, data) { var all = listeners[name] || []; for (var i = 0; i < all.length; i++) all[i](data); }
)js";

class MailruTest : public test::WebTest {
public:
    // `changes` are laid over the defaults, so they can replace or add a parameter but not take
    // one away. `extra` runs after the page script and can therefore overwrite its variables. The
    // SENTINEL prefix marks values that must not turn up in the log.
    void openMr(std::map<std::string, std::string> changes = {}, const std::string& extra = "") {
        std::map<std::string, std::string> parameters = {
            {"network", "mr"},
            {"domid", "client"},
            {"vid", "7"},
            {"oid", "7"},
            {"app_id", "55"},
            {"session_key", "SENTINEL-session"},
            {"authentication_key", "SENTINEL-auth"},
            {"sig", "SENTINEL-sig"},
            {"ext_perm", "stream,notifications"},
            {"is_app_user", "1"},
        };
        for (auto& [name, value] : changes) parameters[name] = value;
        openPage(parameters, std::string(MR_PAGE) + extra);
    }

    // Null when the API has settled on another network.
    Mailru* network() const { return api->backend<Mailru>(); }
    Json calls() { return pageValue("calls"); }
};

TEST_F(MailruTest, TheStartChainsThreeCallsAndLogsNoSecret) {
    openMr();
    start();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->loginId, "7");
    EXPECT_EQ(player->loginToken, "SENTINEL-auth");
    EXPECT_EQ(player->network, "mailru");
    // The page's `sex` of 1 becomes female and 0 male; the 2 of the second friend below is
    // unknown.
    EXPECT_EQ(player->sex, SocialProfile::FEMALE);
    // The page sends 03.11.1985 and the first two parts change places. A date without a year, such
    // as the friend's 1.2, gives an empty text.
    EXPECT_EQ(player->birthday, "11.03.1985");
    EXPECT_EQ(player->country, "Россия");
    // The page's city has an id but no name, so nothing is shown for it.
    EXPECT_EQ(player->city, "");
    EXPECT_EQ(player->photosUrl(), "b");
    EXPECT_EQ(network()->language(), "rus");
    // The order is the player's own record, then the application's users, then all friends. The
    // null stands for a lookup without ids, which the page answers with the player himself.
    EXPECT_EQ(calls(), Json::parse(R"([["getInfo", null], ["getAppUsers", 1], ["getExtended"]])"));
    const auto friends = network()->applicationFriends();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->gender, SocialProfile::MALE);
    EXPECT_EQ(friends[1]->gender, SocialProfile::UNKNOWN);
    EXPECT_EQ(friends[1]->birthday, "");
    // The full list includes the two users of the application: 8, 9 and 10.
    EXPECT_EQ(network()->friends().size(), 3u);
    EXPECT_TRUE(MailruBackend::global().isAppUser());
    // The page lists `stream` first; the names come out sorted.
    EXPECT_THAT(MailruBackend::global().permissions(), ElementsAre("notifications", "stream"));
    EXPECT_THAT(Logger::text(), Not(HasSubstr("SENTINEL")));
    EXPECT_THAT(page->errors(), IsEmpty());
}

TEST_F(MailruTest, TheReferrerAndTheChoiceOfTheNetwork) {
    struct Case {
        std::map<std::string, std::string> parameters;
        std::string address;
        std::string referrerId;
        bool chosen;
    };
    SettingsFile settings;
    settings.deviceIdSalt = "sample";
    // This domain decides the rows whose `network` is not `mr`, so the settings must be in place
    // before the API is built from them.
    settings.mailRuApplicationsDomain = "apps.mr.example";
    AppSettings::initialize(settings);
    // `referer_id` wins over `oid`, hence 3 and not 5. The default `oid` equals `vid`, 7 and 7,
    // and a player is not his own referrer, so those rows expect an empty id.
    const Case cases[] = {
        {{{"oid", "5"}}, "", "5", true},
        {{{"referer_id", "3"}, {"oid", "5"}}, "", "3", true},
        {{}, "", "", true},
        {{{"network", ""}}, "https://apps.mr.example/app55/client.swf", "", true},
        {{{"network", ""}}, "https://elsewhere.example/", "", false},
        // Mail.ru is asked before Odnoklassniki.
        {{{"network", "odnoklassniki"}}, "https://apps.mr.example/app55/client.swf", "", true},
    };
    for (const auto& [parameters, address, referrerId, chosen] : cases) {
        resetServices();
        openMr(parameters);
        // The address is set before the API is built, so that the choice of the network can see
        // it.
        desktop().pageScript().pageAddress = address;
        const auto chosenApi = make<SocialAPI>(AppSettings::settings);
        auto* mailru = chosenApi->backend<Mailru>();
        EXPECT_EQ(mailru != nullptr, chosen) << address;
        if (mailru) EXPECT_EQ(mailru->referrerId(), referrerId);
    }
}

TEST_F(MailruTest, AnAnswerThatIsNoListAddsNothingAndAMissingElementFailsTheStart) {
    // One answer is a text and the other an object. Neither is a list, yet the player still gets
    // in with no friends.
    openMr({}, "users.app = 'busy'; users.all = { error: 1 };");
    start();
    ASSERT_TRUE(player);
    EXPECT_THAT(network()->applicationFriends(), IsEmpty());
    EXPECT_THAT(network()->friends(), IsEmpty());

    resetServices();
    // Without this the player of the first half would still be set and hide a failed start.
    player.reset();
    // `openMr` would put `domid` back, so the page is opened directly without it.
    openPage({{"network", "mr"}, {"vid", "7"}}, std::string(MR_PAGE));
    start();
    EXPECT_FALSE(player);
    EXPECT_TRUE(failure);
}

TEST_F(MailruTest, PaymentsPostsAndTheHashGoThroughThePage) {
    openMr();
    start();
    int checks = 0;
    count(ManagerStream::CHECK_MONEY, checks);
    // The successful payment and the closed dialog together ask for one money check.
    network()->showPaymentBox(2, "550 Кристалов", 9);
    page->evaluate("fire('payment', { status: 'success' }); fire('dialog', { status: 'closed' })");
    EXPECT_EQ(checks, 1);

    std::vector<int> done;
    // The second post takes the place of the first before either is answered, so callback 1 never
    // runs. A closed dialog completes nothing, and the second success finds no callback left,
    // which leaves a single 2.
    network()->publish("", "only text", "", "", {scope(), [&] { done.push_back(1); }});
    network()->publish("Quillmoor", "text", "https://cdn.example/a.png", "#h", {scope(), [&] { done.push_back(2); }});
    page->evaluate("fire('stream', { status: 'closed' })");
    EXPECT_THAT(done, IsEmpty());
    page->evaluate("fire('stream', { status: 'publishSuccess' }); fire('stream', { status: 'publishSuccess' })");
    EXPECT_THAT(done, ElementsAre(2));

    network()->setHash("page-2");
    // Reading makes the page fire its hash event at once, so the value is there on return. It is
    // the h1 the page reports, not the text just written.
    EXPECT_EQ(network()->hash(), Json("h1"));
    const Json made = calls();
    // Counts from the end, with 1 for the last call. The five calls made here are pay, post, post,
    // write and read, so the payment is 5 and the read is 1.
    const auto callAt = [&](std::size_t fromEnd) { return made[made.size() - fromEnd]; };
    EXPECT_EQ(callAt(5),
              Json::parse(R"(["pay", {"service_id": 2, "service_name": "550 Кристалов", "mailiki_price": 9}])"));
    // The empty title, image and link are left out of the post instead of being sent as empty
    // texts.
    EXPECT_EQ(callAt(4), Json::parse(R"(["post", {"text": "only text"}])"));
    // The dumps are compared because they also pin the order of the keys.
    EXPECT_EQ(callAt(3).dump(), Json::parse(R"(["post", {"text": "text", "title": "Quillmoor",
        "img_url": "https://cdn.example/a.png", "action_links": [{"href": "#h"}]}])")
                                    .dump());
    EXPECT_EQ(callAt(2), Json::parse(R"(["write", "page-2"])"));
}

TEST_F(MailruTest, OnePageListenerATypeHoweverManyListenHere) {
    openMr();
    start();
    // The page numbers its listeners from 1, so the last id is also how many were registered.
    EXPECT_EQ(pageValue("lastListener"), 7);
    manager->initialize();
    settle();
    EXPECT_EQ(pageValue("lastListener"), 7); // a restart registers none again

    MailruBackend& backend = MailruBackend::global();
    int heard = 0;
    // The full name leads to the value 'custom' in the page's event table, and that is the name
    // the page fires.
    Token first = backend.addEventListener("mailru.app.events.custom", scope(), [&](const auto&) { ++heard; });
    Token second = backend.addEventListener("mailru.app.events.custom", scope(), [&](const auto&) { ++heard; });
    EXPECT_EQ(pageValue("lastListener"), 8);
    page->evaluate("fire('custom', { count: 1 })");
    EXPECT_EQ(heard, 2);
    backend.removeEventListener("mailru.app.events.custom", first);
    // One native listener is left, so the page's own must stay. It goes with the second, and
    // removing that one again must not reach the page.
    EXPECT_EQ(pageValue("removed").size(), 0u);
    backend.removeEventListener("mailru.app.events.custom", second);
    backend.removeEventListener("mailru.app.events.custom", second);
    EXPECT_EQ(pageValue("removed").size(), 1u);
}

TEST_F(MailruTest, ALookupKeepsTheLaterRecordOfAnId) {
    openMr();
    start();
    std::vector<std::string> links;
    // The page answers with two records for id 9, first 'first' and then 'later'. One profile is
    // expected, with the link of the second.
    network()->getUsersProfiles({"9"}, {scope(), [&](const SocialProfiles& found) {
                                            for (const auto& profile : found) links.push_back(profile->link);
                                        }});
    settle();
    EXPECT_THAT(links, ElementsAre("later"));
    EXPECT_EQ(pageValue("calls[calls.length - 1]"), Json::parse(R"(["getInfo", ["9"]])"));
}

} // namespace
} // namespace qm
