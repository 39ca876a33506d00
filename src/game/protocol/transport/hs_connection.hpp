#pragma once

#include "game/protocol/frame/frame.hpp"
#include "platform/base/object.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

class HSConnection;
class Socket;

/// What a connection tells its listeners.
struct HSEvent {
    using Kind = Event<HSConnection, HSEvent>;

    static constexpr Kind CONNECTING{"zuridariConnecting"};
    static constexpr Kind CONNECTED{"zuridariConnected"};
    /// The peer has closed, or `disconnect` was called.
    static constexpr Kind DISCONNECTED{"zuridariDisconnected"};
    static constexpr Kind MESSAGE{"zuridariMessage"};
    /// The socket failed; or, right after DISCONNECTED, a frame could not be read or written.
    static constexpr Kind ERROR{"zuridariError"};

    std::string_view type; ///< The name of one of the above.
    int pluginId = 0;
    Bytes message;
    std::string errorText;
};

/// One framed TCP connection that keeps itself alive. It connects once: the next attempt takes a new object. A
/// listener may disconnect or drop it at any event, and nothing more of what was read is delivered.
class HSConnection : public Object {
public:
    Dispatcher& events() { return _events; }

    /// A failure, or ten seconds without an answer, raises ERROR.
    void connect(const std::string& host, int port);
    /// Always raises DISCONNECTED. Disposing closes without an event.
    void disconnect();
    /// Writes one frame; it is dropped unless connected.
    void send(int pluginId, ByteView message);

    bool connected() const;
    const std::string& host() const { return _host; }
    int port() const { return _port; }
    /// Frames since `connect`, keepalives included.
    std::uint64_t messagesSent() const { return _messagesSent; }
    std::uint64_t messagesReceived() const { return _messagesReceived; }

    /// Compression and encryption apply from the next frame on, in both directions.
    bool compressionEnabled() const { return _options.compressionEnabled; }
    void setCompressionEnabled(bool enabled) { _options.compressionEnabled = enabled; }
    std::size_t compressionThreshold() const { return _options.compressionThreshold; }
    void setCompressionThreshold(std::size_t bytes) { _options.compressionThreshold = bytes; }
    void updateCompression(bool enabled, std::size_t threshold);

    bool encryptionEnabled() const { return _options.encryptionEnabled; }
    void setEncryptionEnabled(bool enabled) { _options.encryptionEnabled = enabled; }
    /// In hexadecimal; "" is no key. The setter throws DataError for anything but 16, 24 or 32 bytes.
    std::string encryptionKey() const { return toHex(_options.encryptionKey); }
    void setEncryptionKey(std::string_view hex);
    void updateEncryption(bool enabled, std::string_view hexKey);

    /// The keepalive's settings are read when the socket connects. Its timeout is in seconds.
    bool keepaliveEnabled() const { return _keepaliveEnabled; }
    void setKeepaliveEnabled(bool enabled) { _keepaliveEnabled = enabled; }
    int keepaliveTimeout() const { return _keepaliveTimeout; }
    void setKeepaliveTimeout(int seconds) { _keepaliveTimeout = seconds; }
    void updateKeepalive(bool enabled, int timeout);

protected:
    void onDispose() override;

private:
    void onConnected();
    void onData(ByteView bytes);
    void onSocketEnded(const HSEvent::Kind& kind, const std::string& errorText);
    void fail(const FrameError& fault);
    void close();
    void raise(const HSEvent::Kind& kind, HSEvent event = {});

    Dispatcher _events;
    Ref<Socket> _socket;
    Timer _keepalive{scope(), 0s, Timer::REPEAT, [this] { send(0, {}); }};
    FrameReader _reader;
    FrameOptions _options;
    std::string _host;
    int _port = 0;
    std::uint64_t _messagesSent = 0;
    std::uint64_t _messagesReceived = 0;
    bool _keepaliveEnabled = true;
    int _keepaliveTimeout = 30;
};

} // namespace qm
