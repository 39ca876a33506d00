#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace qm::sandbox {

struct WebRequest {
    /// Without the leading "/".
    std::string path;
    /// Without the "?".
    std::string query;
    std::string body;
    /// Of the body, with its parameters ("multipart/form-data; boundary=...").
    std::string contentType{};
};

struct WebReply {
    /// A status that closes the connection without a word.
    static constexpr int HANG_UP = 0;

    std::string body;
    int status = 200;
};

/// HTTP/1.1 with kept connections.
class WebPort {
public:
    /// The largest request body that is read; a longer one closes the connection. It takes an upload of a 1080x1920
    /// picture in any of the forms that the client sends (a JPEG at quality 100, or a PNG, of noise at worst) with
    /// room to spare, and still keeps a client from filling the server's memory.
    static constexpr std::size_t BODY_LIMIT = 16 * 1024 * 1024;

    /// May be called later, and after the client has gone.
    using Respond = std::function<void(WebReply)>;
    using Handler = std::function<void(const WebRequest&, const Respond&)>;

    WebPort(boost::asio::io_context& io, int port, Handler handler);
    ~WebPort();

    int port() const;

private:
    class Connection;
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace qm::sandbox
