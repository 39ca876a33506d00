/*
 * Takes researches through their whole course against a running sandbox: started, refused,
 * finished, sped up, cancelled and bought. A test sets the levels it needs directly in the realm
 * with prepare(), sends requests as a client would, and compares both the commands that answer and
 * the player's record. Time passes only through wait(), so stocks can be compared exactly between
 * requests.
 */
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

constexpr int HUSBANDRY = 1;
constexpr int FORESTRY = 2;
constexpr int LEADERSHIP = 6;
constexpr int PORTAL_LORE = 8;
constexpr int PLUNDER = 9;

class ResearchTest : public SandboxTest {
protected:
    ResearchTest() { play(PlayerKind::VETERAN); }

    Heard start(int id, bool premium = false) { return ask("act.rsa", {{"rid", id}, {"m", premium}}); }
    // A research already held is named by its key, "r1" for id 1, whereas start() names a new one
    // by its bare id.
    Heard upgrade(int id, bool premium = false) {
        return ask("act.rsu", {{"rkk", fmt::format("r{}", id)}, {"m", premium}});
    }
    // Writes the level past all requirements and costs, then throws away whatever the server sent
    // about it, so that the next answer holds only its own commands.
    void prepare(int id, int level) {
        server->change([=](Turn& turn) { turn.player.researches[id] = level; });
        rest();
        wire->take();
    }
    // A copy, so that a stock noted before a request can be compared with the one after it.
    std::map<int, double> stock() const { return city().resources; }
};

TEST_F(ResearchTest, AResearchIsChargedRunsOnTheClockAndBringsItsLevelAndExperience) {
    const auto before = stock();
    const Heard started = start(LEADERSHIP);
    EXPECT_THAT(started.names(), ElementsAre("rss.upd", "rsc.add", "rsq.add", "act.rsa"));
    // The research is added at level 0 as soon as it starts, and the job carries the level it will
    // reach.
    EXPECT_EQ(started["rsc.add"]["rsc"][0]["l"], 0);
    const Json job = started["rsq.add"]["rsq"][0];
    EXPECT_EQ(job["rkk"], "r6");
    EXPECT_EQ(job["l"], 1);
    // The card shows the level's time as it stands, and so does the server.
    EXPECT_EQ(job["s"], 40);
    EXPECT_EQ(stock().at(FOOD), before.at(FOOD) - 400);
    EXPECT_EQ(stock().at(METAL), before.at(METAL) - 300);

    const int xp = player().xp;
    const int level = player().level;
    // One second before its end the job must not have brought the level; the next second must.
    EXPECT_TRUE(wait(job["t"].toInt() - 1)["rsc.upd"].isNull());
    const Heard done = wait(1);
    EXPECT_EQ(done.names().front(), "rsq.del");
    EXPECT_EQ(done["rsc.upd"]["rsc"][0]["l"], 1);
    EXPECT_EQ(done["pup.add"]["pup"][0]["pid"], 1);
    EXPECT_EQ(done["pup.add"]["pup"][0]["rid"], LEADERSHIP);
    // Nine points of experience, unless they brought a level.
    EXPECT_TRUE(player().xp == xp + 9 || player().level > level);
    EXPECT_EQ(player().researches.at(LEADERSHIP), 1);
}

TEST_F(ResearchTest, WhatCannotBeResearchedIsRefusedAndChangesNothing) {
    prepare(PLUNDER, 15);
    prepare(HUSBANDRY, 6);
    const auto before = stock();
    // Keeps a research running for the cases below, which need it for the busy refusals and for a
    // job key. It is charged here, so `before` and `during` differ.
    upgrade(HUSBANDRY);
    // The order of the server's checks shows here: the first four are refused for their own
    // reasons although a research is running. Paying with money does not get round a running one
    // either.
    const struct {
        const char* what;
        Json request;
        Refusal code;
    } cases[]{
        {"held already", command("act.rsa", {{"rid", FORESTRY}, {"m", true}}), Refusal::NOT_NOW},
        {"disabled", command("act.rsa", {{"rid", PORTAL_LORE}, {"m", false}}), Refusal::NOT_NOW},
        {"unknown key", command("act.rsu", {{"rkk", "r77"}, {"m", false}}), Refusal::NOT_NOW},
        {"top level", command("act.rsu", {{"rkk", "r9"}, {"m", true}}), Refusal::RESEARCH_TOP_LEVEL},
        {"another runs", command("act.rsa", {{"rid", LEADERSHIP}, {"m", false}}), Refusal::RESEARCH_BUSY},
        {"it runs", command("act.rsu", {{"rkk", "r1"}, {"m", true}}), Refusal::RESEARCH_BUSY},
        {"no such job", command("act.rsc", {{"ekk", "x"}}), Refusal::WORK_FINISHED},
        {"not near its end", command("act.rsm", {{"ekk", player().jobs.back().key}}), Refusal::NOT_NOW},
    };
    const auto during = stock();
    for (const auto& each : cases) {
        EXPECT_EQ(ask(each.request).refusal(), each.code) << each.what;
        EXPECT_EQ(stock(), during) << each.what;
    }
    // Cancelled with no time passed, the research gives its whole cost back.
    ask("act.rsc", {{"ekk", player().jobs.back().key}});
    EXPECT_EQ(stock(), before);

    EXPECT_EQ(player().researches.at(HUSBANDRY), 6);
    // The academy stands at 7, and the husbandry's eighth level asks for the eighth.
    prepare(HUSBANDRY, 7);
    EXPECT_EQ(upgrade(HUSBANDRY).refusal(), Refusal::REQUIREMENTS);
    // Level 1 is low enough for the academy, so the next refusals come from the empty stores and
    // the empty purse and not from the requirements.
    prepare(HUSBANDRY, 1);
    ask("adm.rsd", {{"cid", 1}, {"rid", FOOD}});
    EXPECT_EQ(upgrade(HUSBANDRY).refusal(), Refusal::NO_RESOURCES);
    ask("adm.mnd");
    EXPECT_EQ(upgrade(HUSBANDRY, true).refusal(), Refusal::NO_MONEY);
    EXPECT_EQ(player().researches.at(HUSBANDRY), 1);
}

TEST_F(ResearchTest, ARunningResearchIsFinishedFreeSpedUpCancelledOrBoughtOutright) {
    prepare(HUSBANDRY, 6);
    const Json job = upgrade(HUSBANDRY)["rsq.add"]["rsq"][0];
    // The waits and the shortened time below are reckoned from these 330 seconds.
    ASSERT_EQ(job["t"], 330);
    const Json::Members key{{"ekk", job["ekk"]}};
    // After 29 seconds 301 are left, and finishing free is refused; one second later 300 are left,
    // and it is granted.
    wait(29);
    EXPECT_EQ(ask("act.rsm", key).refusal(), Refusal::NOT_NOW);
    wait(1);
    const Heard free = ask("act.rsm", key);
    EXPECT_EQ(free["rsc.upd"]["rsc"][0]["l"], 7);
    EXPECT_FALSE(free["pup.add"].isNull());

    prepare(HUSBANDRY, 6);
    const Json second = upgrade(HUSBANDRY)["rsq.add"]["rsq"][0];
    const int glasses = player().items.at(26);
    const Heard faster = ask("act.rss", {{"ekk", second["ekk"]}, {"iid", 26}, {"m", false}});
    // The item takes 300 seconds off: 330 become 30.
    EXPECT_EQ(faster["rsq.upd"]["rsq"][0]["t"], 30);
    EXPECT_EQ(player().items.at(26), glasses - 1);

    const auto before = stock();
    EXPECT_THAT(ask("act.rsc", {{"ekk", second["ekk"]}}).names(), ElementsAre("rsq.del", "rss.upd", "act.rsc"));
    EXPECT_GT(stock().at(FOOD), before.at(FOOD));
    EXPECT_FALSE(hasJob(player(), "research"));
    EXPECT_EQ(player().researches.at(HUSBANDRY), 6);

    const int money = player().money;
    // Bought outright, the level comes in the same answer and no job is queued.
    const Heard bought = upgrade(HUSBANDRY, true);
    EXPECT_THAT(bought.names(), AllOf(Contains("rsc.upd"), Contains("usr.mny"), Not(Contains("rsq.add"))));
    EXPECT_EQ(player().researches.at(HUSBANDRY), 7);
    EXPECT_LT(player().money, money);
}

} // namespace
} // namespace qm::sandbox
