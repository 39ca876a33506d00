#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct SocketActivity {
    /// CLOSING: its owner has closed it and it is sending what was queued.
    enum class State { CONNECTING, OPEN, CLOSING };

    State state = State::CONNECTING;
    int remotePort = 0;
    /// What the peer knows this socket by; 0 while it connects.
    int localPort = 0;
    /// Handed to `Socket::write`, whether or not they have left yet, and delivered by `Socket::received`.
    std::uint64_t bytesWritten = 0;
    std::uint64_t bytesRead = 0;
};

/// What is outstanding. Compared with a server's own counts it tells when the network has come to rest, which is when
/// a virtual clock may move on.
struct NetworkActivity {
    /// The address of every request that has not been answered, local files among them.
    std::vector<std::string> requests;
    std::vector<SocketActivity> sockets;
};

NetworkActivity networkActivity();

} // namespace qm
