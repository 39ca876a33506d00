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
    /// The backdrop, and on it the sheet with the picture, the reward and the button. `present` may be null.
    void build(Color backdrop, std::string_view picture, const PresentData* present);
    /// One line, or several, in the middle of a band across the picture, `top` from its top.
    void addBand(std::string text, std::string_view font, int size, int top, int height);

private:
    Ref<View> _sheet;
    int _pictureWidth = 0;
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
