#pragma once

#include "game/core/alert_dialog_data.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// The general pop-up: a caption, a text, perhaps a picture, and up to three buttons. Each instance closes by itself.
class AlertDialog : public WithData<BaseSmallDialog, AlertDialogData> {
public:
    static AlertButton getBtn(std::string_view label, std::function<void()> callback = {}) {
        return {label, std::move(callback)};
    }
    static AlertDialogData getInfo(std::string caption, std::string description, AlertButton btnOk,
                                   AlertButton btnNo = {}, AlertButton btnCancel = {}, bool hasCloseButton = false);

    bool closesByName() const override { return !data().mustAnswer; }

protected:
    void template_visualizedHandler() override;
    void closeClickHandler() override;

private:
    /// Gives the top of the first row, or the window's foot without one.
    double addButtons();
    void addDescription(double floor);
    void answer(const AlertButton& button);
};

} // namespace qm
