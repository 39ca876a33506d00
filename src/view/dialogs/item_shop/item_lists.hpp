#pragma once

#include "game/managers/item/shop_manager.hpp"
#include "platform/kit/list.hpp"
#include "view/widgets/texturized.hpp"

/// The first two levels of an item tab.
namespace qm {

/// The label of the category that holds every group.
inline constexpr int ALL_ITEMS = -1;

class ItemCategoriesUI : public TexturizedSprite {
public:
    /// Carries the label: an item group, or ALL_ITEMS.
    static constexpr LocalEvent<int> CATEGORY_SELECTED{"categorySelected"};
    static constexpr int TABS_GAP = 28;

    /// A row for each label.
    ItemCategoriesUI(const std::vector<int>& labels, Size size);

    /// That of the first row for a label without one.
    std::string categoryName(int label) const;

protected:
    void visualize() override;

private:
    struct Category {
        int label;
        std::string text;
    };

    std::vector<Category> _categories;
    Size _size;
};

class ItemListUI : public TexturizedSprite {
public:
    static constexpr LocalEvent<std::shared_ptr<const ItemData>> ITEM_SELECTED{"itemSelected"};

    ItemListUI(std::string noItemsText, Size size) : _noItemsText(std::move(noItemsText)), _size(size) {}

    /// Takes the items of all categories, and keeps the category and the place in it.
    void createTiles(ShopManager::Items items);
    /// Shows a category from its top.
    void updateTiles(int categoryLabel);

protected:
    void visualize() override;

private:
    void showRows();

    std::string _noItemsText;
    Size _size;
    ShopManager::Items _listItems;
    int _currentCategoryLabel = 0;
    Ref<List<std::shared_ptr<const ItemData>>> _list;
    Ref<DisplayObject> _noItems;
};

} // namespace qm
