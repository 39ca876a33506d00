#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The inventory: buying and using items, chests and city skins.
class ItemPlugin final : public BasePlugin {
public:
    /// Without `realManey` the price is paid in the running event's currency.
    void userBuyItem(int itemId, bool realManey);
    void userUseItem(int cityId, int itemId);
    void userApplySkin(int cityId, int skinId);

private:
    Routes routes() const override;
};

} // namespace qm
