/*
 * Checks when the item shop closes itself, how its tabs and the back key move between levels, and
 * how a chest's finds are split into pages. Tests open a dialog with chosen data, then credit
 * items through the fixture, which changes the user's stock and announces it. The shop's reaction
 * depends on the pack it was opened for and on whether it came from the interface.
 */
#include "game/core/events/item.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/bank/bank_dialog.hpp"
#include "view/dialogs/item_shop/item_dialog.hpp"
#include "view/dialogs/item_shop/unpack_item_dialog.hpp"

namespace qm {
namespace {

class ItemShopTest : public test::DialogTest {
protected:
    Ref<ItemDialog> openShop(ShopItemDialogData data = {}) { return open<ItemDialog>(Panels::SHOP_ITEM_DIALOG, data); }
    // Raises the stock before the event is sent, so that listeners find the new count.
    void receive(int itemId) {
        ++user().items[itemId];
        dispatch(ManagerStream::ITEM_UPDATE);
    }
    static bool isOpen() { return PanelManager::isOpen(Panels::SHOP_ITEM_DIALOG); }
    static std::string nameOf(int itemId) { return DictionaryInfo::items()[itemId]->name(); }
};

TEST_F(ItemShopTest, KeepsItsPackAcrossTheBankAndClosesOnlyForThatPack) {
    game().settings->setParams(GameSettings::SHARED_SHOP_ITEM, "1");
    openShop({.showedId = ItemData::VIP_POINT, .count = 1500});
    open<BankDialog>(Panels::BANK_DIALOG);
    back();
    runFrames(2);
    EXPECT_TRUE(shows(nameOf(ItemData::VIP_POINTS_5000)));
    // The shop remembers the item asked for, while the pack it shows is a different one, the 5000.
    // That is why one VIP_POINT leaves it open below and the 5000 pack closes it.
    EXPECT_EQ(findPanel<ItemDialog>(Panels::SHOP_ITEM_DIALOG)->data().needId, ItemData::VIP_POINT);

    receive(ItemData::VIP_POINT);
    EXPECT_TRUE(isOpen());
    receive(ItemData::VIP_POINTS_5000);
    EXPECT_FALSE(isOpen());
}

TEST_F(ItemShopTest, StaysWhenItWasOpenedFromTheInterface) {
    openShop({.showedId = ItemData::USUAL_MATERIAL, .fromInterface = true, .showItem = true});
    EXPECT_TRUE(shows(nameOf(ItemData::USUAL_MATERIAL)));
    receive(ItemData::USUAL_MATERIAL);
    EXPECT_TRUE(isOpen());

    PanelManager::closeAllDialog();
    // Opened on a tab and subtype instead of an item, and again an item that arrives doesn't close
    // it.
    openShop({.fromInterface = true, .tabId = 1, .subType = 2});
    EXPECT_TRUE(shows(nameOf(ItemData::RESOURCE_FOOD_5000)));
    receive(ItemData::RESOURCE_WOOD_1000);
    EXPECT_TRUE(isOpen());
}

TEST_F(ItemShopTest, EachTabKeepsItsLevelAndTheBackKeyClimbsThem) {
    const auto dialog = openShop({.showedId = 9999});
    tapText("Speed-ups");
    tapText("My items");
    tapText("All");
    EXPECT_TRUE(shows("You have no items of this kind"));
    // The visit to the other tab must not reset this one: the shop is still inside the category
    // opened first, which the settings keep as 2.
    tapText("Shop");
    EXPECT_TRUE(shows(nameOf(25)));
    EXPECT_EQ(game().settings->getParams(GameSettings::SHARED_SHOP_ITEM_CATEGORY), "2");
    // The first back leaves the category, the second has no level left and closes the dialog.
    back();
    EXPECT_FALSE(dialog->disposed());
    back();
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(ItemShopTest, AnOwnedSkinCannotBeBoughtAgain) {
    Scope scope;
    int bought = 0;
    UserActionStream::Bus::dispatcher().listen(scope, UserActionStream::ITEMS_BUY, [&] { ++bought; });
    openShop({.showedId = 115, .fromInterface = true, .showItem = true});
    tapText("Buy");
    receive(115);
    // The skin is owned by now, so this tap must not send a second purchase and the counter stays
    // at 1.
    tapText("Buy");
    EXPECT_EQ(bought, 1);
}

TEST_F(ItemShopTest, TheNinthFindOfAChestIsOnASecondPage) {
    // Ids 1 to 8 and FLUGER make the nine finds; the entry 9999 is not among them.
    UnpackItemDialogData chest{.list = {{9999, 1}}, .chestId = 47};
    for (int id = 1; id <= 8; ++id) chest.list[id] = id;
    chest.list[ItemData::FLUGER] = 123456;
    open<UnpackItemDialog>(Panels::UNPACK_ITEM_DIALOG, chest);
    saveScreenshot("unpack_full");
    EXPECT_FALSE(shows("123.4 k"));
    drag({650, 500}, {100, 500});
    advance(1s);
    // 123456 is shortened with the rest cut off, not rounded: 123.456 thousand reads 123.4 k.
    EXPECT_TRUE(shows("123.4 k"));
}

} // namespace
} // namespace qm
