#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

/// The four resources of a report under a caption: what was carried off, lost or seen in the stores.
class SuperDialogResourcesSection : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 70;
    static constexpr double CAPTION_WIDTH = 140;
    static constexpr double AMOUNT_WIDTH = 110;

    SuperDialogResourcesSection(ReportRef report, int contentWidth, int contentHeight, std::string caption)
        : _report(std::move(report)),
          _contentWidth(contentWidth),
          _contentHeight(contentHeight),
          _caption(std::move(caption)) {}

    /// Food, wood, metal and stone, as the labels read them.
    static std::array<std::string, 4> amountsOf(const model::BattleMail& mail);

    const std::vector<Ref<Label>>& amounts() const { return _amounts; }

protected:
    void visualize() override;

private:
    ReportRef _report;
    int _contentWidth;
    int _contentHeight;
    std::string _caption;
    std::vector<Ref<Label>> _amounts;
};

} // namespace qm
