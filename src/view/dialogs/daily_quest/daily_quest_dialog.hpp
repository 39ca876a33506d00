#pragma once

#include "view/windows/base_dialog_tab.hpp"

namespace qm {

/// The running daily contest: its description and the leaders, on the tab that was shown last.
class DailyQuestDialog : public BaseDialogTab {
protected:
    void initialize() override;
    void rememberTab(int index) override;
};

} // namespace qm
