#pragma once

#include "game/managers/action/user_action_manager.hpp"
#include "platform/runtime/clock.hpp"

namespace qm {

struct BlackMarketDataPlugin;

/// Keeps the black market's proposals, buys one for premium money, and asks now and then for new ones.
class BlackMarketManager : public UserActionManager {
public:
    static constexpr Milliseconds TIME_TO_CHECK = 10min;

protected:
    void initializeListener() override;

private:
    void onAdded(const BlackMarketDataPlugin& data);
    void onRemoved(const BlackMarketDataPlugin& data);
};

} // namespace qm
