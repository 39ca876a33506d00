/*
 * Asks the server for map sectors and for a player's card, and lists the events for the messages
 * that concern them.
 */
#include "game/protocol/plugins/world_plugin.hpp"

#include "game/core/events/server/world.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

namespace {

// Keeps the order of `sectors` and any duplicates: (1, 2) and (1, 3) become
// [{"x":1,"y":2},{"x":1,"y":3}]. An empty vector gives an empty array, and `loadSectorRect` still
// sends the command with it.
Json sectorList(const std::vector<WorldPlugin::Sector>& sectors) {
    Json list = Json::array();
    for (const auto& sector : sectors) list.push(Json::object({{"x", sector.x}, {"y", sector.y}}));
    return list;
}

} // namespace

void WorldPlugin::loadSectorRect(const std::vector<Sector>& list) {
    send("act.wls", {{"sec", sectorList(list)}});
}

void WorldPlugin::getPlayerInfo(int userId) {
    send("act.lac", {{"uid", userId}});
}

Routes WorldPlugin::routes() const {
    return {
        {"wld.upd", WORLD_PLUGIN_SECTOR_UPDATE},
        {"lac.usr", WORLD_PLUGIN_ADD_PLAYER_INFO},

        {"act.wls", WORLD_PLUGIN_SUCCESS_SECTOR_UPDATE},
        {"act.lac", WORLD_PLUGIN_SUCCESS_GET_PLAYER_INFO},
    };
}

} // namespace qm
