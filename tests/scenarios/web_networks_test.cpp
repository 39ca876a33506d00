#include "app/main_mobile.hpp"
#include "app/start/preloader.hpp"
#include "game/model/user_proxy.hpp"
#include "sandbox/server/networks/networks.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;

/// A new account of a network whose page hosts the client, past the tutorial.
sandbox::DriverOptions onNetwork(std::string network, int user = 1) {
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
            .web = std::move(network),
            .webUser = user};
}

class WebNetwork : public Scenario, public WithParamInterface<std::string> {
protected:
    WebNetwork() : Scenario(onNetwork(GetParam())) {}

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
}

INSTANTIATE_TEST_SUITE_P(, WebNetwork, Values("vk", "mr", "od", "fb"), [](const auto& info) { return info.param; });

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
    EXPECT_EQ(server().player().firstName, "Stranger");
}

TEST_F(WebStartFailure, TheAdvertisementsAccountReportsOneClick) {
    launchOn("vk", {}, 5);
    waitForCity();
    ASSERT_EQ(server().networks().records().adClicks.size(), 1u);
    EXPECT_THAT(server().networks().records().adClicks[0], HasSubstr("urlParams=ad_77"));
}

} // namespace
} // namespace qm::test
