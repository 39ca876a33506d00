#pragma once

#include "view/windows/base_dialog.hpp"

namespace qm {

/// The help site in the system's web view, with two buttons for its history. Where there is no web view, the dialog is
/// empty. It lies over the menu, and stays out of the back chain.
class FaqDialog : public BaseDialog {
protected:
    void initialize() override;
    void visualize() override;
    void header_validatedHandler() override { _header->bankPanel()->setVisible(false); }
};

} // namespace qm
