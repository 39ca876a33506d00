#pragma once

#include "view/dialogs/item_shop/item_lists.hpp"
#include "view/dialogs/item_shop/item_views.hpp"
#include "view/windows/base_item_tab.hpp"

namespace qm {

/// The three levels of an item tab, of which one is on the stage.
class BaseItemDialogUI : public ItemTabNavigation {
public:
    enum State { STATE_CATEGORY_LIST, STATE_ITEMS_LIST, STATE_ITEM_VIEW };
    static constexpr int OFFSET_Y = 250;

    BaseItemDialogUI(Ref<ItemCategoriesUI> categoryList, Ref<ItemListUI> itemsList, Ref<BaseItemUI> itemView)
        : _categoryList(std::move(categoryList)), _itemsList(std::move(itemsList)), _itemView(std::move(itemView)) {}

    ItemCategoriesUI& categoryList() const { return *_categoryList; }
    void createTiles(ShopManager::Items items) { _itemsList->createTiles(std::move(items)); }
    void showCategory(int categoryLabel);
    /// Ignores null.
    void showItem(std::shared_ptr<const ItemData> item);
    void updateButtons();

    void back() override;
    void updateCaption() override;

protected:
    void onCreate() override;

private:
    void setCurrentState(State state);

    State _currentState = STATE_CATEGORY_LIST;
    int _categoryLabel = 0;
    Ref<ItemCategoriesUI> _categoryList;
    Ref<ItemListUI> _itemsList;
    Ref<BaseItemUI> _itemView;
};

/// What the shop sells. It opens on what the dialog's data asks for.
class ShopItemTab : public BaseItemTab {
public:
    explicit ShopItemTab(PanelData data);
    void initialize(int contentWidth, int contentHeight) override;

private:
    void updateItemsHandler() override;

    Ref<BaseItemDialogUI> _ui;
};

/// What the player owns.
class MyItemTab : public BaseItemTab {
public:
    explicit MyItemTab(PanelData data);
    void initialize(int contentWidth, int contentHeight) override;

private:
    void updateItemsHandler() override;

    Ref<BaseItemDialogUI> _ui;
};

} // namespace qm
