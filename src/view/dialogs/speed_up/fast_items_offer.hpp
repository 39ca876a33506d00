#pragma once

#include "game/managers/item/shop_manager.hpp"

#include <set>

namespace qm {

/// The items that close the gap between a price and the stock of the city on screen.
struct FastItemsOffer {
    /// The price is needed `multiplier` times.
    FastItemsOffer(const Obtains& obtains, int multiplier);

    /// For each short resource the pack that just exceeds the deficit; then the smaller packs, the larger ones that the
    /// player owns, and the production boosts.
    ShopManager::Items items;
    std::set<int> recommendedIds;
};

} // namespace qm
