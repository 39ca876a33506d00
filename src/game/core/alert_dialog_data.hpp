#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

/// One of an alert's buttons, or, when default-constructed, no button.
class AlertButton {
public:
    AlertButton() = default;

    /// The alert outlives the handler that opened it, and may outlive its object: `callback` captures values and
    /// `Weak` pointers only. Without one the button just closes the alert.
    AlertButton(std::string_view label, std::function<void()> callback = {})
        : _label(label), _callback(std::move(callback)), _present(true) {}

    explicit operator bool() const { return _present; }

    const std::string& label() const { return _label; }

    /// Runs the callback, if there is one. It may close the alert that holds this button.
    void press() const {
        if (const auto callback = _callback) {
            callback();
        }
    }

private:
    std::string _label;
    std::function<void()> _callback;
    bool _present = false;
};

/// A notice or question with up to three buttons. The close button and a tap beside the alert run no callback.
struct AlertDialogData {
    std::string caption;
    std::string description;
    AlertButton yes;
    AlertButton no;
    AlertButton cancel;
    bool hasCloseButton = false;
    std::string image; ///< The address of a picture above the text; empty for none.
    /// Only its buttons and `PanelManager::closeAll` close it: no tap beside it, back key or close by name.
    bool mustAnswer = false;
};

} // namespace qm
