/*
 * Numbers each accepted socket as a link and carries lists of JSON commands both ways in frames.
 * Incoming bytes pass through the connection's `FrameReader`, and its commands go to
 * `Events::received` one by one; outgoing commands are joined into one list, framed and queued.
 * The port and its connections share `State` without a lock, so calls belong on the thread that
 * runs the `io_context`.
 */
#include "sandbox/server/net/game_port.hpp"

#include "game/protocol/frame/command_list.hpp"
#include "game/protocol/frame/frame.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/server/net/listener.hpp"

#include <boost/asio/write.hpp>

namespace qm::sandbox {
namespace {

constexpr int GAME_PLUGIN = 1;

} // namespace

struct GamePort::State {
    Events events;
    std::map<int, std::shared_ptr<Connection>> connections;
    int lastLink = 0;
    std::optional<Listener> listener;
};

/// Its pending operations keep it alive. Once its socket is closed it no longer touches the port, which may be gone.
class GamePort::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(GamePort& port, int link, Tcp::socket socket) : _port(port), _link(link), _socket(std::move(socket)) {
        // With an error code, a peer that has already gone leaves port 0 here instead of throwing.
        boost::system::error_code ignored;
        traffic.clientPort = _socket.remote_endpoint(ignored).port();
    }

    Traffic traffic;

    void read() {
        _socket.async_read_some(boost::asio::buffer(_chunk), [this, self = shared_from_this()](auto error, auto size) {
            if (!_socket.is_open()) return;
            if (error || !take({_chunk.data(), size})) return _port.close(_link);
            // A command just handled may have closed this link; no new read is started then.
            if (_socket.is_open()) read();
        });
    }

    // One `async_write` runs at a time, or frames could interleave. If A, B and C are written in a
    // row, A leaves at once while B and C gather in `_queued` and follow together.
    void write(ByteView bytes) {
        traffic.bytesWritten += bytes.size();
        append(_queued, bytes);
        if (_sending.empty()) sendQueued();
    }

    void close() {
        boost::system::error_code ignored;
        _socket.close(ignored);
    }

private:
    /// False after a frame that cannot be read.
    bool take(ByteView bytes) {
        traffic.bytesRead += bytes.size();
        _reader.append(bytes);
        try {
            // One read may bring several frames or only part of one, so this takes whatever is
            // complete.
            while (const auto frame = _reader.next()) {
                const Json commands = parseCommandList(asText(frame->message));
                for (const Json& command : commands.items()) {
                    // Checked before each command, since an earlier one in the same list may have
                    // closed the link.
                    if (_socket.is_open()) _port._state->events.received(_link, command);
                }
            }
            return true;
        } catch (const DataError& error) {
            reportNotice(fmt::format("sandbox: closed a connection after a bad frame: {}", error.what()));
            return false;
        }
    }

    void sendQueued() {
        // The buffer must stay untouched until the write completes. Swapping in an empty queue
        // leaves `_sending` empty, which tells `write` that nothing is under way.
        _sending = std::exchange(_queued, {});
        if (_sending.empty()) return;
        boost::asio::async_write(_socket, boost::asio::buffer(_sending),
                                 [this, self = shared_from_this()](auto error, std::size_t) {
                                     if (!_socket.is_open()) return;
                                     error ? _port.close(_link) : sendQueued();
                                 });
    }

    GamePort& _port;
    int _link;
    Tcp::socket _socket;
    FrameReader _reader;
    std::array<std::uint8_t, 16384> _chunk;
    Bytes _sending;
    Bytes _queued;
};

GamePort::GamePort(boost::asio::io_context& io, Events events) : _state(std::make_unique<State>()) {
    _state->events = std::move(events);
    _state->listener.emplace(io, 0, [this](Tcp::socket socket) {
        // Links count up from 1 and are not reused, so a late call for a closed link cannot reach
        // another client.
        const int link = ++_state->lastLink;
        (_state->connections[link] = std::make_shared<Connection>(*this, link, std::move(socket)))->read();
    });
}

GamePort::~GamePort() {
    for (const auto& [link, connection] : _state->connections) connection->close();
}

int GamePort::port() const {
    return _state->listener->port();
}

void GamePort::setAccepting(bool accepting) {
    _state->listener->setAccepting(accepting);
}

void GamePort::send(int link, const Json::Items& commands) {
    if (const auto connection = valueAt(_state->connections, link)) {
        // As the list's JSON, without copying the commands into one.
        std::string list = "[";
        for (const Json& command : commands) {
            if (&command != commands.data()) list += ',';
            command.dumpTo(list);
        }
        list += ']';
        connection->write(encodeFrame(GAME_PLUGIN, list));
    }
}

void GamePort::close(int link) {
    // Taken out of the map first, so a repeated close finds nothing and `closed` is reported once
    // per link.
    if (const auto entry = _state->connections.extract(link)) {
        entry.mapped()->close();
        _state->events.closed(link);
    }
}

void GamePort::closeAll() {
    while (!_state->connections.empty()) close(_state->connections.begin()->first);
}

std::vector<GamePort::Traffic> GamePort::traffic() const {
    std::vector<Traffic> all;
    for (const auto& [link, connection] : _state->connections) all.push_back(connection->traffic);
    return all;
}

} // namespace qm::sandbox
