/*
 * Names the events for black market queue entries coming and going, which carry data, and for a
 * successful purchase, which carries none.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct BlackMarketDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, BlackMarketDataPlugin> BLACK_MARKET_PLUGIN_ADD_QUEUE{"blackMarketPluginAddQueue"};
inline constexpr Event<Bus, BlackMarketDataPlugin> BLACK_MARKET_PLUGIN_REMOVE_QUEUE{"blackMarketPluginRemoveQueue"};

inline constexpr Event<Bus> BLACK_MARKET_PLUGIN_SUCCES_BUY{"blackMarketPluginSuccesBuy"};

} // namespace ServerStream

} // namespace qm
