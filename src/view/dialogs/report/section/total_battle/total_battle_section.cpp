/*
 * Shows the summed losses of both sides in two columns, each a caption plate over a tile for each
 * shown unit. visualize() calls column() for the left and the right side, closes both with one
 * separator and then raises VALIDATED.
 */
#include "view/dialogs/report/section/total_battle/total_battle_section.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/reports_dialogs_mobile.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr Color PLATE_TEXT = 0xFCEFCC;
constexpr double LIST_GAP = 4;

} // namespace

// The 1 keeps a row of room when neither side has anything to list: lengths 0 and 0 give 1, while
// 3 and 5 give 5.
int TotalBattleSection::rowCount(const model::BattleObject& report) {
    return std::max({report.summingLeftLength(), report.summingRightLength(), 1});
}

// Only shown units are summed, so that the caption agrees with the tiles listed under it.
int TotalBattleSection::lossesOf(const model::BattleUnits& units) {
    int losses = 0;
    for (const auto& unit : units)
        if (unit.show()) losses = saturatingSum(losses, unit.died());
    return losses;
}

Ref<Label> TotalBattleSection::column(const model::BattleUnits& units, const std::string& caption, double x, int rows) {
    using namespace ReportLayout;
    addSliced("march_info_title_bg", {x, 0, COLUMN, PLATE_HEIGHT});
    auto label = addLabel(caption + Language::common::doubleDot() + " " + MathEX::numberToString(lossesOf(units)),
                          TextStyle::white(28, PLATE_TEXT).centered().boxed(COLUMN).limitedTo(1));
    place(label).x(x).centerVertically(Rect(x, 0, COLUMN, PLATE_HEIGHT));
    double y = PLATE_HEIGHT + LIST_GAP;
    for (const auto& unit : units) {
        // Skipped before y moves on, so a hidden unit leaves no gap in the column.
        if (!unit.show()) continue;
        addChild(reportUnitTile(unit, true, cardsFromQueue(*_report)))->setPosition({x, y});
        y += ROW;
    }
    (void)rows;
    return label;
}

void TotalBattleSection::visualize() {
    using namespace ReportLayout;
    namespace Texts = Language::reportsDialogsMobile;
    const int rows = rowCount(*_report);
    _leftCaption = column(_report->summingLeft, Texts::captionAll(), LEFT_X, rows);
    _leftCaption->setName("leftLosses");
    _rightCaption = column(_report->summingRight, Texts::captionEnemyArmy(), RIGHT_X, rows);
    _rightCaption->setName("rightLosses");
    // Worked out from the longer side's row count and not from the last tile drawn, so the
    // separator clears both columns: with 5 rows it lies 4 + 5 * ROW + 6 below the plate.
    const double bottom = PLATE_HEIGHT + LIST_GAP + rows * ROW + 6;
    addStretched("resource_helper_separator", {0, bottom, WIDTH, guiTexture("resource_helper_separator").height()});
    raise(ReportEvent::VALIDATED);
}

} // namespace qm
