/*
 * Holds what the plugins share: the link to the server and the building of a command. Both forms
 * of `send` end in the second, which adds the command name and drops the request while there is no
 * server.
 */
#include "game/protocol/plugins/base_plugin.hpp"

#include "game/protocol/server.hpp"

namespace qm {

void BasePlugin::initialize(Server& server) {
    if (!_server) _server = &server;
}

void BasePlugin::send(std::string_view command, Json::Members fields) const {
    send(command, std::move(fields), Server::PLUGIN_GAME);
}

void BasePlugin::send(std::string_view command, Json::Members fields, int pluginId) const {
    if (!_server) return;
    // The name goes in front, so it is the command's first field.
    fields.insert(fields.begin(), {std::string(Server::CMD), command});
    _server->send(std::move(fields), pluginId);
}

Json BasePlugin::countList(const Counts& counts, const char* idKey, const char* amountKey) {
    Json list = Json::array();
    for (const auto& [id, amount] : counts) list.push(Json::object({{idKey, id}, {amountKey, amount}}));
    return list;
}

} // namespace qm
