#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

/// Both armies summed per unit type, side by side, each under its losses.
class TotalBattleSection : public TexturizedSprite {
public:
    static constexpr double LEFT_X = 24;
    static constexpr double RIGHT_X = 394;
    static constexpr double PLATE_HEIGHT = 48;

    explicit TotalBattleSection(ReportRef report) : _report(std::move(report)) {}

    /// Rows of room in each column: the longer side's, at least one.
    static int rowCount(const model::BattleObject& report);
    /// What a column lost, over its shown units.
    static int lossesOf(const model::BattleUnits& units);

    Label* leftCaption() const { return _leftCaption.get(); }
    Label* rightCaption() const { return _rightCaption.get(); }

protected:
    void visualize() override;

private:
    Ref<Label> column(const model::BattleUnits& units, const std::string& caption, double x, int rows);

    ReportRef _report;
    Ref<Label> _leftCaption;
    Ref<Label> _rightCaption;
};

} // namespace qm
