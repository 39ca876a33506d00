#pragma once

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

    /// Started on first use.
    CurlPool& curl();

    std::vector<std::shared_ptr<HttpTransfer>> transfers;
    std::vector<std::shared_ptr<SocketLink>> links;

private:
    std::unique_ptr<CurlPool> _curl;
};

NetworkHost& networkHost();

} // namespace qm
