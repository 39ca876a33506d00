#pragma once

#include "game/model/report/battle_object.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// A part of a report's body that has drawn itself or changed its height, so that what follows moves below it.
namespace ReportEvent {
inline constexpr LocalEvent<> VALIDATED{"validated"};
} // namespace ReportEvent

using ReportRef = std::shared_ptr<const model::BattleObject>;

namespace ReportLayout {
/// The width of the body, and of a column of two.
inline constexpr double WIDTH = 768;
inline constexpr double COLUMN = 350;
inline constexpr double ROW = 45;
/// Between two parts of the body.
inline constexpr double GAP = 16;
} // namespace ReportLayout

/// Cards opened from a report of the mail list lie over it, since that report stands outside the back chain; an
/// alliance's report is in it, and gives way to them.
inline bool cardsFromQueue(const model::BattleObject& report) {
    return !report.isAllianceBattle;
}

} // namespace qm

namespace qm {

/// Leaves the report for the world map at a place, closing every dialog; an attack opened next counts as one from
/// the mail.
void leaveReportForMap(Point position, bool showInfo);

} // namespace qm

#include "view/components/military/unit_row.hpp"

namespace qm {

/// A unit of a report as its row shows it.
UnitRowRecord reportRow(const model::UnitBattleObject& unit);
/// A row of a report, which opens the unit's card when the touch ends over it, and not after a scroll.
Ref<BattleUnitTile> reportUnitTile(const model::UnitBattleObject& unit, bool showDied, bool cardFromQueue);

} // namespace qm
