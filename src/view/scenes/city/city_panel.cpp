/*
 * Makes a City in the view manager's layer on opening and drops it on closing or disposal.
 */
#include "view/scenes/city/city_panel.hpp"

#include "view/scenes/city/city.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

void CityPanel::open() {
    _city = make<City>(ViewManager::view());
}

void CityPanel::close() {
    _city.reset();
}

void CityPanel::onDispose() {
    _city.reset();
    Panel::onDispose();
}

} // namespace qm
