#pragma once

#include "platform/base/scope.hpp"
#include "platform/runtime/network.hpp"

#include <memory>
#include <vector>

namespace qm {

class CurlPool;
class HttpTransfer;
class SocketLink;

/// Owns every transfer and connection, so that none outlives the loop it runs on, however long its owner lasts.
struct NetworkHost {
    NetworkHost();
    ~NetworkHost();

    /// Started on first use, which may come only once the HTTP library is loaded.
    CurlPool& curl();

    /// Calls `then` once the HTTP library is loaded, or could not be, after those that were asked for before it: at
    /// once where it is and none waits, else in a later turn of the loop, having it loaded meanwhile beside the loop.
    void whenCurlLoaded(Callback<> then);

    std::vector<std::shared_ptr<HttpTransfer>> transfers;
    std::vector<std::shared_ptr<SocketLink>> links;

private:
    std::unique_ptr<CurlPool> _curl;
    std::vector<Callback<>> _awaitingCurl;
    bool _askedForCurl = false;
    Scope _scope;
};

NetworkHost& networkHost();

} // namespace qm
