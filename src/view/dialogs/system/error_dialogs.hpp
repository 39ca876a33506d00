#pragma once

#include "game/core/alert_dialog_data.hpp"
#include "view/windows/dialog.hpp"

namespace qm {

/// The classic dialog as a device shows it: dimmed alike, and without the helper buttons.
class DialogIPhone : public Dialog {
public:
    void initHelper(Ref<Sprite>, bool, Ref<Sprite>) override {}
    void setVisibility(bool visible) { setVisible(visible); }

    /// The template's size, set by the subclass.
    int originWidth = 0;
    int originHeight = 0;

protected:
    void drawBackground(int width, int height, double) override { Dialog::drawBackground(width, height, 0.7); }
};

/// The last resort: above everything, drawn in code, and left only by its buttons.
class BaseErrorDialog : public WithData<DialogIPhone, AlertDialogData> {
public:
    static constexpr int WIDTH = 476;
    static constexpr int HEIGHT = 542;

    static AlertButton getBtn(std::string_view label, std::function<void()> callback = {}) {
        return {label, std::move(callback)};
    }
    static AlertDialogData getInfo(std::string description, AlertButton btnOk, bool hasCloseButton = false) {
        return {.description = std::move(description), .yes = std::move(btnOk), .hasCloseButton = hasCloseButton};
    }

    int layer() const override { return PanelManager::TOP; }

protected:
    /// Makes `_templateBase`: the window with its caption.
    void addWindow(Size size);
    /// Puts the button at the window's foot. It runs the callback and closes this instance.
    void addAnswer(AlertButton button);

    void updatePosition(int width, int height) override;
    void updateLanguage() override {}
};

/// A server error, a lost connection, content that failed to load, a ban.
class ErrorResponseDialog : public BaseErrorDialog {
protected:
    void open() override;
};

/// The text of a fault that nothing else caught. Its button restarts the client.
class ErrorDialog : public BaseErrorDialog {
protected:
    void open() override;
};

} // namespace qm
