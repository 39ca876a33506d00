#include "game/services/base_manager.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"

namespace qm {

void BaseManager::initialize(Ref<model::Game> game, Ref<Server> server) {
    if (std::exchange(_initialize, true)) return;
    _game = std::move(game);
    _server = std::move(server);
    initializeListener();
}

void BaseManager::finalize() {
    if (!std::exchange(_initialize, false)) return;
    scope().clear();
    _game.reset();
    _server.reset();
}

void BaseManager::initializeListener() {
    listen(ManagerStream::ERROR, &BaseManager::onFailure);
    listen(ManagerStream::WARNING, &BaseManager::onFailure);
}

std::shared_ptr<model::CityInfo> BaseManager::addCity(int id) {
    auto& city = user().cities[id];
    if (!city) city = std::make_shared<model::CityInfo>(id);
    return city;
}

void BaseManager::openReponseDialog(int timeOut) {
    _openResponceDialog = true;
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = timeOut});
}

void BaseManager::closeResponseDialog() {
    _openResponceDialog = false;
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
}

model::Game& BaseManager::game() const {
    if (!_game) throw std::logic_error("a manager without a game");
    return *_game;
}

Server& BaseManager::server() const {
    if (!_server) throw std::logic_error("a manager without a server");
    return *_server;
}

void BaseManager::onFailure() {
    if (_openResponceDialog) closeResponseDialog();
}

} // namespace qm
