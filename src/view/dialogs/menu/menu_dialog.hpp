#pragma once

#include "view/dialogs/menu/menu_entries.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm {

/// A framed icon over its caption.
class MenuDialogTile : public View {
public:
    static constexpr int HEIGHT = 229;
    /// Carries the tile's id.
    static constexpr LocalEvent<int> SELECT{"select"};

    MenuDialogTile(int id, const MenuEntry& entry) : _id(id), _caption(entry.caption), _icon(entry.icon) {}

    Rect iconArea() const { return _back->bounds(); }

protected:
    void onCreate() override;

private:
    int _id;
    std::string _caption;
    std::string_view _icon;
    Ref<Image> _back;
};

/// The scrolling grid. During the tutorial's rename quest it points at the tile for that.
class MenuList : public Section {
protected:
    void visualize() override;
    void onDispose() override;

private:
    void updateTutorial();

    std::vector<MenuEntry> _entries = menuEntries();
    std::vector<Ref<MenuDialogTile>> _tiles;
};

class MenuDialog : public BaseDialogTab {
public:
    static constexpr int MENU_ITEMS_CONTAINER_SHIFT = 115;

protected:
    void initialize() override;
};

} // namespace qm
