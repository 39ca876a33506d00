/*
 * Gives the user action manager prices and requirements that the player cannot meet, and checks
 * which alert explains the refusal and which panel its "yes" opens. Unmet requirements come before
 * any price, and of the prices the first one that falls short is explained. What the player owns
 * is written straight into the model before each call. The payment terms (count, boosts, event
 * money) decide how a price is measured, so several tests change them alone.
 */
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/user_action_manager.hpp"
#include "game/rules/boost_data.hpp"
#include "game/rules/building_data.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

namespace Texts = Language::alertDialogDescription;
using Prices = std::vector<BaseRequirement>;

class ShortageTest : public ManagerTest {
protected:
    static void explain(Prices price, const PaymentTerms& terms = {}, Prices requirement = {}) {
        const Condition path{0, std::move(price), std::move(requirement)};
        // Both paths of the Obtains are the same condition, so the explanation does not depend on
        // which of them the terms select.
        UserActionManager::showWarningObtains(std::make_shared<Obtains>(Obtains{path, path}), terms);
    }

    /// The texts of the open alerts, oldest first. They are dismissed.
    static std::vector<std::string> takeAlerts() {
        // The texts are copied before the close, since the loop reads them through the data of the
        // open alerts.
        std::vector<std::string> texts;
        for (const auto* alert : PanelManager::getPanel(Panels::ALERT_DIALOG)) {
            texts.push_back(alert->dataAs(Panels::ALERT_DIALOG)->description);
        }
        PanelManager::close(Panels::ALERT_DIALOG);
        return texts;
    }
};

TEST_F(ShortageTest, EveryUnmetRequirementHasItsAlertAndHidesThePrice) {
    build("farm", 20, 1);
    user().listResearches.push_back(std::make_shared<model::ResearchInfo>(model::ResearchInfo{1, "r", 1}));
    // Seven requirements give five alerts. The farm of type 20 at level 1 meets the second but not
    // the third, and research 1 at level 1 falls short of the fifth. The location gets no alert,
    // and the money price is not mentioned.
    explain({{Condition::MONEY, 5}}, {},
            {{Condition::BUILDINGS, 1, BuildingData::TYPE_ACADEMY},
             {Condition::BUILDINGS, 1, 20},
             {Condition::BUILDINGS, 2, 20},
             {Condition::RESEARCH, 1, 2},
             {Condition::RESEARCH, 2, 1},
             {Condition::LOCATION, 1, 1},
             {Condition::USER_LEVEL, 2}});
    EXPECT_THAT(takeAlerts(),
                testing::ElementsAre(Texts::noBuildingsBuyed(), Texts::noEnouthLevelBuilding(), Texts::noResearch(),
                                     Texts::noEnouthLevelResearch(), Texts::playerLevelNotEnouth()));
}

TEST_F(ShortageTest, TheFirstShortPriceLeadsToWhereItCanBeHad) {
    // One piece of item 70 is held and none of 71, which gives the two item cases different texts.
    // With a count of 3 the price of 1 becomes 3, so the single piece is too few.
    user().items[70] = 1;
    const struct {
        BaseRequirement price;
        std::string text;
        std::string_view panel;
    } cases[]{
        {{Condition::MONEY, 1}, Texts::crystalShortageDescription(), Panels::BANK_DIALOG},
        {{Condition::POPULATION, 1}, Texts::nonePopulation2(), Panels::SHOP_BUILDING_DIALOG},
        {{Condition::ITEM, 1, 71}, Texts::noItemWithShopDescription(), Panels::SHOP_ITEM_DIALOG},
        {{Condition::ITEM, 1, 70}, Texts::notEnouthItemCount(), Panels::SHOP_ITEM_DIALOG},
        {{Condition::RESOURCE, 1, 2}, Texts::resoursesShortageDescription(), Panels::FAST_ITEMS_DIALOG},
        {{Condition::MATERIAL, 1, 3, 0, 2}, Texts::notEnoughMaterials(), Panels::SHOP_ITEM_DIALOG},
    };
    for (const auto& each : cases) {
        // The second price, 9 of money, shows that the first shortage is the one explained.
        explain({each.price, {Condition::MONEY, 9}}, {.count = 3});
        EXPECT_EQ(windows.alert().description, each.text);
        windows.press(&AlertDialogData::yes);
        EXPECT_THAT(windows.openNames(), testing::ElementsAre(each.panel));
        PanelManager::closeAll();
    }
    // Read after the loop, these are the data last given to each dialog: the count of 3 passed on
    // as a multiplier, and the item shown for the material case.
    EXPECT_EQ(windows.dataOf(Panels::FAST_ITEMS_DIALOG).multiplier, 3);
    EXPECT_EQ(windows.dataOf(Panels::SHOP_ITEM_DIALOG).showedId, 151);
}

TEST_F(ShortageTest, AHouseThatCanGrowIsOfferedForPeople) {
    build("house", BuildingData::TYPE_HOME, 2);
    explain({{Condition::POPULATION, 1}});
    EXPECT_EQ(windows.alert().description, Texts::nonePopulation());
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(windows.openNames(), testing::ElementsAre("buildingDialog"));
}

TEST_F(ShortageTest, FiveMissingWeathervanesAreOfferedAsASphere) {
    user().items[46] = 2;
    // With 2 held, a need of 6 leaves 4 missing and the shop shows item 46 itself. A need of 7
    // leaves 5 missing, and it shows item 65 instead.
    for (const auto& [needed, offered] : {std::pair(6, 46), std::pair(7, 65)}) {
        explain({{Condition::ITEM, needed, 46}});
        windows.press(&AlertDialogData::yes);
        EXPECT_EQ(windows.dataOf(Panels::SHOP_ITEM_DIALOG).showedId, offered);
        PanelManager::closeAll();
    }
}

TEST_F(ShortageTest, ExplainsWithTheBoostsThatTheCheckUsed) {
    // The 90 held do not cover the plain price of 100. The boost named in the terms must bring it
    // within reach, or the resource would be blamed before the population.
    city().resources.value.set(1, 90);
    user().listBoosts.push_back(std::make_shared<model::QueueBoost>(BoostData::DIGNITY_POSITIV_TRAIN_COST, 60, 20));
    explain({{Condition::RESOURCE, 100, 1}, {Condition::POPULATION, 1}},
            {.boostIds = {BoostData::DIGNITY_POSITIV_TRAIN_COST}});
    EXPECT_TRUE(refused(Texts::nonePopulation2()));
}

TEST_F(ShortageTest, EventMoneyIsBlamedOnlyWhenItPaysAndIsShort) {
    runGlobalEvent(1, 10);
    // The running event gives 10 of its money. Under these terms the price of 5 in money is passed
    // over and 11 of event money is one short; a price of exactly 10 is met, so the blame moves on
    // to the population. Without eventMoney, the last case, the 11 is passed over and money is
    // blamed.
    const PaymentTerms withEventMoney{.real = true, .eventMoney = true, .isUnit = true};
    explain({{Condition::MONEY, 5}, {Condition::EVENT_MONEY, 11}}, withEventMoney);
    EXPECT_TRUE(refused(Texts::efirEventRecoursces(1)));
    explain({{Condition::EVENT_MONEY, 10}, {Condition::POPULATION, 1}}, withEventMoney);
    EXPECT_TRUE(refused(Texts::nonePopulation2()));
    explain({{Condition::EVENT_MONEY, 11}, {Condition::MONEY, 5}}, {.real = true, .isUnit = true});
    EXPECT_TRUE(refused(Texts::crystalShortageDescription()));
}

} // namespace
} // namespace qm::test
