/*
 * Turns inventory actions into server requests and incoming item commands into events. The methods
 * return no result: the outcome of a request arrives through the act. row in routes() that has the
 * same command string.
 */
#include "game/protocol/plugins/item_plugin.hpp"

#include "game/core/events/server/item.hpp"
#include "game/protocol/decoders/game_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void ItemPlugin::userBuyItem(int itemId, bool realManey) {
    send("act.itb", {{"iid", itemId}, {"m", realManey}});
}

void ItemPlugin::userUseItem(int cityId, int itemId) {
    send("act.itu", {{"cid", cityId}, {"iid", itemId}});
}

void ItemPlugin::userApplySkin(int cityId, int skinId) {
    send("act.cts", {{"cid", cityId}, {"sid", skinId}});
}

// itm.add and itm.upd raise the same event, so a listener can't tell a new item from a changed one
// by the event alone.
Routes ItemPlugin::routes() const {
    return {
        {"itm.add", ITEM_PLUGIN_UPDATE},
        {"itm.upd", ITEM_PLUGIN_UPDATE},
        {"itm.del", ITEM_PLUGIN_DELETE},
        {"itm.chs", ITEM_PLUGIN_ITEM_CHEST_APPLY},
        {"cty.csu", ITEM_PLUGIN_SKINS_UPDATE},

        {"act.itb", ITEM_PLUGIN_SUCCESS_ITEM_BUY},
        {"act.itu", ITEM_PLUGIN_SUCCESS_ITEM_USE},
        {"act.cts", ITEM_PLUGIN_SUCCESS_APPLY_SKIN},
    };
}

} // namespace qm
