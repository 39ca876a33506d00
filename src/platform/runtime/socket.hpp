#pragma once

#include "platform/base/bytes.hpp"
#include "platform/base/object.hpp"
#include "platform/runtime/clock.hpp"

#include <string>

namespace qm {

class SocketLink;

/// A TCP connection that never blocks. Its signals are never raised inside a call on it, and none follows `close`.
class Socket : public Object {
public:
    Signal<> connected;
    /// The bytes are valid during the call only.
    Signal<ByteView> received;
    /// The peer hung up in good order.
    Signal<> closed;
    /// It could not connect, or the connection broke. Carries the reason.
    Signal<std::string> failed;

    /// Closes any earlier connection. The time-out covers the name's look-up too.
    void connect(const std::string& host, int port, Milliseconds timeout = 20s);
    bool isConnected() const { return _connected; }

    /// What the system does not take at once is queued. Dropped when it is not connected.
    void write(ByteView bytes);

    /// What is still queued is sent first, if the peer takes it within a few seconds.
    void close();

protected:
    void onDispose() override { close(); }

private:
    friend class SocketLink;

    std::weak_ptr<SocketLink> _link;
    bool _connected = false;
};

} // namespace qm
