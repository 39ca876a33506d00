#pragma once

#include "game/core/events/armor.hpp"
#include "view/dialogs/building/forge/forge_rules.hpp"
#include "view/widgets/simple_combo_box.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// A material in one class on the combine page's strip, marked while it is the one announced by
/// ManagerStream::SELECT_TILE. A record or an announcement that comes before the build is shown once it is built.
class CombineTileUI : public TexturizedSprite {
public:
    void setData(const CombineTileInfo& info);
    const std::optional<CombineTileInfo>& data() const { return _info; }
    bool selected() const { return _selected && _selected->visible(); }

protected:
    void onCreate() override;
    void visualize() override;

private:
    void redraw();
    void onSelect(const std::optional<CombineChoice>& choice);

    std::optional<CombineTileInfo> _info;
    int _iconId = -1;
    /// The last announcement; -1 and -1 for none.
    CombineChoice _announced{-1, -1};
    Ref<Image> _selected;
    std::vector<Ref<Image>> _classBacks;
    Ref<ImageURL> _icon;
    Ref<Image> _front;
    Ref<Label> _count;
    Ref<Label> _name;
};

/// Holds one CombineTileUI.
class CombineTile : public Sprite {
public:
    void setData(const CombineTileInfo& info) { _ui->setData(info); }
    CombineTileUI& ui() const { return *_ui; }

protected:
    void onCreate() override;

private:
    Ref<CombineTileUI> _ui;
};

/// The strip's row: a tile, and 5 pixels of room to its right.
class CombineListRender : public ListItemRenderer {
public:
    static constexpr double SIDE = 152;

    void setData(const CombineTileInfo& info);
    CombineTile& tile() const { return *_tile; }

protected:
    void initialize() override;
    Size measure() const override { return {SIDE + 5, SIDE + 40}; }

private:
    Ref<CombineTile> _tile;
};

/// A row of the class filter, as wide as the page.
class CombineComboBoxItem : public SimpleComboBoxItem {
public:
    static constexpr int WIDTH = 700;
    static constexpr int HEIGHT = 50;
    static constexpr SimpleComboBoxItem::Look LOOK{
        .width = WIDTH, .separator = "resource_helper_separator", .separatorWidth = 718, .separatorDrop = 3};

    CombineComboBoxItem() : SimpleComboBoxItem(false, LOOK) {}
};

/// The class filter's button and list.
class CombinePickerListUpdated : public PickerListUpdated {
public:
    static constexpr int WIDTH = 718;

    CombinePickerListUpdated() : PickerListUpdated(false, CombineComboBoxItem::LOOK, "combine_comboboxBtn") {}
};

/// The forge's class filter: "All classes" and the five classes. It raises SimpleComboBox::ITEM_CHANGE.
class CombineComboBox : public SimpleComboBox {
public:
    CombineComboBox() : SimpleComboBox(false) {}

    /// Its six entries, of the ids of GameConstants::RECIPIES_LIST.
    void addClasses();

protected:
    Ref<PickerListUpdated> makeList() const override { return make<CombinePickerListUpdated>(); }
};

} // namespace qm
