/*
 * Ties one alliance map to the panel's life: opening makes and starts it at CityProxy's position,
 * and closing or disposing finalizes and drops it.
 */
#include "view/scenes/alliance/alliance_world_panel.hpp"

#include "game/model/city_proxy.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

void AllianceWorldPanel::open() {
    _world = make<AllianceWorld>(CityProxy::position(), ViewManager::world());
    _world->initialize();
}

void AllianceWorldPanel::close() {
    if (_world) _world->finalize();
    _world.reset();
}

void AllianceWorldPanel::onDispose() {
    close();
    Panel::onDispose();
}

} // namespace qm
