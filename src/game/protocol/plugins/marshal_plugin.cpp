/*
 * Sends requests to buy marshals and to put runes on or take them off, and maps the incoming
 * marshal and removal-queue commands to events. gnr. rows concern the marshals, grr. rows the
 * queue; act. rows answer the requests.
 */
#include "game/protocol/plugins/marshal_plugin.hpp"

#include "game/core/events/server/marshal.hpp"
#include "game/protocol/decoders/marshal_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void MarshalPlugin::buy(bool real, const std::string& name) {
    send("act.gnb", {{"m", real}, {"n", name}});
}

// Takes a marshal's id, sent as "gid". cancelResetRune() and speedUpRuneRemove() take a string key
// instead, sent as "gkk".
void MarshalPlugin::resetRune(int id) {
    send("act.grr", {{"gid", id}});
}

void MarshalPlugin::cancelResetRune(const std::string& key) {
    send("act.grc", {{"gkk", key}});
}

void MarshalPlugin::speedUpRuneRemove(const std::string& key, int itemId, bool real) {
    send("act.grs", {{"gkk", key}, {"iid", itemId}, {"m", real}});
}

// Three ints in a row, so a wrong order compiles: marshal, rune, level.
void MarshalPlugin::addRune(int idMarshal, int idRune, int level) {
    send("act.gra", {{"gid", idMarshal}, {"rid", idRune}, {"l", level}});
}

Routes MarshalPlugin::routes() const {
    return {
        {"gnr.add", MARSHAL_PLUGIN_ADD},
        {"gnr.upd", MARSHAL_PLUGIN_UPDATE},
        {"gnr.del", MARSHAL_PLUGIN_DELETE},
        {"gnr.arm", MARSHAL_PLUGIN_UPDATE_ARMOR},
        {"grr.add", MARSHAL_PLUGIN_REMOVE_ARMOR_ADD_QUEUE},
        {"grr.upd", MARSHAL_PLUGIN_REMOVE_ARMOR_UPDATE_QUEUE},
        {"grr.del", MARSHAL_PLUGIN_REMOVE_ARMOR_DELETE_QUEUE},

        {"act.gnb", MARSHAL_PLUGIN_SUCCESS_BUY},
        {"act.grr", MARSHAL_PLUGIN_SUCCESS_RESET_RUNE},
        {"act.grc", MARSHAL_PLUGIN_SUCCESS_CANCEL_RESET_RUNE},
        {"act.grs", MARSHAL_PLUGIN_SUCCESS_SPEED_UP_RESET_RUNE},
        {"act.gra", MARSHAL_PLUGIN_SUCCESS_ADD_RUNE},
    };
}

} // namespace qm
