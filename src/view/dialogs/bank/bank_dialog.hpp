#pragma once

#include "game/core/panels/shop.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/dialogs/bank/bank_tiles.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// Sells crystals through the device's store. The packs keep their order while it is open; the offers come and go.
class BankDialog : public WithData<BaseDialog, BankDialogData> {
protected:
    void initialize() override;
    void visualize() override;
    void header_dialogCloseHandler() override;

private:
    void onTaskNotice(const std::shared_ptr<model::Task>& task);
    void showTopBlock();
    void applySwaps();

    Ref<ScrollContainer> _list;
    Ref<BankBonusBlock> _topBlock;
    std::vector<Ref<BankItemTile>> _tiles;
};

} // namespace qm
