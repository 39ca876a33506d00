#pragma once

#include "game/core/panels/shop.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm {

class ShopBuildingTab;

/// Where the player picks a new building for the city on screen.
class ShopBuildingDialog : public WithData<BaseDialogTab, ShopBuildingDialogData> {
public:
    /// Categories without a tab give the first.
    static int getTabIdFromCategory(int category);

    void applyTab(int index) override;
    /// The player comes back to the card that he left, for instance to fetch resources.
    void saveTabForChain(const PanelData& chainData) override;

protected:
    void initialize() override;
    void tabs_tabSelected(int tabId) override { applyTab(tabId); }
    void rememberTab(int index) override;

private:
    void createTabs();
    void followTutorial();
    int firstTab() const;
    ShopBuildingTab& page() const;
};

} // namespace qm
