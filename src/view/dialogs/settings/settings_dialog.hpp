#pragma once

#include "view/windows/base_dialog_tab.hpp"

namespace qm {

/// The page of switches, which the change button replaces by the list of languages.
class SettingsUI : public Section {
public:
    /// So many of the game's languages are offered.
    static constexpr int LANGUAGE_COUNT = 4;

protected:
    void visualize() override;

private:
    void showLanguages();
};

class SettingsDialog : public BaseDialogTab {
protected:
    void initialize() override;
};

} // namespace qm
