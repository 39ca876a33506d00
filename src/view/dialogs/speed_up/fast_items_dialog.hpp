#pragma once

#include "game/core/panels/shop.hpp"
#include "view/dialogs/speed_up/speed_up_tile.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// Offers the resource packs that a price is short of, and closes once the city on screen can pay it.
class FastItemsDialog : public WithData<BaseDialog, FastItemsDialogData> {
protected:
    void initialize() override;
    void visualize() override;

private:
    void refresh();
    void showOffer();
    void onUse(const ById& item);
    void onBuy(const ById& item);
    void afterTap();

    const Obtains& obtains() const { return *(data().obtains ? data().obtains : Obtains::none()); }
    int multiplier() const { return data().multiplier != 0 ? data().multiplier : 1; }

    Ref<ResourceHelper> _needs;
    Ref<SpeedUpTileList> _list;
};

} // namespace qm
