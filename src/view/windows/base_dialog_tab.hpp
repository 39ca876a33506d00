#pragma once

#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// A full-screen dialog of pages, one shown at a time. It starts with a resource strip under its header.
///
///     void RatingDialog::initialize() {
///         drawImageBackground();
///         hideResources();
///         addTabsBar({24, 105});
///         addTab(make<PlayersTab>(), 0, 205, playersTitle);
///         setCaption(title);
///         applyTab(0);
///     }
class BaseDialogTab : public BaseDialog {
public:
    /// Only a first dialog plays its opening and closing sounds.
    explicit BaseDialogTab(bool isFirstDialog = true) : _isFirstDialog(isFirstDialog) {}

    /// -1 while no page is shown.
    int currentTab() const { return _currentTab; }
    Section* currentPage() const { return pageAt(_currentTab); }
    Section* pageAt(int index) const;
    int tabCount() const { return static_cast<int>(_listTab.size()); }
    /// -1 shows no page, and brings a vertical menu back. An index without a page changes nothing.
    void applyTab(int index = -1) override;

    void showTabsButtons();
    void hideTabsButtons();

    /// Kept in the player's settings.
    static void saveState(std::string_view alias, std::optional<std::string> data);
    static std::optional<std::string> readState(std::string_view alias);

protected:
    void initializeBase() override;
    void onDispose() override;

    /// A row of tabs; or a menu of that height, shown in place of the pages. Each wires and returns `_tabs`, and comes
    /// before the pages.
    Ref<DialogTabsBar> addTabsBar(Point position);
    Ref<DialogTabsBar> addVerticalTabsBar(Point position, int height);
    /// The page gets the content area from `y` down, and the bar, if there is one, a tab of that title.
    template <class T>
    Ref<T> addTab(Ref<T> section, int x, int y, std::string nameSection = {}) {
        addPage(section, x, y, std::move(nameSection));
        return section;
    }

    /// A tab was tapped.
    virtual void tabs_tabSelected(int tabId);
    /// Stores the page just shown in the player's settings; here under the dialog's name.
    virtual void rememberTab(int index);
    void header_dialogCloseHandler() override;
    virtual void closeDialog();

    bool _verticalTabs = false;
    Ref<DialogTabsBar> _tabs;

private:
    struct PageSlot {
        Ref<Section> section;
        Ref<Sprite> placeholder; ///< keeps its place among the children until it is first shown
    };

    Ref<DialogTabsBar> adoptTabsBar(Ref<DialogTabsBar> bar, Point position);
    void addPage(const Ref<Section>& section, int x, int y, std::string nameSection);
    void showPage(int index);

    std::vector<PageSlot> _listTab;
    int _currentTab = -1;
    bool _isFirstDialog;
};

} // namespace qm
