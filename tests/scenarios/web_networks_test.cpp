#include "app/main_mobile.hpp"
#include "app/start/preloader.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/social.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/model/social_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/social/web/vk_backend.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "sandbox/driver/monkey.hpp"
#include "sandbox/server/networks/networks.hpp"
#include "support/harness/files.hpp"
#include "support/scenario/mutator.hpp"
#include "support/scenario/scenario.hpp"

#include "view/widgets/game_utils_drawing.hpp"
#include <random>

namespace qm::test {
namespace {

using namespace testing;

/// A new account of a network whose page hosts the client, past the tutorial.
sandbox::DriverOptions onNetwork(std::string network, int user = 1, PixelSize size = {768, 1024}) {
    return {.player = sandbox::PlayerKind::NEW,
            .prepare =
                [](sandbox::Turn& turn) {
                    for (const Json& quest : turn.rules["quests"].items()) {
                        turn.player.questsDone.insert(quest["id"].toInt());
                    }
                    turn.player.quests.clear();
                    turn.player.tutorialStep = 1000;
                    turn.player.tutorialComplete = true;
                },
            .size = size,
            .web = std::move(network),
            .webUser = user};
}

class WebNetwork : public Scenario, public WithParamInterface<std::string> {
protected:
    WebNetwork() : WebNetwork(onNetwork(GetParam())) {}
    explicit WebNetwork(sandbox::DriverOptions options) : Scenario(std::move(options)) {}

    const sandbox::NetworkAccount& account() { return *server().networks().account(GetParam(), 1); }

    static std::string codeOf(const std::string& network) {
        if (network == "vk") return "VK";
        if (network == "mr") return "MR";
        if (network == "od") return "OD";
        return "FB";
    }

    Json pageCalls() { return page()->evaluate("pageCalls"); }

    /// The bank's 500-crystal pack, which the network's box takes.
    void buyTheSmallPack() {
        key("escape"); // the news
        settle();
        tap("50");
        settle();
        scrollTo("#product2");
        tap("#product2");
        settle();
    }

    /// A dialog's picture, as its screenshot button hands it over; until the wait for it closes, and the notice shows
    /// when one is expected.
    void screenshot() {
        for (int tries = 0; tries < 3 && isOpen("newsDialog"); ++tries) {
            key("escape");
            settle();
        }
        PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = 10000});
        GameUtils::saveScreenshot(std::make_shared<const Bitmap>(320, 240, Rgba::fromRgb(0x3366aa)));
        noticed = false;
        waitUntil("the upload", [this] {
            noticed = noticed || sees("Screenshot saved");
            return !isOpen("waitResponseDialog") && (noticed || !expectNotice);
        });
        if (noticed && expectNotice) saveShot("web_" + GetParam() + "_screenshot_saved" + shotSuffix);
        settle();
    }

    bool noticed = false;
    bool expectNotice = true;
    std::string shotSuffix;

    std::vector<sandbox::NetworkAlbum>& albums() {
        return server().networks().records().albums[GetParam() + ":" + server().player().loginId];
    }

    std::string apiPath(const std::string& step) const {
        if (GetParam() == "vk") return "network/vk/api/" + step;
        if (GetParam() == "od") return "network/od/api/" + step;
        return "network/fb/graph/me/photos";
    }
};

TEST_P(WebNetwork, StartsAsTheAccountAndEntersTheSameCityAgain) {
    start();
    const sandbox::Player player = server().player();
    EXPECT_EQ(player.network, codeOf(GetParam()));
    EXPECT_EQ(player.loginId, account().id);
    EXPECT_EQ(player.firstName, account().firstName);
    EXPECT_EQ(player.lastName, account().lastName);
    saveShot("web_" + GetParam() + "_news");
    key("escape");
    settle();
    saveShot("web_" + GetParam() + "_hud");
    // This client shows the ruler's name in his castle, and hands the portrait to the server.
    for (int tries = 0; tries < 3 && isOpen("newsDialog"); ++tries) {
        key("escape");
        settle();
    }
    EXPECT_THAT(player.photo,
                StartsWith(server().configUrl() + "photos/" + std::to_string(account().portrait) + ".png"));
    tap("@1");
    wait("buildingDialog");
    tap("Overview");
    EXPECT_TRUE(sees(account().firstName));
    saveShot("web_" + GetParam() + "_castle");
    key("back");
    settle();

    const auto players = server().realm().players.size();
    launch();
    waitForCity();
    EXPECT_EQ(server().player().id, player.id);
    EXPECT_EQ(server().realm().players.size(), players);
    EXPECT_THAT(page()->errors(), IsEmpty());
}

TEST_P(WebNetwork, BuysTheSmallPackOnceThroughTheNetworksBox) {
    start();
    const int before = UserProxy::money();
    buyTheSmallPack();
    const std::map<std::string, std::string> prices = {
        {"vk", "7 votes"}, {"mr", "50 credits"}, {"od", "35 OK"}, {"fb", "$50"}};
    EXPECT_TRUE(sees(prices.at(GetParam())));
    waitUntil("the crystals", [&] { return UserProxy::money() > before; });
    settle();
    EXPECT_EQ(UserProxy::money(), before + 550);
    EXPECT_EQ(server().player().money, before + 550);
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    ASSERT_FALSE(page()->boxes().empty());
    saveShot("web_" + GetParam() + "_bank");
    const Json& box = page()->boxes().back().arguments;
    if (GetParam() == "vk") {
        EXPECT_EQ(box["votes"], 7);
        EXPECT_THAT(box["item"].text(), StartsWith("2_"));
        EXPECT_EQ(box["type"], "item");
    } else if (GetParam() == "mr") {
        EXPECT_EQ(box, Json::parse(R"({"service_id": 2, "service_name": "550 Кристалов", "mailiki_price": 50})"));
    } else if (GetParam() == "od") {
        EXPECT_EQ(box["code"], "2");
        EXPECT_EQ(box["price"], 35);
        EXPECT_THAT(box["attributes"].text(), MatchesRegex("\\{'iti':'[0-9a-f]+', 'opn':[0-9-]+\\}"));
    } else {
        EXPECT_EQ(box["id"], "2");
        EXPECT_THAT(box["request_id"].text(), HasSubstr("_"));
    }

    // A cancelled box credits nothing and leaves no wait.
    page()->answerNextBox("cancel");
    tap("#product2");
    settle();
    EXPECT_EQ(server().player().money, before + 550);
    EXPECT_FALSE(isOpen("waitResponseDialog"));

    // The first purchase starts a promotion, whose help is priced in the network's money too.
    key("back");
    settle();
    for (int tries = 0; tries < 3 && isOpen("newsDialog"); ++tries) {
        key("escape");
        settle();
    }
    tap("#firstDepositIconPanel");
    wait("firstDipositDialog");
    saveShot("web_" + GetParam() + "_first_deposit");
}

// A box that the player cancels, or that fails on the network, credits nothing and leaves no wait; the bank's analytics
// hear it with its own status: the page's on VK and OD, the closed dialog on MR, and "fail" for any error code on FB.
TEST_P(WebNetwork, ACancelledOrFailedBoxCreditsNothingAndReportsItsOwnStatus) {
    start();
    key("escape"); // the news
    settle();
    const int before = server().player().money;
    const std::map<std::string, std::pair<std::string, std::string>> statuses = {
        {"vk", {"cancel", "fail"}}, {"mr", {"closed", "closed"}}, {"od", {"cancel", "fail"}}, {"fb", {"fail", "fail"}}};
    const auto& [cancelled, failed] = statuses.at(GetParam());
    for (const auto& [answer, status] : {std::pair{"cancel", cancelled}, std::pair{"fail", failed}}) {
        SCOPED_TRACE(answer);
        tap("50"); // the bank, from the HUD
        wait("bankDialog");
        sent();
        page()->answerNextBox(answer);
        scrollTo("#product2");
        tap("#product2");
        settle();
        advance(2s);
        EXPECT_EQ(server().player().money, before);
        EXPECT_EQ(UserProxy::money(), before);
        EXPECT_FALSE(isOpen("waitResponseDialog"));
        std::vector<std::string> reported;
        for (const Json& command : sent()) {
            if (command["e"].text() == "bit.dst") reported.push_back(command["sts"].text());
        }
        EXPECT_THAT(reported, ElementsAre(status));
        key("back");
        settle();
    }
    EXPECT_EQ(page()->boxes().size(), 2u);
    EXPECT_THAT(page()->errors(), IsEmpty());
}

// A page that answers every request twice, and raises every event twice: the second answer changes nothing, and the
// client logs it. The start, a purchase, and a screenshot or (on MR, which saves it as a file) a post.
TEST_P(WebNetwork, APageThatAnswersTwiceIsHeardOnce) {
    launch();
    page()->twice = [](const std::string&) { return true; };
    waitForCity();
    EXPECT_EQ(server().player().loginId, account().id);
    EXPECT_EQ(server().player().firstName, account().firstName);
    const int before = UserProxy::money();
    buyTheSmallPack();
    waitUntil("the crystals", [&] { return UserProxy::money() > before; });
    advance(5s);
    EXPECT_EQ(UserProxy::money(), before + 550);
    EXPECT_EQ(server().player().money, before + 550);
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    EXPECT_FALSE(isOpen("errorResponseDialog"));
    EXPECT_FALSE(isOpen("alertDialog")) << "a second answer is no second payment";
    key("back");
    settle();

    if (GetParam() == "mr") {
        int done = 0;
        dispatch(ManagerStream::PUBLISH, {.url = PublishConstants::getNewSkinImage(),
                                          .message = "My city has a new look",
                                          .callback = [&done] { ++done; }});
        auto& wall = server().networks().records().walls["mr:" + server().player().loginId];
        waitUntil("the post", [&] { return !wall.empty(); });
        advance(2s);
        EXPECT_EQ(wall.size(), 1u);
        EXPECT_EQ(done, 1);
    } else {
        screenshot();
        EXPECT_TRUE(noticed);
        ASSERT_EQ(albums().size(), 1u);
        EXPECT_EQ(albums()[0].pictures.size(), 1u);
    }
    EXPECT_GT(timesLogged("which waits for no answer; ignored") + timesLogged("again; ignored"), 0u);
    EXPECT_THAT(page()->errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, WebNetwork, Values("vk", "mr", "od", "fb"), [](const auto& info) { return info.param; });

/// A dialog's screenshot, as its screenshot button takes it, goes into the account's album named after the game.
class WebScreenshot : public WebNetwork {
protected:
    void SetUp() override {
        start();
        key("escape"); // the news
        settle();
    }
};

TEST_P(WebScreenshot, IsSavedInTheAlbumThatItMakesOnceAndReuses) {
    screenshot();
    EXPECT_TRUE(noticed);
    ASSERT_EQ(albums().size(), 1u);
    EXPECT_EQ(albums()[0].title, GetParam() == "fb" ? "Quillmoor Photos" : "Quillmoor");
    ASSERT_EQ(albums()[0].pictures.size(), 1u);
    EXPECT_EQ(albums()[0].pictures[0].format, "jpeg");
    EXPECT_EQ(albums()[0].pictures[0].width, 320);
    EXPECT_EQ(albums()[0].pictures[0].height, 240);
    if (GetParam() == "od") EXPECT_EQ(page()->boxes().at(0).kind, "permission");

    screenshot();
    EXPECT_EQ(albums().size(), 1u);
    EXPECT_EQ(albums()[0].pictures.size(), 2u);
    if (GetParam() == "od") EXPECT_EQ(page()->boxes().size(), 1u); // the permission is asked once
}

TEST_P(WebScreenshot, ARefusedStepClosesTheWaitWithoutANotice) {
    const std::string step = GetParam() == "vk" ? "photos.save" : "photosV2/commit";
    server().disturbFile(apiPath(step), {sandbox::Mishap::REFUSE, sandbox::Mishap::ALWAYS});
    expectNotice = false;
    screenshot();
    EXPECT_FALSE(noticed);
    EXPECT_FALSE(isOpen("waitResponseDialog"));
    server().release();
    if (GetParam() != "od") return;
    page()->answerNextBox("cancel"); // the permission
    screenshot();
    EXPECT_FALSE(noticed);
}

INSTANTIATE_TEST_SUITE_P(, WebScreenshot, Values("vk", "od", "fb"), [](const auto& info) { return info.param; });

/// On MR a screenshot goes to no album: the picture, as a screenshot button hands it over, is saved as a file.
class MailruScreenshot : public Scenario {
protected:
    MailruScreenshot() : Scenario(onNetwork("mr")) {}
};

TEST_F(MailruScreenshot, IsSavedAsAFileOfTheScreensSize) {
    start();
    key("escape"); // the news
    settle();
    tap("50");
    wait("bankDialog");
    auto& saved = dynamic_cast<DesktopDevice&>(device()).savedFiles;
    saved.clear();
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = 10000});
    const auto picture = std::make_shared<const Bitmap>(display().screenshot());
    GameUtils::saveScreenshot(picture);
    waitUntil("the file", [&] { return !saved.empty() && !isOpen("waitResponseDialog"); });
    settle();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].filename().string(), Language::common::screan() + ".jpg");
    const Bitmap file = Bitmap::decode(readFile(saved[0]));
    EXPECT_EQ(file.width(), 768);
    EXPECT_EQ(file.height(), 1024);
    EXPECT_FALSE(sees("Screenshot saved"));
    EXPECT_TRUE(isOpen("bankDialog"));
    EXPECT_TRUE(server().networks().records().albums.empty());
    writeFile(buildDir() / "shots" / "web_mr_screenshot_file.png", file.encodePng()); // as the file shows it
}

/// A new skin's post, as the item manager makes it once the skin is on, reaches the account's wall or stream.
class WebPost : public Scenario, public WithParamInterface<std::string> {
protected:
    WebPost() : Scenario(onNetwork(GetParam())) {}

    std::vector<sandbox::ArrivedPost>& wall() {
        return server().networks().records().walls[GetParam() + ":" + server().player().loginId];
    }

    void post() {
        dispatch(ManagerStream::PUBLISH, {.url = PublishConstants::getNewSkinImage(),
                                          .message = "My city has a new look",
                                          .callback = [this] { ++done; }});
        settle();
    }

    int done = 0;
};

TEST_P(WebPost, ASkinsPictureGoesOnTheWallOnceConfirmed) {
    start();
    post();
    waitUntil("the post", [this] { return !wall().empty(); });
    settle();
    ASSERT_EQ(wall().size(), 1u);
    const sandbox::ArrivedPost& made = wall()[0];
    if (GetParam() == "vk") {
        EXPECT_EQ(made.text, "My city has a new look https://vk.example/app77");
        EXPECT_EQ(made.extra["format"], "png");
        EXPECT_EQ(made.extra["width"], 400);
    } else if (GetParam() == "od") {
        EXPECT_EQ(made.text, "My city has a new look");
        EXPECT_THAT(made.picture, Not(HasSubstr("/")));
        EXPECT_EQ(page()->boxes().back().kind, "confirmation");
    } else {
        EXPECT_EQ(made.title, "Quillmoor");
        EXPECT_THAT(made.picture, StartsWith(server().configUrl()));
    }
    EXPECT_EQ(done, 1);
    if (GetParam() == "vk") return;

    // A declined confirmation posts nothing and calls nobody back.
    page()->answerNextBox("cancel");
    post();
    EXPECT_EQ(wall().size(), 1u);
    EXPECT_EQ(done, 1);
}

INSTANTIATE_TEST_SUITE_P(, WebPost, Values("vk", "od", "mr"), [](const auto& info) { return info.param; });

/// The network's screens at the large size: the news with its pictures, the city, the bank in the network's money.
class WebScreens : public WebNetwork {
protected:
    WebScreens() : WebNetwork(onNetwork(GetParam(), 1, {1080, 1920})) { shotSuffix = "_1080"; }
};

TEST_P(WebScreens, AtTheLargeSize) {
    start();
    saveShot("web_" + GetParam() + "_news_1080");
    key("escape");
    settle();
    saveShot("web_" + GetParam() + "_hud_1080");
    tap("50");
    settle();
    saveShot("web_" + GetParam() + "_bank_1080");
    EXPECT_TRUE(isOpen("bankDialog"));
    scrollTo("#product2");
    tap("#product2");
    waitUntil("the crystals", [] { return UserProxy::money() > 50; });
    key("back");
    settle();
    for (int tries = 0; tries < 3 && isOpen("newsDialog"); ++tries) {
        key("escape");
        settle();
    }
    if (GetParam() != "mr") { // which saves a file
        screenshot();
        EXPECT_TRUE(noticed);
    }
    tap("#firstDepositIconPanel");
    wait("firstDipositDialog");
    saveShot("web_" + GetParam() + "_first_deposit_1080");
}

INSTANTIATE_TEST_SUITE_P(, WebScreens, Values("vk", "mr", "od", "fb"), [](const auto& info) { return info.param; });

/// A server that is not to be trusted, reached from a network's page: a release server, which says once what kind it
/// is.
class HostileWebServer : public WebNetwork {
protected:
    HostileWebServer() : WebNetwork(releaseServer(onNetwork(GetParam()))) {}

    static sandbox::DriverOptions releaseServer(sandbox::DriverOptions options) {
        options.serverType = 3;
        return options;
    }

    /// Every third command changed in one node, but never the address of a server: the client reaches no other host.
    void changeWhatTheServerSends(std::uint32_t seed) {
        mutator.emplace(seed);
        server().rewrite([this](const Json& command) {
            if (command["e"].text() == "gam.stt" || mutator->below(3) != 0) return command;
            Json changed = withLoopbackHosts(mutator->mutate(command));
            this->changed.push_back(changed.dump().substr(0, 300));
            return changed;
        });
    }

    /// A client launched as a player's build starts: until the server says what it is, at the end of the game's entry,
    /// a soft assertion is logged and the client goes on. (These tests are a developer's build, which would throw.)
    void launchForRelease() {
        changed.clear();
        launch();
        NewError::startAs(NewError::Build::PLAYER);
    }

    /// Until the city, or an error that the player can answer.
    std::string startsEnd() {
        std::string end;
        try {
            waitUntil(
                "the start's end",
                [&] {
                    if (isOpen("errorResponseDialog")) end = "error";
                    if (isInCity()) end = "city";
                    return !end.empty();
                },
                2 * WaitDialogData::DEADLINE);
        } catch (const sandbox::DriverError&) {
            for (const std::string& command : changed) std::cout << "changed: " << command << '\n';
            throw;
        }
        return end;
    }

    static Json withLoopbackHosts(const Json& value) {
        if (value.isArray()) {
            Json copy = Json::array();
            for (const Json& item : value.items()) copy.push(withLoopbackHosts(item));
            return copy;
        }
        if (!value.isObject()) return value;
        Json copy = Json::object();
        for (const auto& [key, member] : value.members()) {
            copy.add(key, key == "host" ? Json("127.0.0.1") : withLoopbackHosts(member));
        }
        return copy;
    }

    /// What the bad data brought to the log is as it should be; an exception that a handler dropped is not.
    void expectNoDroppedFault() {
        for (const auto& fault : takeFaults()) {
            if (fault.starts_with("FAULT: ")) ADD_FAILURE() << fault;
        }
    }

    std::optional<Mutator> mutator;
    /// What was changed since the last launch.
    std::vector<std::string> changed;
};

// The login server's answer and the game's entry come back changed: each start ends in the city or on an error, never
// in a fault; and once the server speaks plainly again the account enters its own city, which nothing has changed.
TEST_P(HostileWebServer, OutlastsChangedLogins) {
    start();
    const sandbox::Player player = server().player();
    const auto players = server().realm().players.size();
    changeWhatTheServerSends(std::uint32_t(51 + GetParam()[0]));
    std::map<std::string, int> ends;
    for (int attempt = 0; attempt < 8; ++attempt) {
        launchForRelease();
        ++ends[startsEnd()];
        advance(3s);
        expectNoDroppedFault();
    }
    std::cout << fmt::format("{}: {} starts in the city, {} on an error\n", GetParam(), ends["city"], ends["error"]);

    server().rewrite({});
    launch();
    waitForCity();
    EXPECT_EQ(server().player().id, player.id);
    EXPECT_EQ(server().player().loginId, player.loginId);
    EXPECT_EQ(server().realm().players.size(), players);
    EXPECT_EQ(UserProxy::money(), player.money);
    takeFaults();
}

INSTANTIATE_TEST_SUITE_P(, HostileWebServer, Values("vk", "mr", "od", "fb"),
                         [](const auto& info) { return info.param; });

class HostileFacebookServer : public HostileWebServer {};

// The answers to the canvas page's payments ("act.fbp": the money, the pop-up, the echo; the refusal of a forged signed
// request) come back changed: each payment is credited once all the same, and a forged one never, as a start with the
// server's plain answers shows.
TEST_P(HostileFacebookServer, OutlastsChangedPaymentAnswers) {
    start();
    const int before = server().player().money;
    changeWhatTheServerSends(61);
    constexpr int PAYMENTS = 5;
    buyTheSmallPack();
    for (int payment = 0; payment < PAYMENTS; ++payment) {
        if (payment > 0) {
            // A changed pop-up may stand over the bank, or a changed purse have closed it.
            PanelManager::closeAllDialog();
            PanelManager::open(Panels::BANK_DIALOG);
            wait("bankDialog");
            scrollTo("#product2");
            tap("#product2");
            settle();
        }
        waitUntil("the payment", [&] { return server().player().money == before + 550 * (payment + 1); });
        advance(3s);
        dispatch(ManagerStream::FACEBOOK_SIGNED_REQUEST, {"forged.e30", 2});
        advance(3s);
        expectNoDroppedFault();
        // What the changed answers opened: an alert, or the error of a lost connection.
        for (int tries = 0; tries < 3 && isOpen("alertDialog"); ++tries) sees("Close") ? tap("Close") : key("escape");
        if (isOpen("errorResponseDialog")) {
            tap(Language::common::btnRefresh());
            waitForCity();
        }
    }
    EXPECT_EQ(server().player().money, before + 550 * PAYMENTS);

    server().rewrite({});
    launch();
    waitForCity();
    EXPECT_EQ(UserProxy::money(), before + 550 * PAYMENTS);
    takeFaults();
}

INSTANTIATE_TEST_SUITE_P(, HostileFacebookServer, Values("fb"), [](const auto& info) { return info.param; });

/// A page that is not to be trusted changes what it hands the client: members go missing, change type or grow huge.
Json mutated(Json value, std::mt19937& dice, int depth = 0) {
    const auto roll = [&](int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(dice); };
    if (depth > 4) return value;
    if (value.isObject()) {
        Json changed = Json::object();
        for (const auto& [key, member] : value.members()) {
            switch (roll(8)) {
            case 0: break; // gone
            case 1: changed.add(key, roll(2) ? Json(std::string(100'000, 'x')) : Json(-1e300)); break;
            case 2: changed.add(key, member.isString() ? Json(42) : Json("text")); break;
            default: changed.add(key, mutated(member, dice, depth + 1));
            }
        }
        return changed;
    }
    if (value.isArray()) {
        Json changed = Json::array();
        for (const Json& item : value.items()) {
            if (roll(6) != 0) changed.push(mutated(item, dice, depth + 1));
        }
        if (roll(4) == 0) changed.push(Json::object({{"odd", true}}));
        return changed;
    }
    switch (roll(10)) {
    case 0: return Json();
    case 1: return Json::array({value});
    case 2: return value.isString() ? Json(7) : Json("7");
    default: return value;
    }
}

class HostilePage : public Scenario, public WithParamInterface<std::string> {
protected:
    HostilePage() : Scenario(onNetwork(GetParam())) {}
};

TEST_P(HostilePage, RandomPlayMeetsNoFault) {
    start();
    std::mt19937 dice(7);
    // It also says some of it twice.
    const auto distrust = [&dice](sandbox::ScriptPage& page) {
        page.mutate = [&dice](const std::string&, Json arguments) { return mutated(std::move(arguments), dice); };
        page.twice = [&dice](const std::string&) { return dice() % 4 == 0; };
    };
    distrust(*page());
    const auto report = sandbox::monkey(*this, 150, 3);
    EXPECT_THAT(report.faults, IsEmpty());
    // And a start from a page that says what it likes ends in the city or on the start failure, never in a crash.
    for (int start = 0; start < 3; ++start) {
        launch();
        distrust(*page());
        settle();
        advance(10s);
        EXPECT_THAT(takeFaults(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, HostilePage, Values("vk", "mr", "od", "fb"), [](const auto& info) { return info.param; });

class FacebookStory : public Scenario {
protected:
    FacebookStory() : Scenario(onNetwork("fb")) {}
};

TEST_F(FacebookStory, AnUpgradeRecordsItsStoryWithTheBuildingsPage) {
    start();
    using namespace PublishConstants;
    publishStory(FB_ACTION_UPGRADE, FB_OBJECT_BUILDING, FB_STORY_UPGRADE("1/2.html"));
    settle();
    const auto& stories = server().networks().records().walls["fb:" + server().player().loginId];
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0].text, "upgrade");
    ASSERT_TRUE(stories[0].extra.has("building"));
    EXPECT_THAT(stories[0].extra["building"].text(), EndsWith("1/2.html"));
    EXPECT_THAT(page()->evaluate("pageCalls[pageCalls.length - 1][0]"), Json("fb_og"));
}

/// Starts that cannot identify the player end on the start failure, never on the preloader.
class WebStartFailure : public Scenario {
protected:
    WebStartFailure() : Scenario({.player = sandbox::PlayerKind::NEW}) {}

    /// Launches on the network, once the page's parameters have been changed so.
    void launchOn(const std::string& network, std::function<void(Json&)> tamper = {}, int user = 1) {
        launchOnNetwork(network, std::move(tamper), user);
    }

    /// The start stops on the failure's message, which names what failed.
    void expectFailure(const std::string& message) {
        SCOPED_TRACE(message);
        waitUntil("the start failure", [&] { return sees(message) || isOpen("errorResponseDialog"); });
        advance(5s);
        EXPECT_FALSE(isOpen("cityPanel"));
        saveShot("web_start_failure");
    }
};

TEST_F(WebStartFailure, WithoutTheElementOrWithAForgedTokenOrSignature) {
    const std::tuple<const char*, std::function<void(Json&)>, const char*> cases[] = {
        {"vk", [](Json& launch) { launch.erase("domid"); }, "\"domid\" property"},
        {"od", [](Json& launch) { launch.erase("domid"); }, "\"domid\" property"},
        {"vk", [](Json& launch) { launch.set("auth_key", launch["auth_key"].text() + "0"); }, "ERROR"},
        {"od", [](Json& launch) { launch.set("session_secret_key", "forged"); }, "friends/getAppUsers"},
        {"fb", [](Json& launch) { launch.set("signedRequest", "x" + launch["signedRequest"].text()); }, "ERROR"},
    };
    for (const auto& [network, tamper, message] : cases) {
        launchOn(network, tamper);
        expectFailure(message);
        EXPECT_EQ(server().realm().players.count(1), 0u) << network;
    }
}

/// The start failure at the large size.
class WebStartFailureLarge : public Scenario {
protected:
    WebStartFailureLarge() : Scenario({.player = sandbox::PlayerKind::NEW, .size = {1080, 1920}}) {}
};

TEST_F(WebStartFailureLarge, EndsOnTheMessage) {
    for (const char* network : {"vk", "od"}) {
        launchOnNetwork(network, [](Json& launch) { launch.erase("domid"); });
        waitUntil("the start failure", [&] { return sees("\"domid\" property"); });
        advance(5s);
        EXPECT_FALSE(isOpen("cityPanel"));
        saveShot(std::string("web_") + network + "_start_failure_1080");
    }
}

TEST_F(WebStartFailure, OdnoklassnikisFirstAnswerRefusedHungUpOrGarbled) {
    for (const auto kind : {sandbox::Mishap::REFUSE, sandbox::Mishap::HANG_UP, sandbox::Mishap::GARBLE}) {
        server().disturbFile("network/od/api/friends/getAppUsers", {kind, sandbox::Mishap::ALWAYS});
        launchOn("od");
        expectFailure("friends/getAppUsers");
        server().release();
    }
}

TEST_F(WebStartFailure, AFailedFirstQueryOnVkontakteStartsWithoutNames) {
    server().disturbFile("network/vk/api/execute", {sandbox::Mishap::GARBLE, 1});
    launchOn("vk");
    waitForCity();
    EXPECT_EQ(server().player().loginId, "10001");
    // The realm calls the nameless so in his language, the Russian of this account.
    EXPECT_EQ(server().player().voice.language, "ru");
    EXPECT_EQ(server().player().firstName, "Незнакомец");
}

TEST_F(WebStartFailure, TheAdvertisementsAccountReportsOneClick) {
    launchOn("vk", {}, 5);
    waitForCity();
    ASSERT_EQ(server().networks().records().adClicks.size(), 1u);
    EXPECT_THAT(server().networks().records().adClicks[0], HasSubstr("urlParams=ad_77"));
}

/// A refresh after a lost connection starts the game again in the same page, which keeps one set of VK's callbacks.
TEST_F(WebStartFailure, ARefreshOnVkontakteKeepsOneSetOfPageCallbacks) {
    launchOn("vk");
    waitForCity();
    const auto registrations = [this] {
        return page()->evaluate("pageCalls.filter(function (c) { return c[0] === 'VK.addCallback'; }).length").toInt();
    };
    const int once = registrations();
    EXPECT_GT(once, 0);
    server().hangUp();
    wait("errorResponseDialog");
    tap(Language::common::btnRefresh());
    waitForCity();
    EXPECT_EQ(registrations(), once);
    page()->raiseEvent("onSettingsChanged", 2);
    settle();
    EXPECT_EQ(VkBackend::global().apiSettings(), 2);
}

/// Page events that the driver raises reach the game.
TEST_F(WebStartFailure, PageEventsReachTheGame) {
    launchOn("vk");
    waitForCity();
    std::vector<int> changes;
    Scope listener;
    SocialProxy::addSettingsChangeCallback({listener, [&changes](int settings) { changes.push_back(settings); }});
    page()->raiseEvent("onSettingsChanged", 6);
    settle();
    EXPECT_EQ(VkBackend::global().apiSettings(), 6);
    EXPECT_THAT(changes, ElementsAre(6));

    launchOn("fb");
    waitForCity();
    int likes = 0;
    Scope owner;
    listen(owner, UserActionStream::USER_SOCIAL_QUEST_LIKE, [&likes] { ++likes; });
    page()->raiseEvent("gameLiked", nullptr);
    settle();
    EXPECT_EQ(likes, 1);
    EXPECT_THAT(page()->errors(), IsEmpty());
}

} // namespace
} // namespace qm::test
