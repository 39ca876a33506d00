/*
 * Sends requests to train units, man the wall and heal the wounded, and maps incoming changes to
 * events. Training entries are named by a string key, while wall and healing requests carry a
 * whole set of unit counts. Each act. row answers the request with the same command string.
 */
#include "game/protocol/plugins/unit_plugin.hpp"

#include "game/core/events/server/unit.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

// "uid" is the unit's id here, though other plugins use that field for a user. Both payment flags
// go out as given, so the caller settles how they combine.
void UnitPlugin::buy(int cityId, int id, int count, bool real, bool eventMoney) {
    send("act.uta", {{"cid", cityId}, {"uid", id}, {"c", count}, {"m", real}, {"em", eventMoney}});
}

void UnitPlugin::unitsSpeedUp(int cityId, const std::string& key, int itemId, bool real) {
    send("act.uts", {{"cid", cityId}, {"tkk", key}, {"iid", itemId}, {"m", real}});
}

void UnitPlugin::unitsDeleteQueue(int cityId, const std::string& key) {
    send("act.utd", {{"cid", cityId}, {"tkk", key}});
}

void UnitPlugin::unitsAddWall(int cityId, const Counts& units) {
    send("act.wla", {{"cid", cityId}, {"unt", unitList(units)}});
}

void UnitPlugin::unitsDeleteWall(int cityId, const Counts& units) {
    send("act.wld", {{"cid", cityId}, {"unt", unitList(units)}});
}

void UnitPlugin::recovery(int cityId, const Counts& listUnits) {
    send("act.rcv", {{"cid", cityId}, {"unt", unitList(listUnits)}});
}

// unt. and wll. have .upd and .del rows but no .add, so a first appearance has no event of its
// own.
Routes UnitPlugin::routes() const {
    return {
        {"unt.upd", UNITS_PLUGIN_UPDATE},
        {"unt.del", UNITS_PLUGIN_DELETE},
        {"utq.add", UNITS_PLUGIN_ADD_QUEUE},
        {"utq.upd", UNITS_PLUGIN_UPDATE_QUEUE},
        {"utq.del", UNITS_PLUGIN_DELETE_QUEUE},
        {"wll.upd", UNITS_PLUGIN_WALL_UPDATE},
        {"wll.del", UNITS_PLUGIN_WALL_DELETE},
        {"rcv.add", UNITS_PLUGIN_RECOVERY_ADD},
        {"rcv.upd", UNITS_PLUGIN_RECOVERY_UPDATE},
        {"rcv.del", UNITS_PLUGIN_RECOVERY_REMOVE},
        {"aut.upd", UNITS_PLUGIN_ACCESS_UPDATE},

        {"act.rcv", UNITS_PLUGIN_RECOVERY_SUCCESS},
        {"act.uta", UNITS_PLUGIN_SUCCESS_BUY},
        {"act.uts", UNITS_PLUGIN_SUCCESS_SPEED_UP_QUEUE},
        {"act.utd", UNITS_PLUGIN_SUCCESS_DELETE_QUEUE},
        {"act.wla", UNITS_PLUGIN_SUCCESS_ADD_WALL},
        {"act.wld", UNITS_PLUGIN_SUCCESS_DELETE_WALL},
    };
}

} // namespace qm
