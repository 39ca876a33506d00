#pragma once

#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct MarketDataPlugin;

/// Sends the player's exchanges of one resource for another, which the market's page has checked, and keeps those
/// under way.
class MarketManager : public UserActionManager {
protected:
    void initializeListener() override;

private:
    void onQueueAdded(const MarketDataPlugin& data);
    void onQueueUpdated(const MarketDataPlugin& data);
    void onQueueDeleted(const MarketDataPlugin& data);
};

} // namespace qm
