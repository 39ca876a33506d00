#pragma once

#include "view/dialogs/report/section/base_detail_section_slider.hpp"

namespace qm {

class DetailBattleMarch;

/// Every march of a battle, the left side's and the right side's in two columns, row by row.
class DetailBattleSection : public View {
public:
    explicit DetailBattleSection(ReportRef report) : _report(std::move(report)) {}

    /// The rows of room of each column's first block, so that both start level.
    static int firstRows(const model::BattleObject& report);

    const std::vector<Ref<DetailBattleMarch>>& leftBlocks() const { return _left; }
    const std::vector<Ref<DetailBattleMarch>>& rightBlocks() const { return _right; }
    int separators() const { return static_cast<int>(_separators.size()); }

protected:
    void onAddedToStage() override;

private:
    void blockValidated();
    void layOut();

    ReportRef _report;
    bool _built = false;
    int _waiting = 0;
    std::vector<Ref<DetailBattleMarch>> _left;
    std::vector<Ref<DetailBattleMarch>> _right;
    std::vector<Ref<Image>> _separators;
};

class DetailBattleSectionSlider : public BaseDetailSectionSlider {
public:
    using BaseDetailSectionSlider::BaseDetailSectionSlider;

protected:
    Ref<Sprite> makeSectionContent() override { return make<DetailBattleSection>(_report); }
};

} // namespace qm
