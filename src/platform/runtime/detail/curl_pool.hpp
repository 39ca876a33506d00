#pragma once

#include "platform/runtime/detail/curl_library.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <functional>
#include <map>
#include <memory>

namespace qm {

/// Runs libcurl's transfers on an Asio context, so that one wait serves HTTP and sockets alike.
class CurlPool {
public:
    /// `finished` is called for each transfer that ends, outside any of libcurl's callbacks.
    CurlPool(boost::asio::io_context& io, std::function<void(CURL*, CURLcode)> finished);
    ~CurlPool();
    CurlPool(const CurlPool&) = delete;
    CurlPool& operator=(const CurlPool&) = delete;

    void add(CURL* transfer) { curlLibrary().multiAddHandle(_multi, transfer); }
    void remove(CURL* transfer) { curlLibrary().multiRemoveHandle(_multi, transfer); }

private:
    struct Watch;

    static int onSocket(CURL* transfer, curl_socket_t socket, int wanted, void* pool, void* unused);
    static int onTimer(CURLM* multi, long milliseconds, void* pool);

    void await(const std::shared_ptr<Watch>& watch, int direction);
    void act(curl_socket_t socket, int events);

    boost::asio::io_context& _io;
    std::function<void(CURL*, CURLcode)> _finished;
    std::shared_ptr<boost::asio::steady_timer> _timer;
    std::map<curl_socket_t, std::shared_ptr<Watch>> _watches;
    CURLM* _multi;
};

} // namespace qm
