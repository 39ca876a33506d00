/*
 * Builds the tab buttons from the titles, shares the space among them and keeps one selected.
 * Titles, selection, font size and tutorial tab may be set before visualize(): they wait in fields
 * while _tabs is empty, and the build applies them. From then on _tabs and _tabTitles grow
 * together, and a new tab lays all of them out again. A change of selection also removes or renews
 * the tutorial's arrow.
 */
#include "view/widgets/dialog_tabs_bar.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr int COLUMN_GAP = 28;
constexpr int COLUMN_TOP = 115; ///< of the container's height, what the header takes
constexpr int TUTORIAL_CIRCLE = 136;

} // namespace

void DialogTabsBar::visualize() {
    _built = true;
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    // Only a row gets a background and a separator; tabArea() reads the background's width, so it
    // must exist before layOutTabs().
    if (_viewType == HORIZONTAL) {
        setVerticalScrollPolicy(ScrollPolicy::OFF);
        setClipContent(false);
        _background = addImage("dialog_tabs_bar_back");
        _separator = addImage("resource_helper_separator", {0, _background->bottom() + 10});
        _separator->setWidth(_background->width());
        _separator->setVisible(_separatorVisibility);
    }
    for (int index = 0; index < std::ssize(_tabTitles); ++index) addTabButton(index);
    layOutTabs();
    // Forced, because _selectedTab already holds this index and selectTab() would otherwise return
    // at once.
    selectTab(_selectedTab, true);
    checkTutorialQuest(_tutorialQuestTabIndex);
}

void DialogTabsBar::addTab(std::string title) {
    _tabTitles.push_back(std::move(title));
    if (!_built) return;
    addTabButton(static_cast<int>(_tabs.size()));
    layOutTabs();
}

void DialogTabsBar::addTabButton(int index) {
    const auto tab = make<DialogTabButton>(index, _tabTitles[index], _viewType);
    // So that a scenario can tell a tab from a caption of the same words.
    tab->setName("tab" + std::to_string(index));
    tab->setFontSize(_tabFontSize);
    tab->setSelected(index == _selectedTab);
    // Selects before raising, so a listener already finds the new tab in selectedTab().
    onTrigger(tab, [this, index] {
        selectTab(index);
        raise(TabBarEvent::TAB_SELECTED, _selectedTab);
    });
    _tabs.push_back(addChild(tab));
}

// Needs at least one tab, as it divides by their count. In a row 612 wide, 3 tabs get (612 - 10 -
// 2) / 3 = 200 each, at x 5, 206 and 407.
Rect DialogTabsBar::tabArea(int index) const {
    const double count = static_cast<double>(_tabs.size());
    if (_viewType == HORIZONTAL) {
        const int width = toInt((_background->width() - 2 * TAB_OFFSET_X - (count - 1) * BETWEEN_TABS) / count);
        return {TAB_OFFSET_X + index * (width + BETWEEN_TABS), TAB_OFFSET_Y, width, TAB_HEIGHT};
    }
    const int share = toInt((_containerHeight - COLUMN_TOP - COLUMN_GAP * (count - 1)) / count);
    // For 2 tabs in a height of 943, share is (943 - 115 - 28) / 2 = 400 and height 400 - 14 / 2 =
    // 393.
    const int height = toInt(share - COLUMN_GAP / 2 / count);
    return {TAB_OFFSET_X, TAB_OFFSET_Y + index * (height + COLUMN_GAP), STANDART_TAB_WIDTH, height};
}

void DialogTabsBar::layOutTabs() {
    for (const auto& tab : _tabs) {
        const auto area = tabArea(tab->index());
        tab->setPosition(area.origin());
        tab->setSize(area.size());
        tab->updateSeparator(_viewType == VERTICAL && tab != _tabs.back());
    }
    invalidate();
    raise(TABS_UPDATED);
}

bool DialogTabsBar::isTabsVisualized() const {
    // False while titles still wait for the build; true for a bar without titles.
    return _tabs.size() == _tabTitles.size() &&
           std::all_of(_tabs.begin(), _tabs.end(), [](const auto& tab) { return tab->visualized(); });
}

void DialogTabsBar::selectTab(int index, bool force) {
    if (std::exchange(_selectedTab, index) == index && !force) return;
    for (const auto& tab : _tabs) tab->setSelected(tab->index() == index);

    // The tutorial counts from 1, the index from 0. Its default of -1 gives -2, which matches
    // neither a tab nor "none".
    if (index == _tutorialQuestTabIndex - 1) {
        dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    } else {
        checkTutorialQuest(_tutorialQuestTabIndex);
    }
}

void DialogTabsBar::checkTutorialQuest(int tabNumber) {
    // Stored even when out of range, so that a number given before the build is used once the tabs
    // exist.
    _tutorialQuestTabIndex = tabNumber;
    if (tabNumber < 1 || tabNumber > std::ssize(_tabs)) return;

    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG)) PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto tab = tabArea(tabNumber - 1);
    const auto corner = tab.center() - Point(TUTORIAL_CIRCLE, TUTORIAL_CIRCLE) / 2;
    // A column gives the place in its own coordinates, a row in its parent's, hence the added x()
    // and y(); template_ names the matching object.
    if (_viewType == VERTICAL) {
        dispatch(ManagerStream::QUEST_DIALOG_TRY_ARROW,
                 {.x = tab.x + 0.75 * tab.width, .y = corner.y, .rotation = -45, .template_ = this});
    } else {
        dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW,
                 {.x = x() + corner.x, .y = y() + corner.y, .rotation = -60, .template_ = parent()});
    }
}

void DialogTabsBar::setTabFontSize(int size) {
    _tabFontSize = size;
    for (const auto& tab : _tabs) tab->setFontSize(size);
}

void DialogTabsBar::setSeparatorVisibility(bool visible) {
    _separatorVisibility = visible;
    if (_separator) _separator->setVisible(visible);
}

} // namespace qm
