#pragma once

#include "platform/kit/toggles.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The switch that links the account, and who is signed in. The switch and the manager's session follow each other.
class FacebookDialogUI : public Section {
protected:
    void visualize() override;

private:
    void onSwitch();
    void onSession(bool open);
    void showSession();

    Ref<Label> _connection, _userName;
    Ref<ToggleSwitch> _switch;
};

/// It lies over the menu, and stays out of the back chain.
class FacebookDialog : public BaseDialog {
protected:
    void initialize() override;
};

} // namespace qm
