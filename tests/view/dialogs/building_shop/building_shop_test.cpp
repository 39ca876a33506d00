/*
 * Checks the building shop from opening to order: which tab comes up, which buildings are on sale,
 * what a reused card shows and how the tutorial pointer leads to one building. The fixture gives
 * city 1 a castle, and tests change what is on sale by writing to that city's list of buildings
 * directly. The tutorial test goes the whole way by taps and ends by listening for the building
 * order.
 */
#include "game/core/events/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/building_shop/building_view.hpp"
#include "view/dialogs/building_shop/shop_building_dialog.hpp"

namespace qm {
namespace {

using B = BuildingData;

class BuildingShopTest : public test::DialogTest {
protected:
    BuildingShopTest() { addBuilding(B::CASTLE, 1); }

    // Takes the list's size before the addition as the first argument, so buildings added one
    // after another get different ones. It changes the model only and sends no event.
    static std::shared_ptr<model::BuildingInfo> addBuilding(int id, int level) {
        auto& buildings = HelperUserInfo::getCityInfoById(1)->listBuildings;
        return buildings.emplace_back(
            std::make_shared<model::BuildingInfo>(std::to_string(buildings.size()), id, level));
    }
    // Closes what is open first, so one test can open the shop several times with other data.
    Ref<ShopBuildingDialog> openShop(ShopBuildingDialogData data = {}) {
        PanelManager::closeAllDialog();
        return open<ShopBuildingDialog>(Panels::SHOP_BUILDING_DIALOG, data);
    }
    // Asks for the list again at each call, so a test can compare the answers before and after it
    // changes the city.
    static bool sells(int id) {
        const auto building = DictionaryInfo::buildings()[id];
        return contains(buildingsOnSale(building->category), building);
    }
};

TEST_F(BuildingShopTest, OpensOnTheTabAskedForOrRemembered) {
    struct Case {
        ShopBuildingDialogData data;
        std::string remembered;
        int tab;
    };
    // A tab in the data beats the remembered one: 1 wins over "2". Tab 18 falls back to 0, not to
    // the remembered tab, unless a building is named too: BARRACKS_1 then leads to 2. A building
    // alone also beats the remembered tab, but the unknown id 9999 leaves "1" in force. A
    // remembered "3" gives 0.
    for (const auto& [data, remembered, tab] : std::vector<Case>{
             {{}, "2", 2},
             {{}, "3", 0},
             {{.tabId = 1}, "2", 1},
             {{.tabId = 18}, "2", 0},
             {{.tabId = 18, .showedId = B::BARRACKS_1}, "0", 2},
             {{.showedId = B::WALL_1}, "2", 0},
             {{.showedId = 9999}, "1", 1},
         }) {
        // Set anew for each case before the shop opens, so no case depends on the tab that the one
        // before it left.
        game().settings->setParams(GameSettings::SHARED_SHOP_BUILDING, remembered);
        EXPECT_EQ(openShop(data)->currentTab(), tab) << data.tabId << " " << data.showedId << " " << remembered;
    }
}

TEST_F(BuildingShopTest, ListsWhatMayStillBeBuilt) {
    EXPECT_TRUE(sells(B::ACADEMY));
    addBuilding(B::ACADEMY, 1);
    EXPECT_FALSE(sells(B::ACADEMY));

    // Forty homes leave the farm on sale; raising the castle to its maxLevelUpgrade takes it off.
    for (int count = 0; count < 40; ++count) addBuilding(B::HOME_1, 1);
    EXPECT_TRUE(sells(B::FOOD_1));
    HelperUserInfo::getCastleBuildingForCity(1)->level = DictionaryInfo::buildings()[B::CASTLE]->maxLevelUpgrade;
    EXPECT_FALSE(sells(B::FOOD_1));
}

TEST_F(BuildingShopTest, ACardKeepsNothingOfTheBuildingBefore) {
    const auto card = show<BuildingViewUI>(Size(768, 700));
    card->setNewData(DictionaryInfo::buildings()[B::FOOD_1]);
    EXPECT_TRUE(shows("Farm"));
    // A default building has no texts of its own, so whatever still reads as the farm would be
    // left over from the first call. The button stays.
    card->setNewData(std::make_shared<B>());
    EXPECT_FALSE(shows("Farm"));
    EXPECT_FALSE(shows("granaries"));
    EXPECT_TRUE(shows("Build"));
}

// An active quest whose target is the farm, given both as subType1 and as the id in the dialog
// hint.
struct FarmGuide : model::IQuestHelp {
    int type() const override { return 0; }
    int id() const override { return 2; }
    int status() const override { return model::QuestInfo::STATUS_ACTIVE; }
    int mode() const override { return 3; }
    int subType1() const override { return B::FOOD_1; }
    int subType2() const override { return 0; }
    int value() const override { return 0; }
    int total() const override { return 1; }
    std::optional<model::QuestDialogHint> dialogData() const override { return {{.id = B::FOOD_1}}; }
    void updateArrow(std::string_view) override {}
};

TEST_F(BuildingShopTest, TheTutorialLeadsToItsBuildingFromAnywhere) {
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto guide = make<FarmGuide>();
    game().questHelp = guide;
    game().tutorialComplete = false;
    user().listQuests.push_back(std::make_shared<model::QuestInfo>(model::QuestInfo{.id = guide->id()}));
    // Asking for another building by id keeps the tutorial off, even with the guide active.
    EXPECT_FALSE(openShop({.showedId = B::ACADEMY})->data().tutorial);

    const auto shop = openShop();
    // Searches depth first and does not go into hidden sprites, so a pointer on a page out of view
    // is not found. It is a std::function because the lambda calls itself.
    const std::function<const TutorialPointer*(const DisplayObject&)> findPointer = [&](const DisplayObject& object) {
        const auto* found = dynamic_cast<const TutorialPointer*>(&object);
        if (const auto* sprite = dynamic_cast<const Sprite*>(&object); sprite && sprite->visible())
            for (const auto& child : sprite->children()) found = found ? found : findPointer(*child);
        return found;
    };
    // Runs two frames before it looks for the pointer, then taps the centre of its bounds. A
    // failed ASSERT leaves this lambda only, not the test.
    const auto followPointer = [&] {
        runFrames(2);
        const auto* pointer = findPointer(*shop);
        ASSERT_TRUE(pointer);
        tap(pointer->boundsIn(nullptr).center());
    };
    EXPECT_TRUE(shows("Price"));
    saveScreenshot("shop_tutorial");
    back();
    tapText("Command");
    followPointer();
    followPointer();
    EXPECT_TRUE(shows("Fields and granaries"));

    Scope scope;
    int built = 0;
    // A choice with `real` set is recorded as 0, so the last check passes only for a choice of the
    // farm without it.
    UserActionStream::Bus::dispatcher().listen(
        scope, UserActionStream::BUILDING_ADD_CITY_CHECK,
        [&](const BuildingChoice& choice) { built = choice.real ? 0 : choice.id; });
    followPointer();
    EXPECT_EQ(built, B::FOOD_1);
}

} // namespace
} // namespace qm
