#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Links the game account to a Facebook account, or moves the device to the account already linked to one.
class FBConnectPlugin final : public BasePlugin {
public:
    void add(const std::string& facebookId, const std::string& firstName, const std::string& lastName);
    void restore(const std::string& facebookId);

private:
    Routes routes() const override;
};

} // namespace qm
