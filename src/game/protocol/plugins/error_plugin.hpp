#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The server's refusal of any request.
class ErrorPlugin final : public BasePlugin {
private:
    Routes routes() const override;
};

} // namespace qm
