#include "game/core/events/dialog.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/common.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/components/shop_tiles.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingData;
using C = Condition;
using Slot = RequirementSlot;

/// The player has a castle of level 3, research 1 at level 2, 500 food, 4 of item 46 and 7 idle people.
class Requirements : public ViewTest {
protected:
    Requirements() {
        user().level = 5;
        user().items[46] = 4;
        user().listResearches.push_back(std::make_shared<model::ResearchInfo>(model::ResearchInfo{1, "r1", 2}));
        city().resources.value.set(1, 500);
        city().idle = 7;
        build(B::CASTLE, 3);
    }

    model::CityInfo& city() { return *user().city(1); }
    std::shared_ptr<model::BuildingInfo> build(int id, int level) {
        const auto key = std::to_string(city().listBuildings.size());
        return city().listBuildings.emplace_back(std::make_shared<model::BuildingInfo>(key, id, level));
    }

    static Obtains obtains(std::vector<BaseRequirement> needs, std::vector<BaseRequirement> price) {
        return {.real = {}, .virtual_ = Condition{0, std::move(price), std::move(needs)}};
    }
    /// Each slot as "kind:id=amount", with "!" if it is unmet.
    static std::string listed(const Obtains& record, AbstractRules&& rules, int multiplier = 1) {
        std::string text;
        for (const auto& slot : RequirementManager::getIconsRequirements(record, std::move(rules), multiplier))
            text += fmt::format("{}:{}={}{} ", int(slot.type), slot.subType, slot.amount, slot.allowed ? "" : "!");
        return text;
    }

    const BaseRequirement CASTLE_MET{C::BUILDINGS, 3, B::TYPE_CASTLE};
    const BaseRequirement NO_STASH{C::BUILDINGS, 1, B::TYPE_STASH};
    const BaseRequirement RESEARCH_MET{C::RESEARCH, 2, 1};
    const BaseRequirement NO_RESEARCH{C::RESEARCH, 1, 2};
    const BaseRequirement FOOD{C::RESOURCE, 100, 1};
    const BaseRequirement ITEM{C::ITEM, 2, 46};
    const BaseRequirement PEOPLE{C::POPULATION, 3};

    RecordingWindows _windows;
};

TEST_F(Requirements, FarmRulesMultiplyAllButThePopulation) {
    const auto record = obtains({CASTLE_MET, NO_STASH, RESEARCH_MET, {C::USER_LEVEL, 5}},
                                {PEOPLE, FOOD, ITEM, {C::RESOURCE, 0, 2}, {C::MONEY, 9}, {C::EVENT_MONEY, 9}});
    EXPECT_EQ(listed(record, FarmRules(), 5), "6:0=5 2:5=1! 3:1=2 4:46=10! 1:1=500 5:0=3 ");
    EXPECT_EQ(listed(obtains({}, {FOOD}), FarmRules(), 50'000'000), "1:1=2147483647! ");
    EXPECT_EQ(listed(*Obtains::none(), FarmRules()), "");
}

TEST_F(Requirements, ResearchRulesListWhatLocksAsAGroup) {
    EXPECT_EQ(listed(obtains({CASTLE_MET, RESEARCH_MET, NO_RESEARCH}, {FOOD, ITEM}), ResearchRules()),
              "3:1=2 3:2=1! 2:1=3 1:1=100 ");
    EXPECT_EQ(listed(obtains({CASTLE_MET, NO_STASH, RESEARCH_MET}, {ITEM, {C::ITEM, 1, 70}}), ResearchRules()),
              "3:1=2 2:5=1! 4:46=2 4:70=1! ");
}

TEST_F(Requirements, ALockedBuildingShowsNoPrice) {
    EXPECT_EQ(listed(obtains({NO_STASH, RESEARCH_MET}, {FOOD, PEOPLE}), BuildingRules()), "3:1=2 5:0=3 2:5=1! ");
    EXPECT_EQ(listed(obtains({CASTLE_MET}, {FOOD, ITEM, PEOPLE}), BuildingRules()), "5:0=3 1:1=100 ");
    EXPECT_EQ(listed(obtains({{C::BUILDINGS, 1, B::TYPE_STASH, 3}}, {}), BuildingRules()), "2:51=1! ");
}

TEST_F(Requirements, ArmorRulesPutMaterialsFirstAndLastFirst) {
    user().listMaterials.push_back(std::make_shared<model::MaterialInfo>(model::MaterialInfo{1, {{2, 4}}}));
    const auto record = obtains({NO_STASH}, {{C::MATERIAL, 4, 1, 0, 2}, {C::MATERIAL, 1, 2, 0, 2}, FOOD, ITEM});
    EXPECT_EQ(listed(record, ArmorRules(), 2), "10:2=1! 10:1=4 2:5=1! 1:1=200 ");
}

TEST_F(Requirements, AnAlliancePriceIsReported) {
    EXPECT_THROW(listed(obtains({}, {{C::ALLIANCE_MONEY, 5}}), FarmRules()), AssertionError);
}

TEST_F(Requirements, AHintNamesTheShortageOnlyWhenThereIsOne) {
    const auto& shortage = Language::common::resourseShortageHint();
    EXPECT_THAT((Slot{Slot::RESOURCE, 1, false, 1200, 500}.hintText()),
                AllOf(HasSubstr("1 200"), HasSubstr(shortage + "</font> 700")));
    EXPECT_THAT((Slot{Slot::RESOURCE, 1, true, 1200, 1500}.hintText()), Not(HasSubstr(shortage)));
}

TEST_F(Requirements, ABuildingSlotLeadsToItsBuildingOrToTheShop) {
    const Slot stash{Slot::BUILDING, B::STASH_1, false, 2};
    stash.openShop("shopBuildingDialog", Obtains::none());
    EXPECT_EQ(_windows.dataOf(Panels::SHOP_BUILDING_DIALOG).showedId, B::STASH_1);

    const auto built = build(B::STASH_1, 1);
    stash.openShop("shopBuildingDialog", Obtains::none());
    EXPECT_EQ(_windows.dataOf(Panels::BUILDING_DIALOG), built);
    EXPECT_EQ(game().settings->getParams("1*5"), "0");

    stash.openShop("", Obtains::none(), B::TYPE_STASH);
    EXPECT_EQ(_windows.timesOpened("buildingDialog"), 1);
    EXPECT_EQ(_windows.last("buildingDialog").tab, 0);
}

TEST_F(Requirements, AResearchSlotNeedsAnAcademy) {
    Scope scope;
    std::vector<int> pages;
    listen(scope, ManagerStream::PAGE_UPDATE, [&](const ById& page) { pages.push_back(page.id); });
    const Slot research{Slot::RESEARCH, 4, false, 1};

    research.openShop("", Obtains::none());
    EXPECT_THAT(_windows.openNames(), IsEmpty());

    build(B::ACADEMY, 1);
    research.openShop("", Obtains::none());
    EXPECT_EQ(_windows.last("buildingDialog").tab, 1);
    EXPECT_THAT(pages, ElementsAre(4));
}

TEST_F(Requirements, APopulationSlotLeadsToAHouseThatCanGrow) {
    const Slot people{Slot::POPULATION, 0, false, 9};
    build(B::HOME_1, 15);
    people.openShop("", Obtains::none());
    EXPECT_EQ(_windows.dataOf(Panels::SHOP_BUILDING_DIALOG).showedId, B::HOME_1);

    const auto small = build(B::HOME_1, 2);
    people.openShop("", Obtains::none());
    EXPECT_EQ(_windows.dataOf(Panels::BUILDING_DIALOG), small);
}

TEST_F(Requirements, ATileIsLockedByAnythingButResources) {
    const auto locked = [](const Obtains& record) {
        BuildingData building;
        building.single = true;
        BuildingLevel first;
        first.obtains = std::make_shared<Obtains>(record);
        building.levels.put(1, first);
        return BuildingTile::isLocked(building);
    };
    EXPECT_FALSE(locked(obtains({}, {})));
    EXPECT_FALSE(locked(obtains({CASTLE_MET}, {PEOPLE, ITEM, {C::RESOURCE, 9000, 1}})));
    EXPECT_TRUE(locked(obtains({}, {{C::POPULATION, 8}, FOOD})));
    EXPECT_TRUE(locked(obtains({NO_STASH}, {PEOPLE})));
    EXPECT_TRUE(locked(obtains({NO_RESEARCH}, {FOOD})));
    EXPECT_TRUE(locked(obtains({}, {PEOPLE, {C::ITEM, 5, 46}})));

    const auto& farm = *DictionaryInfo::buildings()[B::FOOD_1];
    EXPECT_FALSE(BuildingTile::isLocked(farm));
    for (int plot = 0; plot < 10; ++plot) build(B::HOME_1, 1);
    EXPECT_TRUE(BuildingTile::isLocked(farm));
}

} // namespace
} // namespace qm::test
