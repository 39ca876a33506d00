/*
 * Sends the purchase of one proposal and routes the market's commands to events. The answer to a
 * purchase comes back as `act.prb`, apart from the queue's own `prp.add` and `prp.rmv`.
 */
#include "game/protocol/plugins/black_marcket_plugin.hpp"

#include "game/core/events/server/black_market.hpp"
#include "game/protocol/decoders/market_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void BlackMarcketPlugin::buyProposal(int proposalId) {
    send("act.prb", {{"pid", proposalId}});
}

Routes BlackMarcketPlugin::routes() const {
    return {
        {"prp.add", BLACK_MARKET_PLUGIN_ADD_QUEUE},
        {"prp.rmv", BLACK_MARKET_PLUGIN_REMOVE_QUEUE},

        {"act.prb", BLACK_MARKET_PLUGIN_SUCCES_BUY},
    };
}

} // namespace qm
