#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The server's notice pop-ups.
class PopupPlugin final : public BasePlugin {
private:
    Routes routes() const override;
};

} // namespace qm
