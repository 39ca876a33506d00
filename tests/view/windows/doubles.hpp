/*
 * Supplies the small dialogs, the pages and the panel keys that the window tests open. A paged
 * dialog adds three pages and then picks its tab, from the settings if one was saved there and
 * otherwise from the data it was opened with. Each page records its life in a string, one letter
 * for each call.
 */
#pragma once

#include "game/core/game_settings.hpp"
#include "game/model/game_proxy.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm::test {

// With -1 no page is chosen.
struct TabsData {
    int tabId = -1;
};

inline constexpr PanelKey<> PLAIN{"plain"}, OTHER{"other"}, OUTSIDE{"outside"};
inline constexpr PanelKey<TabsData> TABBED{"tabbed"}, MENU{"menu"};

class PlainDialog : public BaseDialog {
    void initialize() override { drawImageBackground(); }
};

class OutsideDialog : public BaseDialog {
    // Keeps the dialog out of the back chain.
    void initialize() override { _panelQueueAllowed = false; }
};

class Page : public Section {
public:
    explicit Page(std::string title) : _title(std::move(title)) {}

    // Letters in the order of the calls: i initialize, v visualize, + activate, - deactivate, f
    // finalize.
    std::string history;
    bool returnsToTabList() const override { return _title == "Info"; }

private:
    void initialize() override { history += "i"; }
    void visualize() override {
        history += "v";
        addLabel("Page of " + _title, TextStyle::white(30, INK), {40, 40});
    }
    void onActivate() override { history += "+"; }
    void onDeactivate() override { history += "-"; }
    void finalize() override { history += "f"; }

    std::string _title;
};

/// Like the building dialog, it keeps its tab in the settings while the back chain has it closed.
template <bool VERTICAL>
class PagedDialog : public WithData<BaseDialogTab, TabsData> {
public:
    // The cast holds because initialize() adds pages of this class alone.
    Ref<Page> page(int index) const { return Ref(static_cast<Page*>(pageAt(index))); }
    void saveTabForChain(const PanelData&) override { saveState(name(), std::to_string(currentTab())); }

protected:
    void initialize() override {
        drawImageBackground();
        VERTICAL ? addVerticalTabsBar({24, 180}, contentHeight() - 180) : addTabsBar({24, 170});
        for (const char* title : {"Info", "Army", "Forge"}) addTab(make<Page>(title), 0, 250, title);
        setCaption("Barracks");
        // Comes after the tabs are added, since applyTab() needs them. A saved value has to be a
        // number, or std::stoi throws.
        const auto saved = readState(name());
        applyTab(saved ? std::stoi(*saved) : data().tabId);
    }
};

using TabbedDialog = PagedDialog<false>;
using VerticalDialog = PagedDialog<true>;

} // namespace qm::test
