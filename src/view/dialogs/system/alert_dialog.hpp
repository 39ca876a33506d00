#pragma once

#include "game/core/alert_dialog_data.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// The general pop-up: a caption, a text, perhaps a picture, and up to three buttons. A button closes its own alert
/// after its callback; the close button and the dim area close every alert that need not be answered.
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
    /// Yes, no and cancel, those that the data names, not yet placed.
    std::vector<Ref<BaseRegularButton>> makeButtons();
    Ref<Label> makeDescription();
    /// Of a window without a picture that shows such a text over such buttons.
    double heightFor(double textHeight, const std::vector<Ref<BaseRegularButton>>& buttons) const;
    /// Gives the top of the first row, or the window's foot without one.
    double placeButtons(const std::vector<Ref<BaseRegularButton>>& buttons);
    void placeDescription(Label& text, double floor);
    void answer(const AlertButton& button);
};

} // namespace qm
