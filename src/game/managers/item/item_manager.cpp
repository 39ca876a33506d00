/*
 * Keeps `user().items` in step with the server's notices, and turns the player's intents to buy or
 * use an item into requests. A purchase passes a money check in `itemBuyHandler`; if it is to be
 * used at once, `_useAfterBuy` holds the use until `onBought` hands it to `itemUseShop`. That
 * method settles the city, by asking the player if needed, and ends in `sendUse`. City skins take
 * a request and a reply of their own. An error or warning clears the waiting use.
 */
#include "game/managers/item/item_manager.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/events/server/item.hpp"
#include "game/core/events/social.hpp"
#include "game/core/new_error.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/small_city_dialog.hpp"
#include "game/managers/action/relocation.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/decoders/game_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace Texts = Language::alertDialogDescription;

namespace {

constexpr int NEW_SKIN_POST = 21;
constexpr int SKIN_APPLIED_POPUP = 103;

// Both ends belong to the range. It relies on the numbering of the ids: whatever item has an id
// between the two ends counts as a member.
struct IdRange {
    int first;
    int last;

    constexpr bool has(int id) const { return id >= first && id <= last; }
};

constexpr IdRange RESOURCE_PACKS{ItemData::RESOURCE_FOOD_1000, ItemData::RESOURCE_STONE_250000};
constexpr IdRange RESOURCE_BOOSTS{ItemData::FOOD_BOOST_V, ItemData::STONE_BOOST_K};
constexpr IdRange MOVES{ItemData::CITY_RELOCATE_RANDOM, ItemData::CITY_RELOCATE};
constexpr IdRange PACTS{ItemData::CITY_PAKT_1, ItemData::CITY_PAKT_3};
constexpr IdRange SPHERES{ItemData::SPHERE_1, ItemData::SPHERE_9};
constexpr IdRange CHIP_PACKS{ItemData::FISHKA_PACK_1, ItemData::FISHKA_PACK_3};

const ItemData& recordOf(int id) {
    return DictionaryInfo::items().orEmpty(id);
}

} // namespace

// The alliance group is tested first and so wins over the id. Spheres get no sound here because
// `itemBuyHandler` plays theirs when it sends the request.
std::string_view ItemManager::getItemBuySound(int itemId, int itemGroup) {
    if (itemGroup == ItemData::GROUP_ALLIANCE) return "buy_item_v3";
    return SPHERES.has(itemId) ? "" : "buy_real";
}

// The first match decides, so an item of the alliance group gets that group's sound even if its id
// lies in one of the ranges.
std::string_view ItemManager::getItemSound(int itemId, int itemGroup) {
    if (itemGroup == ItemData::GROUP_ALLIANCE) return "item_application";
    if (RESOURCE_BOOSTS.has(itemId)) return "catalization";
    if (PACTS.has(itemId)) return "pakt_v3";
    if (MOVES.has(itemId)) return "moving_city_v3";
    return SPHERES.has(itemId) ? "" : "apply";
}

void ItemManager::initializeListener() {
    UserActionManager::initializeListener();
    listen(ServerStream::ITEM_PLUGIN_UPDATE, &ItemManager::onItems);
    listen(ServerStream::ITEM_PLUGIN_DELETE, &ItemManager::onDeleted);
    listen(ServerStream::ITEM_PLUGIN_SKINS_UPDATE, &ItemManager::onSkins);
    listen(ServerStream::ITEM_PLUGIN_ITEM_CHEST_APPLY, &ItemManager::onChest);
    listen(ServerStream::ITEM_PLUGIN_SUCCESS_ITEM_BUY, &ItemManager::onBought);
    listen(ServerStream::ITEM_PLUGIN_SUCCESS_APPLY_SKIN, &ItemManager::onSkinApplied);
    closeOnReply(ServerStream::ITEM_PLUGIN_SUCCESS_ITEM_USE, ManagerStream::ITEM_SUCCUSS_USE);

    listen(UserActionStream::ITEMS_BUY, &ItemManager::itemBuyHandler);
    listen(UserActionStream::ITEMS_USE, &ItemManager::itemUseHandler);
    // A failed purchase brings no confirmation. Left armed, its use would be sent after the next
    // purchase that succeeds, which may be of another item.
    listen(ManagerStream::ERROR, &ItemManager::disarm);
    listen(ManagerStream::WARNING, &ItemManager::disarm);
}

// The server sends totals, not differences: with 5 held, a notice of 3 leaves 3.
void ItemManager::onItems(const ItemDataPlugin& data) {
    for (const auto& [id, count] : data.item) {
        // An item that the rules lack could be neither shown nor used.
        if (knownToRules(DictionaryInfo::items().contains(id), "item", id)) user().items[id] = count;
    }
    dispatch(ManagerStream::ITEM_UPDATE);
}

// Removes the whole entry; the count in the notice is not looked at.
void ItemManager::onDeleted(const ItemDataPlugin& data) {
    for (const auto& [id, count] : data.item) user().items.erase(id);
    dispatch(ManagerStream::ITEM_DELETE);
}

// The notice names skins by skin id while the inventory goes by item id, hence the translation. A
// skin is held once, so its count is set to 1 however often it is sent. One that has no item is
// recorded as an error and the rest still go in.
void ItemManager::onSkins(const ItemDataPlugin& data) {
    for (const int skinId : data.skins) {
        if (const auto item = HelperUserInfo::getItemIdFromSkinId(skinId)) {
            user().items[item->id] = 1;
        } else {
            NewError::add(fmt::format("item id from skin id={}", skinId));
        }
    }
    dispatch(ManagerStream::ITEM_UPDATE);
}

void ItemManager::onChest(const ItemDataPlugin& data) {
    dispatch(ManagerStream::ITEM_CHEST_USE);
    // Chip packs are announced like other chests but do not open the dialog with the contents.
    if (CHIP_PACKS.has(data.itemId)) return;
    PanelManager::open(Panels::UNPACK_ITEM_DIALOG, {.list = data.item, .chestId = data.itemId},
                       {.singleOpenDialog = true, .timeOutOpenDialog = 500});
}

void ItemManager::onBought() {
    // Taken first: a listener of the notice may arm the use of its own next purchase.
    const auto use = std::exchange(_useAfterBuy, std::nullopt);
    // The dialog of the purchase must go before the use starts, because `sendUse` opens one for
    // its own request.
    closeResponseDialog();
    dispatch(ManagerStream::ITEM_SUCCUSS_BUY);
    if (use) itemUseShop(*use);
}

void ItemManager::onSkinApplied() {
    closeResponseDialog();
    dispatch(ManagerStream::ITEM_SUCCUSS_APPLY_SKIN);

    const int skinId = CityProxy::skinId();
    // A negative id ends here, 0 leads to the popup alone, and a positive id is also offered for
    // publishing.
    if (skinId < 0) return;
    if (skinId > 0) {
        dispatch(ManagerStream::PUBLISH, {.url = PublishConstants::getNewSkinImage(),
                                          .message = PublishConstants::onvkwallDescription(NEW_SKIN_POST)});
    }
    dispatch(UserActionStream::CLIENT_POPUP,
             std::make_shared<PopupDataObject>(PopupDataObject{.type = SKIN_APPLIED_POPUP, .itemId = skinId}));
}

void ItemManager::itemBuyHandler(const ItemsBuy& intent) {
    // A plain purchase cancels a use that still waits, since its confirmation would otherwise set
    // that use off.
    if (!intent.useAfterBuy) disarm();
    const auto item = DictionaryInfo::items()[intent.id];
    if (!item) return NewError::add(" item not found");
    // `real` picks the currency: the price in `money` if it is set, that in `eventMoney` if not.
    // Only the chosen balance is checked.
    if (intent.real ? !ensureMoney(item->money) : !ensureEventMoney(item->eventMoney)) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        return;
    }

    // Armed after the checks, so a refused purchase arms nothing, and before the request, so the
    // use is in place when the confirmation comes.
    if (intent.useAfterBuy) {
        _useAfterBuy = {.id = intent.id, .cityId = intent.cityId, .useNotOpenCityDialog = intent.useNotOpenCityDialog};
    }
    openReponseDialog();
    server().item().userBuyItem(intent.id, intent.real);
    AnaliticsManager::itemBuy(item->name());
    if (SPHERES.has(intent.id)) SoundData::playSound("sphere_purchase_v3");
}

void ItemManager::itemUseHandler(const ItemsUse& intent) {
    // The default skin can be applied without being in the inventory; other items need a count of
    // at least 1.
    if (UserProxy::getItemValue(intent.id) <= 0 && intent.id != ItemData::DEFAULT_SKIN_ID) {
        Alerts::tell(Texts::noItemDescription(), Language::common::btnYes());
    } else if (contains(ItemData::CITY_SKINS, intent.id)) {
        applyCitySkin(intent.id, intent.cityId);
    } else if (intent.useShop) {
        itemUseShop(intent);
    } else {
        NewError::add("not implemented");
    }
}

// The server expects the skin's id and not the item's. Its confirmation goes to `onSkinApplied`.
void ItemManager::applyCitySkin(int itemId, int cityId) {
    openReponseDialog();
    server().item().userApplySkin(cityId, recordOf(itemId).skinId);
}

// Serves a direct use and one that follows a purchase. The cases run from the simplest to those
// that need the player's choice, and each that goes on ends in `sendUse`.
void ItemManager::itemUseShop(const ItemsUse& use) {
    if (!recordOf(use.id).isUseShop) return Alerts::tell(Texts::noUseInShopDescription(), Language::common::btnYes());
    // Takes the current city and disregards `use.cityId`.
    if (use.useNotOpenCityDialog) return sendUse(use.id, CityProxy::cityId());

    const bool moves = use.id == ItemData::CITY_RELOCATE_RANDOM;
    // With one city there is nothing to choose, so the check of a move is made here instead of in
    // `callbackUseItem`.
    if (UserProxy::countCities() <= 1) {
        if (!moves || Relocation::checkRelocateCity(CityProxy::cityId())) sendUse(use.id, use.cityId);
        return;
    }

    // The id is copied because the player may choose long after this call, when `use` is gone;
    // from `onBought` it refers to a local variable.
    const Callback<int> chosen(scope(), [this, id = use.id](int cityId) { callbackUseItem(id, cityId); });
    if (moves) {
        Relocation::chooseCity(chosen);
    } else if (RESOURCE_PACKS.has(use.id)) {
        const SelectCityDialogData choice{.description = Language::smallCityDialog::selectCityForItemCaption(),
                                          .selectCity = CityProxy::cityId(),
                                          .callback = chosen};
        Alerts::tryOpen(Panels::SELECT_CITY_DIALOG, PanelData::of(choice));
    } else {
        // Items that are neither a random move nor a resource pack go to the city named in the
        // intent, without a question.
        sendUse(use.id, use.cityId);
    }
}

void ItemManager::callbackUseItem(int itemId, int cityId) {
    if (itemId != ItemData::CITY_RELOCATE_RANDOM || Relocation::checkRelocateCity(cityId)) sendUse(itemId, cityId);
}

void ItemManager::sendUse(int itemId, int cityId) {
    openReponseDialog();
    server().item().userUseItem(cityId, itemId);
    AnaliticsManager::itemUse(recordOf(itemId).name());
}

} // namespace qm
