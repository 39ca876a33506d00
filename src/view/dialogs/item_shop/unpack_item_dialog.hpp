#pragma once

#include "game/core/panels/shop.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// Shows what a chest gave, eight items to a page.
class UnpackItemDialog : public WithData<BaseSmallDialog, UnpackItemDialogData> {
protected:
    void template_visualizedHandler() override;
};

} // namespace qm
