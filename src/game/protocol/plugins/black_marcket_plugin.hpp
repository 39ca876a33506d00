#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The black market's proposals.
class BlackMarcketPlugin final : public BasePlugin {
public:
    void buyProposal(int proposalId);

private:
    Routes routes() const override;
};

} // namespace qm
