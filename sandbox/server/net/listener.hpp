#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace qm::sandbox {

using Tcp = boost::asio::ip::tcp;

/// Accepts connections on a loopback port for as long as it lives.
class Listener {
public:
    /// Port 0 takes a free one. Throws when the port is taken.
    Listener(boost::asio::io_context& io, int port, std::function<void(Tcp::socket)> accepted);

    int port() const { return _port; }
    /// While false, connections are refused, and the port stays ours.
    void setAccepting(bool accepting);

private:
    void bind();
    void accept();

    std::shared_ptr<Tcp::acceptor> _acceptor;
    int _port;
    std::function<void(Tcp::socket)> _accepted;
    boost::asio::io_context& _io;
};

} // namespace qm::sandbox
