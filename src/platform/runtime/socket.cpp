/*
 * Gives each connection a `SocketLink` that the network host's list shares in owning, while the
 * socket holds it only weakly and drops it on `close`.
 */
#include "platform/runtime/socket.hpp"

#include "platform/runtime/detail/network_host.hpp"
#include "platform/runtime/detail/socket_link.hpp"

namespace qm {

void Socket::connect(const std::string& host, int port, Milliseconds timeout) {
    close();
    // `close` comes first even here, but a disposed socket gets no new link.
    if (disposed()) return;
    const auto link = std::make_shared<SocketLink>(*this);
    networkHost().links.push_back(link);
    _link = link;
    link->connect(host, port, timeout);
}

void Socket::write(ByteView bytes) {
    if (const auto link = _link.lock(); link && _connected) link->write(bytes);
}

void Socket::close() {
    _connected = false;
    if (const auto link = std::exchange(_link, {}).lock()) link->close();
}

} // namespace qm
