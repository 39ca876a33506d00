#pragma once

#include "view/windows/panel.hpp"

namespace qm {

class City;

/// Shows nothing itself: the city exists, in the stage's scene layer, while this panel is open.
class CityPanel : public Panel {
public:
    explicit CityPanel(Weak<Sprite> sceneLayer) : _sceneLayer(std::move(sceneLayer)) {}

protected:
    void open() override;
    void close() override;
    void updateLanguage() override {}
    void onDispose() override;

private:
    Weak<Sprite> _sceneLayer;
    Ref<City> _city;
};

} // namespace qm
