#pragma once

#include "game/core/panels/building.hpp"
#include "platform/kit/list.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/components/armor_tiles.hpp"
#include "view/dialogs/select_armor/select_armor_rules.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class BaseRegularButton;
class EmptyUI;
class ScrollContainer;

/// One armour that fits the slot: the forge's row, with the count of pieces held.
class RecipeTabTile : public ForgeItemRow {
public:
    void setData(const SelectArmorRules::Row& row);
};

/// One armour in full: its picture, what it is, the marshal level it needs and its class's boosts, with the buttons
/// that put it on and that close the dialog.
class SelectedArmorView : public ViewOf<ScrollContainer> {
public:
    SelectedArmorView(double width, double height) : _width(width), _height(height) {}

    void updateContent(const SelectArmorRules::Row& row, int marshalId);
    /// A piece of the same armour in place of one that has gone.
    void setKey(std::string key) { _row.key = std::move(key); }
    const SelectArmorRules::Row& row() const { return _row; }

    BaseRegularButton* equipButton() const { return _equip.get(); }
    BaseRegularButton* cancelButton() const { return _cancel.get(); }
    const std::vector<Ref<BonusBlock>>& bonusRows() const { return _bonusRows; }
    const std::string& captionText() const { return _caption->text(); }
    const std::string& levelText() const { return _level->text(); }

protected:
    void onCreate() override;

private:
    void layOut();
    void equip();
    void cancel();

    double _width;
    double _height;
    SelectArmorRules::Row _row;
    int _marshalId = 0;
    Ref<ArmorPictureBlock> _picture;
    Ref<BaseRegularButton> _equip;
    Ref<BaseRegularButton> _cancel;
    Ref<View> _captionLine;
    Ref<Label> _caption;
    Ref<Label> _classLabel;
    Ref<Label> _description;
    Ref<Label> _level;
    Ref<View> _bonusHolder;
    std::vector<Ref<BonusBlock>> _bonusRows;
};

/// The owned armours that fit one empty slot of a marshal, or a notice that none does; a row opens its details.
class SelectArmorTab : public Section {
public:
    explicit SelectArmorTab(const SelectArmorDialogData& data);

    void clickBackHandler() override;

    const std::vector<SelectArmorRules::Row>& rowsShown() const { return _rows; }
    // Null before the build.
    List<SelectArmorRules::Row>* list() const { return _list.get(); }
    EmptyUI* emptyView() const { return _empty.get(); }
    SelectedArmorView* details() const { return _details.get(); }
    bool showsDetails() const { return _details && _details->visible(); }

protected:
    void visualize() override;

private:
    void createTiles();
    void showArmorDetails(bool shown);
    void openRow(int index);
    void onArmorsChange();

    int _slot;
    int _marshalId;
    int _marshalLevel = 0;
    std::vector<SelectArmorRules::Row> _rows;
    Ref<List<SelectArmorRules::Row>> _list;
    Ref<EmptyUI> _empty;
    Ref<SelectedArmorView> _details;
};

/// Puts one of the player's armours into a marshal's empty slot.
class SelectArmorDialog : public WithData<BaseDialogTab, SelectArmorDialogData> {
public:
    static constexpr int PAGE_TOP = 175;

    SelectArmorTab* page() const { return _page.get(); }

protected:
    void initialize() override;

private:
    Ref<SelectArmorTab> _page;
};

} // namespace qm
