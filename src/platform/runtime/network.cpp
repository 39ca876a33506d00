#include "platform/runtime/network.hpp"

#include "platform/base/fault.hpp"
#include "platform/runtime/detail/curl_library.hpp"
#include "platform/runtime/detail/curl_pool.hpp"
#include "platform/runtime/detail/http_transfer.hpp"
#include "platform/runtime/detail/network_host.hpp"
#include "platform/runtime/detail/socket_link.hpp"
#include "platform/runtime/main_loop.hpp"

#include <boost/asio/post.hpp>
#include <fmt/format.h>

namespace qm {
namespace asio = boost::asio;

NetworkHost::NetworkHost() = default;

NetworkHost::~NetworkHost() {
    if (_askedForCurl) forgetCurlLibraryCalls(this);
    std::exchange(transfers, {}).clear(); // They leave the pool as they go.
    while (!links.empty()) links.back()->end();
}

CurlPool& NetworkHost::curl() {
    if (!_curl) _curl = std::make_unique<CurlPool>(mainLoop().io(), &HttpTransfer::onFinished);
    return *_curl;
}

void NetworkHost::whenCurlLoaded(Callback<> then) {
    // The library may be in while the news of it has not yet reached the loop: a request made then goes after those
    // that waited for it, in the order in which they were made.
    if (curlLibraryLoaded() && _awaitingCurl.empty()) return then();
    _awaitingCurl.push_back(std::move(then));
    if (_awaitingCurl.size() > 1) return;
    _askedForCurl = true;
    // The loader's thread only posts the news, and the loop hears of it in a turn of its own unless the host has gone.
    Callback<> loaded(_scope, [this] {
        // Told here rather than on the loader's thread, since the log belongs to the loop.
        if (const std::string& failure = curlLibrary().failure; !failure.empty()) {
            reportNotice(fmt::format("no web request can be made: {}", failure));
        }
        for (const auto& then : std::exchange(_awaitingCurl, {})) then();
    });
    loadCurlLibraryBeside(this, [&loop = mainLoop().io(), loaded = std::move(loaded)]() mutable {
        asio::post(loop, [loaded = std::move(loaded)] { loaded(); });
    });
}

NetworkActivity networkActivity() {
    NetworkActivity activity;
    for (const auto& transfer : networkHost().transfers) activity.requests.push_back(transfer->url());
    for (const auto& link : networkHost().links) activity.sockets.push_back(link->activity());
    return activity;
}

} // namespace qm
