#pragma once

#include "game/core/panels/world.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/base_item_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

/// A wonder or obelisk in full: its info tab for everybody, and for the members of its holder the army that stands
/// there. The tabs are chosen once, at the opening.
class MiracleDialog : public WithData<BaseDialog, MiracleDialogData> {
public:
    void applyTab(int index) override;
    int tabCount() const { return static_cast<int>(_pages.size()); }
    BaseItemTab* page(int index) const { return index < tabCount() ? _pages[index].get() : nullptr; }
    DialogTabsBar* tabs() const { return _tabs.get(); }
    /// Whether the record and the player's alliance give the reinforcements tab.
    static bool showsReinforcements(const LocationInfoDataObject& info);

protected:
    void initialize() override;
    void header_dialogCloseHandler() override;

private:
    std::string typeTitle() const;

    Ref<DialogTabsBar> _tabs;
    std::vector<Ref<BaseItemTab>> _pages;
    int _active = 0;
};

} // namespace qm
