/*
 * Runs libcurl transfers on an asio loop without blocking it. libcurl says through `onSocket` and
 * `onTimer` what it waits for; when a wait ends, `act` passes the event to libcurl and reports
 * finished transfers. Handlers may outlive the pool, so they test a weak pointer before touching
 * it. There are no locks: the pool and its handlers must not run at the same time on different
 * threads.
 */
#include "platform/runtime/detail/curl_pool.hpp"

#include <boost/asio/post.hpp>

#include <stdexcept>

namespace qm {
namespace asio = boost::asio;

namespace {

CURLM* newMulti() {
    // Tested before any other use, as the function pointers may be null after a failed load. The
    // first call here may also do the loading and take its time.
    if (!curlLibrary().failure.empty()) throw std::runtime_error(curlLibrary().failure);
    CURLM* multi = curlLibrary().multiInit();
    if (!multi) throw std::runtime_error("libcurl could not be started");
    return multi;
}

} // namespace

/// One of libcurl's sockets, which libcurl also closes. The two masks hold CURL_POLL_IN and CURL_POLL_OUT.
struct CurlPool::Watch {
    explicit Watch(asio::io_context& io) : descriptor(io) {}
    // Left to itself the descriptor would close the socket. Releasing it cancels the waits and
    // leaves the closing to libcurl.
    ~Watch() { descriptor.release(); }

    asio::posix::stream_descriptor descriptor;
    int wanted = 0;
    // Directions with a wait pending, as opposed to those libcurl last asked for; it keeps a
    // direction from being waited for twice.
    int awaited = 0;
};

CurlPool::CurlPool(asio::io_context& io, std::function<void(CURL*, CURLcode)> finished)
    : _io(io), _finished(std::move(finished)), _timer(std::make_shared<asio::steady_timer>(io)), _multi(newMulti()) {
    curlLibrary().multiSetopt(_multi, CURLMOPT_SOCKETFUNCTION, &CurlPool::onSocket);
    // libcurl keeps this address, so the pool must not move while the handle exists.
    curlLibrary().multiSetopt(_multi, CURLMOPT_SOCKETDATA, this);
    curlLibrary().multiSetopt(_multi, CURLMOPT_TIMERFUNCTION, &CurlPool::onTimer);
    curlLibrary().multiSetopt(_multi, CURLMOPT_TIMERDATA, this);
}

CurlPool::~CurlPool() {
    // The watches let go of their sockets while these are still open. The callbacks are then taken
    // out, so that the clean-up cannot call into a pool being destroyed.
    _watches.clear();
    curlLibrary().multiSetopt(_multi, CURLMOPT_SOCKETFUNCTION, nullptr);
    curlLibrary().multiSetopt(_multi, CURLMOPT_TIMERFUNCTION, nullptr);
    curlLibrary().multiCleanup(_multi);
}

int CurlPool::onSocket(CURL*, curl_socket_t socket, int wanted, void* pool, void*) {
    auto& self = *static_cast<CurlPool*>(pool);
    if (wanted == CURL_POLL_REMOVE) {
        self._watches.erase(socket);
        return 0;
    }
    // A socket not seen before gets an empty entry here, filled just below.
    auto& watch = self._watches[socket];
    if (!watch) {
        watch = std::make_shared<Watch>(self._io);
        boost::system::error_code ignored; // A socket that cannot be watched ends by its request's time-out.
        watch->descriptor.assign(socket, ignored);
    }
    watch->wanted = wanted;
    self.await(watch, CURL_POLL_IN);
    self.await(watch, CURL_POLL_OUT);
    return 0;
}

int CurlPool::onTimer(CURLM*, long milliseconds, void* pool) {
    auto& self = *static_cast<CurlPool*>(pool);
    // libcurl has one time-out at a time: a new one replaces the old, and a negative one only
    // removes it.
    self._timer->cancel();
    if (milliseconds < 0) return 0;

    // The default argument lets one handler serve both `post`, which passes nothing, and
    // `async_wait`, which passes an error.
    const auto expire = [&self, timer = std::weak_ptr(self._timer)](boost::system::error_code error = {}) {
        if (!error && !timer.expired()) self.act(CURL_SOCKET_TIMEOUT, 0);
    };
    if (milliseconds == 0) {
        // Posted rather than called, because libcurl is still inside the call that led here and
        // must not be entered again.
        asio::post(self._io, expire);
    } else {
        self._timer->expires_after(std::chrono::milliseconds(milliseconds));
        self._timer->async_wait(expire);
    }
    return 0;
}

void CurlPool::await(const std::shared_ptr<Watch>& watch, int direction) {
    if (!(watch->wanted & direction) || (watch->awaited & direction)) return;
    watch->awaited |= direction;

    using Descriptor = asio::posix::stream_descriptor;
    const bool reading = direction == CURL_POLL_IN;
    const auto ready = [this, weak = std::weak_ptr(watch), direction, reading](boost::system::error_code error) {
        // No strong reference while libcurl acts: it may close this socket and open another with the same number.
        if (error || weak.expired()) return;
        // Cleared before `act`, during which libcurl may call `onSocket` and start a new wait for
        // this direction; the bit then stops the line below from adding a second.
        weak.lock()->awaited &= ~direction;
        const curl_socket_t socket = weak.lock()->descriptor.native_handle();
        act(socket, reading ? CURL_CSELECT_IN : CURL_CSELECT_OUT);
        // A wait ends with its first event, so it is renewed for as long as libcurl wants this
        // direction.
        if (const auto alive = weak.lock()) await(alive, direction);
    };
    watch->descriptor.async_wait(reading ? Descriptor::wait_read : Descriptor::wait_write, ready);
}

void CurlPool::act(curl_socket_t socket, int events) {
    int count = 0;
    curlLibrary().multiSocketAction(_multi, socket, events, &count);
    while (const CURLMsg* message = curlLibrary().multiInfoRead(_multi, &count)) {
        // `_finished` must not destroy the pool, since the loop goes on to read from `_multi`.
        if (message->msg == CURLMSG_DONE) _finished(message->easy_handle, message->data.result);
    }
}

} // namespace qm
