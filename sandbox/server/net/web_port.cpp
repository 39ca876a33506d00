/*
 * Serves HTTP on the sockets that a listener hands over, one request at a time on each connection.
 * A request goes to the handler with a function for the reply, and the next is read only once that
 * reply is written and the connection is to be kept. Pending reads, writes and owed replies own
 * the connection; the port holds it weakly and closes what is left when it goes.
 */
#include "sandbox/server/net/web_port.hpp"

#include "platform/base/fault.hpp"
#include "sandbox/server/net/listener.hpp"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <optional>

namespace qm::sandbox {

namespace http = boost::beast::http;

struct WebPort::State {
    Handler handler;
    std::vector<std::weak_ptr<Connection>> connections;
    // Declared last, so it is destroyed first, while the handler and the list that its callback
    // uses still exist.
    std::optional<Listener> listener;
};

/// Lives while it reads, writes or is owed a reply. Once its socket is closed it leaves the handler alone.
class WebPort::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(const Handler& handler, Tcp::socket socket) : _handler(handler), _socket(std::move(socket)) {}

    void read() {
        // A parser takes a single message, so each read needs a new one. `_buffer` stays, as it
        // may already hold the start of the next request.
        _parser.emplace();
        _parser->body_limit(BODY_LIMIT);
        http::async_read(_socket, _buffer, *_parser, [this, self = shared_from_this()](auto error, std::size_t) {
            if (error || !_socket.is_open()) return;
            _request = _parser->release();
            guarded([&] { _handler(parsed(), [self](WebReply reply) { self->write(std::move(reply)); }); });
        });
    }

    void close() {
        boost::system::error_code ignored;
        _socket.close(ignored);
    }

private:
    WebRequest parsed() const {
        // "/a/b?x=1" gives the path "a/b" and the query "x=1". Without a "?" the mark is `npos`,
        // and the path is the whole target.
        std::string_view target(_request.target().data(), _request.target().size());
        if (target.starts_with('/')) target.remove_prefix(1);
        const auto mark = target.find('?');
        const auto type = _request.find(http::field::content_type);
        return {std::string(target.substr(0, mark)), mark == target.npos ? "" : std::string(target.substr(mark + 1)),
                _request.body(), type == _request.end() ? "" : std::string(type->value())};
    }

    void write(WebReply reply) {
        if (reply.status == WebReply::HANG_UP) return close();
        // Kept in a member because the asynchronous write uses it until its handler runs.
        _response = {static_cast<http::status>(reply.status), _request.version(), std::move(reply.body)};
        _response.keep_alive(_request.keep_alive());
        _response.prepare_payload();
        http::async_write(_socket, _response, [this, self = shared_from_this()](auto error, std::size_t) {
            if (!error && _response.keep_alive()) read();
        });
    }

    const Handler& _handler;
    Tcp::socket _socket;
    boost::beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    http::request<http::string_body> _request;
    http::response<http::string_body> _response;
};

WebPort::WebPort(boost::asio::io_context& io, int port, Handler handler) : _state(std::make_unique<State>()) {
    _state->handler = std::move(handler);
    _state->listener.emplace(io, port, [this](Tcp::socket socket) {
        const auto connection = std::make_shared<Connection>(_state->handler, std::move(socket));
        std::erase_if(_state->connections, [](const auto& each) { return each.expired(); });
        _state->connections.push_back(connection);
        connection->read();
    });
}

WebPort::~WebPort() {
    // An owed reply can keep a connection past this point, when the handler it refers to is gone.
    // With the socket closed, no read reaches that handler.
    for (const auto& each : _state->connections) {
        if (const auto connection = each.lock()) connection->close();
    }
}

int WebPort::port() const {
    return _state->listener->port();
}

} // namespace qm::sandbox
