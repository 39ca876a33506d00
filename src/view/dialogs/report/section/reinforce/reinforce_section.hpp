#pragma once

#include "view/dialogs/report/section/total_spy/detail_spy_march.hpp"

namespace qm {

/// The march of a help report, which no battle decided. It reports its height only when it drew boost lines.
class DetailReinforceMarch : public DetailSpyMarch {
public:
    DetailReinforceMarch(model::MarchRef march, int typeLocationLeft, model::Side info)
        : DetailSpyMarch(std::move(march), nullptr, typeLocationLeft, std::move(info)) {}

protected:
    void dispatchValidate() override {}
};

/// A titled strip over the march that came to help or went back.
class ReinforceSection : public TexturizedSprite {
public:
    ReinforceSection(ReportRef report, int contentWidth, int contentHeight)
        : _report(std::move(report)), _contentWidth(contentWidth) {
        (void)contentHeight;
    }

    /// The march shown: the right one when a marshal led it, else the left one; null for none.
    static model::MarchRef marchOf(const model::BattleObject& report);

    DetailReinforceMarch* block() const { return _block.get(); }

protected:
    void visualize() override;

private:
    ReportRef _report;
    int _contentWidth;
    Ref<DetailReinforceMarch> _block;
};

} // namespace qm
