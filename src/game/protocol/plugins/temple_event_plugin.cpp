/*
 * Asks for the two leader lists and maps the temple event's commands to events. Neither request
 * has fields; the command alone picks the list.
 */
#include "game/protocol/plugins/temple_event_plugin.hpp"

#include "game/core/events/server/temple_event.hpp"
#include "game/protocol/decoders/event_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void TempleEventPlugin::getRating() {
    send("act.vem");
}

void TempleEventPlugin::getRatingAlliance() {
    send("act.vea");
}

// Each list has two rows: act.vem and act.vea answer the requests, evv.mbr and evv.aln raise the
// list updates.
Routes TempleEventPlugin::routes() const {
    return {
        {"evv.add", TEMPLE_EVENT_PLUGIN_ADD},
        {"evv.upd", TEMPLE_EVENT_PLUGIN_UPDATE},
        {"evv.rmv", TEMPLE_EVENT_PLUGIN_REMOVE},
        {"evv.mbr", TEMPLE_EVENT_PLUGIN_RAITING_UPDATE_LIST_MEMBERS},
        {"evv.aln", TEMPLE_EVENT_PLUGIN_RAITING_UPDATE_LIST_ALLIANCE},
        {"evv.win", TEMPLE_EVENT_PLUGIN_WIN},

        {"act.vem", TEMPLE_EVENT_PLUGIN_SUCCESS_GET_RATING_MEMBERS},
        {"act.vea", TEMPLE_EVENT_PLUGIN_SUCCESS_GET_RATING_ALLIANCE},
    };
}

} // namespace qm
