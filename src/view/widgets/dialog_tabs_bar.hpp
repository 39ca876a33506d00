#pragma once

#include "view/widgets/tab_buttons.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

namespace TabBarEvent {

/// A tab was tapped, even the selected one; carries its index.
inline constexpr LocalEvent<int> TAB_SELECTED{"tabSelected"};

} // namespace TabBarEvent

/// A row of equal tabs, or a scrolling column of wide ones that serves as a menu. Whatever is set before the build
/// holds from then on.
class DialogTabsBar : public TexturizedScrollContainer {
public:
    enum ViewType { HORIZONTAL, VERTICAL };
    /// The tabs have been laid out.
    static constexpr LocalEvent<> TABS_UPDATED{"tabsUpdated"};

    static constexpr int TAB_OFFSET_X = 5;
    static constexpr int TAB_OFFSET_Y = 5;
    static constexpr int TAB_HEIGHT = 60;
    static constexpr int BETWEEN_TABS = 1;
    static constexpr int STANDART_TAB_WIDTH = 720;

    /// A column shares `containerHeight` among its tabs.
    explicit DialogTabsBar(std::vector<std::string> tabTitles = {}, int viewType = HORIZONTAL, int containerHeight = 0)
        : _tabTitles(std::move(tabTitles)), _viewType(viewType), _containerHeight(containerHeight) {}

    void addTab(std::string title);
    const std::vector<Ref<DialogTabButton>>& tabs() const { return _tabs; }
    bool isTabsVisualized() const;

    int selectedTab() const { return _selectedTab; }
    /// -1 is none. It does not raise TAB_SELECTED.
    void selectTab(int index, bool force = false);
    /// Points the tutorial's arrow at a tab, counted from 1.
    void checkTutorialQuest(int tabNumber);

    int tabFontSize() const { return _tabFontSize; }
    void setTabFontSize(int size);

    /// The line under a row.
    Image* separator() const { return _separator.get(); }
    void setSeparatorVisibility(bool visible);
    void removeSeparator() { discard(_separator); }

protected:
    void visualize() override;

private:
    void addTabButton(int index);
    Rect tabArea(int index) const;
    void layOutTabs();

    std::vector<Ref<DialogTabButton>> _tabs;
    std::vector<std::string> _tabTitles;
    int _selectedTab = 0;
    int _viewType;
    int _containerHeight;
    bool _built = false;
    bool _separatorVisibility = true;
    Ref<Image> _background;
    Ref<Image> _separator;
    int _tabFontSize = 30;
    int _tutorialQuestTabIndex = -1;
};

} // namespace qm
