#pragma once

#include "view/dialogs/building/forge/forge_rows.hpp"
#include "view/dialogs/building/forge/recipe_view.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/windows/section.hpp"

namespace qm {

struct MaterialData;

/// The card of one armour piece or of one material in a class: its picture, name and description, and then the
/// piece's bonuses with a button that destroys it, or the count held of the material with advice.
class InventoryView : public TexturizedScrollContainer {
public:
    static constexpr double ICON_SIZE = ArmorPictureBlock::ICON_SIZE;

    InventoryView(double width, double height) : _width(width), _height(height) {}

    /// Category 0 shows the piece, 1 the material.
    void update(int category, const InventoryRowData& item);
    bool isArmor() const { return _isArmor; }
    const std::string& key() const { return _key; }
    int count() const { return _count; }
    const std::vector<Ref<BonusBlock>>& bonusRows() const { return _bonusBlocks; }
    Button& destroyButton() const { return *_destroy; }
    const std::string& titleText() const { return _title->text(); }
    const std::string& ownedText() const { return _owned->text(); }
    const std::string& adviceText() const { return _advice->text(); }
    const std::string& pictureUrl() const { return _pictureBlock->pictureUrl(); }

protected:
    void visualize() override;

private:
    void updateInfo(const std::string& caption, const std::string& description);
    void updateBonuses(const ArmorData& armor);
    void layOut();
    void onDestroy();

    double _width;
    double _height;
    bool _built = false;
    std::optional<std::pair<int, InventoryRowData>> _pending;
    bool _isArmor = true;
    int _classId = 0;
    int _id = 0;
    std::string _key;
    int _count = -1;
    std::vector<Ref<BonusBlock>> _bonusBlocks;

    Ref<ArmorPictureBlock> _pictureBlock;
    Ref<View> _info;
    Ref<Label> _title;
    Ref<Label> _classLabel;
    Ref<Label> _description;
    Ref<View> _armorParts;
    Ref<Button> _destroy;
    Ref<Label> _bonusTitle;
    Ref<View> _bonusHolder;
    Ref<View> _materialParts;
    Ref<Label> _owned;
    Ref<View> _adviceStrip;
    Ref<Image> _adviceBack;
    Ref<Image> _adviceIcon;
    Ref<Label> _advice;
    Ref<Spacer> _end;
};

/// The rows of one category of the inventory: the armour pieces or the materials.
class InventoryList : public View {
public:
    static constexpr LocalEvent<InventoryRowData> ITEM_SELECTED{"recipeSelected"};

    InventoryList(double width, double height) : _width(width), _height(height) {}

    void initialize();
    void updateItemsList(int category);
    List<InventoryRowData>& rows() const { return *_rows; }
    EmptyUI* plug() const { return _plug.get(); }

private:
    double _width;
    double _height;
    Ref<List<InventoryRowData>> _rows;
    Ref<EmptyUI> _plug;
};

/// The forge's inventory page: what the player holds for crafting, and the card of one thing.
class InventoryTab : public Section {
public:
    static constexpr int ARMORS = 0;
    static constexpr int MATERIALS = 1;
    static constexpr double X_OFFSET = 25;
    static constexpr double RECIPIES_LIST_POS_Y = 85;
    static constexpr double RECIPIE_VIEW_POS_Y = 95;

    void clickBackHandler() override;
    void setCategory(int category);

    int category() const { return _category; }
    InventoryList& list() const { return *_list; }
    InventoryView& card() const { return *_view; }
    bool showsCard() const { return _view->visible(); }

protected:
    void visualize() override;
    void onActivate() override;

private:
    void showRecipeInfoView(bool shown);

    int _category = -1;
    Ref<DialogTabsBar> _tabs;
    Ref<InventoryList> _list;
    Ref<InventoryView> _view;
};

} // namespace qm
