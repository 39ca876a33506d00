/*
 * Names the events for market queue entries that are added, updated or deleted, each with a
 * MarketDataPlugin, and for a successful exchange, which carries no data.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct MarketDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, MarketDataPlugin> MARKET_PLUGIN_ADD_QUEUE{"marketPluginAddQueue"};
inline constexpr Event<Bus, MarketDataPlugin> MARKET_PLUGIN_UPDATE_QUEUE{"marketPluginUpdateQueue"};
inline constexpr Event<Bus, MarketDataPlugin> MARKET_PLUGIN_DELETE_QUEUE{"marketPluginDeleteQueue"};

inline constexpr Event<Bus> MARKET_PLUGIN_SUCCESS_EXCHANGE{"marketPluginSuccessExchange"};

} // namespace ServerStream

} // namespace qm
