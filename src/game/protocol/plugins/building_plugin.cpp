/*
 * Sends the building requests and routes the answers, along with the changes to buildings (`bld`)
 * and to the queue (`blq`). A placed building travels as `bkk` and a queue entry as `ckk`, so the
 * two kinds of key must not be swapped, though both are plain strings. Answers arrive later under
 * the name of the request.
 */
#include "game/protocol/plugins/building_plugin.hpp"

#include "game/core/events/server/building.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

// `scale` travels as `r`, the key under which `userMoveBuilding` sends the rotation. There is no
// building key yet, so `bid` carries the numeric `id`.
void BuildingPlugin::userAddBuilding(int cityId, int id, int x, int y, int z, int scale, bool money) {
    send("act.bda", {{"cid", cityId}, {"bid", id}, {"x", x}, {"y", y}, {"z", z}, {"r", scale}, {"m", money}});
}

void BuildingPlugin::userUpgradeBuilding(int cityId, const std::string& key, bool real) {
    send("act.bdu", {{"cid", cityId}, {"bkk", key}, {"m", real}});
}

void BuildingPlugin::userBuildingDelete(int cityId, const std::string& key) {
    send("act.bdd", {{"cid", cityId}, {"bkk", key}});
}

// The command takes a list of buildings, so the single one is wrapped in an array: `bld` is [{bkk,
// x, y, z, r}], while the city id stays outside it.
void BuildingPlugin::userMoveBuilding(int cityId, const std::string& key, int x, int y, int z, int rotation) {
    const auto building = Json::object({{"bkk", key}, {"x", x}, {"y", y}, {"z", z}, {"r", rotation}});
    send("act.bdm", {{"cid", cityId}, {"bld", Json::array({building})}});
}

void BuildingPlugin::userBuildingSpeedUp(int cityId, const std::string& keyTask, int itemId, bool real) {
    send("act.bds", {{"cid", cityId}, {"ckk", keyTask}, {"iid", itemId}, {"m", real}});
}

void BuildingPlugin::userBuildingCancelUpgrade(int cityId, const std::string& keyTask) {
    send("act.bdn", {{"cid", cityId}, {"ckk", keyTask}});
}

void BuildingPlugin::userBuildingChangeType(int cityId, const std::string& key) {
    send("act.bmr", {{"cid", cityId}, {"bkk", key}});
}

void BuildingPlugin::userBuildingComplete(int cityId, const std::string& keyTask) {
    send("act.bdc", {{"cid", cityId}, {"ckk", keyTask}});
}

// `act.blq` answers `CityPlugin::buyBuilder`, so no method here sends it. Its name differs from
// the queue's `blq.add`, `blq.upd` and `blq.del`.
Routes BuildingPlugin::routes() const {
    return {
        {"bld.add", BUILDING_PLUGIN_ADD},
        {"bld.upd", BUILDING_PLUGIN_UPDATE},
        {"bld.del", BUILDING_PLUGIN_DELETE},
        {"blq.add", BUILDING_PLUGIN_ADD_QUEUE},
        {"blq.upd", BUILDING_PLUGIN_UPDATE_QUEUE},
        {"blq.del", BUILDING_PLUGIN_DELETE_QUEUE},

        {"act.blq", BUILDING_PLUGIN_SUCCESS_BUY_BUILDER},
        {"act.bda", BUILDING_PLUGIN_SUCCESS_ADD},
        {"act.bdd", BUILDING_PLUGIN_SUCCESS_DELETE},
        {"act.bdm", BUILDING_PLUGIN_SUCCESS_MOVE},
        {"act.bdu", BUILDING_PLUGIN_SUCCESS_UPGRACE},
        {"act.bds", BUILDING_PLUGIN_SUCCESS_SPEED_UP},
        {"act.bdn", BUILDING_PLUGIN_SUCCESS_CANCEL},
        {"act.bmr", BUILDING_PLUGIN_SUCCESS_CHENGE_TYPE},
        {"act.bdc", BUILDING_PLUGIN_SUCCESS_COMPLETE},
    };
}

} // namespace qm
