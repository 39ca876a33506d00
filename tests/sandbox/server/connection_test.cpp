/*
 * Checks how a client gets into the sandbox and what the sandbox does around the game itself: the
 * login and its full state, the framing on the socket, bad requests, saving and loading the realm,
 * the mishaps a test can order, and the web side with its files. Most tests log in through the
 * fixture and speak over its wire; others open a socket or a port of their own to look at raw
 * bytes. Options such as the state file must be set before start or play, because the server takes
 * them up when it starts.
 */
#include "platform/base/compression.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/main_loop.hpp"
#include "sandbox/server/net/game_port.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <span>

namespace qm::sandbox {
namespace {

using namespace testing;
using ConnectionTest = SandboxTest;

TEST_F(ConnectionTest, EitherPlayerGetsAWholeStateBetweenTheTimeAndTheStart) {
    // What both kinds of player must hear; the longer list further down applies to the veteran
    // alone.
    const Names least{"srv.sid", "usr.upd", "usr.mny", "pwr.upd", "cty.nam", "cty.cod", "bld.add", "rss.upd",
                      "pop.upd", "blr.add", "tut.upd", "dlb.add", "rlt.upd", "mal.add", "usr.cht", "fbn.add"};
    for (const auto kind : {PlayerKind::NEW, PlayerKind::VETERAN}) {
        const Heard state = play(kind);
        EXPECT_THAT(state.names(), IsSupersetOf(least));
        // The time has to come first and gam.stt last, whatever is added to the state between
        // them.
        EXPECT_EQ(state.commands.front(), command("srv.tim", {{"t", unixTimeMs() / 1000}}));
        EXPECT_EQ(state.commands.back(), command("gam.stt", {{"t", 1}}));
        EXPECT_EQ(state["tut.upd"]["c"].toBool(), kind == PlayerKind::VETERAN);
        // A bare echo shows that nothing of the state trails in after the start command.
        EXPECT_THAT(ask("act.gch").names(), ElementsAre("act.gch"));
    }
    const Names grown{"unt.upd", "wll.upd", "rcv.add", "rsc.add", "gnr.add", "arm.add", "mat.add",
                      "itm.add", "cty.csu", "xch.add", "bst.add", "qst.add", "evn.add", "dqt.add"};
    // A second login must bring the whole state again and not just what has changed since the
    // first.
    const Heard veteran = logIn();
    EXPECT_THAT(veteran.names(), IsSupersetOf(grown));
    EXPECT_EQ(veteran["gnr.add"]["gnr"][1]["n"], "Brenna");
    // Nothing that would open a dialog over a test's first screen, then or a day later.
    const auto opensDialog = AnyOf("usr.nws", "prm.add", "usr.lvl", "acv.lvu");
    EXPECT_THAT(logIn().names(), Not(Contains(opensDialog)));
    EXPECT_THAT(wait(DAY).names(), Not(Contains(opensDialog)));
}

TEST_F(ConnectionTest, OnlyTheRightTokensLetAPlayerIn) {
    start();
    connect();
    EXPECT_EQ(ask("act.gch").refusal(), Refusal::NOT_LOGGED_IN);
    // The request is made out for ann and then given bob's id, so its token no longer fits.
    EXPECT_EQ(ask(loginRequest("ann").set("lid", "bob")).refusal(), Refusal::BAD_LOGIN);
    // Neither failed attempt may have created a ruler: all who are in the realm are bots.
    EXPECT_THAT(server->realm().players, Each(Pair(_, Field(&Player::bot, true))));

    const Json reply = ask(loginRequest("ann"))["scl.atn"];
    // The id is the real one from the reply, so the token alone is wrong.
    EXPECT_EQ(ask("usr.atn", {{"uid", reply["uid"]}, {"tn", "guess"}}).refusal(), Refusal::BAD_LOGIN);
    EXPECT_EQ(ask("usr.atn", {{"uid", 77}, {"tn", ""}}).refusal(), Refusal::BAD_LOGIN);

    // The ban comes after a good login, so the same request that passed above is now refused for
    // the ban alone.
    server->change([](Turn& turn) { turn.player.banned = true; });
    EXPECT_EQ(ask(loginRequest("ann")).refusal(), Refusal::BANNED);
}

TEST_F(ConnectionTest, ABadFrameClosesOnlyItsOwnConnection) {
    play(PlayerKind::NEW);
    // Three kinds of bad input: bytes that are no frame, a frame whose JSON breaks off, and a
    // frame with whole JSON that is not a list of commands.
    for (const Bytes& bad : {toBytes("GET / HTTP/1.1\r\n"), encodeFrame(1, "[{"), encodeFrame(1, "7")}) {
        // A fresh connection for each, because the server closes it.
        Wire other(server->gamePort());
        rest();
        other.socket->write(bad);
        rest();
        EXPECT_FALSE(other.socket->isConnected());
    }
    // An empty frame is no offence: the player's own connection outlives it and the bad ones
    // beside it, and the next request is answered as usual.
    wire->socket->write(encodeFrame(0, ""));
    EXPECT_THAT(ask("act.gch").names(), ElementsAre("act.gch"));
}

TEST_F(ConnectionTest, AFrameIsTheJsonOfItsListOfCommandsByteForByte) {
    // A port by itself, with handlers that do nothing, so that only its framing is under test.
    GamePort port(mainLoop().io(), {.received = [](int, const Json&) {}, .closed = [](int) {}});
    const auto socket = make<Socket>();
    Bytes heard;
    // Declared after the buffer and so destroyed before it, which matters because the handler
    // bound to this scope writes there.
    Scope scope;
    socket->received.connect(scope, [&](ByteView bytes) { append(heard, bytes); });
    socket->connect("127.0.0.1", port.port());
    // Waits for both ends: the socket may count as connected before the port has taken it in, and
    // a send to connection 1 would then have no receiver.
    pumpUntil([&] { return socket->isConnected() && !port.traffic().empty(); });

    // Short enough to go plain, and long enough to be compressed.
    Json::Items many;
    for (int line = 0; line < 100; ++line) {
        // Quotes, a backslash, a line break, letters outside ASCII and a fraction are where two
        // ways of writing JSON are likeliest to differ.
        many.push_back(command("cht.add", {{"n", line}, {"s", "\u00abquoted\u00bb \"and\" \\ escaped\n"}, {"x", 0.5}}));
    }
    for (const Json::Items& commands : {Json::Items(), Json::Items(1, command("srv.tim", {{"t", 5}})), many}) {
        // Each round starts from an empty buffer; otherwise the former frame would count towards
        // the size awaited below.
        heard.clear();
        port.send(1, commands);
        const Bytes expected = encodeFrame(1, Json(commands).dump());
        // Waits for at least the expected size, so a frame that is too short shows up as a timeout
        // and not as a difference.
        pumpUntil([&] { return heard.size() >= expected.size(); });
        EXPECT_EQ(heard, expected) << commands.size() << " commands";
    }
}

/// Asks each request with every field it could read set to one odd value after another, and wants each refused and
/// the realm that the veteran's state file holds unchanged.
class BadRequestTest : public SandboxTest {
protected:
    void expectEachRefused(std::span<const char* const> names) {
        // Set before play, so that the realm is saved to this file from the beginning.
        options.stateFile = dataDirectory() / "realm.json";
        play(PlayerKind::VETERAN);
        const Bytes before = test::readFile(options.stateFile);
        // Nothing at all, a negative number, the largest 32-bit integer, a number that no integer
        // type holds, a lone line break and a list.
        for (const Json& odd : {Json(), Json(-7), Json(2147483647), Json(1e300), Json("\n"), Json::array({1, 2})}) {
            // The city stays a real one, so that a request is not refused for its city before the
            // odd field is read.
            Json::Members fields{{"cid", 1}};
            for (const char* key : {"bid", "bkk", "ckk", "iid", "n",   "fn",  "s",   "lx", "ly",  "br",  "m",
                                    "t",   "qkk", "dkk", "rid", "rkk", "ekk", "aid", "c",  "mid", "akk", "gid",
                                    "pid", "gkk", "uid", "em",  "tkk", "unt", "sec", "x1", "y1",  "x2",  "y2",
                                    "lid", "x",   "y",   "dks", "i",   "a",   "mkk", "d",  "g",   "f"}) {
                fields.push_back({key, odd});
            }
            fields.push_back({"sid", -1});
            for (const char* name : names) {
                // The land at 0, 0 and -7, -7 is free, and a move there as good as any; so is a map of one hex.
                if (name == std::string_view("act.ctp") && odd != 2147483647) continue;
                if (name == std::string_view("act.alm") && odd == -7) continue;
                // Places past the last are an empty list; a description is cleaned, and a lone line break clears it.
                if (name == std::string_view("act.all") && odd == 2147483647) continue;
                if (name == std::string_view("act.ads") && odd == "\n") continue;
                // Just the error: neither an echo nor a change may come with it.
                EXPECT_THAT(ask(name, fields).names(), ElementsAre("act.err")) << name << ' ' << odd;
            }
            // The odd value is also sent in place of a whole command, where there is not even a
            // name to read.
            EXPECT_THAT(ask(odd).names(), ElementsAre("act.err"));
        }
        // Compared once at the end for all the requests together, so a difference here does not
        // tell which of them made it.
        EXPECT_EQ(test::readFile(options.stateFile), before);
    }
};

TEST_F(BadRequestTest, ABadRequestIsRefusedAndChangesNothing) {
    // The list is kept by hand: a new request that reads fields is covered only when its name is
    // added.
    static constexpr const char* names[] = {
        "act.xyz", "act.bda", "act.bdu", "act.bdn", "act.bds", "act.bdc", "act.bdd", "act.bmr", "act.ctr",
        "act.ctp", "act.cta", "act.blq", "act.itb", "act.itu", "act.cts", "act.vps", "act.xch", "act.prb",
        "act.gda", "act.qss", "act.qsa", "act.qsc", "act.unm", "act.uss", "act.nws", "usr.cht", "aln.cht",
        "act.rsa", "act.rsu", "act.rss", "act.rsm", "act.rsc", "act.crs", "act.asd", "act.acm", "act.acc",
        "act.crm", "act.arr", "act.gnb", "act.gaa", "act.gar", "act.gac", "act.gas", "act.uta", "act.utd",
        "act.uts", "act.rcv", "act.wls", "act.alm", "act.ali", "act.mra", "act.cmr", "act.mrc", "act.mrs",
        "act.rnr", "act.dfr", "act.gwl", "act.wla", "act.wld", "act.obm", "act.rtw", "act.rtn", "act.rtt"};
    expectEachRefused(names);
}

// The alliance's requests that name something, as the veteran, a deputy, would send them.
TEST_F(BadRequestTest, AnAllianceRequestWithBadFieldsIsRefusedAndChangesNothing) {
    static constexpr const char* names[] = {"act.acr", "act.agb", "act.all", "act.als", "act.asr", "act.arc",
                                            "act.ard", "act.aru", "act.arn", "act.ads", "act.acs", "act.asp",
                                            "act.ars", "act.ald", "act.afa", "act.arl", "act.wad", "act.wrm",
                                            "act.abm", "act.ain", "act.dpa", "act.dna", "act.dpr", "act.dnr"};
    expectEachRefused(names);
}

TEST_F(ConnectionTest, TheRealmSurvivesARestartAndGoesOnMeanwhile) {
    options.stateFile = dataDirectory() / "realm.json";
    play(PlayerKind::VETERAN);
    // A string that itself holds JSON, to show that its quotes come through the file unharmed.
    ask("act.uss", {{"s", R"({"v":"1.70"})"}});
    EXPECT_EQ(ask("act.rcp", {{"a", false}})["rac.upd"]["acc"], false);
    // Leaves work under way, so that the restart has something to carry on.
    ask("act.bdu", {{"cid", 1}, {"bkk", building(FARM).key}});
    const Heard before = logIn();
    const std::string formerAddress = server->configUrl();

    // A new server on the same state file; what the second login hears can only come from what was
    // saved.
    start();
    Heard after = logIn();
    // The srv.sid differs from server to server. It is the second command of the state, and this
    // line has to follow if that order changes.
    after.commands[1] = before["srv.sid"];
    // The rulers' portraits are the web side's, whose port is new.
    // The rulers' presence is not saved: nobody is in the game when the server starts, and they come back in
    // their own time.
    const auto plain = [](const Heard& heard, const std::string& address) {
        std::vector<Json> commands;
        for (const Json& command : heard.commands) {
            // Drops the presence of others from both sides before they are compared.
            if (command["e"] != "aln.uon") commands.push_back(command);
        }
        return text::replaceAll(Json(commands).dump(), address, "");
    };
    EXPECT_EQ(plain(after, server->configUrl()), plain(before, formerAddress));
    EXPECT_EQ(after["usr.uss"]["s"], R"({"v":"1.70"})");

    start();
    // The clock jumps a day with the new server already running, so the upgrade must be found
    // finished at the login, with no work left in the queue.
    mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs()) + 24h);
    EXPECT_THAT(logIn().names(), Not(Contains(AnyOf("blq.add", "pup.add"))));
    EXPECT_EQ(building(FARM).level, 9);
}

TEST_F(ConnectionTest, AStateFileThatCannotBeReadIsReportedAndLeftAlone) {
    options.stateFile = dataDirectory() / "realm.json";
    // JSON that breaks off, a realm without players, a player with most of his record lacking, and
    // a field of the wrong type.
    for (const char* content :
         {"{\"players\":", "{}", R"({"players":{"1":{"id":1}}})", R"({"players":{"1":{"xp":"x"}}})"}) {
        test::writeFile(options.stateFile, content);
        EXPECT_THAT([&] { start(); }, ThrowsMessage<DataError>(HasSubstr("realm.json")));
        // The bytes must be the same after the failure: a fresh realm written over them would lose
        // the player's game.
        EXPECT_EQ(asText(test::readFile(options.stateFile)), content);
    }
}

TEST_F(ConnectionTest, ATestCanRefuseHoldDropAndHangUp) {
    play(PlayerKind::NEW);
    // Throws away the requests of the login, so that the next call returns only what this test
    // sends.
    server->takeRequests();
    const auto before = server->commandsReceived();
    // A disturbance is used up by one request, as the later plain answers to act.gch show.
    server->disturb("act.gch", {.code = 147});
    EXPECT_EQ(ask("act.gch").refusal(), Refusal::BANNED);
    // A refused request still counts as received and is handed out.
    EXPECT_EQ(server->takeRequests(), test::commands(R"({"e":"act.gch"})"));

    server->disturb("act.gch", {Mishap::DROP});
    server->disturb("act.par", {Mishap::HOLD});
    EXPECT_THAT(ask("act.gch").commands, IsEmpty());
    EXPECT_THAT(ask("act.par").commands, IsEmpty());
    // The held answer goes out here, ahead of the pushed command and of the next echo, and the
    // order checked below rests on that.
    server->release();
    server->push(command("usr.adm"));
    EXPECT_THAT(ask("act.gch").names(), ElementsAre("act.par", "usr.adm", "act.gch"));

    server->disturb("act.gch", {Mishap::HANG_UP});
    ask("act.gch");
    // What came since, with what was done to it, and not taken by a look.
    const std::vector<std::string> told{"act.gch refused", "act.gch dropped", "act.par held", "act.gch",
                                        "act.gch hung up"};
    EXPECT_EQ(server->commandsReceived(), before + told.size());
    EXPECT_EQ(server->commandsSince(before), told);
    // Counts from before the test's own commands, so 3 more skips the first three entries and
    // leaves the last two.
    EXPECT_EQ(server->commandsSince(before + 3), std::vector(told.begin() + 3, told.end()));
    EXPECT_THAT(server->commandsSince(before + told.size()), IsEmpty());
    EXPECT_FALSE(wire->socket->isConnected());
    // Refusing comes first and accepting last, so that there is a live connection for hangUp to
    // close.
    for (const bool accepting : {false, true}) {
        server->setAccepting(accepting);
        connect();
        EXPECT_EQ(wire->socket->isConnected(), accepting);
    }
    server->hangUp();
    rest();
    EXPECT_FALSE(wire->socket->isConnected());
}

TEST_F(ConnectionTest, TheWebSideLeadsFromTheConfigurationToTheContentAndNowhereElse) {
    start();
    // The part after the question mark must not affect which file is found.
    const Json configuration = Json::parse(fetch("config_android.json?0.5").text())[0];
    EXPECT_EQ(configuration["serverUrl"][0]["port"].toInt(), server->gamePort());
    EXPECT_EQ(configuration["cdnUrl"], server->configUrl());
    EXPECT_EQ(configuration["resourseVersionUrl"], server->configUrl() + "version?");

    // The hash read from one file is the path of the next, so this follows the chain as a client
    // does.
    EXPECT_TRUE(fetch(Json::parse(fetch("preloader_md5.json?0.5").text())[0]["hash"].text()).ok());
    const std::string rules = test::samplePack().hashNames().at("settings/config.bin");
    EXPECT_EQ(fetch(rules).text(), test::samplePack().read("settings/config.bin"));
    // Neither the directories, nor a file's plain name, nor a path that climbs out of the content
    // may be served.
    for (const char* path : {"", "built", "version.json", "files/", "files/%2e%2e/built", "/etc/passwd"}) {
        EXPECT_EQ(fetch(path).status, 404) << path;
    }

    fetch("transferhttphandler/tracker.ashx", R"({"netId":11})");
    EXPECT_EQ(server->takeAnalytics(), test::commands(R"({"netId":11})"));

    // The mishap is ordered by the file's plain name although it is fetched by its hashed one. It
    // lasts for two fetches, hence 500, 500 and then 200.
    server->disturbFile("settings/config.bin", {.times = 2});
    for (const int status : {500, 500, 200}) EXPECT_EQ(fetch(rules).status, status);
    server->disturbFile("settings/config.bin", {Mishap::HOLD});
    bool arrived = false;
    // Sent without the fixture's fetch, which returns a reply and so would have to wait for one
    // that is being held back.
    Http::get(server->configUrl() + rules, {scope(), [&](const HttpReply& reply) { arrived = reply.ok(); }});
    rest();
    EXPECT_FALSE(arrived);
    server->release();
    rest();
    EXPECT_TRUE(arrived);
}

TEST_F(ConnectionTest, AnyOtherInstalledVersionIsUpdatedUpward) {
    start();
    const auto changes = [&](int installed) {
        const Bytes packed = fetch(fmt::format("version?v={}", installed)).body;
        // The list comes as raw deflate data, unpacked here with a limit of 16 MiB.
        return Json::parse(asText(decompress(packed, 16 << 20, Packing::RAW)))[0];
    };
    // Asking as version 0 yields the current version without the test having to know it.
    const int version = changes(0)["v"].toInt();
    EXPECT_GT(version, 0);
    EXPECT_EQ(changes(version), Json::object({{"v", version}, {"files", Json::array()}}));
    // A client that is ahead must still be led to a higher number: with a current version of 100
    // and 101 installed the answer is 65636, not 100.
    EXPECT_EQ(changes(version + 1)["v"], version + 65536);
    EXPECT_GT(changes(version + 1)["files"].size(), 100u);
}

} // namespace
} // namespace qm::sandbox
