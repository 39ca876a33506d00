#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

class SuperDialogResourcesSection;

/// What the reader won or lost: experience, an event's money, the resources, the share of the stores carried off,
/// and the items and materials.
class TrophySection : public TexturizedSprite {
public:
    static constexpr double STRIP_HEIGHT = 70;
    static constexpr double BAR_HEIGHT = 44;

    /// The section's parts, worked out from the report without a display.
    struct Parts {
        int experience = 0;
        bool eventMoney = false;
        bool resources = false;
        std::string resourcesCaption;
        bool bar = false;
        /// As shown: a share of 0 reads 1 %.
        int grabPercent = 0;
    };
    static Parts partsOf(const model::BattleObject& report);
    /// The fill of the bar, held to it.
    static double fillShare(int grabPercent);

    TrophySection(ReportRef report, int contentWidth, int contentHeight)
        : _report(std::move(report)), _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    Label* experienceLabel() const { return _experience.get(); }
    Label* barLabel() const { return _barLabel.get(); }
    SuperDialogResourcesSection* resources() const { return _resources.get(); }
    const std::vector<Ref<Sprite>>& tiles() const { return _tiles; }

protected:
    void visualize() override;

private:
    Ref<Sprite> tile(const std::string& text, Color color);

    ReportRef _report;
    int _contentWidth;
    int _contentHeight;
    Ref<Label> _experience;
    Ref<Label> _barLabel;
    Ref<SuperDialogResourcesSection> _resources;
    std::vector<Ref<Sprite>> _tiles;
};

/// "+12", "0", "-3": a gain with its sign.
std::string gainText(double value);

} // namespace qm
