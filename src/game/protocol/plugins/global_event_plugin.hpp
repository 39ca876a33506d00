#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The running global event and its leader list.
class GlobalEventPlugin final : public BasePlugin {
public:
    void getRating();

private:
    Routes routes() const override;
};

} // namespace qm
