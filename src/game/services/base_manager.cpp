#include "game/services/base_manager.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/rules/dictionary_info.hpp"

#include <fmt/format.h>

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
    _strayCity.reset();
}

void BaseManager::initializeListener() {
    listen(ManagerStream::ERROR, &BaseManager::onFailure);
    listen(ManagerStream::WARNING, &BaseManager::onFailure);
}

std::shared_ptr<model::CityInfo> BaseManager::addCity(int id) {
    auto& cities = user().cities;
    if (const auto found = cities.find(id); found != cities.end()) return found->second;
    // The rules name the cities that a player may have: what a server tells of another goes into a record that the
    // model does not keep, so that no server can fill it with cities. The record lasts until a city of another id is
    // asked for, since a handler writes on into what it was given.
    const auto& known = DictionaryInfo::cities();
    if (!known.empty() && !known.contains(id)) {
        if (!_strayCity || _strayCity->id != id) {
            knownToRules(false, "city", id);
            _strayCity = std::make_shared<model::CityInfo>(id);
        }
        return _strayCity;
    }
    return cities[id] = std::make_shared<model::CityInfo>(id);
}

bool BaseManager::holds(const model::CityInfo& city) const {
    const auto held = user().city(city.id);
    return held.get() == &city;
}

void BaseManager::logBeyond(std::size_t count, std::string_view what, std::size_t most, std::string_view gone) {
    if (count > 0) Logger::addMsg(fmt::format("{} {} beyond the {} kept; {} went", count, what, most, gone));
}

bool BaseManager::knownToRules(bool known, std::string_view what, int id) {
    if (!known) Logger::addMsg(fmt::format("{} {}: the rules know no such id; left out", what, id));
    return known;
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
