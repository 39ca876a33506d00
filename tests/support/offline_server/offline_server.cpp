/*
 * Drives the real `Server` without a network: JSON goes in through `receive`, and each outgoing
 * command is kept in a list.
 */
#include "support/offline_server/offline_server.hpp"

namespace qm::test {

void OfflineServer::onCreate() {
    Server::onCreate();
    initialize();
}

void OfflineServer::push(std::string_view json) {
    // A lone object becomes an array of one.
    receive(Json(commands(json)).dump());
}

void OfflineServer::send(const Json& command, int /*pluginId*/) {
    _sent.push_back(command);
}

Json::Items commands(std::string_view json) {
    const Json parsed = Json::parse(json);
    if (parsed.isArray()) return parsed.items();
    return Json::Items(1, parsed);
}

} // namespace qm::test
