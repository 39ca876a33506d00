/*
 * Turns a request for an item into what the shop shows, and switches between the shop and the
 * player's own items. The request is resolved before the tabs are made, because they read it while
 * they initialize. The last tab is kept in the settings for the next opening.
 */
#include "view/dialogs/item_shop/item_dialog.hpp"

#include "game/core/game_settings.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/dialogs/item_shop/item_tabs.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {

void ItemDialog::initialize() {
    using namespace Language::shopItemDialog;
    drawImageBackground();
    addResourceHelper(0, GuiConstants::TOP_RESOURCE_PANEL_SHIFT_IPHONE);
    listen(this, ItemTabNavigation::UPDATE_CAPTION, [this](const std::string& title) { setCaption(title); });

    _tabs = addAt(make<DialogTabsBar>(std::vector{captionItemTab(), myItemsTab()}), {24, 158});
    listen(_tabs, TabBarEvent::TAB_SELECTED, &ItemDialog::applyTab);

    resolveRequest();
    // The order must match the Tab enum, whose values index this list.
    _listTab = {add<ShopItemTab>(panelData()), add<MyItemTab>(panelData())};
    for (const auto& tab : _listTab) tab->initialize(contentWidth(), contentHeight());

    // The "1" is the index of MY_ITEMS as applyTab stores it. It counts only when no item is asked
    // for.
    const bool remembersMyItems = GameProxy::settings().getParams(GameSettings::SHARED_SHOP_ITEM) == "1";
    applyTab(data().showedId == 0 && remembersMyItems ? MY_ITEMS : SHOP);
}

void ItemDialog::resolveRequest() {
    auto& request = data();
    const auto& items = DictionaryInfo::items();
    const auto asksForMaterials = [&] { return qm::contains(ItemData::CHESTS_MATERIAL, request.showedId); };

    if (!items[request.showedId]) request.showedId = 0;
    // The missing item moves to needId and its pack takes its place. A second run finds needId set
    // and leaves the pack alone, instead of seeking a pack for the pack.
    if (request.showedId != 0 && request.needId == 0 && !asksForMaterials()) {
        request.needId = request.showedId;
        request.showedId = HelperUserInfo::getPackForItem(request.needId, request.count);
    }
    if (request.tabId == 1 && request.subType != 0) {
        const auto* first = findIf(items, [&](const auto& entry) { return entry.second->type == request.subType; });
        if (first) request.showedId = first->first;
    }
    if (request.fromInterface)
        request.categoryId = asksForMaterials() ? ItemData::GROUP_GENERAL : ItemData::GROUP_RESOURCE;
    if (const auto& item = items[request.showedId])
        GameProxy::settings().setParams(GameSettings::SHARED_SHOP_ITEM_CATEGORY, std::to_string(item->itemGroup));
}

void ItemDialog::applyTab(int index) {
    if (index != SHOP && index != MY_ITEMS) return;
    SoundData::playSound("tab_switch");
    _currentTab = index;
    for (const auto& tab : _listTab) tab->setVisible(tab == _listTab[index]);
    // Both tabs report through the same caption event, so the one now visible must state its title
    // again.
    _listTab[index]->updateCaption();
    _tabs->selectTab(index);
    GameProxy::settings().setParams(GameSettings::SHARED_SHOP_ITEM, std::to_string(index));
}

} // namespace qm
