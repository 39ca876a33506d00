#pragma once

#include <optional>

namespace qm {

/// What one unit of a resource buys of another, and the amounts that follow from it.
struct MarketRate {
    double course = 0;

    /// At the highest market of the city on screen; nothing without a market or with a resource id of 0.
    static std::optional<MarketRate> between(int givenId, int receivedId);

    /// Cut to a whole number, unless it lies within 0.02 of the next.
    int received(int given) const;
    /// The least that yields that much, but no more than `limit`.
    int needed(int wanted, int limit) const;
};

} // namespace qm
