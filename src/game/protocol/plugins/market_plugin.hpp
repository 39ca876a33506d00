#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The market's timed exchange of one resource for another.
class MarketPlugin final : public BasePlugin {
public:
    /// `count` is the amount given away.
    void exchange(int cityId, int resourceFrom, int resourceTo, int count);

private:
    Routes routes() const override;
};

} // namespace qm
