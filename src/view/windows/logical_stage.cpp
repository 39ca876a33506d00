/*
 * Works out the panels' logical height from the device's coefficient.
 */
#include "view/windows/logical_stage.hpp"

#include "game/core/panel_manager.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/base/numbers.hpp"

namespace qm::LogicalStage {

int height() {
    return toInt(1024 * PanelManager::heigthCoef());
}

int contentHeight() {
    const bool barIsAway = GameProxy::worldFullScreen() || CityProxy::editMode() || CityProxy::createMode;
    // At a coefficient of 1 this gives 1024 - 183 = 841 while the bar is shown.
    return height() - (barIsAway ? 0 : BOTTOM_BAR_HEIGHT);
}

} // namespace qm::LogicalStage
