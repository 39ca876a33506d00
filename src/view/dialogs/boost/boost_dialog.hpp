#pragma once

#include "platform/kit/scroll_container.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// Lists the player's active boosts with their countdowns. It lies over whatever is open.
class BoostDialog : public BaseDialog {
protected:
    void initialize() override;
    void visualize() override;

private:
    void showBoosts();

    Ref<ScrollContainer> _page;
};

} // namespace qm
