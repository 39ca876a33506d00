/*
 * Plays the part of a client against the sandbox server and checks three things: the news it
 * pushes, the refusals it gives and the player it stores. A test starts its realm with play, sends
 * commands with ask, whose answer is looked up by command name, and moves the clock with wait.
 * Where a command would be a detour, server->change edits the realm inside a turn, and the news of
 * it is then picked up from wait or from the wire. The steps of a test build on one another, since
 * keys, items and balances carry over from line to line.
 */
#include "platform/base/crypto.hpp"
#include "sandbox/server/features/bank.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/map_layout.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

class PlayerTest : public SandboxTest {
protected:
    /// The tutorial's attack on the player's own outlaws' camp, taught once the command centre stands.
    static constexpr int ATTACK_LESSON = 9;
    /// The news of that battle, whose report the client leads to and counts as read.
    static constexpr int MAIL_LESSON = 11;

    // Uses the item in city 1. A refusal comes back in the answer like any other result, so
    // callers can check either.
    Heard use(int itemId) { return ask("act.itu", {{"cid", 1}, {"iid", itemId}}); }

    // Posts a store receipt over HTTP instead of the game's wire, so the pushes that a purchase
    // causes stay on the wire until the test takes them. The order id is made from the product id:
    // asking twice for "shop.product2" sends the order "oshop.product2" twice, which is how a
    // repeated receipt is tried.
    Json validate(const std::string& productId, const std::string& key) {
        // The receipt is written out once, because the signature covers these exact bytes, before
        // base64; a second dump in another form would no longer match it.
        const std::string receipt = Json::object({{"orderId", "o" + productId}, {"productId", productId}}).dump();
        const Json request = Json::object({{"loginId", "ann"},
                                           {"receipt", toBase64(receipt)},
                                           {"signature", toBase64(crypto::hmacSha256(key, receipt))}});
        return Json::parse(fetch("payment_ios/googlepayment.ashx", request.dump()).text());
    }
};

// Each pass accepts the quest on offer, fails to claim it early, does its deed and claims it. The
// answer to the claim brings the next quest, so `last` links one pass to the next. No resources
// are added by hand, so a step that the earlier rewards cannot pay for fails at its deed.
TEST_F(PlayerTest, TheTutorialCanBePlayedToItsEndOnWhatItGives) {
    EXPECT_TRUE(play(PlayerKind::NEW)["qst.add"].isNull());
    Heard last = ask("act.tut", {{"s", 1}});
    for (const int step : std::array<int, 8>{0, FARM, SAWMILL, HOUSE, CASTLE, QUARRY, MINE, BARRACKS}) {
        SCOPED_TRACE(step);
        // An assertion that stops the test, since the next line reads the first row.
        ASSERT_EQ(last["qst.add"]["qst"].size(), 1u);
        const Json::Members quest{{"qkk", last["qst.add"]["qst"][0]["qkk"]}};
        EXPECT_EQ(ask("act.qss", quest)["qst.upd"]["qst"][0]["s"], Quest::ACTIVE);
        // The refused claim must leave the quest as it was, for the same key is claimed with
        // success below.
        EXPECT_EQ(ask("act.qsc", quest).refusal(), Refusal::QUEST_UNFINISHED);

        // Step 0 is no building but the naming of the player. The castle already stands, so it is
        // upgraded by its key, while the other steps build anew.
        const Json deed = step == 0        ? command("act.unm", {{"fn", "Anna"}})
                          : step == CASTLE ? command("act.bdu", {{"cid", 1}, {"bkk", building(CASTLE).key}})
                                           : buildRequest(step);
        ASSERT_EQ(ask(deed).refusal(), std::nullopt);
        wait(60);
        EXPECT_EQ(player().quests.at(0).status, Quest::COMPLETE);
        last = ask("act.qsc", quest);
        EXPECT_EQ(last.names().front(), "qst.rmv");
        // The second claim is not stored in `last`, which must keep the first claim's answer with
        // the next quest in it.
        EXPECT_EQ(ask("act.qsc", quest).refusal(), Refusal::REWARD_TAKEN);
    }
    // `last` is now the answer to the claim for the barracks, the final step of the list.
    EXPECT_TRUE(last["tut.upd"]["c"].toBool());
    EXPECT_EQ(last["qst.add"]["qst"].size(), 3u);
    EXPECT_GT(player().level, 1);
    EXPECT_FALSE(logIn()["usr.nws"].isNull());
    EXPECT_EQ(ask("act.nws", {{"nid", 2}})["usr.rns"]["nws"][0]["nid"], 2);
}

// The console command goes straight to the lesson in place of the eight steps, so this also checks
// that such a jump leaves the tutorial ended.
TEST_F(PlayerTest, TheAttackLessonFollowsTheEndedTutorialAndNamesTheCamp) {
    play(PlayerKind::NEW);
    ask("act.tut", {{"s", 1}});
    const Heard lesson = ask("adm.qss", {{"qid", ATTACK_LESSON}});
    // Held by name so that the iterator found below stays valid while it is read.
    const Json offered = lesson["qst.add"]["qst"];
    const auto& rows = offered.items();
    const auto row = std::ranges::find_if(rows, [](const Json& each) { return each["qid"].toInt() == ATTACK_LESSON; });
    ASSERT_NE(row, rows.end());
    const Site camp = player().campSite;
    EXPECT_EQ((*row)["d"], Json::object({{"x", camp.x}, {"y", camp.y}}));
    // The tutorial ended with the barracks, and a lesson after it does not open it again.
    EXPECT_TRUE(lesson["tut.upd"]["c"].toBool());
    EXPECT_TRUE(player().tutorialComplete);
    for (const Json& other : rows) {
        // The place belongs to the attack lesson alone; a quest without one must leave the field
        // out, not send it empty.
        if (other["qid"].toInt() != ATTACK_LESSON) EXPECT_FALSE(other.has("d")) << other["qid"].toInt();
    }
}

// The client guides the player through the last quest that it heard of, so the lesson under way is told again after
// every other quest's news: the general staff that its attack needs first, built on the way, leaves the guidance on it.
TEST_F(PlayerTest, TheLessonUnderWayIsToldAgainAfterTheNewsOfOtherQuests) {
    play(PlayerKind::NEW);
    ask("act.tut", {{"s", 1}});
    // Returns an iterator into the rows it is given, so it must be called on a named value that
    // outlives the result, never on a temporary.
    const auto lessonIn = [](const Json& rows) {
        const auto& items = rows.items();
        return std::ranges::find_if(items, [](const Json& each) { return each["qid"].toInt() == ATTACK_LESSON; });
    };
    const Json offered = ask("adm.qss", {{"qid", ATTACK_LESSON}})["qst.add"]["qst"];
    ASSERT_NE(lessonIn(offered), offered.items().end());
    const Json key = (*lessonIn(offered))["qkk"];
    EXPECT_EQ(ask("act.qss", {{"qkk", key}})["qst.upd"]["qst"].items().back()["qid"], ATTACK_LESSON);

    // The staff's quest is done: its news comes first, the lesson last, as it stands.
    server->change([](Turn& turn) { addBuilding(turn, turn.city(), GENERAL_STAFF, 1); });
    const Heard built = wait(1);
    const Json updated = built["qst.upd"]["qst"];
    // With a single row the first and the last would be the same, and the checks below would
    // contradict each other.
    ASSERT_GE(updated.size(), 2u) << built["qst.upd"].dump();
    EXPECT_NE(updated[0]["qid"], ATTACK_LESSON);
    EXPECT_EQ(updated.items().back()["qid"], ATTACK_LESSON);
    EXPECT_EQ(updated.items().back()["s"], Quest::ACTIVE);
    EXPECT_EQ(updated.items().back()["d"], Json::object({{"x", player().campSite.x}, {"y", player().campSite.y}}));
    // With no news of quests it is not told again.
    EXPECT_TRUE(wait(60)["qst.upd"].isNull());
}

// The tutorial's camp lies a mile from the city, east of it where that land is free and else on another side, but
// never where the map would draw it over the city, so that the ten swordsmen of the tutorial march there in 100 s, and
// as long home.
TEST_F(PlayerTest, TheTutorialsCampLiesAMileFromTheCityOnTheFirstFreeSide) {
    play(PlayerKind::NEW);
    const Site home{city().x, city().y};
    // Listed in the order in which settleCamps is expected to try them. For a city at (10, 10)
    // that is (11, 10), (10, 11), (10, 9) and (9, 10).
    const std::vector<Site> sides{
        {home.x + 1, home.y}, {home.x, home.y + 1}, {home.x, home.y - 1}, {home.x - 1, home.y}};
    // East, south, north and west, but for a side where the map would draw the camp over the city.
    std::vector<Site> clear;
    for (const Site& side : sides) {
        if (!isDrawnOver(CAMP, side, CITY_CELL, home)) clear.push_back(side);
    }
    // Two are needed for the loop to reach a pass in which a side is taken.
    ASSERT_GE(clear.size(), 2u) << "a city is founded where its camp finds room";
    // Pass `taken` blocks that many sides and expects the camp on the next one. With three clear
    // sides the last pass blocks two and expects the third, so one side is left free in each pass.
    for (std::size_t taken = 0; taken < clear.size(); ++taken) {
        Time way = 0;
        server->change([&](Turn& turn) {
            // All four sides are reset first, which wipes the camp and the fields that the pass
            // before left there.
            for (const Site& side : sides)
                turn.realm.world.changes[cellKey(side)] = {.site = side, .type = NEWCOMERS_LAND};
            for (std::size_t index = 0; index < taken; ++index) {
                turn.realm.world.changes[cellKey(clear[index])] = {
                    .site = clear[index], .type = FOOD_FIELD, .level = 1};
            }
            // Must follow the laying of the land, which it reads, and come before marchTime, which
            // needs the new campSite.
            settleCamps(turn);
            way = marchTime(turn.rules, turn.player, home, turn.player.campSite, {{1, 1, 10}}, ATTACK, 0, false);
        });
        EXPECT_EQ(player().campSite, clear[taken]) << taken << " sides taken";
        EXPECT_EQ(landAt(server->realm(), clear[taken]).type, CAMP);
        EXPECT_EQ(way, 100) << taken << " sides taken";
    }
}

// While the first camp is a mile off, the realm stays wide: from the newcomers' square to the nearest wonder, some 250
// miles, swordsmen march most of a working day and spies, the fastest on foot, still hours.
TEST_F(PlayerTest, AMarchFromTheNewcomersSquareToTheWondersTakesHours) {
    constexpr int SWORDSMAN = 1;
    constexpr int SPY_UNIT = 3;
    play(PlayerKind::NEW);
    const Site home{city().x, city().y};
    std::vector<Site> wonders;
    for (const auto& landmark : realmPlan().landmarks) {
        if (landmark.type == WONDER) wonders.push_back(landmark.site);
    }
    // Without wonders both minimums would stay at the largest Time, and the lower bounds would
    // pass without testing anything.
    ASSERT_THAT(wonders, SizeIs(6));
    Time swordsmen = std::numeric_limits<Time>::max();
    Time spies = swordsmen;
    server->change([&](Turn& turn) {
        // Only works out the time; no march is sent, so the six wonders can be compared within one
        // turn.
        const auto way = [&](Site to, int unit) {
            return marchTime(turn.rules, turn.player, home, to, {{unit, 1, 100}}, ATTACK, 0, false);
        };
        for (const Site& wonder : wonders) {
            swordsmen = std::min(swordsmen, way(wonder, SWORDSMAN));
            spies = std::min(spies, way(wonder, SPY_UNIT));
        }
    });
    EXPECT_GE(swordsmen, 5 * HOUR) << "swordsmen to the nearest wonder";
    EXPECT_LE(swordsmen, 12 * HOUR);
    EXPECT_GE(spies, HOUR + HOUR / 2) << "spies to the nearest wonder";
}

// The lesson after the first battle is the client's to count: the server keeps what it reports, the lesson is complete
// at its one step, and the next attack comes with its award. An ordinary quest takes no count from the client.
TEST_F(PlayerTest, TheMailLessonIsCountedByTheClientAndLeadsOnToTheNextAttack) {
    play(PlayerKind::NEW);
    ask("act.tut", {{"s", 1}});
    ask("adm.qss", {{"qid", MAIL_LESSON}});
    // Looks the quest up afresh at each call, so it follows the commands in between. A quest the
    // player does not hold comes back as a default one with id 0.
    const auto questOf = [&](int id) {
        return std::ranges::find(player().quests, id, &Quest::id) != player().quests.end()
                   ? *std::ranges::find(player().quests, id, &Quest::id)
                   : Quest{};
    };
    // Copied, because the claim at the end takes the quest off the player's list.
    const std::string key = questOf(MAIL_LESSON).key;
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(questOf(402).id, 0) << "the next attack waits for the lesson";
    ask("act.qss", {{"qkk", key}});
    wait(60);
    // Time alone does not advance the lesson: it has been accepted and a minute has passed, yet
    // the count is still 0.
    EXPECT_EQ(questOf(MAIL_LESSON).status, Quest::ACTIVE);
    EXPECT_EQ(questOf(MAIL_LESSON).progress, 0);

    EXPECT_EQ(ask("act.qsa", {{"qkk", key}, {"v", 1}}).refusal(), std::nullopt);
    wait(60);
    EXPECT_EQ(questOf(MAIL_LESSON).progress, 1) << "kept over the turns that follow";
    EXPECT_EQ(questOf(MAIL_LESSON).status, Quest::COMPLETE);
    EXPECT_TRUE(ask("act.qsa", {{"qkk", questOf(101).key}, {"v", 1}}).refusal().has_value());

    EXPECT_EQ(ask("act.qsc", {{"qkk", key}}).refusal(), std::nullopt);
    EXPECT_TRUE(player().questsDone.contains(MAIL_LESSON));
    EXPECT_EQ(questOf(402).id, 402);
}

TEST_F(PlayerTest, ExperienceBringsEachLevelAndItsAchievementsWithTheirRewards) {
    play(PlayerKind::NEW);
    // Only the experience is set; the level, its news and the rewards must follow from the
    // server's own reckoning.
    server->change([](Turn& turn) { turn.player.xp = 400; });
    rest();
    const Heard heard = wire->take();
    // One push for each level gained, not one for the whole jump: a player who reaches level 4
    // from level 1 hears three.
    EXPECT_EQ(std::ranges::count(heard.names(), "usr.lvl"), player().level - 1);
    EXPECT_EQ(heard["acv.lvu"]["acv"][0]["prs"], Json::parse(R"([{"pid":2,"m":10}])"));
    // A new player's 50, then 10 for each level gained and 10 for the achievement. At level 4 that
    // would be 50 + 30 + 10 = 90.
    EXPECT_EQ(heard["usr.mny"]["mny"], 50 + 10 * (player().level - 1) + 10);
}

TEST_F(PlayerTest, ItemsAreBoughtAndUsed) {
    play(PlayerKind::VETERAN);
    // The flag `m` picks the purse: true takes the price from the balance told in usr.mny, false
    // from the one told in evn.upd.
    EXPECT_THAT(ask("act.itb", {{"iid", 3}, {"m", true}}).names(),
                ElementsAre("itm.add", "usr.mny", "pup.add", "act.itb"));
    EXPECT_EQ(ask("act.itb", {{"iid", 3}, {"m", false}})["evn.upd"]["m"], 1140);
    EXPECT_EQ(ask("act.itb", {{"iid", 47}, {"m", true}}).refusal(), Refusal::NOT_FOR_SALE);
    EXPECT_EQ(ask("act.itb", {{"iid", 115}, {"m", true}}).refusal(), Refusal::ALREADY_OWNED);
    EXPECT_EQ(ask("act.itb", {{"iid", 123}, {"m", false}})["aut.upd"]["aut"][0]["uid"], 27);

    const Heard eaten = use(1);
    EXPECT_EQ(eaten["rss.upd"]["rss"][0]["v"], 81'000);
    EXPECT_EQ(eaten["qst.upd"]["qst"][0]["s"], Quest::COMPLETE);
    // An update and not an addition, so the item lengthens a boost that is already running. The
    // veteran holds just one, hence the refusal of the next use.
    EXPECT_EQ(use(38)["bst.upd"]["bst"][0]["t"], 44 * HOUR);
    EXPECT_EQ(use(38).refusal(), Refusal::NO_ITEM);
    // The veteran's pact begins while a neighbour's spies are on their way to him, and turns them back.
    const Heard pact = use(57);
    EXPECT_EQ(pact["bst.add"]["bst"][0]["bid"], 7);
    EXPECT_FALSE(pact["ntc.del"].isNull()) << "they leave his incoming marches";
    EXPECT_EQ(use(47)["itm.chs"]["itm"].size(), 3u);
    EXPECT_FALSE(use(171)["mat.upd"].isNull());
    EXPECT_FALSE(use(48)["cty.cod"].isNull());
    EXPECT_EQ(use(25).refusal(), Refusal::CANNOT_USE);
    EXPECT_EQ(ask("act.cts", {{"cid", 1}, {"sid", 1}})["cty.csi"]["csi"], 1);
    EXPECT_EQ(ask("act.cts", {{"cid", 1}, {"sid", 2}}).refusal(), Refusal::NO_ITEM);

    // The same request is sent twice, refused without points and accepted once the console has
    // granted 500.
    const Json::Members status{{"id", 1}, {"tid", 1}};
    EXPECT_EQ(ask("act.vps", status).refusal(), Refusal::NO_VIP_POINTS);
    ask("adm.vpa", {{"c", 500}});
    EXPECT_THAT(ask("act.vps", status).names(), IsSupersetOf({"vps.add", "bst.add", "usr.vpp"}));
    EXPECT_THAT(wait(DAY).names(), IsSupersetOf({"vps.del", "bst.del", "dqt.rmv", "dqt.add"}));
}

TEST_F(PlayerTest, TheBonusAndTheFreeSpinComeOnceADay) {
    const Json bonus = play(PlayerKind::NEW)["dlb.add"]["dlb"][0];
    const Heard taken = ask("act.gda", {{"cid", 1}, {"dkk", bonus["dkk"]}});
    EXPECT_EQ(taken.names().front(), "dlb.del");
    // Taking a bonus hands out the next one at once, but it cannot be taken until a day has
    // passed. The refusal does not use it up: the same key works at the end.
    const Json::Members next{{"cid", 1}, {"dkk", taken["dlb.add"]["dlb"][0]["dkk"]}};
    EXPECT_EQ(ask("act.gda", next).refusal(), Refusal::REWARD_NOT_READY);

    const Heard spun = ask("act.rlt");
    EXPECT_EQ(spun.names().at(1), "rlt.awd");
    EXPECT_EQ(spun["rlt.upd"]["rlt"]["ft"], 0);
    // With the free spin gone, emptying the bag leaves nothing to pay for another.
    server->change([](Turn& turn) { turn.player.items.clear(); });
    EXPECT_EQ(ask("act.rlt").refusal(), Refusal::NO_CHIPS);

    EXPECT_EQ(wait(DAY)["rlt.upd"]["rlt"]["ft"], 1);
    EXPECT_FALSE(ask("act.gda", next).refusal());
}

TEST_F(PlayerTest, ASignedReceiptIsCreditedOnceAndEndsTheOffers) {
    // Set before play, which starts the realm, so that both offers are already running when the
    // player first logs in.
    options.prepare = [](Turn& turn) {
        for (const char* kind : {FIRST_DEPOSIT, PERSONAL_OFFER})
            turn.start({.kind = kind, .subject = 1, .duration = DAY});
    };
    EXPECT_EQ(play(PlayerKind::NEW)["dof.add"]["dof"]["pi"], "7");
    const std::string key = secrets["storePublicKey"].text();
    EXPECT_EQ(validate("2", "forged")["e"], "google.pme");
    // The key is right here, so a valid signature is not enough when the product is refused.
    EXPECT_EQ(validate("99", key)["e"], "google.pme");

    EXPECT_EQ(validate("shop.product2", key), command("google.pms", {{"mny", 550}, {"pid", "shop.product2"}}));
    EXPECT_THAT(wire->take().names(), IsSupersetOf({"fbn.del", "dof.del", "pa.del", "prm.add"}));
    // The repeated order is answered as a success but credits nothing. The balance below confirms
    // it: 50 + 550 = 600.
    EXPECT_EQ(validate("shop.product2", key)["mny"], 0);
    EXPECT_EQ(ask("act.pmn").commands, test::commands(R"([{"e":"usr.mny","mny":600},{"e":"act.pmn"}])"));
}

TEST_F(PlayerTest, AChatLineReachesEverybodyUnderItsTrueSender) {
    play(PlayerKind::NEW);
    // Ann's connection is set aside before Bob logs in, because from then on `wire` and ask speak
    // for him.
    const auto ann = std::move(wire);
    logIn("bob");
    // Bob's city has risen on her map.
    EXPECT_THAT(ann->take().names(), ElementsAre("wld.upd"));
    // The line claims another id, name and rank. The server keeps the text and fills in the sender
    // from the player it knows.
    const Heard echo = ask("usr.cht", {{"m", R"({"t":1,"m":"hello","u":0,"f":"Admin","a":true})"}});
    EXPECT_EQ(ann->take().commands, echo.commands);
    const Json line = Json::parse(echo["usr.cht"]["m"].text());
    EXPECT_EQ(line["m"], "hello");
    EXPECT_EQ(line["u"], player().id);
    EXPECT_EQ(line["f"], player().firstName);
    EXPECT_EQ(line["a"], false);
}

TEST_F(PlayerTest, ASecondBadWordBansThePlayerFromTheChatForAWhile) {
    play(PlayerKind::NEW);
    const Json::Members line{{"m", R"({"t":0,"m":"hello"})"}};
    EXPECT_EQ(ask("act.bns", {{"bt", 2}}).refusal(), Refusal::NOT_NOW);
    const Heard banned = ask("act.bns", {{"bt", 1}, {"t", "Chat ban"}, {"m", "a bad word"}});
    EXPECT_THAT(banned.names(), ElementsAre("ban.add", "act.bns"));
    EXPECT_EQ(banned["ban.add"]["ban"], Json::object({{"fn", "Ann"}, {"ln", ""}, {"uid", 1}, {"bt", 1}, {"d", HOUR}}));
    EXPECT_EQ(ask("usr.cht", line).refusal(), Refusal::CHAT_BANNED);
    // A further report during the ban is only echoed; it neither adds a second ban nor, as the
    // next login shows, changes the hour.
    EXPECT_THAT(ask("act.bns", {{"bt", 1}}).names(), ElementsAre("act.bns"));
    EXPECT_EQ(logIn()["ban.add"]["ban"]["d"], HOUR);

    EXPECT_THAT(wait(HOUR).names(), Contains("ban.del"));
    EXPECT_FALSE(ask("usr.cht", line)["usr.cht"].isNull());
}

TEST_F(PlayerTest, ASocialAccountBelongsToOnePlayer) {
    play(PlayerKind::NEW);
    // Links the account to whoever is logged in at the time of the call, so the same id gives
    // different answers for Ann and for the second player.
    const auto link = [&](const char* id) { return ask("fbc.add", {{"fid", id}}).names(); };
    EXPECT_THAT(link("7"), ElementsAre("fbc.sca", "fbc.add"));
    EXPECT_THAT(link("7"), ElementsAre("fbc.ara", "fbc.add"));
    EXPECT_THAT(link("8"), ElementsAre("fbc.cnl", "fbc.add"));
    // Nobody owns account 8, as Ann's attempt to add it did not take, so the login id returned for
    // it opens a new player.
    logIn(ask("fbc.res", {{"fid", "8"}})["fbc.rtd"]["lid"].text());
    EXPECT_EQ(player().id, 2);
    EXPECT_THAT(link("7"), ElementsAre("fbc.apa", "fbc.add"));
    EXPECT_EQ(ask("fbc.res", {{"fid", "7"}})["fbc.rtd"]["lid"], "ann");
}

// The tests above reach most of what the server can say; these reach the rest, through the same decoders.
TEST_F(PlayerTest, TheLessCommonChangesAreToldInTheClientsOwnTerms) {
    options.prepare = [](Turn& turn) { turn.start({.kind = PROMOTION, .subject = 1, .duration = HOUR}); };
    play(PlayerKind::VETERAN);
    // Makes a change without a command and returns the news it causes. Taking the wire empties it,
    // so the next call starts with fresh news.
    const auto changed = [&](const std::function<void(Turn&)>& work) {
        server->change(work);
        rest();
        return wire->take();
    };
    for (const char* echoed : {"act.dor", "act.par", "act.fph", "bit.dbw", "bit.ddt", "bit.dst", "bit.qpo"}) {
        EXPECT_THAT(ask(echoed).names(), ElementsAre(echoed));
    }

    // Never sent: it only supplies coordinates where a house may stand.
    const Json move = buildRequest(HOUSE);
    const Json::Members moved{{"bkk", building(HOUSE).key}, {"x", move["x"]}, {"y", move["y"]}, {"r", -1}};
    EXPECT_THAT(ask("act.bdm", {{"cid", 1}, {"bld", Json::array().push(moved)}}).names(),
                ElementsAre("bld.upd", "act.bdm"));
    EXPECT_EQ(building(HOUSE).flip, -1);
    // The change of type uses up this item, as the itm.del below shows.
    changed([](Turn& turn) { turn.player.items[60] = 1; });
    const Heard changedType = ask("act.bmr", {{"cid", 1}, {"bkk", building(FARM).key}});
    EXPECT_THAT(changedType.names(), IsSupersetOf({"bld.del", "bld.add", "itm.del", "act.bmr"}));
    // The farm is deleted and a sawmill added in its place, rather than one building being
    // updated.
    EXPECT_EQ(changedType["bld.add"]["bld"][0]["bid"], building(SAWMILL).id);

    const Json proposal = ask("adm.prc")["prp.add"]["prp"][0];
    EXPECT_FALSE(ask("act.prb", {{"pid", proposal["id"]}})["prp.rmv"].isNull());
    EXPECT_EQ(ask("act.prb", {{"pid", proposal["id"]}}).refusal(), Refusal::OFFER_ENDED);

    ask("adm.vpa", {{"c", 5000}});
    ask("act.vps", {{"id", 1}, {"tid", 1}});
    EXPECT_EQ(ask("act.vps", {{"id", 2}, {"tid", 1}})["vps.upd"]["vps"]["id"], 2);
    ask("adm.rnl", {{"l", 1}});
    // The first call adds the rune, and only the second, on a rune already held, gives an update.
    // The points of adm.veu work alike: 5 + 5 = 10.
    EXPECT_FALSE(ask("adm.rnl", {{"l", 1}})["run.upd"].isNull());
    EXPECT_FALSE(changed([](Turn& turn) { turn.player.runes.clear(); })["run.del"].isNull());
    ask("adm.veu", {{"c", 5}});
    EXPECT_EQ(ask("adm.veu", {{"c", 5}})["evv.upd"]["c"], 10);

    EXPECT_FALSE(changed([](Turn& turn) { turn.player.dailyPoints += 5; })["dqt.upd"].isNull());
    EXPECT_FALSE(changed([](Turn& turn) { turn.city().wounded[1] += 5; })["rcv.upd"].isNull());
    // Marks the last letter as read while it still exists; the next line then removes that same
    // letter.
    EXPECT_EQ(changed([](Turn& turn) { turn.player.letters.back().unread = false; })["mal.upd"]["mal"][0]["u"], 0);
    EXPECT_FALSE(changed([](Turn& turn) { turn.player.letters.pop_back(); })["mal.rmv"].isNull());

    // Posting troops shares its type number with the tutorial's attack, but has no place to lead to.
    EXPECT_FALSE(ask("adm.qss", {{"qid", 306}})["qst.add"]["qst"][0].has("d"));
    EXPECT_THAT(wait(DAY).names(), IsSupersetOf({"prm.del", "evv.rmv"}));
}

TEST_F(PlayerTest, TheConsoleWorksOnAllButAReleaseServer) {
    play(PlayerKind::VETERAN);
    const std::pair<const char*, const char*> effects[] = {
        {"adm.rsa", "rss.upd"}, {"adm.rsd", "rss.upd"}, {"adm.mna", "usr.mny"}, {"adm.mnd", "usr.mny"},
        {"adm.ema", "evn.upd"}, {"adm.emr", "evn.upd"}, {"adm.bdl", "bld.upd"}, {"adm.lvu", "usr.upd"},
        {"adm.usf", "rsc.add"}, {"adm.rcd", "rsc.del"}, {"adm.und", "unt.del"}, {"adm.gnd", "gnr.del"},
        {"adm.gnl", "gnr.upd"}, {"adm.rnl", "run.add"}, {"adm.mad", "mat.upd"}, {"adm.mar", "mat.upd"},
        {"adm.aad", "arm.add"}, {"adm.arr", "arm.del"}, {"adm.prc", "prp.add"}, {"adm.vpa", "usr.vpp"},
        {"adm.vpr", "usr.vpp"}, {"adm.vsr", "adm.scc"}, {"adm.veu", "evv.add"}, {"adm.qss", "tut.upd"},
        {"adm.usd", "adm.scc"},
    };
    // One set of fields serves the whole table. The armour's key is read before the loop, while
    // the player's first armour is still there to be named.
    const Json::Members fields{
        {"cid", 1}, {"c", 5}, {"l", 3}, {"mid", 1}, {"aid", 1}, {"qid", 5}, {"akk", player().armors[0].key}};
    for (const auto& [name, push] : effects) {
        // Each command must show its effect as well as the console's own success. Where the table
        // names adm.scc as the effect, only that success is checked.
        EXPECT_THAT(ask(name, fields).names(), AllOf(Contains(push), Contains("adm.scc"))) << name;
    }
    // The console's adm.qss replaces the quest list instead of adding to it, so quest 5 stands
    // alone.
    EXPECT_THAT(player().quests, ElementsAre(Field(&Quest::id, 5)));
    EXPECT_THAT(ask("adm.ama", fields).names(), ElementsAre("adm.fil"));
    logIn();
    // The commands above have parted this login from player 1, so logging in again starts a second
    // player.
    EXPECT_EQ(player().id, 2);

    // Set before play so that the new realm starts with it. The same adm.mna that worked in the
    // table must now fail, with no other news.
    options.serverType = 3;
    play(PlayerKind::NEW);
    EXPECT_THAT(ask("adm.mna", fields).names(), ElementsAre("adm.fil"));
}

} // namespace
} // namespace qm::sandbox
