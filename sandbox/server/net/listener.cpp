/*
 * Holds one loopback acceptor, replaced each time accepting is switched; every accepted socket
 * goes to the callback before the next accept is queued.
 */
#include "sandbox/server/net/listener.hpp"

namespace qm::sandbox {

Listener::Listener(boost::asio::io_context& io, int port, std::function<void(Tcp::socket)> accepted)
    : _port(port), _accepted(std::move(accepted)), _io(io) {
    setAccepting(true);
}

void Listener::setAccepting(bool accepting) {
    bind();
    if (!accepting) return;
    _acceptor->listen();
    accept();
}

void Listener::bind() {
    // The old acceptor goes first, or its own hold on the port could fail the new bind. Its
    // pending accept is cancelled, and the handler then finds `alive` expired and leaves `this`
    // alone.
    _acceptor.reset();
    _acceptor = std::make_shared<Tcp::acceptor>(_io, Tcp::v4());
    _acceptor->set_option(Tcp::acceptor::reuse_address(true));
    boost::system::error_code error;
    _acceptor->bind({boost::asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(_port)}, error);
    if (error) throw std::runtime_error(fmt::format("cannot listen on port {}: {}", _port, error.message()));
    // Port 0 becomes the real number here, so later binds return to the same port.
    _port = _acceptor->local_endpoint().port();
}

void Listener::accept() {
    _acceptor->async_accept([this, alive = std::weak_ptr(_acceptor)](auto error, Tcp::socket socket) {
        if (alive.expired()) return;
        // Without it a second small write waits for the first one's acknowledgement.
        if (!error) socket.set_option(Tcp::no_delay(true), error);
        if (!error) _accepted(std::move(socket));
        accept();
    });
}

} // namespace qm::sandbox
