#include "platform/runtime/network.hpp"

#include "platform/runtime/detail/curl_pool.hpp"
#include "platform/runtime/detail/http_transfer.hpp"
#include "platform/runtime/detail/network_host.hpp"
#include "platform/runtime/detail/socket_link.hpp"
#include "platform/runtime/main_loop.hpp"

namespace qm {

NetworkHost::NetworkHost() = default;

NetworkHost::~NetworkHost() {
    std::exchange(transfers, {}).clear(); // They leave the pool as they go.
    while (!links.empty()) links.back()->end();
}

CurlPool& NetworkHost::curl() {
    if (!_curl) _curl = std::make_unique<CurlPool>(mainLoop().io(), &HttpTransfer::onFinished);
    return *_curl;
}

NetworkActivity networkActivity() {
    NetworkActivity activity;
    for (const auto& transfer : networkHost().transfers) activity.requests.push_back(transfer->url());
    for (const auto& link : networkHost().links) activity.sockets.push_back(link->activity());
    return activity;
}

} // namespace qm
