#pragma once

#include "view/widgets/texturized.hpp"

namespace qm {

namespace BankPanelEvent {

/// Just before the bank opens.
inline constexpr LocalEvent<> ACTIVATE{"bankPanelActivate"};

} // namespace BankPanelEvent

/// The player's crystals, on a button that opens the bank.
class BankPanel : public TexturizedSprite {
public:
    /// The HUD's bars frame the button with a picture from the atlas of the bank's other parts.
    explicit BankPanel(std::string_view buttonFrame = "btn_diamond_border") : _buttonFrame(buttonFrame) {}

protected:
    void visualize() override;
    void onRemovedFromStage() override;

private:
    void showMoney();
    void openBank();

    std::string_view _buttonFrame;
    Ref<Button> _button;
};

namespace HeaderDialogEvent {

/// The back button was tapped.
inline constexpr LocalEvent<> DIALOG_CLOSE{"headerDialogClose"};
inline constexpr LocalEvent<> BANK_OPEN{"headerDialogBankOpen"};
/// The header has been built, its bank panel too.
inline constexpr LocalEvent<> VALIDATED{"validated"};

} // namespace HeaderDialogEvent

/// The strip across the top of a full-screen dialog: back button, title and bank panel. It closes nothing itself.
class HeaderDialog : public TexturizedComplexSprite {
public:
    /// How far below the strip its shadow falls over the page.
    static constexpr int SHADOW_DEPTH = 15;

    explicit HeaderDialog(std::string titleText = {}) : _titleText(std::move(titleText)) { setReusable(true); }

    const std::string& titleText() const { return _titleText; }
    void setTitleText(std::string text);
    /// Keeps the title between two x positions, for a dialog with buttons of its own on the strip; it shrinks to fit.
    void setTitleArea(double left, double right);
    /// A new one at each arrival on a stage; null off it.
    BankPanel* bankPanel() const { return _bankPanel.get(); }

protected:
    void addTexturizedChildren() override;
    void removeTexturizedChildren() override;
    void visualize() override;

private:
    void showTitle();

    std::string _titleText;
    std::optional<std::pair<double, double>> _titleArea;
    Ref<View> _strip; ///< all but the bank panel
    Ref<Image> _background;
    Ref<Label> _title;
    Ref<BankPanel> _bankPanel;
};

} // namespace qm
