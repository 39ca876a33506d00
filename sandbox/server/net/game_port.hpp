#pragma once

#include "platform/base/json.hpp"

namespace boost::asio {
class io_context;
}

namespace qm::sandbox {

/// Frames of command objects over TCP. A connection is known by a number, its link.
class GamePort {
public:
    struct Events {
        std::function<void(int link, const Json& command)> received;
        /// Not raised inside `send`.
        std::function<void(int link)> closed;
    };

    struct Traffic {
        int clientPort = 0;
        /// All of which have been handled.
        std::uint64_t bytesRead = 0;
        /// Whether or not they have left yet.
        std::uint64_t bytesWritten = 0;
    };

    GamePort(boost::asio::io_context& io, Events events);
    ~GamePort();

    int port() const;
    void setAccepting(bool accepting);
    /// As one frame. Like `close`, it does nothing for a link that has closed.
    void send(int link, const Json::Items& commands);
    void close(int link);
    void closeAll();
    std::vector<Traffic> traffic() const;

private:
    class Connection;
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace qm::sandbox
