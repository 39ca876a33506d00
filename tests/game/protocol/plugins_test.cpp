/*
 * Feeds server commands to an offline server and checks what comes out: events on the bus,
 * requests collected by takeSent, recorded faults and log text. Tests use push for commands in
 * valid JSON and receive for raw bodies, which may be malformed. Events are delivered while push
 * runs, so a listener or BusRecorder has to be in place before the command goes in. The take calls
 * empty what they return, which lets one test check several steps in turn.
 */
#include "game/core/events/console.hpp"
#include "game/core/events/server/alliance.hpp"
#include "game/core/events/server/building.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/events/server/game.hpp"
#include "game/core/events/server/item.hpp"
#include "game/core/events/server/mail.hpp"
#include "game/core/events/server/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/logger.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/frame/command_list.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/harness/faults.hpp"
#include "support/offline_server/offline_server.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace ServerStream;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Plugins : public testing::Test {
protected:
    // The log is static, so lines of an earlier test would otherwise show up in the Logger::text()
    // checks.
    Plugins() { Logger::reset(); }

    /// The payload of the event that the command raises.
    template <class Payload>
    Payload payloadOf(const Event<Bus, Payload>& event, std::string_view command) {
        // Stays empty if the event is not raised; value() then throws and fails the test instead
        // of handing back a default payload. If the event is raised more than once, the last
        // payload counts.
        std::optional<Payload> heard;
        // Local to the call, because the listener refers to heard and must not outlive it.
        Scope owner;
        listen(owner, event, [&](const Payload& payload) { heard = payload; });
        server->push(command);
        return heard.value();
    }

    // Declared before scope, so scope is destroyed first. A test that needs hooks replaces this
    // server before it sends or listens.
    Ref<OfflineServer> server = make<OfflineServer>();
    Scope scope;
};

TEST_F(Plugins, EveryCommandHasOneRowAndSurvivesAnEmptyMessage) {
    // A command added or removed changes this count, so the number has to be updated along with
    // the table.
    ASSERT_EQ(server->commandNames().size(), 408u);
    BusRecorder events(USER_PLUGIN_FIRST_DEPOSIT_ADD, MAIL_PLUGIN_CHAT_ADD_BAN_MESSAGE);
    ExpectedFaults faults;
    // Each command arrives with its name and no other field. Only dof.add and usr.chb report a
    // fault for that, and their events must then stay silent; the recorder watches just these two.
    for (auto command : server->commandNames()) server->push(Json::object({{"e", command}}).dump());
    EXPECT_THAT(faults.take(), ElementsAre(HasSubstr("dof.add"), HasSubstr("usr.chb")));
    EXPECT_THAT(events.take(), IsEmpty());
}

// Pins how missing values are sent. An empty list inside a request goes out as [], as in "unt",
// but removeBlackList with nothing to remove sends no request at all. depositCallback writes an
// absent value as null, while sendPaymentHelper leaves "erc" out when no code is given and still
// sends a code of 0. The march sends only the key "d1" of its last argument, not the 77.
TEST_F(Plugins, RequestsBuildTheirListsAndOptionalKeys) {
    server->city().portalUse(1, 2, {{3, 500}}, {});
    server->building().userMoveBuilding(1, "b7", 4, 5, 2, -1);
    server->march().sendCooperativeMarch(1, 9, -3, 8, {{1, 20}, {4, 5}}, {{"d1", 77}});
    server->worldPlugin().loadSectorRect({{0, -1}});
    server->user().removeContact({"a", "b"});
    server->mailPlugin().removeBlackList({});
    server->mailPlugin().removeBlackList({4});
    server->console().userResourceAddAll(1, 500);
    server->analyticsPlugin().depositCallback(1, 0, "2", 2, "p1", std::nullopt);
    server->analyticsPlugin().sendTransaction("p1", "i", "t", 3, "fail");
    server->analyticsPlugin().sendPaymentHelper("failed", "p1", "i", "t", 3, 0);
    server->analyticsPlugin().sendPaymentHelper("initiated", "p1", "i", "t", 3);
    EXPECT_EQ(server->takeSent(), commands(R"([
        {"e":"act.pru","csr":1,"cds":2,"rss":[{"rid":3,"v":500}],"unt":[]},
        {"e":"act.bdm","cid":1,"bld":[{"bkk":"b7","x":4,"y":5,"z":2,"r":-1}]},
        {"e":"act.cmr","cid":1,"gid":9,"x":-3,"y":8,"unt":[{"uid":1,"c":20},{"uid":4,"c":5}],"dks":["d1"]},
        {"e":"act.wls","sec":[{"x":0,"y":-1}]},
        {"e":"act.cnd","ckk":["a","b"]},
        {"e":"act.blr","ids":[4]},
        {"e":"adm.rsa","cid":1,"rid":0,"c":500},
        {"e":"bit.ddt","tgt":1,"tid":0,"pln":"2","aid":2,"oid":"p1","oio":null},
        {"e":"bit.dst","oid":"p1","bii":"i","iti":"t","opn":3,"sts":"fail"},
        {"e":"act.fph","sts":"failed","oid":"p1","opn":3,"bii":"i","iti":"t","erc":0},
        {"e":"act.fph","sts":"initiated","oid":"p1","opn":3,"bii":"i","iti":"t"}])"));
}

TEST_F(Plugins, LoginSendsTheDeviceAndReportsItsMilestoneAfterTheListeners) {
    std::vector<int> steps;
    // The hooks stand in for the platform: UID ends up in "u" and model in "dvc" of the login
    // request. The statistic hook shares the steps list with the listener below, so that their
    // order can be compared.
    server = make<OfflineServer>(ServerHooks{
        .systemProperties =
            [] {
                return std::map<std::string, std::string>{{"UID", "u1"}, {"model", "m1"}};
            },
        .submitAdXStatistic = [&](int milestone) { steps.push_back(milestone); },
    });
    server->authenticate().userLoginServer({"AN", "id", "token", "Ada", "Vale", "photo", 0, 12});
    EXPECT_EQ(server->takeSent(), commands(R"({"e":"scl.atn","v":3,"nid":"AN","d":12,"lid":"id","tn":"token",
        "fn":"Ada","ln":"Vale","ph":"photo","sx":0,"u":"u1","inr":"","loc":"ru_RU","dvc":"m1"})"));

    listen(scope, LOGIN_SERVER_AUTHENTICATE_SUCCES, [&] { steps.push_back(0); });
    const auto answer =
        payloadOf(LOGIN_SERVER_AUTHENTICATE_SUCCES,
                  R"({"e":"scl.atn","sct":[{"id":2,"host":"h","port":9}],"sid":4,"uid":7,"tn":"t","fn":null})");
    EXPECT_THAT(answer, testing::FieldsAre(ElementsAre(ServerAddress{2, "h", 9}), 4, 7, "t", std::nullopt));
    // The listener's 0 comes before milestone 1. The list would start with 1 if the milestone were
    // reported when the request is sent or before the listeners have run.
    EXPECT_THAT(steps, ElementsAre(0, 1));
    EXPECT_EQ(payloadOf(LOGIN_SERVER_AUTHENTICATE_SUCCES, R"({"e":"scl.atn","fn":"Eda"})").firstname, "Eda");
}

// Covers the conversions on the way into a payload: the number 123 becomes the text "123", "c":1
// becomes true, "pi":7 becomes "7", and the text missing from dof.add reads as empty.
TEST_F(Plugins, ReadsFieldsInPlace) {
    using testing::FieldsAre;
    EXPECT_EQ(payloadOf(ERROR, R"({"e":"act.err","eid":1069})"), 1069);
    EXPECT_EQ(payloadOf(SESSIN_ID_RECIEVED, R"({"e":"srv.sid","sid":123})"), "123");
    EXPECT_TRUE(payloadOf(ALLIANCE_PLUGIN_SUCCESS_UNIQUE_NAME, R"({"e":"act.acn","c":true})"));
    EXPECT_THAT(payloadOf(GAME_PLUGIN_TUTORIAL_STEP, R"({"e":"tut.upd","s":4,"c":1})"), FieldsAre(4, true));
    EXPECT_THAT(payloadOf(USER_PLUGIN_FIRST_DEPOSIT_ADD, R"({"e":"dof.add","dof":{"ft":60,"pi":7}})"),
                FieldsAre(60, "7", ""));
    EXPECT_THAT(
        payloadOf(MAIL_PLUGIN_CHAT_ADD_BAN_MESSAGE, R"({"e":"usr.chb","ban":{"d":5,"fn":"A","ln":"B","uid":8}})"),
        FieldsAre(5, "A", "B", 8));
    EXPECT_THAT(payloadOf(ALLIANCE_PLUGIN_MAP_SIZE_UPDATE, R"({"e":"alm.rct","x1":-1,"y1":-2,"x2":3,"y2":4})"),
                FieldsAre(-1, -2, 3, 4));
}

TEST_F(Plugins, RaisesEventsInTheOrderOfTheFrame) {
    BusRecorder events(USER_PLUGIN_XP_UPDATE, USER_PLUGIN_LEVEL_UPDATE, BUILDING_PLUGIN_SUCCESS_SPEED_UP,
                       ManagerStream::CONSOLE_ACTION_CONSOLE_FAIL, ManagerStream::TEMPLE_WINNERS_UPDATE);
    // The first usr.upd raises two events, experience before level although "lvl" stands first in
    // the JSON. An update with neither field raises none of the recorded events, and one with only
    // "lvl" raises just the level event. An empty winners list still counts as an update.
    server->push(R"([{"e":"usr.upd","lvl":2,"xp":5}, {"e":"usr.upd"}, {"e":"usr.upd","lvl":3}, {"e":"act.rss"},
                     {"e":"dlb.ftm"}, {}, {"e":"adm.fil"}, {"e":"wld.upd","cs":[{"win":[]}]}])");
    EXPECT_THAT(events.take(),
                ElementsAre("userPluginXpUpdate", "userPluginLevelUpdate", "userPluginLevelUpdate",
                            "buildingPluginSuccessSpeedUp", "consoleActionConsoleFail", "templeWinnersUpdate"));
}

TEST_F(Plugins, BadInputCostsOnlyItself) {
    BusRecorder events(USER_PLUGIN_MONEY_UPDATE, GAME_PLUGIN_SHOW_NEWS);
    // An empty body and an empty list are normal input and leave no trace in the log.
    server->receive("");
    server->receive("[]");
    EXPECT_EQ(Logger::text(), "");

    // A single object outside a list, a list cut off after a token and 100,000 open brackets each
    // cost the whole frame. The log line must not quote the body, since it can hold login data.
    for (const std::string& body : {std::string(R"({"e":"usr.nws"})"), std::string(R"([{"e":"scl.atn","tn":"secret")"),
                                    std::string(100'000, '[')}) {
        Logger::reset();
        server->receive(body);
        EXPECT_THAT(Logger::text(), testing::AllOf(HasSubstr("dropped a frame"), Not(HasSubstr("secret"))));
    }

    ExpectedFaults faults;
    // Inside a valid list the damage stays with one command: 7 and [] are passed over without a
    // fault, the unknown field "stray" stops the money event, and the news after it still arrives.
    server->push(R"([7, [], {"e":"usr.mny","stray":1}, {"e":"usr.nws"}])");
    EXPECT_THAT(faults.take(), ElementsAre(HasSubstr("stray")));
    EXPECT_THAT(events.take(), ElementsAre("gamePluginShowNews"));
}

TEST_F(Plugins, ABodyOfTooManyValuesIsDroppedUndecoded) {
    BusRecorder events(MAIL_PLUGIN_ADD_MAIL);
    // Builds one mal.add command around the repeated piece and tells whether its event came.
    // Taking the events each time keeps the calls independent.
    const auto isTaken = [&](std::string_view before, std::string_view piece, std::size_t count,
                             std::string_view after) {
        std::string body = R"([{"e":"mal.add","mal":[)" + std::string(before);
        for (std::size_t i = 0; i < count; ++i) body += piece;
        server->receive(body.append(after).append("]}]"));
        return !events.take().empty();
    };
    // One element over the limit is enough. The next two bodies have far fewer mails but reach the
    // limit through nested values: 8 list elements in each piece, then 4 objects one inside the
    // other. The last repeats a plain field and runs into the separate limit on values.
    EXPECT_FALSE(isTaken("", "0,", MAX_BODY_RECORDS, "0"));
    EXPECT_THAT(Logger::text(), HasSubstr("too many values"));
    EXPECT_FALSE(isTaken("", R"({"rnf":[0,0,0,0,0,0,0,0]},)", MAX_BODY_RECORDS / 8, "0"));
    EXPECT_FALSE(isTaken("", R"({"atc":{"usr":{"aln":{"n":""}}}},)", MAX_BODY_RECORDS / 4, "0"));
    EXPECT_FALSE(isTaken("{", R"("c":0,)", MAX_BODY_VALUES, R"("c":0})"));

    // 20,000 mails of five fields each are legitimate and must pass, which sets a lower bound for
    // both limits.
    EXPECT_TRUE(isTaken("", R"({"mkk":"k","gid":1,"tid":3,"u":0,"c":1},)", 20'000, "0"));
    // The commas and brackets stand inside a string that begins with an escaped quote, so a count
    // that ignored strings or escapes would refuse this body.
    EXPECT_TRUE(isTaken(R"({"s":"\")", ",[{", MAX_BODY_RECORDS, R"("})"));
}

TEST_F(Plugins, LogsEachCommandCompactlyAndMasksTheLoginId) {
    // The first command's text holds an escaped quote, brackets and an escaped backslash, where a
    // splitter unaware of strings would cut wrongly. Spaces go outside strings and stay inside
    // them. A "lid" holding text is masked at any depth shown here and also when the key is
    // repeated, while the numeric "lid" of a location stays readable.
    server->receive(R"( [ {"e": "xxx.yyy", "m": "a \" ],{ \\", "l": [1, {"x": 2}]} ,
                        {"e":"fbc.apa","lid":"secret","lid":"secret","ul":3},{"e":"fbc.rtd","lid":"secret"},
                        {"e":"mmb.add","mbl":[{"lid":"secret","lcn":{"lid":5}}]}, {"e":"wld.lcn","lid":4} ] )");
    EXPECT_THAT(Logger::text(),
                testing::AllOf(HasSubstr(R"(RECEIVED: {"e":"xxx.yyy","m":"a \" ],{ \\","l":[1,{"x":2}]})"
                                         "\n"),
                               HasSubstr(R"(RECEIVED: {"e":"fbc.rtd","lid":"***"})"),
                               HasSubstr(R"(RECEIVED: {"e":"mmb.add","mbl":[{"lid":"***","lcn":{"lid":5}}]})"),
                               HasSubstr(R"(RECEIVED: {"e":"wld.lcn","lid":4})"), Not(HasSubstr("secret"))));
    // Without a loop there is no idle turn to wait for, nor anything to keep the commands for.
    server->receive(R"([{"e":"wld.lcn","lid":5}])");
    EXPECT_EQ(Logger::pendingLines(), 0u);
}

TEST_F(Plugins, TheRouletteHoldsMoneyAndItemsUntilItStops) {
    std::vector<int> money;
    listen(scope, USER_PLUGIN_MONEY_UPDATE, [&](const UserDataPlugin& data) { money.push_back(data.money); });
    BusRecorder events(USER_PLUGIN_MONEY_UPDATE, ITEM_PLUGIN_UPDATE, USER_PLUGIN_SUCCESS_ROTETE);
    // Asking for the award starts the roulette, and from here on money and item events are held
    // back. The answer act.rlt passes at once, ahead of the two commands that came before it.
    server->user().rolleteteGetAward();
    server->push(R"([{"e":"usr.mny","mny":1}, {"e":"itm.add"}, {"e":"act.rlt"}, {"e":"usr.mny","mny":2}])");
    EXPECT_THAT(events.take(), ElementsAre("successRoleteGetAward"));

    Logger::reset();
    server->setRouletteRunning(false);
    // The held events come out in order of arrival, and both money values are delivered, not just
    // the latest. The log stays empty because the commands were already logged when they arrived.
    EXPECT_THAT(events.take(), ElementsAre("userPluginMoneyUpdate", "itemPluginUpdate", "userPluginMoneyUpdate"));
    EXPECT_THAT(money, ElementsAre(1, 2));
    EXPECT_EQ(Logger::text(), "");
}

TEST_F(Plugins, NothingOfAFinalizedRunIsHandled) {
    BusRecorder events(USER_PLUGIN_MONEY_UPDATE, USER_PLUGIN_ADMIN);
    // Finalizes the server from within a listener, halfway through a frame. The money event is
    // waiting for the roulette at that moment and usr.adm has not been handled yet, so neither may
    // be raised later.
    listen(scope, GAME_PLUGIN_SHOW_NEWS, [&] { server->finalize(); });
    server->setRouletteRunning(true);
    server->push(R"([{"e":"usr.mny"}, {"e":"usr.nws"}, {"e":"usr.adm"}])");
    EXPECT_FALSE(server->rouletteRunning());
    // Stopping the roulette normally releases what it held; after finalize nothing may be left to
    // release.
    server->setRouletteRunning(false);
    EXPECT_THAT(events.take(), IsEmpty());
}

} // namespace
} // namespace qm::test
