/*
 * Decodes the market's and the black market's messages, each through a table of its own that
 * `parse` applies.
 */
#include "game/protocol/decoders/market_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Silent about keys it does not list, so it has no row for "e", which the tables that report such
// keys ignore explicitly.
const Fields<MarketDataPlugin> MARKET{
    SILENT,
    {
        {"cid", &MarketDataPlugin::cityId},
        {"xch", &MarketDataPlugin::list},
    },
};

const Fields<BlackMarketDataPlugin> BLACK_MARKET{
    SILENT,
    {
        {"prp", &BlackMarketDataPlugin::list},
    },
};

} // namespace

MarketDataPlugin MarketDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return MARKET.decode(message, context);
}

BlackMarketDataPlugin BlackMarketDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return BLACK_MARKET.decode(message, context);
}

} // namespace qm
