/*
 * Draws the category rows and the item rows of an item tab. A tapped category is raised as its
 * label, and its receiver passes that label to the item list, which filters its stock by it. The
 * item list keeps the full stock and the current label, and builds its rows from these two
 * whenever either changes.
 */
#include "view/dialogs/item_shop/item_lists.hpp"

#include "game/language/shop_item_dialog.hpp"
#include "view/components/shop_tiles.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/tab_buttons.hpp"
#include "view/widgets/tile_renderers.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 24;

std::string nameOf(int label) {
    using namespace Language::shopItemDialog;
    switch (label) {
    case ALL_ITEMS: return allTab();
    case ItemData::GROUP_RESOURCE: return resourcesTab();
    case ItemData::GROUP_SPEEDUP: return speedUpTab();
    case ItemData::GROUP_GENERAL: return generalTab();
    case ItemData::GROUP_ARSENAL: return troopsTab();
    case ItemData::GROUP_CASTLE: return zamok();
    default: return {};
    }
}

} // namespace

ItemCategoriesUI::ItemCategoriesUI(const std::vector<int>& labels, Size size) : _size(size) {
    for (const int label : labels) _categories.push_back({label, nameOf(label)});
}

std::string ItemCategoriesUI::categoryName(int label) const {
    const auto* category = findIf(_categories, [&](const Category& other) { return other.label == label; });
    return category ? category->text : elementAt(_categories, 0).text;
}

void ItemCategoriesUI::visualize() {
    const auto list = addAt(make<List<Category>>(), {MARGIN, 0});
    list->setSize(_size.width - 2 * MARGIN, _size.height);
    list->scrollOnly(Axis::VERTICAL);
    list->setSelectable(false);
    const Size row(list->width(), ItemDialogTab::tabHeight(_size.height, static_cast<int>(_categories.size())));
    list->setLayout(ItemLayout::vertical(TABS_GAP).withItemSize(row).padded({.top = 6, .bottom = 6}));
    list->setRenderer<ItemDialogTab>(guiTexture("AllianceTabButton"), guiTexture("AllianceTabButtonPressed"),
                                     guiTexture("resource_helper_separator"));
    list->setItems(_categories);
    // The rows are set from _categories in the same order, so a row's index is also the index of
    // its category.
    listen(list, ListBase::ITEM_TRIGGERED, [this](int index) { raise(CATEGORY_SELECTED, _categories[index].label); });
}

void ItemListUI::visualize() {
    _list = add<List<std::shared_ptr<const ItemData>>>();
    _list->setSize(_size);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setSelectable(false);
    _list->setLayout(ItemLayout::vertical().padded({.left = MARGIN}));
    _list->setRenderer<ItemListRenderer<ItemTile>>();
    listen(_list, ListBase::ITEM_TRIGGERED, [this](int index) { raise(ITEM_SELECTED, _list->items()[index]); });

    _noItems = add<EmptyUI>(_noItemsText, _size.width, _size.height, "", Point(0, -60),
                            make<Image>(guiTexture("chest_empty")));
    showRows();
}

// May be called before the list is on screen: the items are kept, and visualize shows them.
void ItemListUI::createTiles(ShopManager::Items items) {
    _listItems = ShopManager::sortItemsBySortId(std::move(items));
    showRows();
}

void ItemListUI::updateTiles(int categoryLabel) {
    _currentCategoryLabel = categoryLabel;
    showRows();
    // Another category starts at its first row, while createTiles leaves the scroll position as it
    // is.
    if (_list) _list->scrollToIndex(0);
}

void ItemListUI::showRows() {
    if (!_list) return;
    // Filters a copy, because _listItems must keep the items of the other categories for the next
    // choice.
    auto rows = _listItems;
    if (_currentCategoryLabel != ALL_ITEMS)
        std::erase_if(rows, [&](const auto& item) { return item->itemGroup != _currentCategoryLabel; });
    // Asked before the rows are moved into the list, after which their content can no longer be
    // relied on.
    _noItems->setVisible(rows.empty());
    _list->setItems(std::move(rows));
}

} // namespace qm
