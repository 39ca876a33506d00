/*
 * Declares the payloads of the market, which belongs to a city, and of the black market, which
 * names none; each `parse` fills one.
 */
#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/economy.hpp"

namespace qm {

struct MarketDataPlugin {
    int cityId = 0;
    std::vector<MarketDataObject> list;

    static MarketDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct BlackMarketDataPlugin {
    std::vector<BlackMarketDataObject> list;

    static BlackMarketDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
