/*
 * Runs the item shop's two tabs, each a walk through three levels: categories, the items of one
 * category, and a single item. BaseItemDialogUI holds the three views, keeps one of them as its
 * child and raises a caption at each change of level. The shop tab fills its list once and then
 * follows the dialog's request, while the player's tab refills its list whenever the items change.
 */
#include "view/dialogs/item_shop/item_tabs.hpp"

#include "game/core/game_constants.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"

namespace qm {

namespace {

namespace words = Language::shopItemDialog;

/// Chests, runes and alliance items have no category of their own.
std::vector<int> categories(bool withAll) {
    std::vector labels{ItemData::GROUP_RESOURCE, ItemData::GROUP_SPEEDUP, ItemData::GROUP_GENERAL,
                       ItemData::GROUP_ARSENAL, ItemData::GROUP_CASTLE};
    if (withAll) labels.insert(labels.begin(), ALL_ITEMS);
    return labels;
}

template <class ItemView>
Ref<BaseItemDialogUI> addNavigation(BaseItemTab& tab, const std::vector<int>& labels, const std::string& noItemsText) {
    // The interface sits OFFSET_Y down in the tab, so its views are that much shorter, or they
    // would run past the bottom.
    const Size size(tab.contentWidth(), tab.contentHeight() - BaseItemDialogUI::OFFSET_Y);
    return tab.add<BaseItemDialogUI>(make<ItemCategoriesUI>(labels, size), make<ItemListUI>(noItemsText, size),
                                     make<ItemView>(size));
}

ShopManager::Items itemsWhere(bool (*wanted)(const ItemData&)) {
    ShopManager::Items items;
    for (const auto& [id, item] : DictionaryInfo::items())
        if (wanted(*item)) items.push_back(item);
    return items;
}

} // namespace

void BaseItemDialogUI::onCreate() {
    ItemTabNavigation::onCreate();
    setY(OFFSET_Y);
    // The first level is added directly, without setCurrentState, so no caption is raised until
    // one is asked for.
    addChild(_categoryList);
    listen(_categoryList, ItemCategoriesUI::CATEGORY_SELECTED, &BaseItemDialogUI::showCategory);
    listen(_itemsList, ItemListUI::ITEM_SELECTED, &BaseItemDialogUI::showItem);
}

void BaseItemDialogUI::showCategory(int categoryLabel) {
    _categoryLabel = categoryLabel;
    _itemsList->updateTiles(categoryLabel);
    setCurrentState(STATE_ITEMS_LIST);
}

void BaseItemDialogUI::showItem(std::shared_ptr<const ItemData> item) {
    if (!item) return;
    // The item is set before the state changes, because the change raises a caption that takes the
    // name from the item view.
    _itemView->setNewData(std::move(item));
    setCurrentState(STATE_ITEM_VIEW);
}

void BaseItemDialogUI::updateButtons() {
    if (_currentState == STATE_ITEM_VIEW) _itemView->updateButtons();
}

// Goes up one level, and from the categories closes the dialog.
void BaseItemDialogUI::back() {
    if (_currentState == STATE_CATEGORY_LIST) return PanelManager::close(Panels::SHOP_ITEM_DIALOG);
    setCurrentState(_currentState == STATE_ITEM_VIEW ? STATE_ITEMS_LIST : STATE_CATEGORY_LIST);
}

void BaseItemDialogUI::setCurrentState(State state) {
    // The order must match the State values, which index this array.
    const std::array<Ref<Sprite>, 3> levels{_categoryList, _itemsList, _itemView};
    _currentState = state;
    removeChildren();
    addChild(levels[state]);
    updateCaption();
}

void BaseItemDialogUI::updateCaption() {
    switch (_currentState) {
    case STATE_CATEGORY_LIST: return raise(UPDATE_CAPTION, GameUtils::capitalizeFirst(words::itemsCaption()));
    case STATE_ITEMS_LIST: return raise(UPDATE_CAPTION, _categoryList->categoryName(_categoryLabel));
    case STATE_ITEM_VIEW: return raise(UPDATE_CAPTION, _itemView->item()->name());
    }
}

ShopItemTab::ShopItemTab(PanelData data) : BaseItemTab(std::move(data), categories(false)) {}

void ShopItemTab::initialize(int contentWidth, int contentHeight) {
    if (initialized()) return;
    BaseItemTab::initialize(contentWidth, contentHeight);
    _interface = _ui = addNavigation<ShopItemUI>(*this, _labels, words::castleNotAvalaible());
    _ui->createTiles(itemsWhere([](const ItemData& item) { return item.sellType == GameConstants::SELL_TYPE_SHOP; }));
    // Only a tap on a category raises this event. The direct showCategory calls below do not, so
    // they leave the stored category unchanged.
    listen(&_ui->categoryList(), ItemCategoriesUI::CATEGORY_SELECTED, [](int label) {
        GameProxy::settings().setParams(GameSettings::SHARED_SHOP_ITEM_CATEGORY, std::to_string(label));
    });

    const auto& request = *_data.get<ShopItemDialogData>();
    if (request.categoryId > 0) _ui->showCategory(*request.categoryId);
    const auto& item = DictionaryInfo::items()[request.showedId];
    if (item && (!request.fromInterface || request.showItem)) {
        // The item's category is opened first, so that going back from the item leads to the list
        // it belongs to.
        _ui->showCategory(item->itemGroup);
        _ui->showItem(item);
    }
}

void ShopItemTab::updateItemsHandler() {
    _ui->updateButtons();
    const auto& request = *_data.get<ShopItemDialogData>();
    // The request may have been changed to a pack by now, so it is owning the pack that closes the
    // dialog.
    if (!request.fromInterface && UserProxy::getItemValue(request.showedId) > 0)
        PanelManager::close(Panels::SHOP_ITEM_DIALOG);
}

MyItemTab::MyItemTab(PanelData data) : BaseItemTab(std::move(data), categories(true)) {}

void MyItemTab::initialize(int contentWidth, int contentHeight) {
    if (initialized()) return;
    BaseItemTab::initialize(contentWidth, contentHeight);
    _interface = _ui = addNavigation<MyItemUI>(*this, _labels, words::noItemsCategory());
    // The first fill takes the same way as every later change.
    updateItemsHandler();
}

void MyItemTab::updateItemsHandler() {
    // Collected anew each time, so an item used up drops out and a new one appears, while the list
    // keeps its category.
    _ui->createTiles(itemsWhere([](const ItemData& item) { return UserProxy::getItemValue(item.id) > 0; }));
    _ui->updateButtons();
}

} // namespace qm
