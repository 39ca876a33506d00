/*
 * Runs TCP and HTTP servers on one shared context that advances only inside `pollAll`, so
 * callbacks run on the caller's thread. A connection has at most one wait pending in each
 * direction and counts its bytes; `allQuiet` holds those counts against the client's to tell
 * whether anything is still under way. `HttpPeer` hangs on `TcpPeer::onData`: it waits for a whole
 * request, picks a reply and closes the connection behind it. Living peers stand in a set for each
 * type, which the static methods walk.
 */
#include "support/runtime/loopback_peer.hpp"

#include "platform/runtime/network.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

namespace qm::test {
namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

template <typename Peer>
std::set<const Peer*>& living() {
    static std::set<const Peer*> peers;
    return peers;
}

/// Apart from the client's, so that a peer outlasts a relaunch.
asio::io_context& io() {
    // Never deleted, so that sockets destroyed at exit, such as the static one in `refusingPort`,
    // still have their context.
    static auto* const context = new asio::io_context(1);
    return *context;
}

const tcp::endpoint ANY_LOOPBACK_PORT{asio::ip::address_v4::loopback(), 0};

} // namespace

// Shared only so that a weak pointer can tell a late accept handler that the peer is gone.
struct TcpPeer::Listener {
    tcp::acceptor acceptor{io(), ANY_LOOPBACK_PORT};
};

struct TcpPeer::Connection::Wire {
    explicit Wire(tcp::socket accepted) : socket(std::move(accepted)) {}

    tcp::socket socket;
    // Pairs this end with the client's socket in `isQuiet`. Read at the start, since a closed
    // socket has no remote endpoint.
    int clientPort = 0;
    std::string unsent;
    std::uint64_t bytesRead = 0;
    // Counted when `send` queues them, so that bytes still in `unsent` keep the peer from being
    // quiet.
    std::uint64_t bytesWritten = 0;
    bool reading = true;
    bool awaitsRead = false;
    bool awaitsWrite = false;
    bool closing = false;
};

TcpPeer::Connection::Connection(std::unique_ptr<Wire> wire, TcpPeer& peer) : _wire(std::move(wire)), _peer(peer) {
    error_code ignored;
    _wire->clientPort = _wire->socket.remote_endpoint(ignored).port();
    _wire->socket.set_option(tcp::no_delay(true), ignored);
    // Without this, `read_some` and `write_some` could block the test's only thread.
    _wire->socket.non_blocking(true, ignored);
}

TcpPeer::Connection::~Connection() = default;

bool TcpPeer::Connection::isOpen() const {
    return _wire->socket.is_open();
}

void TcpPeer::Connection::send(ByteView data) {
    _wire->unsent += asText(data);
    _wire->bytesWritten += data.size();
    write();
}

void TcpPeer::Connection::close() {
    _wire->closing = true;
    write();
}

void TcpPeer::Connection::abort() {
    error_code ignored;
    // Lingering for zero seconds turns the close into a reset and discards what is unsent.
    _wire->socket.set_option(tcp::socket::linger(true, 0), ignored);
    _wire->socket.close(ignored);
}

void TcpPeer::Connection::setReading(bool value) {
    // A wait that is already pending stays so when reading is turned off; its handler then leaves
    // the data in the socket.
    _wire->reading = value;
    read();
}

void TcpPeer::Connection::read() {
    // `exchange` stands last, so the flag is set only when a wait really starts. `weak_from_this`
    // needs a shared owner, hence no call from the constructor.
    if (!isOpen() || !_wire->reading || std::exchange(_wire->awaitsRead, true)) return;
    _wire->socket.async_wait(tcp::socket::wait_read, [this, alive = weak_from_this()](error_code error) {
        if (alive.expired() || !isOpen()) return;
        _wire->awaitsRead = false;
        if (!_wire->reading) return;

        std::array<char, 65536> buffer;
        const std::size_t count = _wire->socket.read_some(asio::buffer(buffer), error);
        // A false alarm goes on with a count of 0. The client's hanging up is an error here and
        // closes this end too.
        if (error && error != asio::error::would_block) return void(_wire->socket.close(error));
        received.append(buffer.data(), count);
        _wire->bytesRead += count;
        read();
        if (count > 0 && _peer.onData) _peer.onData(*this);
    });
}

void TcpPeer::Connection::write() {
    if (!isOpen() || _wire->awaitsWrite) return;
    error_code error;
    // Sends what the socket takes now. Of 100 bytes it may take 60; the other 40 wait for it to
    // become writable, and a requested close waits with them.
    _wire->unsent.erase(0, _wire->socket.write_some(asio::buffer(_wire->unsent), error));
    if ((error && error != asio::error::would_block) || (_wire->unsent.empty() && _wire->closing)) {
        _wire->socket.close(error);
    } else if (!_wire->unsent.empty()) {
        _wire->awaitsWrite = true;
        _wire->socket.async_wait(tcp::socket::wait_write, [this, alive = weak_from_this()](error_code) {
            if (alive.expired()) return;
            _wire->awaitsWrite = false;
            write();
        });
    }
}

TcpPeer::TcpPeer() : _listener(std::make_shared<Listener>()), _port(_listener->acceptor.local_endpoint().port()) {
    living<TcpPeer>().insert(this);
    accept();
}

TcpPeer::~TcpPeer() {
    living<TcpPeer>().erase(this);
}

void TcpPeer::accept() {
    _listener->acceptor.async_accept([this, alive = std::weak_ptr(_listener)](error_code error, tcp::socket socket) {
        // Destroying the acceptor cancels the accept, but the handler still runs at a later poll,
        // when `this` must not be touched.
        if (alive.expired()) return;
        accept();
        if (error) return;
        auto connection = std::make_shared<Connection>(std::make_unique<Connection::Wire>(std::move(socket)), *this);
        // Kept for good, also after closing: `HttpPeer::_stalled` holds plain pointers to these.
        _connections.push_back(connection);
        connection->read();
        if (onAccept) onAccept(*connection);
    });
}

int TcpPeer::refusingPort() {
    // Bound for good and never listening, so that no other process can take the port meanwhile.
    static const tcp::socket holder(io(), ANY_LOOPBACK_PORT);
    return holder.local_endpoint().port();
}

bool TcpPeer::isQuiet() const {
    if (_speaksHttp) return true; // The client counts its requests itself.

    std::map<int, SocketActivity> clients;
    for (const SocketActivity& socket : networkActivity().sockets) {
        if (socket.remotePort == _port) clients[socket.localPort] = socket;
    }
    for (const auto& connection : _connections) {
        if (!connection->isOpen()) continue;
        const Connection::Wire& wire = *connection->_wire;
        // Taken out before the check for reading, so that a peer that does not read leaves no
        // remainder. No client socket for an open connection means that this end has yet to notice
        // the hanging up.
        const auto client = clients.extract(wire.clientPort);
        if (!wire.reading) continue;
        if (!client || client.mapped().bytesWritten != wire.bytesRead) return false;
        if (client.mapped().bytesRead != wire.bytesWritten) return false;
    }
    // What remains are client sockets not yet accepted here, or whose peer has closed without the
    // client having handled it.
    return clients.empty();
}

bool TcpPeer::pollAll() {
    // A context that has run out of work stops, and runs nothing more until it is restarted.
    io().restart();
    return io().poll() > 0;
}

bool TcpPeer::allQuiet() {
    return std::ranges::all_of(living<TcpPeer>(), &TcpPeer::isQuiet);
}

HttpPeer::HttpPeer() {
    living<HttpPeer>().insert(this);
    _tcp._speaksHttp = true;
    _tcp.onData = [this](TcpPeer::Connection& connection) { parse(connection); };
}

HttpPeer::~HttpPeer() {
    living<HttpPeer>().erase(this);
}

std::string HttpPeer::url(const std::string& path) const {
    return fmt::format("http://{}:{}{}", TcpPeer::HOST, _tcp.port(), path);
}

void HttpPeer::on(const std::string& path, std::function<Reply(const Request&)> handler) {
    _handlers[path] = std::move(handler);
}

void HttpPeer::reply(const std::string& path, Reply reply) {
    on(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void HttpPeer::release() {
    for (auto& [connection, reply] : std::exchange(_stalled, {})) {
        // Otherwise `answer` would stall it again. If the client has gone meanwhile, nothing is
        // sent.
        reply.fault = Fault::NONE;
        answer(*connection, std::move(reply));
    }
}

int HttpPeer::count(const std::string& path) const {
    return static_cast<int>(std::ranges::count(_requests, path, &Request::path));
}

std::size_t HttpPeer::allStalled() {
    std::size_t count = 0;
    for (const HttpPeer* peer : living<HttpPeer>()) {
        // Requests that the client has given up no longer count once their connection has closed.
        for (const auto& stalled : peer->_stalled) count += stalled.first->isOpen();
    }
    return count;
}

// Called anew for each piece that arrives, and takes nothing until the request is complete. With
// the head ending at 80 and a length of 10, the body starts at 84 and 94 bytes are needed.
void HttpPeer::parse(TcpPeer::Connection& connection) {
    const std::size_t headEnd = connection.received.find("\r\n\r\n");
    if (headEnd == std::string::npos) return;

    Request request;
    std::istringstream head(connection.received.substr(0, headEnd));
    std::string target, version;
    head >> request.method >> target >> version;
    const std::size_t mark = target.find('?');
    request.path = target.substr(0, mark);
    if (mark != std::string::npos) request.query = target.substr(mark + 1);
    // `std::ws` eats the blank after the colon and the "\n" left from the line before. The last
    // value has no "\r" and runs to the end of the text, which ends the loop.
    for (std::string name, value;
         std::getline(head >> std::ws, name, ':') && std::getline(head >> std::ws, value, '\r');) {
        for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        request.headers[name] = value;
    }

    const auto length = request.headers.find("content-length");
    const std::size_t bodyStart = headEnd + 4;
    const std::size_t bodySize = length == request.headers.end() ? 0 : std::stoul(length->second);
    if (connection.received.size() < bodyStart + bodySize) return;
    request.body = connection.take().substr(bodyStart, bodySize);
    // Recorded before it is answered, so a handler that calls `count` finds its own request
    // included.
    _requests.push_back(request);
    answer(connection, replyTo(request));
}

HttpPeer::Reply HttpPeer::replyTo(const Request& request) {
    // After `failNext(path, 2)` the counter reads 2, then 1, for two failures; at 0 the handler
    // takes over.
    if (_failures[request.path]-- > 0) return {.status = 500};
    const auto handler = _handlers.find(request.path);
    return handler == _handlers.end() ? Reply{.status = 404} : handler->second(request);
}

void HttpPeer::answer(TcpPeer::Connection& connection, Reply reply) {
    if (reply.fault == Fault::STALL) return void(_stalled.emplace_back(&connection, std::move(reply)));
    if (reply.fault != Fault::DROP) {
        // One request a connection: libcurl silently repeats a request that dies on a reused one, which spoils counts.
        std::string head = fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\n", reply.status);
        if (reply.fault != Fault::NO_LENGTH) reply.headers["Content-Length"] = std::to_string(reply.body.size());
        for (const auto& [name, value] : reply.headers) head += fmt::format("{}: {}\r\n", name, value);
        // The full length is already announced: a body of 10 bytes promises 10 and delivers 5.
        if (reply.fault == Fault::CUT_SHORT) reply.body.resize(reply.body.size() / 2);
        connection.send(head + "\r\n" + reply.body);
    }
    connection.close();
}

} // namespace qm::test
