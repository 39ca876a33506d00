#pragma once

#include "platform/base/bytes.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

/// A TCP server on a free loopback port that does only what the test tells it to. It has no thread:
/// `TestRuntime::settle` runs it, until both ends have seen everything.
class TcpPeer {
public:
    static constexpr const char* HOST = "127.0.0.1";

    /// One accepted connection. It stays readable after it has closed.
    class Connection : public std::enable_shared_from_this<Connection> {
    public:
        struct Wire;

        Connection(std::unique_ptr<Wire> wire, TcpPeer& peer);
        ~Connection();

        /// What has arrived and has not been taken.
        std::string received;

        std::string take() { return std::exchange(received, {}); }
        void send(ByteView data);

        /// Hangs up in good order once all has been sent.
        void close();
        /// Breaks the connection off with a reset.
        void abort();
        bool isOpen() const;

        /// A peer that does not read lets the client's writes back up.
        void setReading(bool value);

    private:
        friend class TcpPeer;

        void read();
        void write();

        std::unique_ptr<Wire> _wire;
        TcpPeer& _peer;
    };

    TcpPeer();
    ~TcpPeer();
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    std::function<void(Connection&)> onAccept;
    std::function<void(Connection&)> onData;

    int port() const { return _port; }

    /// Every connection ever accepted, oldest first; `last` throws when there is none.
    const std::vector<std::shared_ptr<Connection>>& connections() const { return _connections; }
    Connection& last() { return *_connections.at(_connections.size() - 1); }

    /// A port on which connections are refused.
    static int refusingPort();

    /// Lets all peers handle what has arrived. True when there was anything.
    static bool pollAll();

    /// Whether the client's sockets and all peers have each handled what the other wrote, hanging up included.
    static bool allQuiet();

private:
    friend class HttpPeer;
    struct Listener;

    void accept();
    bool isQuiet() const;

    std::shared_ptr<Listener> _listener;
    int _port = 0;
    bool _speaksHttp = false;
    std::vector<std::shared_ptr<Connection>> _connections;
};

/// A web server over `TcpPeer`. A path that it was not told of is a 404.
class HttpPeer {
public:
    struct Request {
        std::string method;
        std::string path;
        /// Without the "?".
        std::string query;
        /// By name in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    enum class Fault {
        NONE,
        /// Hangs up without a word.
        DROP,
        /// Hangs up half way through the body.
        CUT_SHORT,
        /// Says nothing until `release`.
        STALL,
        /// Does not announce the body's length.
        NO_LENGTH,
    };

    struct Reply {
        std::string body{};
        int status = 200;
        std::map<std::string, std::string> headers{};
        Fault fault = Fault::NONE;
    };

    HttpPeer();
    ~HttpPeer();

    /// `path` begins with "/".
    std::string url(const std::string& path = "/") const;

    void on(const std::string& path, std::function<Reply(const Request&)> handler);
    void reply(const std::string& path, Reply reply);
    void serve(const std::string& path, ByteView body) { reply(path, {std::string(asText(body))}); }

    /// The next `times` requests for `path` get a 500, whatever else is set for it.
    void failNext(const std::string& path, int times) { _failures[path] = times; }

    /// Sends the stalled replies.
    void release();

    const std::vector<Request>& requests() const { return _requests; }
    int count(const std::string& path) const;

    /// How many requests all peers are stalling.
    static std::size_t allStalled();

private:
    void parse(TcpPeer::Connection& connection);
    Reply replyTo(const Request& request);
    void answer(TcpPeer::Connection& connection, Reply reply);

    TcpPeer _tcp;
    std::map<std::string, std::function<Reply(const Request&)>> _handlers;
    std::map<std::string, int> _failures;
    std::vector<Request> _requests;
    std::vector<std::pair<TcpPeer::Connection*, Reply>> _stalled;
};

} // namespace qm::test
