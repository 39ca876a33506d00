/*
 * Holds what the sections of a report share: the way out to the world map, and the making of unit
 * rows from the report's records.
 */
#include "view/dialogs/report/section/report_section.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"

namespace qm {

void leaveReportForMap(Point position, bool showInfo) {
    const WorldTarget target{.position = position, .showInfo = showInfo};
    // With the world open, the view just moves to the target; otherwise the target travels with
    // the request to open the world.
    if (GameProxy::openWorld()) {
        dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, target);
    } else {
        dispatch(ManagerStream::WORLD_OPEN, target);
    }
    PanelManager::closeAllDialog();
    AnaliticsManager::attackOpenSource = "mail";
}

} // namespace qm

namespace qm {

UnitRowRecord reportRow(const model::UnitBattleObject& unit) {
    return {.id = unit.id(),
            .levelText = unit.extLevel(),
            .level = unit.level(),
            .count = unit.total(),
            .died = unit.died(),
            .totalShow = unit.totalShow()};
}

Ref<BattleUnitTile> reportUnitTile(const model::UnitBattleObject& unit, bool showDied, bool cardFromQueue) {
    // The row gets the width of one column, 350, cast because the layout constants are doubles.
    auto tile = make<BattleUnitTile>(reportRow(unit), showDied, static_cast<int>(ReportLayout::COLUMN));
    tile->setTapRule(Tap::INSIDE);
    // Passed on to the tile, so that the unit's card follows the same queue rule as the report's
    // other cards.
    tile->setCardFromQueue(cardFromQueue);
    return tile;
}

} // namespace qm
