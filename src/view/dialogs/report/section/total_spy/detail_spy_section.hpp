/*
 * Declares the column of spied marches and the slider that makes it from its own report; the
 * column owns its blocks and counts down their height reports before it stacks them.
 */
#pragma once

#include "view/dialogs/report/section/base_detail_section_slider.hpp"

namespace qm {

class DetailSpyMarch;

/// The marches that a spy saw, one under the other.
class DetailSpySection : public View {
public:
    static constexpr double GAP = 6;

    explicit DetailSpySection(ReportRef report) : _report(std::move(report)) {}

    const std::vector<Ref<DetailSpyMarch>>& blocks() const { return _blocks; }

protected:
    void onAddedToStage() override;

private:
    void blockValidated();

    ReportRef _report;
    bool _built = false;
    // Blocks still to report; meaningful only after _built is set.
    int _waiting = 0;
    std::vector<Ref<DetailSpyMarch>> _blocks;
};

class DetailSpySectionSlider : public BaseDetailSectionSlider {
public:
    using BaseDetailSectionSlider::BaseDetailSectionSlider;

protected:
    Ref<Sprite> makeSectionContent() override { return make<DetailSpySection>(_report); }
};

} // namespace qm
