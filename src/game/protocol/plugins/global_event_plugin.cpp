/*
 * Asks for the global event's rating and routes the event's commands. The request has no
 * arguments, and its confirmation, `act.eld`, is routed apart from the list update, `evn.ldr`.
 */
#include "game/protocol/plugins/global_event_plugin.hpp"

#include "game/core/events/server/global_event.hpp"
#include "game/protocol/decoders/event_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void GlobalEventPlugin::getRating() {
    send("act.eld");
}

Routes GlobalEventPlugin::routes() const {
    return {
        {"evn.add", GLOBAL_EVENT_PLUGIN_ADD},
        {"evn.upd", GLOBAL_EVENT_PLUGIN_UPDATE},
        {"evn.rmv", GLOBAL_EVENT_PLUGIN_REMOVE},
        {"evn.ldr", GLOBAL_EVENT_PLUGIN_RAITING_UPDATE_LIST},

        {"act.eld", GLOBAL_EVENT_PLUGIN_SUCCESS_GET_LIST_RATING},
    };
}

} // namespace qm
