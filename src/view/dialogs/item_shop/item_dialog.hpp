#pragma once

#include "game/core/panels/shop.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/base_item_tab.hpp"

namespace qm {

/// The item shop and the player's own items. Opened for a missing item, it offers the pack that holds enough of it, and
/// closes once the player owns that pack.
class ItemDialog : public WithData<BaseDialog, ShopItemDialogData> {
public:
    enum Tab { SHOP, MY_ITEMS };

    void applyTab(int index) override;

protected:
    void initialize() override;
    void header_dialogCloseHandler() override { _listTab[_currentTab]->back(); }

private:
    /// Turns what was asked for into what is shown. It may run on the same data again.
    void resolveRequest();

    Ref<DialogTabsBar> _tabs;
    std::vector<Ref<BaseItemTab>> _listTab;
    int _currentTab = SHOP;
};

} // namespace qm
