#include "platform/runtime/network.hpp"

#include "platform/runtime/detail/curl_library.hpp"
#include "platform/runtime/detail/curl_pool.hpp"
#include "platform/runtime/detail/http_transfer.hpp"
#include "platform/runtime/detail/network_host.hpp"
#include "platform/runtime/detail/socket_link.hpp"
#include "platform/runtime/main_loop.hpp"

#include <boost/asio/post.hpp>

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
    if (curlLibraryLoaded()) return then();
    _awaitingCurl.push_back(std::move(then));
    if (_awaitingCurl.size() > 1) return;
    _askedForCurl = true;
    // The loader's thread only posts the news, and the loop hears of it in a turn of its own unless the host has gone.
    Callback<> loaded(_scope, [this] {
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
