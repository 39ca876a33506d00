/*
 * Checks how ItemManager buys and uses items, and how ShopManager picks and orders what the shop
 * lists. A purchase or a use is a request that waits for the server's reply, and a purchase can
 * carry a use that is sent only when the reply comes. The ItemTest cases therefore alternate
 * between dispatching, checking the request and pushing the answer. The ShopListTest cases call
 * ShopManager's static functions without starting a manager, and depend only on the rules and the
 * user's items.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/events/social.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/item/item_manager.hpp"
#include "game/managers/item/shop_manager.hpp"
#include "support/managers/manager_test.hpp"
#include "support/rules/load_rules.hpp"

namespace qm::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using namespace UserActionStream;
namespace Texts = Language::alertDialogDescription;

class ItemTest : public ManagerTest {
protected:
    ItemTest() {
        start<ItemManager>();
        user().money = 100;
    }

    // Leaves the purchase unanswered with its use still armed. The caller decides what comes next:
    // a confirmation, a refusal or another purchase.
    void buyFoodToUse() {
        dispatch(ITEMS_BUY, {.id = 1, .useAfterBuy = true, .cityId = 1});
        EXPECT_TRUE(asked(R"({"e":"act.itb","iid":1,"m":true})"));
    }
};

TEST_F(ItemTest, BuyAndUseSendsTheUseOnceThePurchaseIsConfirmed) {
    BusRecorder notices(ManagerStream::ITEM_UPDATE, ManagerStream::ITEM_SUCCUSS_BUY, ManagerStream::ITEM_SUCCUSS_USE);
    buyFoodToUse();
    // The items arrive before the confirmation that triggers the use. A record without "v", such
    // as item 2, is stored with a count of 0 rather than dropped.
    push(R"([{"e":"itm.add","itm":[{"iid":1,"v":1},{"iid":2}]},{"e":"act.itb"}])");
    EXPECT_THAT(user().items, ElementsAre(Pair(1, 1), Pair(2, 0)));
    EXPECT_TRUE(asked(R"({"e":"act.itu","iid":1,"cid":1})"));

    push(R"([{"e":"itm.del","itm":[{"iid":1}]},{"e":"act.itu"}])");
    EXPECT_FALSE(waiting());
    EXPECT_THAT(user().items, ElementsAre(Pair(2, 0)));
    EXPECT_THAT(notices.take(), ElementsAre("userItemUpdate", "itemSuccussBuy", "itemSuccussUse"));
    // A second confirmation must find nothing armed, otherwise one purchase would use two items.
    push(R"({"e":"act.itb"})");
    EXPECT_TRUE(sent("[]"));
}

TEST_F(ItemTest, ARefusalOrAPlainPurchaseDisarmsTheUse) {
    // Both kinds of refusal are tried, since a use left armed would go out with the confirmation
    // of some later purchase.
    for (const auto& refusal : {ManagerStream::ERROR, ManagerStream::WARNING}) {
        buyFoodToUse();
        dispatch(refusal);
        push(R"({"e":"act.itb"})");
        EXPECT_TRUE(sent("[]"));
    }
    buyFoodToUse();
    // The plain purchase takes the place of the armed one, so the confirmation is followed by no
    // "act.itu" for item 1.
    dispatch(ITEMS_BUY, {.id = 2});
    push(R"({"e":"act.itb"})");
    EXPECT_TRUE(sent(R"({"e":"act.itb","iid":2,"m":true})"));
}

// Each case stops at a different check. Item 29 is refused twice for the same lack of resources,
// and the running global event only changes the text. Item 25 shows the order of checks: not
// owning it is reported first, and once it is owned the shop refuses to use it.
TEST_F(ItemTest, RefusesWhatCannotBePaidOrUsed) {
    dispatch(ITEMS_BUY, {.id = 6});
    EXPECT_TRUE(refused(Texts::crystalShortageDescription()));
    dispatch(ITEMS_BUY, {.id = 9999});
    EXPECT_TRUE(reported(" item not found"));
    dispatch(ITEMS_BUY, {.id = 29, .real = false});
    EXPECT_TRUE(refused(Texts::notMuchResources()));
    runGlobalEvent(2, 49);
    dispatch(ITEMS_BUY, {.id = 29, .real = false});
    EXPECT_TRUE(refused(Texts::efirEventRecoursces(2)));

    dispatch(ITEMS_USE, {.id = 25, .useShop = true});
    EXPECT_TRUE(refused(Texts::noItemDescription()));
    user().items[25] = 1;
    dispatch(ITEMS_USE, {.id = 25, .useShop = true});
    EXPECT_TRUE(refused(Texts::noUseInShopDescription()));
}

TEST_F(ItemTest, WithSeveralCitiesPacksAndMovesAskWhich) {
    showCity(2);
    user().items = {{1, 1}, {48, 1}, {57, 1}};
    dispatch(ITEMS_USE, {.id = 1, .useShop = true, .cityId = 1});
    EXPECT_TRUE(sent("[]"));
    // The dialog starts on the city being shown, 2, and not on the cityId that came with the
    // action, 1. Nothing is sent until one is picked.
    EXPECT_EQ(windows.dataOf(Panels::SELECT_CITY_DIALOG).selectCity, 2);
    windows.dataOf(Panels::SELECT_CITY_DIALOG).callback(1);
    EXPECT_TRUE(asked(R"({"e":"act.itu","iid":1,"cid":1})"));

    // With the dialog suppressed the pack goes to the shown city, 2, although the action names 1.
    // Item 57 below keeps the action's own city and needs no dialog.
    dispatch(ITEMS_USE, {.id = 1, .useShop = true, .cityId = 1, .useNotOpenCityDialog = true});
    EXPECT_TRUE(asked(R"({"e":"act.itu","iid":1,"cid":2})"));
    dispatch(ITEMS_USE, {.id = 57, .useShop = true, .cityId = 1});
    EXPECT_TRUE(asked(R"({"e":"act.itu","iid":57,"cid":1})"));

    // The reinforcement belongs to city 1 alone, so the move is refused for 1 and accepted for 2
    // from the same dialog.
    user().listReinforce.push_back(std::make_shared<model::ReinforceInfo>(ReinforceDataObject{.cityId = 1}));
    dispatch(ITEMS_USE, {.id = 48, .useShop = true});
    windows.dataOf(Panels::SELECT_CITY_DIALOG).callback(1);
    EXPECT_TRUE(refused(Texts::cannotRelocateBecauseReinforce()));
    windows.dataOf(Panels::SELECT_CITY_DIALOG).callback(2);
    EXPECT_TRUE(asked(R"({"e":"act.itu","iid":48,"cid":2})"));
}

// Item 114 is used without being owned, as the list at the end confirms, and is sent as skin 0.
// The reply is followed by a publication only if the city's skin is not 0.
TEST_F(ItemTest, TheStandardSkinIsFreeAndNotWorthAPost) {
    BusRecorder notices(ManagerStream::PUBLISH, CLIENT_POPUP);
    dispatch(ITEMS_USE, {.id = 114, .cityId = 1});
    EXPECT_TRUE(asked(R"({"e":"act.cts","cid":1,"sid":0})"));
    push(R"({"e":"act.cts"})");
    EXPECT_THAT(notices.take(), ElementsAre("clientPopup"));
    city().skinId = 1;
    push(R"({"e":"act.cts"})");
    EXPECT_THAT(notices.take(), ElementsAre("publishMessage", "clientPopup"));

    // Skin 99 matches no item and is reported, and skin 1 after it still becomes item 115.
    push(R"({"e":"cty.csu","csu":[{"sid":99},{"sid":1}]})");
    EXPECT_TRUE(reported("item id from skin id=99"));
    EXPECT_THAT(user().items, ElementsAre(Pair(115, 1)));
}

TEST_F(ItemTest, ShowsWhatAChestHeldButNotAPackOfChips) {
    // Both containers come in one push, yet only item 61 opens the dialog, and its list holds item
    // 3 twice over.
    push(R"([{"e":"itm.chs","iid":61,"itm":[{"iid":3,"v":2}]},{"e":"itm.chs","iid":112,"itm":[{"iid":110,"v":9}]}])");
    EXPECT_EQ(windows.timesOpened(Panels::UNPACK_ITEM_DIALOG), 1);
    EXPECT_THAT(windows.dataOf(Panels::UNPACK_ITEM_DIALOG).list, ElementsAre(Pair(3, 2)));
}

using ShopListTest = ManagerTest;

// Reduces the records to their ids, so that expectations can state the order as plain numbers.
std::vector<int> ids(const auto& records) {
    std::vector<int> result;
    for (const auto& record : records) result.push_back(record->id);
    return result;
}

// The list opens with the smallest item that covers the time and goes down from there: 300 is met
// exactly by 26, while 301 needs 27. 300,000 is more than any single item removes, so it starts at
// the largest, 34. Items bound to the kind of task come last.
TEST_F(ShopListTest, SpeedUpsBeginWithTheOneThatJustCovers) {
    // Items 25 to 34 remove 60, 300, 900 ... 259200 seconds; 35 and 36 are for marches, 37 for training.
    using ShopManager::getSpeedUpSequence;
    EXPECT_THAT(ids(getSpeedUpSequence(300)), ElementsAre(26, 25));
    EXPECT_THAT(ids(getSpeedUpSequence(301, model::Task::MARCH)), ElementsAre(27, 26, 25, 35, 36));
    EXPECT_THAT(ids(getSpeedUpSequence(300'000)), ElementsAre(34, 33, 32, 31, 30, 29, 28, 27, 26, 25));
    // Larger items than needed are listed only if owned, in rising order after the others. 28 and
    // 30 appear, and 29 with a count of 0 does not.
    user().items = {{30, 1}, {28, 1}, {29, 0}};
    EXPECT_THAT(ids(getSpeedUpSequence(200, model::Task::TRAINING)), ElementsAre(26, 25, 28, 30, 37));
    // Called with no arguments, this replaces the rules, and without speed-ups in them the result
    // must be empty rather than an error.
    loadRules();
    EXPECT_THAT(getSpeedUpSequence(200), testing::IsEmpty());
}

TEST_F(ShopListTest, ListsWhatIsSoldOwnedOrFeatured) {
    using testing::Contains;
    using testing::Not;
    // Item 71 is listed only while the user has one, and item 49 below only when the second
    // argument is true.
    EXPECT_THAT(ids(ShopManager::getItems({14})), Not(Contains(71)));
    user().items[71] = 1;
    EXPECT_THAT(ids(ShopManager::getItems({14})), Contains(71));
    EXPECT_THAT(ids(ShopManager::getItemsForCategories(2)), Not(Contains(49)));
    EXPECT_THAT(ids(ShopManager::getItemsForCategories(2, true)), Contains(49));
    EXPECT_THAT(ShopManager::getItemsForTypeSubType(6, 2), ElementsAre(Pair(35, 0), Pair(36, 0)));
    // 37 comes after 38 and 39, so the order follows the sort id and not the item's id.
    EXPECT_THAT(ids(ShopManager::sortItemsBySortId(ShopManager::getItems({7, 8, 1}))),
                ElementsAre(1, 2, 3, 4, 5, 6, 38, 39, 37));
}

// Rune 11 has the highest level, 9, and still comes last, so the type outranks the level. Within a
// type the higher level leads: rune 2 with 5 before rune 1 with 3.
TEST_F(ShopListTest, RunesGoByTypeAndFallingLevelWithTheCurrentFirst) {
    const auto rune = [](int id, int level) {
        return std::make_shared<model::RuneInfo>(model::RuneInfo{id, 1, level});
    };
    const SharedList<model::RuneInfo> runes{rune(11, 9), rune(1, 3), rune(2, 5)};
    EXPECT_THAT(ids(ShopManager::sortRune(runes)), ElementsAre(2, 1, 11));
    // The current rune is passed as a separate object equal to the one in the list, so it has to
    // be matched by its contents and not by its address. It moves to the front and is not listed
    // twice.
    EXPECT_THAT(ids(ShopManager::sortRune(runes, rune(1, 3).get())), ElementsAre(1, 2, 11));
}

} // namespace
} // namespace qm::test
