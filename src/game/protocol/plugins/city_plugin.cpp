/*
 * Sends requests about whole cities and routes the changes to their name, position, stocks,
 * builders and skin. Requests are answered under their own `act.*` name, while the changes come as
 * separate commands, such as `cty.nam` for a name.
 */
#include "game/protocol/plugins/city_plugin.hpp"

#include "game/core/events/server/city.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void CityPlugin::renameCity(int cityId, const std::string& name) {
    send("act.ctr", {{"cid", cityId}, {"n", name}});
}

void CityPlugin::relocateCity(int x, int y, int cityId, bool buy) {
    send("act.ctp", {{"lx", x}, {"ly", y}, {"cid", cityId}, {"m", buy}});
}

void CityPlugin::buyCity(int x, int y, const std::string& name) {
    send("act.cta", {{"lx", x}, {"ly", y}, {"n", name}});
}

// Both maps become lists of objects, but with different keys: resources {1: 500} give rss [{rid 1,
// v 500}], and units {7: 20} give unt [{uid 7, c 20}]. An empty map gives an empty list, and the
// field is still sent.
void CityPlugin::portalUse(int cityIdFrom, int cityIdWhere, const Counts& listResource, const Counts& listUnits) {
    send("act.pru", {{"csr", cityIdFrom},
                     {"cds", cityIdWhere},
                     {"rss", countList(listResource, "rid", "v")},
                     {"unt", unitList(listUnits)}});
}

void CityPlugin::portalspeedUp(int cityId, int itemId, bool real) {
    send("act.prs", {{"cid", cityId}, {"iid", itemId}, {"m", real}});
}

// The flag travels as `em`, not as the `m` that marks premium currency in the other requests.
void CityPlugin::buyBuilder(int cityId, int offerId, bool eventMoney) {
    send("act.blq", {{"cid", cityId}, {"br", offerId}, {"em", eventMoney}});
}

// `blr.add` and `blr.upd` raise the same event, so its listeners hear of new and changed builders
// alike.
Routes CityPlugin::routes() const {
    return {
        {"cty.nam", CITY_PLUGIN_NAME_UPDATE},
        {"cty.cod", CITY_PLUGIN_POSITION_UPDATE},
        {"rss.upd", CITY_PLUGIN_RESOURCE_UPDATE},
        {"mna.upd", CITY_PLUGIN_MANA_UPDATE},
        {"blr.add", CITY_PLUGIN_BUILDERS_ADD},
        {"blr.upd", CITY_PLUGIN_BUILDERS_ADD},
        {"pop.upd", CITY_PLUGIN_POPULATION_UPDATE},
        {"cty.csi", CITY_PLUGIN_SKIN_UPDATE},

        {"act.ctr", GAME_PLUGIN_SUCCESS_CITY_RENAME},
        {"act.ctp", GAME_PLUGIN_SUCCESS_CITY_RELOCATE},
        {"act.cta", GAME_PLUGIN_SUCCESS_CITY_BUY},
        {"act.pru", GAME_PLUGIN_SUCCESS_PORTAL_USE},
        {"act.prs", GAME_PLUGIN_SUCCESS_PORTAL_SPEED_UP},
    };
}

} // namespace qm
