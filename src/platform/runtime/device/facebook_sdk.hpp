#pragma once

#include "platform/base/signal.hpp"

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct FacebookUser {
    std::string id;
    std::string userName;
    std::optional<std::string> firstName{};
    std::optional<std::string> lastName{};
};

/// Sessions are answered by the signals, never inside the call.
class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    Signal<std::optional<FacebookUser>> sessionOpened;
    /// Opening is disabled, was cancelled or failed.
    Signal<> openFailed;
    Signal<> sessionClosed;
    Signal<> closeFailed;

    virtual bool isSupported() const = 0;
    virtual void start(const std::string& applicationId) = 0;
    virtual void publishInstall(const std::string& applicationId) = 0;
    virtual void openSession(const std::vector<std::string>& permissions) = 0;
    virtual void closeSession() = 0;
    virtual bool isSessionOpen() const = 0;
};

} // namespace qm
