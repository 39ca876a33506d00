#pragma once

#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/base_item_tab.hpp"

namespace qm {

class EventShopTab;
struct ShopSelection;

/// The balance of the running event's currency, over the dialog's tabs.
class EventDialogEfirBorder : public TexturizedSprite {
public:
    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 60;

    void showSeparator(bool value);
    /// What the amount reads; empty before the build.
    std::string amountText() const;

protected:
    void visualize() override;

private:
    void refresh();
    void layOutRow();

    Ref<Image> _background;
    Ref<Image> _icon;
    Ref<Label> _caption;
    Ref<Label> _amount;
    Ref<Image> _separator;
    bool _showSeparator = false;
};

/// The one global event that runs for the player: its description, and while it runs or its shop is open, the shop
/// and the leaders. Opened while no event runs, or one of a kind the rules lack, it closes at once.
class EventDialog : public BaseDialog {
public:
    static constexpr int PAGE_TOP = 250;

    void applyTab(int index) override;
    void initHeaderTitle(const std::string& title);

    int tabCount() const { return static_cast<int>(_pages.size()); }
    BaseItemTab* page(int index) const { return index >= 0 && index < tabCount() ? _pages[index].get() : nullptr; }
    DialogTabsBar* tabs() const { return _tabs.get(); }
    EventDialogEfirBorder* strip() const { return _strip.get(); }
    int activeTab() const { return _active; }

protected:
    void initialize() override;
    void header_dialogCloseHandler() override;

private:
    void createPages();
    void createEventPages();
    void tabs_tabSelected(int index) { applyTab(index); }
    void unit_selectedHandler(const ShopSelection& selection, const DisplayEvent& event);
    void onTick();

    Ref<EventDialogEfirBorder> _strip;
    Ref<DialogTabsBar> _tabs;
    std::vector<Ref<BaseItemTab>> _pages;
    std::vector<int> _labels;
    Ref<BaseItemTab> _infoTab;
    Ref<EventShopTab> _shopTab;
    Ref<BaseItemTab> _ratingTab;
    bool _eventPages = false;
    int _active = 0;
};

} // namespace qm
