#pragma once

#include "view/windows/panel.hpp"

namespace qm {

class City;

/// Shows nothing itself: the city exists, in the stage's scene layer, while this panel is open.
class CityPanel : public Panel {
protected:
    void open() override;
    void close() override;
    void updateLanguage() override {}
    void onDispose() override;

private:
    Ref<City> _city;
};

} // namespace qm
