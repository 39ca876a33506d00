/*
 * Carries one TCP connection on the main loop, from name lookup through connecting to reading and
 * writing. Once connected, it waits for the socket to be readable, reads one chunk and waits
 * again, while outgoing bytes stay queued until the socket takes them. Failure, the peer's close
 * and the owner's close all finish in `end`, which detaches the owner before a last signal goes
 * out.
 */
#include "platform/runtime/detail/socket_link.hpp"

#include "platform/runtime/detail/network_host.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/timer.hpp"

#include <boost/asio/connect.hpp>

#include <array>

namespace qm {
namespace asio = boost::asio;
using State = SocketActivity::State;

namespace {

constexpr auto LINGER = 5s;
// 64 MiB. With 60 MiB queued, a write of 5 MiB fails the link and none of it is queued.
constexpr std::size_t MAX_UNSENT = 64 << 20;

} // namespace

template <class F>
auto SocketLink::whileAlive(F handler) {
    // The weak reference keeps a pending wait from prolonging the link's life. The check of the
    // scope stops handlers that were already queued when `end` ran, since something else may still
    // hold the link.
    return [weak = weak_from_this(), handler = std::move(handler)](const auto&... results) {
        if (const auto self = weak.lock(); self && !self->_scope.closed()) handler(results...);
    };
}

SocketLink::SocketLink(Socket& owner) : _owner(&owner), _resolver(mainLoop().io()), _socket(mainLoop().io()) {}

void SocketLink::connect(const std::string& host, int port, Milliseconds timeout) {
    _activity.remotePort = port;
    if (host.empty() || port < 1 || port > 65535) return failSoon("invalid host or port");
    // One limit for lookup and connecting together, as only `onConnected` clears it.
    after(_scope, timeout, [this] { fail("timed out connecting"); });

    Error notNumeric;
    const auto address = asio::ip::make_address(host, notNumeric);
    if (!notNumeric) return connectTo({{address, static_cast<asio::ip::port_type>(port)}});
    _resolver.async_resolve(host, std::to_string(port), Tcp::resolver::numeric_service,
                            whileAlive([this](Error error, const Tcp::resolver::results_type& found) {
                                error ? fail(error.message()) : connectTo({found.begin(), found.end()});
                            }));
}

void SocketLink::connectTo(const std::vector<Tcp::endpoint>& endpoints) {
    // Asio comes back to the socket between one address and the next, so this handler keeps the link in memory.
    const auto done =
        whileAlive([this](Error error, const Tcp::endpoint&) { error ? fail(error.message()) : onConnected(); });
    asio::async_connect(_socket, endpoints,
                        [self = shared_from_this(), done](Error error, const Tcp::endpoint& at) { done(error, at); });
}

void SocketLink::onConnected() {
    // Drops the connect timeout but leaves the scope open, which `whileAlive` requires.
    _scope.clear();
    Error error;
    // `read` and `flush` run on the loop, so they must get `would_block` instead of stalling it.
    _socket.non_blocking(true, error);
    if (error) return fail(error.message());
    _socket.set_option(Tcp::no_delay(true), error);
    _activity.state = State::OPEN;
    _activity.localPort = _socket.local_endpoint(error).port();
    awaitData();
    _owner->_connected = true;
    _owner->connected.emit();
}

void SocketLink::awaitData() {
    _socket.async_wait(Tcp::socket::wait_read, whileAlive([this](Error) { read(); }));
}

void SocketLink::read() {
    std::array<std::uint8_t, 65536> buffer;
    Error error;
    const std::size_t count = _socket.read_some(asio::buffer(buffer), error);
    // A write that meets a reset uses the error up, and the read then sees only an orderly end.
    if (error == asio::error::eof && _writeError) return fail(_writeError.message());
    if (error == asio::error::eof) {
        if (Socket* owner = end()) owner->closed.emit();
        return;
    }
    if (error && error != asio::error::would_block) return fail(error.message());

    // Waits again before emitting, because a listener may end the link; nothing after the signal
    // touches it.
    awaitData();
    _activity.bytesRead += count;
    if (_owner && count > 0) _owner->received.emit(ByteView(buffer.data(), count));
}

void SocketLink::write(ByteView bytes) {
    if (_failing) return;
    if (_unsent.size() + bytes.size() > MAX_UNSENT) return failSoon("the peer does not read");
    _activity.bytesWritten += bytes.size();
    append(_unsent, bytes);
    if (!_awaitsRoom) flush();
}

void SocketLink::flush() {
    Error error;
    const std::size_t count = _socket.write_some(asio::buffer(_unsent), error);
    // Of 100000 bytes with 40000 taken, 60000 stay queued and `flush` runs again when there is
    // room.
    _unsent.erase(_unsent.begin(), _unsent.begin() + static_cast<std::ptrdiff_t>(count));
    // A broken connection is left for `read` to report, after it has delivered what the peer said last.
    if (error && error != asio::error::would_block) {
        _writeError = error;
        _unsent.clear();
    }

    _awaitsRoom = !_unsent.empty();
    if (_awaitsRoom) {
        _socket.async_wait(Tcp::socket::wait_write, whileAlive([this](Error) { flush(); }));
    } else if (_activity.state == State::CLOSING) {
        end();
    }
}

void SocketLink::close() {
    _owner = nullptr;
    // With bytes still queued, the link lives on without an owner until `flush` empties the queue,
    // the connection ends or `LINGER` runs out.
    if (_unsent.empty()) return void(end());
    _activity.state = State::CLOSING;
    after(_scope, LINGER, [this] { end(); });
}

void SocketLink::failSoon(std::string reason) {
    _failing = true;
    soon(_scope, [this, reason = std::move(reason)] { fail(reason); });
}

void SocketLink::fail(std::string reason) {
    if (Socket* owner = end()) owner->failed.emit(std::move(reason));
}

Socket* SocketLink::end() {
    // Erasing the link from the host's list may drop the last other reference while members are
    // still in use.
    const auto keepAlive = shared_from_this();
    Error ignored;
    _scope.close();
    _resolver.cancel();
    _socket.close(ignored);
    std::erase(networkHost().links, keepAlive);
    if (_owner) {
        _owner->_connected = false;
        _owner->_link.reset();
    }
    // Gives the owner once only: a later call returns null, so no second ending is signalled.
    return std::exchange(_owner, nullptr);
}

} // namespace qm
