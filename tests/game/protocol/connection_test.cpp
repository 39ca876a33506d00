/*
 * Runs the client's connection against a real TCP peer on the local machine, first through Server
 * and then through HSConnection alone. A test connects, lets the peer send raw bytes or inspects
 * what the peer took, and compares the events that reached its listeners. Network work happens
 * only while the loop turns, so settle() or advance() stands between an action and most checks.
 * Many cases replace, drop or break the connection while a read is under way, where bytes left
 * over from the old one must not be heard.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/events/server/game.hpp"
#include "game/core/logger.hpp"
#include "game/protocol/server.hpp"
#include "game/protocol/transport/hs_connection.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace ServerStream;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string KEEPALIVE(asText(*fromHex("0600000000000000")));

// Builds the expected bytes with the client's own encodeFrame(), so a comparison shows what was
// sent and when, but does not test the frame format by itself.
std::string frameOf(std::string_view body, int pluginId = 1, const FrameOptions& options = {}) {
    return std::string(asText(encodeFrame(pluginId, body, options)));
}

// The doubled braces are format escapes for single ones. The body is an array because one frame
// may carry several commands.
std::string timeFrame(int time, const FrameOptions& options = {}) {
    return frameOf(fmt::format(R"([{{"e":"srv.tim","t":{}}}])", time), 1, options);
}

// last() is looked up at each call, so after a reconnect the bytes go to the newest link.
void peerSends(TestRuntime& runtime, TcpPeer& peer, std::string_view bytes) {
    peer.last().send(bytes);
    runtime.settle();
}

class ServerOverTcp : public RuntimeTest {
protected:
    void SetUp() override {
        // The log is shared by the whole process; without this, text from an earlier test would
        // break checks such as the one for an empty log.
        Logger::reset();
        // Listeners are in place before initialize(), so no event of the server can come too early
        // to be counted.
        listen(scope(), CONNECTED, [this] { ++connects; });
        listen(scope(), ERROR_CONNECTION, [this](const HSEvent& event) { errors.push_back(event.errorText); });
        listen(scope(), GAME_PLUGIN_SERVER_TIME, [this](int time) { times.push_back(time); });
        server->initialize();
    }

    void connect() {
        server->connect(TcpPeer::HOST, peer.port());
        settle();
    }
    void arrive(std::string_view bytes) { peerSends(*this, peer, bytes); }

    TcpPeer peer;
    // Held by a reference that a listener can reset, which one test does while the server is
    // reading.
    Ref<Server> server = make<Server>();
    int connects = 0;
    std::vector<std::string> errors;
    std::vector<int> times;
};

TEST_F(ServerOverTcp, ReadsFramesHoweverTheyAreSplit) {
    connect();
    // The third frame is whole but its body is broken JSON: it is skipped without an error, since
    // the frame boundaries are still known. The last one is compressed, so both body forms are
    // covered.
    const std::string stream = timeFrame(1) + KEEPALIVE + frameOf("{") + timeFrame(2, {.compressionThreshold = 0});
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        arrive(stream.substr(0, cut));
        // The second time frame stands at the very end and cut stays below the stream's size, so
        // the first part can hold one complete time at most.
        EXPECT_EQ(times.size(), cut < timeFrame(1).size() ? 0u : 1u) << cut;
        arrive(stream.substr(cut));
        EXPECT_THAT(std::exchange(times, {}), ElementsAre(1, 2)) << cut;
    }
    // The hardest split, one byte per read, so that even a header comes in pieces.
    for (char byte : stream) arrive({&byte, 1});
    EXPECT_THAT(times, ElementsAre(1, 2));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ServerOverTcp, TheLoginReplyReplacesTheConnectionInMidRead) {
    TcpPeer game;
    // Connects to the game peer from inside the handler of the login reply, while the old link
    // still has unread bytes.
    listen(scope(), LOGIN_SERVER_AUTHENTICATE_SUCCES,
           [&](const LoginAnswer& answer) { server->connect(answer.host.at(0).host, answer.host.at(0).port); });
    connect();
    server->authenticate().userLoginServer(
        {.loginId = "secret-id", .token = "secret-auth", .sessionKey = "secret-key"});
    settle();
    EXPECT_THAT(peer.last().take(), AllOf(testing::StartsWith(KEEPALIVE.substr(0, 4)), HasSubstr("secret-id"),
                                          HasSubstr("secret-auth"), HasSubstr("secret-key")));

    const auto reply = fmt::format(R"([{{"e":"scl.atn","tn":"secret-token","sct":[{{"host":"{}","port":{}}}]}}])",
                                   TcpPeer::HOST, game.port());
    // The time frame and the junk belong to the replaced connection. Had they been read, times
    // would hold a 1 and errors an entry.
    arrive(frameOf(reply) + timeFrame(1) + "not a frame");
    EXPECT_EQ(connects, 2);
    EXPECT_FALSE(peer.last().isOpen());

    server->authenticate().userGameServer(7, "secret-token");
    server->game().getChanges();
    peerSends(*this, game, timeFrame(2));
    // Authentication goes out under plugin id 0 and the game request under 1, in the order they
    // were asked for.
    EXPECT_EQ(game.last().take(),
              frameOf(R"([{"e":"usr.atn","uid":7,"tn":"secret-token"}])", 0) + frameOf(R"([{"e":"act.gch"}])"));
    EXPECT_THAT(times, ElementsAre(2));
    EXPECT_THAT(errors, IsEmpty());
    // The token is received once and sent once, and the three login values are sent too; none may
    // be readable anywhere in the log.
    EXPECT_THAT(Logger::text(), AllOf(HasSubstr(R"(SENDING: [{"e":"usr.atn","uid":7,"tn":"***"}])"),
                                      HasSubstr(R"(RECEIVED: {"e":"scl.atn","tn":"***")"), Not(HasSubstr("secret"))));
}

// A message's lines of the log wait for a turn of the loop that has nothing else to do, and keep their places before
// what its handlers log.
TEST_F(ServerOverTcp, LogsWhatItReceivedOnceTheLoopIsIdle) {
    listen(scope(), GAME_PLUGIN_SERVER_TIME, [](int time) { Logger::addMsg(fmt::format("heard {}", time)); });
    connect();
    peer.last().send(frameOf(R"([{"e":"srv.tim","t":1},{"e":"srv.tim","t":2}])"));
    // Turns the loop by hand and stops as soon as the times are heard, because an idle turn would
    // write the waiting lines before they could be counted.
    for (int turn = 0; turn < 1000 && times.empty(); ++turn) mainLoop().poll(10ms);
    ASSERT_THAT(times, ElementsAre(1, 2));
    EXPECT_EQ(Logger::pendingLines(), 2u);
    mainLoop().poll();
    EXPECT_EQ(Logger::pendingLines(), 0u);
    EXPECT_THAT(Logger::text(), HasSubstr("RECEIVED: {\"e\":\"srv.tim\",\"t\":1}\nheard 1\n"
                                          "RECEIVED: {\"e\":\"srv.tim\",\"t\":2}\nheard 2\n"));
}

TEST_F(ServerOverTcp, AListenerMayDropTheServerInMidRead) {
    listen(scope(), GAME_PLUGIN_SERVER_TIME, [this] { server.reset(); });
    connect();
    // After the reset in the first handler, neither the second command of the same frame nor the
    // next frame may be delivered.
    arrive(frameOf(R"([{"e":"srv.tim","t":1},{"e":"srv.tim","t":2}])") + timeFrame(3));
    EXPECT_THAT(times, ElementsAre(1));
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_FALSE(peer.last().isOpen());
}

TEST_F(ServerOverTcp, KeepsAnIdleConnectionAlive) {
    connect();
    advance(20s);
    // A request restarts the idle period. A period of 30 s fits the checks: sent at 20 s, quiet at
    // 49, one keepalive by 51, and two more by 111, due at 80 and 110.
    server->game().getChanges();
    advance(29s);
    EXPECT_EQ(peer.last().take(), frameOf(R"([{"e":"act.gch"}])"));
    advance(2s);
    EXPECT_EQ(peer.last().take(), KEEPALIVE);
    advance(60s);
    EXPECT_EQ(peer.last().take(), KEEPALIVE + KEEPALIVE);
}

TEST_F(ServerOverTcp, RequestsWithoutAnOpenConnectionAreDropped) {
    // Before any connect() a request leaves no trace, not even in the log.
    server->game().getChanges();
    EXPECT_EQ(Logger::text(), "");
    server->connect(TcpPeer::HOST, peer.port());
    // Asked while the connect is still pending: the request is logged, but nothing of it reaches
    // the peer later.
    server->game().checkMoney();
    settle();
    server->finalize();
    server->game().getChanges();
    settle();
    EXPECT_EQ(peer.last().take(), "");
    EXPECT_THAT(Logger::text(), AllOf(HasSubstr("act.pmn"), Not(HasSubstr("act.gch"))));
    EXPECT_THAT(errors, IsEmpty());
}

// A spinner opened over such a request would wait for its deadline; the failure's event closes it instead, once the
// handler that asked has returned, since it may open its spinner after the request.
TEST_F(ServerOverTcp, ARequestAfterTheConnectionWentFailsOnceItsHandlerReturns) {
    int failures = 0;
    listen(scope(), ManagerStream::ERROR, [&] { ++failures; });
    connect();
    peer.last().close();
    settle();
    server->game().getChanges();
    server->game().checkMoney();
    EXPECT_EQ(failures, 0) << "not while the handler that asked runs";
    settle();
    // Two requests share one event, and the log line names the first of them.
    EXPECT_EQ(failures, 1) << "lost by the server, once for the two";
    EXPECT_THAT(Logger::text(), HasSubstr("not sent, the connection is lost: [{\"e\":\"act.gch\""));

    connect();
    server->disconnect();
    server->game().checkMoney();
    settle();
    EXPECT_EQ(failures, 2) << "closed by the client";

    connect();
    server->game().getChanges();
    settle();
    EXPECT_THAT(peer.last().take(), HasSubstr("act.gch")) << "a new connection sends again";
    EXPECT_EQ(failures, 2);
}

TEST_F(ServerOverTcp, TellsHowTheConnectionEnded) {
    server->connect(TcpPeer::HOST, TcpPeer::refusingPort());
    settle();
    // The error text tells the endings apart: a refusal or an abort has one, an orderly close has
    // none. Each exchange clears the list for the next case.
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(Not(IsEmpty())));

    connect();
    peer.last().close();
    settle();
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(""));

    connect();
    peer.last().abort();
    server->game().getChanges();
    settle();
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(Not(IsEmpty())));

    connect();
    arrive(timeFrame(1) + "not a frame" + timeFrame(2));
    // A bad frame raises two events, first the plain closing and then the reason. The frame before
    // it is still delivered, the one after it is not.
    EXPECT_THAT(errors, ElementsAre("", HasSubstr("header acknowledgement")));
    EXPECT_THAT(times, ElementsAre(1));
    EXPECT_FALSE(peer.last().isOpen());
}

TEST_F(ServerOverTcp, FailingOverOnAFaultHearsItOnce) {
    listen(scope(), ERROR_CONNECTION, [this] { server->connect(TcpPeer::HOST, peer.port()); });
    connect();
    arrive("not a frame");
    arrive(timeFrame(1));
    // The reconnect happens on the first of the two events, so the reason that would follow from
    // the old connection is no longer heard.
    EXPECT_THAT(errors, ElementsAre(""));
    EXPECT_THAT(times, ElementsAre(1));
}

TEST_F(ServerOverTcp, AConnectTimesOutAfterTenSeconds) {
    server->connect(TcpPeer::HOST, peer.port());
    // The clock alone moves: the network gets no turn to finish the connect.
    mainLoop().clock().advanceTo(mainLoop().clock().elapsed() + 10s);
    // The peer is listening and would accept, so settle() would let the connect succeed; a single
    // frame at exactly 10 s runs just the deadline.
    mainLoop().runFrame();
    EXPECT_THAT(errors, ElementsAre(Not(IsEmpty())));
    EXPECT_EQ(connects, 0);
}

class Transport : public RuntimeTest {
protected:
    void connect() {
        // Listens before connecting so that CONNECTING is caught. Each call adds the listeners
        // again, so a test should call it once.
        for (const auto& kind :
             {HSEvent::CONNECTING, HSEvent::CONNECTED, HSEvent::DISCONNECTED, HSEvent::MESSAGE, HSEvent::ERROR}) {
            connection->events().listen(scope(), kind, [this](const HSEvent& event) { events.push_back(event); });
        }
        connection->connect(TcpPeer::HOST, peer.port());
        settle();
    }

    TcpPeer peer;
    Ref<HSConnection> connection = make<HSConnection>();
    std::vector<HSEvent> events;
};

TEST_F(Transport, QueuesWhatASlowPeerDoesNotTakeAtOnce) {
    // A run of one letter would compress to almost nothing; sent plain, the 12 MiB exceed what the
    // socket takes at once and the rest must queue.
    connection->setCompressionEnabled(false);
    connect();
    const std::string large(12 << 20, 'x');
    connection->send(1, large);
    connection->send(1, "last");
    settle();
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes. The short frame must
    // come after the whole large one.
    EXPECT_TRUE(peer.last().take() == frameOf(large, 1, {.compressionEnabled = false}) + frameOf("last"));
    EXPECT_EQ(connection->messagesSent(), 2u);
}

TEST_F(Transport, EncryptsWhileItHasAKeyAndClosesWithoutOne) {
    const std::string key(32, 'a');
    connection->updateEncryption(true, key);
    // Otherwise the 40 s below would bring a keepalive, which the peer would echo too.
    connection->setKeepaliveEnabled(false);
    // A rejected key throws and leaves the current one in force.
    EXPECT_THROW(connection->setEncryptionKey("abcd"), DataError);
    EXPECT_EQ(connection->encryptionKey(), key);

    // The peer returns the bytes untouched, so the connection has to decrypt what it encrypted
    // itself.
    peer.onData = [](TcpPeer::Connection& link) { link.send(link.take()); };
    connect();
    connection->send(3, "echo");
    advance(40s);
    EXPECT_EQ(connection->messagesSent(), 1u);
    EXPECT_EQ(connection->messagesReceived(), 1u);

    connection->setEncryptionKey("");
    // Encryption stays on but has no usable key, so the connection closes instead of sending plain
    // text. The events are checked without settling because they are raised within send(), and the
    // second send adds none.
    connection->send(1, "lost");
    connection->send(1, "lost too");
    using testing::_;
    using testing::FieldsAre;
    EXPECT_THAT(events,
                ElementsAre(FieldsAre("zuridariConnecting", _, _, _), FieldsAre("zuridariConnected", _, _, _),
                            FieldsAre("zuridariMessage", 3, toBytes("echo"), ""),
                            FieldsAre("zuridariDisconnected", _, _, ""),
                            FieldsAre("zuridariError", _, _, HasSubstr("valid encryption key is not provided"))));
    EXPECT_FALSE(connection->connected());
}

} // namespace
} // namespace qm::test
