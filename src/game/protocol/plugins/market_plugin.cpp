/*
 * Sends exchange requests and maps the exchange queue's commands and the request's answer to
 * events.
 */
#include "game/protocol/plugins/market_plugin.hpp"

#include "game/core/events/server/market.hpp"
#include "game/protocol/decoders/market_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

// Both resources are plain ints, so swapping them compiles and reverses the trade: "rsf" is given,
// "rst" received.
void MarketPlugin::exchange(int cityId, int resourceFrom, int resourceTo, int count) {
    send("act.xch", {{"cid", cityId}, {"rsf", resourceFrom}, {"rst", resourceTo}, {"t", count}});
}

Routes MarketPlugin::routes() const {
    return {
        {"xch.add", MARKET_PLUGIN_ADD_QUEUE},
        {"xch.upd", MARKET_PLUGIN_UPDATE_QUEUE},
        {"xch.del", MARKET_PLUGIN_DELETE_QUEUE},

        {"act.xch", MARKET_PLUGIN_SUCCESS_EXCHANGE},
    };
}

} // namespace qm
