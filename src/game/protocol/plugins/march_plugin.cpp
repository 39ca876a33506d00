/*
 * Sends the player's orders for troops on the map and maps incoming march, notice, defence and
 * reinforcement commands to events. An order returns nothing; its answer comes back under the same
 * act. command, while the state of the queues and troops comes through separate .add, .upd and
 * .del rows. Troop counts go through unitList() before they are sent.
 */
#include "game/protocol/plugins/march_plugin.hpp"

#include "game/core/events/server/march.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

namespace {

// Drops the values and lists the keys in the map's ascending order, each once: {"b": 7, "a": 3}
// gives ["a", "b"]. An empty map gives an empty array, not a missing value.
Json keysOf(const std::map<std::string, int>& map) {
    Json keys = Json::array();
    for (const auto& entry : map) keys.push(entry.first);
    return keys;
}

} // namespace

void MarchPlugin::sendMarch(int cityId, int generalId, int typeMarch, int x, int y, const Counts& units) {
    send("act.mra",
         {{"cid", cityId}, {"gid", generalId}, {"mid", typeMarch}, {"x", x}, {"y", y}, {"unt", unitList(units)}});
}

// Unlike sendMarch() it sends no "mid": the command alone marks the march as cooperative. The
// defence keys go out under "dks".
void MarchPlugin::sendCooperativeMarch(int cityId, int generalId, int x, int y, const Counts& units,
                                       const std::map<std::string, int>& defenders) {
    send("act.cmr", {{"cid", cityId},
                     {"gid", generalId},
                     {"x", x},
                     {"y", y},
                     {"unt", unitList(units)},
                     {"dks", keysOf(defenders)}});
}

// The march's key is sent as "mkk", the same field that cancelMarch() uses; reinforceReturn()
// sends its key as "rkk".
void MarchPlugin::speedUpMarch(int cityId, const std::string& key, int itemId, bool real) {
    send("act.mrs", {{"cid", cityId}, {"mkk", key}, {"iid", itemId}, {"m", real}});
}

void MarchPlugin::reinforceReturn(int cityId, const std::string& key) {
    send("act.rnr", {{"cid", cityId}, {"rkk", key}});
}

// Names the defence by its key and place, with no city or general.
// defenceAllianceLocationsRemove() has no key and sends the general and location type instead.
void MarchPlugin::defenceRemove(const std::string& key, int locationX, int locationY) {
    send("act.dfr", {{"dkk", key}, {"lx", locationX}, {"ly", locationY}});
}

void MarchPlugin::cancelMarch(int cityId, const std::string& key) {
    send("act.mrc", {{"cid", cityId}, {"mkk", key}});
}

// The level bounds go out as "i" for the start and "a" for the end, with no check of their order.
// A search from 3 to 5 sends i = 3, a = 5.
void MarchPlugin::searchLocation(int cityId, int type, int startLevel, int endLevel) {
    send("act.gwl", {{"cid", cityId}, {"lid", type}, {"i", startLevel}, {"a", endLevel}});
}

void MarchPlugin::defenceAllianceLocationsRemove(int generalId, int type, int locationX, int locationY) {
    send("act.dar", {{"gid", generalId}, {"lid", type}, {"lx", locationX}, {"ly", locationY}});
}

// mrq.upd and mrq.upt differ in one letter but raise different events: the first updates the
// queue, the second the attack info.
Routes MarchPlugin::routes() const {
    return {
        {"mrq.add", MARCH_PLUGIN_ADD_QUEUE_MARCH},
        {"mrq.upd", MARCH_PLUGIN_UPDATE_QUEUE_MARCH},
        {"mrq.upt", MARCH_PLUGIN_UPDATE_ATTACKED_INFO},
        {"mrq.del", MARCH_PLUGIN_DELETE_QUEUE_MARCH},
        {"ntc.add", MARCH_PLUGIN_ADD_QUEUE_NOTES},
        {"ntc.upd", MARCH_PLUGIN_UPDATE_QUEUE_NOTES},
        {"ntc.del", MARCH_PLUGIN_DELETE_QUEUE_NOTES},
        {"def.add", MARCH_PLUGIN_DEFENCE_ADD},
        {"def.upd", MARCH_PLUGIN_DEFENCE_UPDATE},
        {"def.upa", MARCH_PLUGIN_DEFENCE_UPDATE_ALLIANCE},
        {"def.del", MARCH_PLUGIN_DEFENCE_REMOVE},
        {"def.upc", MARCH_PLUGIN_DEFENCE_CITY_NAME_UPDATE},
        {"rnf.add", MARCH_PLUGIN_REINFORCE_ADD},
        {"rnf.upd", MARCH_PLUGIN_REINFORCE_UPDATE},
        {"rnf.upl", MARCH_PLUGIN_REINFORCE_UPDATE_LOCATION},
        {"rnf.upa", MARCH_PLUGIN_REINFORCE_UPDATE_ALLIANCE},
        {"rnf.del", MARCH_PLUGIN_REINFORCE_REMOVE},
        {"wld.lcn", MARCH_PLUGIN_FINDED_LOCATION},

        {"act.mra", MARCH_PLUGIN_SUCCESS_SEND_UNITS},
        {"act.mrs", MARCH_PLUGIN_SUCCESS_SPEED_UP_MARCH},
        {"act.rnr", MARCH_PLUGIN_SUCCESS_RETURN_REINFORCE},
        {"act.dfr", MARCH_PLUGIN_SUCCESS_DEFENCE_REMOVE},
        {"act.mrc", MARCH_PLUGIN_SUCCESS_RECOVERY_MARCH},
        {"act.gwl", MARCH_PLUGIN_SUCCESS_SEARCH_LOCATION},
        {"act.dar", MARCH_PLUGIN_DEFENCE_ALLIANCE_LOCATIONS_REMOVE},
        {"act.cmr", MARCH_PLUGIN_SUCCESS_MARCH_COOPERATIVE_SEND},
    };
}

} // namespace qm
