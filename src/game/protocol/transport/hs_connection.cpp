/*
 * Runs one framed connection over a socket and turns what happens on it into events. Socket
 * callbacks feed received bytes to the reader, each whole frame becomes a MESSAGE, and both
 * directions share the same frame options. Every ending goes through close(), which stops the
 * keepalive, empties the reader and drops the socket before listeners hear of it.
 */
#include "game/protocol/transport/hs_connection.hpp"

#include "platform/runtime/socket.hpp"

namespace qm {

namespace {

constexpr auto CONNECT_TIMEOUT = 10s;

} // namespace

void HSConnection::connect(const std::string& host, int port) {
    close();
    _host = host;
    _port = port;
    // Reset before CONNECTING is raised, so listeners already see zero counts.
    _messagesSent = _messagesReceived = 0;

    _socket = make<Socket>();
    listen(_socket->connected, &HSConnection::onConnected);
    listen(_socket->received, &HSConnection::onData);
    listen(_socket->closed, [this] { onSocketEnded(HSEvent::DISCONNECTED, ""); });
    listen(_socket->failed, [this](const std::string& reason) { onSocketEnded(HSEvent::ERROR, reason); });

    raise(HSEvent::CONNECTING);
    // A listener of CONNECTING may have disconnected, which leaves no socket to use.
    if (_socket) _socket->connect(host, port, CONNECT_TIMEOUT);
}

void HSConnection::disconnect() {
    close();
    raise(HSEvent::DISCONNECTED);
}

void HSConnection::send(int pluginId, ByteView message) {
    if (!connected()) return;
    try {
        _socket->write(encodeFrame(pluginId, message, _options));
    } catch (const FrameError& fault) {
        return fail(fault);
    }
    // Each frame written restarts the wait, so a keepalive goes out only after a full idle
    // interval.
    if (_keepalive.running()) _keepalive.restart();
    // Reached only after a successful write; a frame that fails to encode is not counted.
    ++_messagesSent;
}

bool HSConnection::connected() const {
    return _socket && _socket->isConnected();
}

void HSConnection::updateCompression(bool enabled, std::size_t threshold) {
    setCompressionEnabled(enabled);
    setCompressionThreshold(threshold);
}

void HSConnection::setEncryptionKey(std::string_view hex) {
    auto key = fromHex(hex);
    // The size is in decoded bytes, so 32, 48 or 64 hex digits pass. A rejected key throws before
    // the assignment and leaves the old one in place.
    if (!key || !(key->empty() || key->size() == 16 || key->size() == 24 || key->size() == 32)) {
        throw DataError("Incorrect AES encryption key provided. Key myst be valid length (128 bit, 192 bit, 256 bit).");
    }
    _options.encryptionKey = std::move(*key);
}

void HSConnection::updateEncryption(bool enabled, std::string_view hexKey) {
    setEncryptionEnabled(enabled);
    setEncryptionKey(hexKey);
}

void HSConnection::updateKeepalive(bool enabled, int timeout) {
    setKeepaliveEnabled(enabled);
    setKeepaliveTimeout(timeout);
}

void HSConnection::onDispose() {
    close();
    Object::onDispose();
}

void HSConnection::onConnected() {
    if (_keepaliveEnabled) _keepalive.restart(std::chrono::seconds(_keepaliveTimeout));
    raise(HSEvent::CONNECTED);
}

void HSConnection::onData(ByteView bytes) {
    _reader.append(bytes);
    try {
        // A listener that closes the connection empties the reader, which ends the loop.
        while (auto frame = _reader.next(_options)) {
            ++_messagesReceived;
            raise(HSEvent::MESSAGE, {.pluginId = frame->pluginId, .message = std::move(frame->message)});
        }
    } catch (const FrameError& fault) {
        fail(fault);
    }
}

void HSConnection::onSocketEnded(const HSEvent::Kind& kind, const std::string& errorText) {
    close();
    raise(kind, {.errorText = errorText});
}

// Closes first, so listeners get DISCONNECTED and then ERROR with the reason.
void HSConnection::fail(const FrameError& fault) {
    disconnect();
    raise(HSEvent::ERROR, {.errorText = fault.what()});
}

void HSConnection::close() {
    _keepalive.stop();
    _reader.clear();
    _socket.reset();
}

void HSConnection::raise(const HSEvent::Kind& kind, HSEvent event) {
    event.type = kind.name();
    _events.dispatch(kind, std::move(event));
}

} // namespace qm
