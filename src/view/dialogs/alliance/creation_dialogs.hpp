#pragma once

#include "view/windows/base_dialog.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// The rules and advice for founding an alliance, on a panel over the dimmed screen. A touch anywhere closes it.
class CreateAllianceRecommendationUI : public TexturizedSprite {
public:
    static constexpr double OFFSET = 20;
    static constexpr double WIDTH = 660;

    double width() const override { return WIDTH; }

protected:
    void visualize() override;
};

/// "createAllianceRecommendationDialog": opens over the founding dialog and stays out of the back chain.
class CreateAllianceRecommendationDialog : public BaseDialog {
public:
    CreateAllianceRecommendationUI* panel() const { return _panel.get(); }

protected:
    void initialize() override;
    void visualize() override;

private:
    Ref<CreateAllianceRecommendationUI> _panel;
};

/// "congratulateAllianceDialog": the alliance has been founded.
class CongratulateAllianceDialog : public BaseSmallDialog {
protected:
    void template_visualizedHandler() override;
    /// A tap beside the pop-up clicks; its close button is the one that minimizes.
    void dimClickHandler() override;
};

} // namespace qm
