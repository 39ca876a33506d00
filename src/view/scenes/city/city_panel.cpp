#include "view/scenes/city/city_panel.hpp"

#include "view/scenes/city/city.hpp"

namespace qm {

void CityPanel::open() {
    _city = make<City>(_sceneLayer);
}

void CityPanel::close() {
    _city.reset();
}

void CityPanel::onDispose() {
    _city.reset();
    Panel::onDispose();
}

} // namespace qm
