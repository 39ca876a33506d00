#pragma once

#include "game/core/events/payloads.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// A large picture of a city skin, by its item's id. It lies over the shop, and stays out of the back chain.
class PreviewSkinDialog : public WithData<BaseDialog, ById> {
protected:
    void initialize() override;
};

} // namespace qm
