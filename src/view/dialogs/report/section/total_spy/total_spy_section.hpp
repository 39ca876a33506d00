#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

class SuperDialogResourcesSection;

/// What a spy who got through saw: an event's money or the stores, and the troops with their sum.
class TotalSpySection : public TexturizedSprite {
public:
    static constexpr double STRIP_HEIGHT = 70;
    static constexpr double PLATE_HEIGHT = 48;

    TotalSpySection(ReportRef report, int contentWidth, int contentHeight)
        : _report(std::move(report)), _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    /// The troops seen, over the shown units.
    static int seenTroops(const model::BattleObject& report);

    Label* troopsLabel() const { return _troops.get(); }
    SuperDialogResourcesSection* resources() const { return _resources.get(); }

protected:
    void visualize() override;

private:
    ReportRef _report;
    int _contentWidth;
    int _contentHeight;
    Ref<Label> _troops;
    Ref<SuperDialogResourcesSection> _resources;
};

} // namespace qm
