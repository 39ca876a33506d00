#pragma once

#include "game/core/panels/quest.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// Hides the game behind a picture, and shows a present that the server has granted already. Several may lie on each
/// other; each goes at its own button, and in no other way.
class CongratulationDialog : public BasePanel {
public:
    int layer() const override { return UILayerManager::TOP_LAYER; }
    int contentHeight() const override { return LogicalStage::height(); }

protected:
    /// Gives the sheet that holds all but the backdrop, for the texts above the reward. `present` may be null.
    View& build(Color backdrop, std::string_view picture, const PresentData* present);
};

class NewLevelDialog : public WithData<CongratulationDialog, NewLevelDialogData> {
protected:
    void visualize() override;
};

class NewAchivmentDialog : public WithData<CongratulationDialog, NewAchievementDialogData> {
protected:
    void visualize() override;
};

} // namespace qm
