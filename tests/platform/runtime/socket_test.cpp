/*
 * Runs one `Socket` against a local TCP peer and writes everything it signals into a single
 * string, so that a test can compare both the events and their order. A test connects, lets either
 * side write or hang up, and settles the loop before it looks. Signals must come from the loop and
 * never from inside a call. Slow, silent and vanished peers are covered, as are sockets dropped or
 * reused by their own listeners.
 */
#include "platform/runtime/network.hpp"
#include "platform/runtime/socket.hpp"
#include "support/runtime/runtime_test.hpp"

namespace qm {
namespace {

using test::TcpPeer;

class SocketTest : public test::RuntimeTest {
protected:
    // The listeners stay on the socket through reconnects, so `_heard` grows over several
    // connections unless a test empties it.
    SocketTest() {
        _socket->connected.connect(scope(), [this] { _heard += "<connected>"; });
        _socket->received.connect(scope(), [this](ByteView bytes) { _heard += asText(bytes); });
        _socket->closed.connect(scope(), [this] { _heard += "<closed>"; });
        _socket->failed.connect(scope(), [this] { _heard += "<failed>"; });
    }

    void connect(const std::string& host = TcpPeer::HOST) {
        _socket->connect(host, _peer.port());
        settle();
    }

    TcpPeer _peer;
    Ref<Socket> _socket = make<Socket>();
    std::string _heard;
};

TEST_F(SocketTest, TalksUntilThePeerHangsUp) {
    // Written before there is a connection, this is dropped and not queued: the peer receives
    // "ping" alone.
    _socket->write("too early");
    connect("localhost");
    _socket->write("ping");
    _peer.last().send("pong");
    settle();
    EXPECT_EQ(_peer.last().received, "ping");

    _peer.last().send("bye");
    _peer.last().close();
    settle();
    EXPECT_EQ(_heard, "<connected>pongbye<closed>");
    EXPECT_FALSE(_socket->isConnected());
}

TEST_F(SocketTest, FailsOnceAndNeverInsideTheCall) {
    // The last port is out of range and would become the peer's real one if cut to 16 bits: 65536
    // + 5000 would turn into 5000 and connect.
    for (const int port : {TcpPeer::refusingPort(), 0, 65536 + _peer.port()}) {
        _socket->connect(TcpPeer::HOST, port);
        EXPECT_EQ(_heard, "");
        advance(30s);
        EXPECT_EQ(std::exchange(_heard, {}), "<failed>") << port;
    }
    connect();
    _peer.last().abort();
    settle();
    EXPECT_EQ(_heard, "<connected><failed>");
}

TEST_F(SocketTest, TimesOutConnecting) {
    _socket->connect("localhost", _peer.port(), 1s);
    mainLoop().advance(1s); // The network gets no turn, so the look-up never comes back.
    EXPECT_EQ(_heard, "<failed>");
    // Now the network gets its turn, and the late look-up must not bring a second event.
    settle();
    EXPECT_EQ(_heard, "<failed>");
}

TEST_F(SocketTest, QueuesForASlowPeerAndSendsItAllEvenAfterItsOwnerIsGone) {
    connect();
    _peer.last().setReading(false);
    std::string sent;
    // Sixteen blocks of 1 MiB, from 'a' to 'p'; the differing letters would show a block lost or
    // out of order.
    for (char letter = 'a'; letter < 'q'; ++letter) {
        const std::string block(1 << 20, letter);
        _socket->write(block);
        sent += block;
    }
    // Dropping the last reference does not discard the queue: the connection lives on as CLOSING
    // until the peer has taken everything.
    _socket.reset();
    settle();
    EXPECT_EQ(networkActivity().sockets.at(0).state, SocketActivity::State::CLOSING);

    _peer.last().setReading(true);
    settle();
    EXPECT_TRUE(_peer.last().received == sent);
    EXPECT_FALSE(_peer.last().isOpen());
    EXPECT_EQ(_heard, "<connected>");
}

TEST_F(SocketTest, GivesUpOnAPeerThatNeverReads) {
    connect();
    _peer.last().setReading(false);
    _socket->write(Bytes(16 << 20));
    _socket->close();
    // A closed socket waits for its queue only so long, and is gone within these ten seconds.
    advance(10s);
    EXPECT_TRUE(networkActivity().sockets.empty());

    // Nor does the queue grow without end while it stays open.
    connect();
    _peer.last().setReading(false);
    _socket->write(Bytes(40 << 20));
    _socket->write(Bytes(40 << 20));
    // Closing it ourselves brought no "<closed>", and overfilling the queue with 80 MiB is not
    // reported inside the call.
    EXPECT_EQ(std::exchange(_heard, {}), "<connected><connected>");
    settle();
    EXPECT_EQ(_heard, "<failed>");
    EXPECT_FALSE(_socket->isConnected());
}

TEST_F(SocketTest, AListenerMayReconnectOrDropTheSocket) {
    // Runs after the fixture's own listener has noted the text. Both branches change the socket
    // while it is still signalling: one starts a new connection, the other releases the socket.
    // Neither is followed by "<closed>", although the peer hangs up each time.
    _socket->received.connect(scope(), [this](ByteView bytes) {
        asText(bytes) == "move" ? _socket->connect(TcpPeer::HOST, _peer.port()) : _socket.reset();
    });
    for (connect(); const char* order : {"move", "stop"}) {
        auto& connection = _peer.last();
        connection.send(order);
        connection.close();
        settle();
    }
    EXPECT_EQ(_heard, "<connected>move<connected>stop");
}

TEST_F(SocketTest, FallsSilentWhenClosedWhileConnectingOrWhenTheRuntimeEnds) {
    _socket->connect(TcpPeer::HOST, _peer.port());
    _socket->close();
    advance(30s);
    EXPECT_EQ(_heard, "");

    connect();
    relaunch();
    // The socket outlives its runtime here; a write to it must do no harm and signal nothing.
    _socket->write("into the void");
    settle();
    EXPECT_EQ(_heard, "<connected>");
    EXPECT_FALSE(_socket->isConnected());
}

} // namespace
} // namespace qm
