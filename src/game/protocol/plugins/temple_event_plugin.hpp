#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The alliances' fight for the temple, its two leader lists and its winners.
class TempleEventPlugin final : public BasePlugin {
public:
    /// The members' list.
    void getRating();
    void getRatingAlliance();

private:
    Routes routes() const override;
};

} // namespace qm
