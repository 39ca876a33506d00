#pragma once

#include "game/core/events/item.hpp"
#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct ItemDataPlugin;

/// Keeps the inventory, and sends the player's purchases and uses of items. Buy-and-use is two requests: the second
/// goes out when the server has confirmed the first.
class ItemManager : public UserActionManager {
public:
    // The sounds of the notices that follow a purchase and a use; empty for none.
    static std::string_view getItemBuySound(int itemId, int itemGroup = -1);
    static std::string_view getItemSound(int itemId, int itemGroup = -1);

protected:
    void initializeListener() override;

private:
    void onItems(const ItemDataPlugin& data);
    void onDeleted(const ItemDataPlugin& data);
    void onSkins(const ItemDataPlugin& data);
    void onChest(const ItemDataPlugin& data);
    void onBought();
    void onSkinApplied();

    void itemBuyHandler(const ItemsBuy& intent);
    void itemUseHandler(const ItemsUse& intent);
    void applyCitySkin(int itemId, int cityId);
    void itemUseShop(const ItemsUse& use);
    /// Once the city is settled. A move is checked first.
    void callbackUseItem(int itemId, int cityId);
    void sendUse(int itemId, int cityId);
    void disarm() { _useAfterBuy.reset(); }

    /// Waits for the next confirmed purchase.
    std::optional<ItemsUse> _useAfterBuy;
};

} // namespace qm
