#pragma once

#include "platform/runtime/network.hpp"
#include "platform/runtime/socket.hpp"

#include <boost/asio/ip/tcp.hpp>

namespace qm {

/// One connection of a `Socket`. The network host holds it until it ends, which may be after its owner has gone.
class SocketLink : public std::enable_shared_from_this<SocketLink> {
public:
    explicit SocketLink(Socket& owner);

    const SocketActivity& activity() const { return _activity; }

    void connect(const std::string& host, int port, Milliseconds timeout);
    void write(ByteView bytes);
    /// The owner hears nothing more.
    void close();
    /// Ends the link at once, and gives the owner that is still to be told.
    Socket* end();

private:
    using Tcp = boost::asio::ip::tcp;
    using Error = boost::system::error_code;

    /// A completion handler that does nothing once the link has ended.
    template <class F>
    auto whileAlive(F handler);

    void connectTo(const std::vector<Tcp::endpoint>& endpoints);
    void onConnected();
    void awaitData();
    void read();
    void flush();
    void failSoon(std::string reason);
    void fail(std::string reason);

    Socket* _owner;
    SocketActivity _activity;
    Tcp::resolver _resolver;
    Tcp::socket _socket;
    Bytes _unsent;
    bool _awaitsRoom = false;
    bool _failing = false;
    Error _writeError;
    Scope _scope;
};

} // namespace qm
