/*
 * Sends requests to combine runes and to speed up or cancel that work, and maps the incoming
 * commands to events. run. rows concern the runes, rcm. rows the queue.
 */
#include "game/protocol/plugins/rune_plugin.hpp"

#include "game/core/events/server/rune.hpp"
#include "game/protocol/decoders/marshal_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

// The runes go out as "rfs" and "rsc". Nothing here compares their levels, so the caller must pick
// two of the given `level`.
void RunePlugin::runeUpgrade(int idRune1, int idRune2, int level, bool real) {
    send("act.rcm", {{"rfs", idRune1}, {"rsc", idRune2}, {"l", level}, {"m", real}});
}

void RunePlugin::runeSpeedUp(const std::string& key, int itemId, bool real) {
    send("act.rcs", {{"rkk", key}, {"iid", itemId}, {"m", real}});
}

void RunePlugin::cancelUpgradeRune(const std::string& key) {
    send("act.rcc", {{"rkk", key}});
}

Routes RunePlugin::routes() const {
    return {
        {"run.add", RUNE_PLUGIN_ADD},
        {"run.upd", RUNE_PLUGIN_UPDATE},
        {"run.del", RUNE_PLUGIN_DELETE},
        {"rcm.add", RUNE_PLUGIN_ADD_QUEUE},
        {"rcm.upd", RUNE_PLUGIN_UPDATE_QUEUE},
        {"rcm.del", RUNE_PLUGIN_DELETE_QUEUE},

        {"act.rcm", RUNE_PLUGIN_SUCCESS_RUNE_UPGRADE},
        {"act.rcs", RUNE_PLUGIN_SUCCESS_SPEED_UP},
        {"act.rcc", RUNE_PLUGIN_SUCCESS_CANCEL},
    };
}

} // namespace qm
