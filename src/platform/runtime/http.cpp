/*
 * Turns each request into a transfer that the network host's list shares; the shorter forms only
 * fill in a request and go through `send`.
 */
#include "platform/runtime/http.hpp"

#include "platform/runtime/detail/curl_library.hpp"
#include "platform/runtime/detail/http_transfer.hpp"
#include "platform/runtime/detail/network_host.hpp"

namespace qm::Http {

Token send(HttpRequest request, Callback<HttpReply> done, Callback<HttpProgress> progress) {
    if (!done) return {};
    // `done` is copied, not moved, because its token is still read for the return.
    const auto transfer = std::make_shared<HttpTransfer>(std::move(request), done, std::move(progress));
    networkHost().transfers.push_back(transfer);
    transfer->start();
    return done.token();
}

Token get(std::string url, Callback<HttpReply> done) {
    return send({.url = std::move(url)}, std::move(done));
}

Token post(std::string url, std::string body, Callback<HttpReply> done) {
    return send({.url = std::move(url), .body = std::move(body)}, std::move(done));
}

void prepare() {
    makeCurlLibraryLoader();
}

} // namespace qm::Http
