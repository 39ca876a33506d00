/*
 * Declares the requests to exchange resources and to buy from the black market, and the notices
 * that follow them.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>

namespace qm {

struct MarketExchange {
    int idR1 = 0; ///< The resource given.
    int idR2 = 0; ///< The resource received.
    int value = 0;
};

struct BlackMarketBuy {
    std::shared_ptr<model::QueueBlackMarket> queue;
};

namespace ManagerStream {

inline constexpr Event<Bus> MARKET_SUCCESS_EXCHANGE{"marketSuccessExchange"};
// Neither this notice nor the removal says which entry changed, so a listener has to read the
// entries again.
inline constexpr Event<Bus> BLACK_MARKET_ADD_QUEUE{"blackMarketAddQueue"};
inline constexpr Event<Bus> BLACK_MARKET_REMOVE_QUEUE{"blackMarketRemoveQueue"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, MarketExchange> MARKET_EXCHANGE{"marketExchange"};
inline constexpr Event<Bus, BlackMarketBuy> BLACK_MARKET_BUY{"blackMarketBuy"};

} // namespace UserActionStream

} // namespace qm
