/*
 * Checks how a record of needs and prices becomes a row of requirement slots, and what a slot then
 * says and opens. Records from obtains() go through RequirementManager with a rule set, and
 * listed() flattens the slots into one string, so a single comparison fixes their order, amounts
 * and met state. Other tests build slots directly, to compare their texts in four languages and to
 * follow openShop() into the recorded windows. The fixture's player and city decide what is met,
 * and a test that needs more adds it before asking.
 */
#include "game/core/events/dialog.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/buildings.hpp"
#include "game/language/common.hpp"
#include "game/language/explorings.hpp"
#include "game/language/items_mr.hpp"
#include "game/language/location.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/protocol/records/alliance.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/components/classic_requirement_slot.hpp"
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
    // The key is the list's size before the new entry, so it differs for each building added here.
    // The shared pointer is returned so that a test can check that a window received this very
    // object.
    std::shared_ptr<model::BuildingInfo> build(int id, int level) {
        const auto key = std::to_string(city().listBuildings.size());
        return city().listBuildings.emplace_back(std::make_shared<model::BuildingInfo>(key, id, level));
    }

    // Condition takes the price before the needs, the reverse of this helper's parameters.
    static Obtains obtains(std::vector<BaseRequirement> needs, std::vector<BaseRequirement> price) {
        return {.real = {}, .virtual_ = Condition{0, std::move(price), std::move(needs)}};
    }
    /// Each slot as "kind:id=amount", with "!" if it is unmet.
    static std::string listed(const Obtains& record, AbstractRules&& rules, int multiplier = 1) {
        // The slots are written in the order the rules return them, so the expected strings also
        // fix the order. Each slot ends in a blank, the last one too.
        std::string text;
        for (const auto& slot : RequirementManager::getIconsRequirements(record, std::move(rules), multiplier))
            text += fmt::format("{}:{}={}{} ", int(slot.type), slot.subType, slot.amount, slot.allowed ? "" : "!");
        return text;
    }

    // The fields are the kind, the amount or level, and then the id, so this is a castle of level
    // 3, which the fixture just meets.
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
    // With a multiplier of 5 the item goes from 2 to 10, more than the 4 owned, and the food from
    // 100 to 500, exactly what the city has. Needed levels and people keep their amounts. The met
    // castle, the resource with amount 0 and both money prices give no slot.
    const auto record = obtains({CASTLE_MET, NO_STASH, RESEARCH_MET, {C::USER_LEVEL, 5}},
                                {PEOPLE, FOOD, ITEM, {C::RESOURCE, 0, 2}, {C::MONEY, 9}, {C::EVENT_MONEY, 9}});
    EXPECT_EQ(listed(record, FarmRules(), 5), "6:0=5 2:5=1! 3:1=2 4:46=10! 1:1=500 5:0=3 ");
    // 100 times 50,000,000 is 5,000,000,000, which does not fit an int, so the amount stops at the
    // largest int and does not wrap round.
    EXPECT_EQ(listed(obtains({}, {FOOD}), FarmRules(), 50'000'000), "1:1=2147483647! ");
    EXPECT_EQ(listed(*Obtains::none(), FarmRules()), "");
}

TEST_F(Requirements, ResearchRulesListWhatLocksAsAGroup) {
    // Research 2 is missing, and the castle is listed although it is met. Item 46 is covered, 4
    // owned for 2 needed, and is left out.
    EXPECT_EQ(listed(obtains({CASTLE_MET, RESEARCH_MET, NO_RESEARCH}, {FOOD, ITEM}), ResearchRules()),
              "3:1=2 3:2=1! 2:1=3 1:1=100 ");
    // No research is missing here, so the met castle stays out and only the missing stash shows.
    // Item 70 is missing, and that brings the covered item 46 into the list with it.
    EXPECT_EQ(listed(obtains({CASTLE_MET, NO_STASH, RESEARCH_MET}, {ITEM, {C::ITEM, 1, 70}}), ResearchRules()),
              "3:1=2 2:5=1! 4:46=2 4:70=1! ");
}

TEST_F(Requirements, ALockedBuildingShowsNoPrice) {
    // The missing stash drops the food from the list, but the people stay, as they are listed
    // apart from the price.
    EXPECT_EQ(listed(obtains({NO_STASH, RESEARCH_MET}, {FOOD, PEOPLE}), BuildingRules()), "3:1=2 5:0=3 2:5=1! ");
    EXPECT_EQ(listed(obtains({CASTLE_MET}, {FOOD, ITEM, PEOPLE}), BuildingRules()), "5:0=3 1:1=100 ");
    // With the fourth field set to 3 the slot carries the id 51 in place of the type 5.
    EXPECT_EQ(listed(obtains({{C::BUILDINGS, 1, B::TYPE_STASH, 3}}, {}), BuildingRules()), "2:51=1! ");
}

TEST_F(Requirements, ArmorRulesPutMaterialsFirstAndLastFirst) {
    // The player holds 4 of material 1 under the key 2, the same 2 that ends the material prices
    // below.
    user().listMaterials.push_back(std::make_shared<model::MaterialInfo>(model::MaterialInfo{1, {{2, 4}}}));
    const auto record = obtains({NO_STASH}, {{C::MATERIAL, 4, 1, 0, 2}, {C::MATERIAL, 1, 2, 0, 2}, FOOD, ITEM});
    // The materials come out in reverse order and are not multiplied: material 1 stays at 4 and is
    // met, while the food doubles to 200. The item doubles to 4, which the player has, so it is
    // left out.
    EXPECT_EQ(listed(record, ArmorRules(), 2), "10:2=1! 10:1=4 2:5=1! 1:1=200 ");
}

/// Both readings of the same rule sets, over the cases where they agree and the two where they part.
TEST_F(Requirements, BothReadingsOfTheEngine) {
    // 500 of resource 2 falls short of a boosted price of 800, and 283 of resource 3 sits just
    // under a boosted price of 283.05.
    city().resources.value.set(2, 500);
    city().resources.value.set(3, 283);
    // The last figure of each boost is its percentage: 20 for id 14, 65 for id 22 and 80 for id
    // 28.
    user().listBoosts.push_back(std::make_shared<model::QueueBoost>(14, 60, 20));
    user().listBoosts.push_back(std::make_shared<model::QueueBoost>(22, 60, 65));
    user().listBoosts.push_back(std::make_shared<model::QueueBoost>(28, 60, 80));
    enum Set { FARM, BUILDING };
    struct Case {
        const char* what;
        Set set;
        int multiplier;
        // Ids of the boosts to apply. Those the player owns but that are not named here leave the
        // price alone.
        std::vector<int> boosts;
        std::vector<BaseRequirement> needs;
        std::vector<BaseRequirement> price;
        const char* gpu;
        const char* classic; ///< null when it reads as the dialogs' reading does
    };
    const BaseRequirement WOOD{C::RESOURCE, 50, 2};
    const BaseRequirement ALLIANCE_MONEY{C::ALLIANCE_MONEY, 5};
    const BaseRequirement LOCATION{C::LOCATION, 2, 3};
    // Percentages are added before they are applied: boosts 22 and 14 take 85 % off, so 1887
    // becomes 283.05. The slot shows 283, yet the 283 in stock does not meet it, because the test
    // uses the uncut price. Boosts 14 and 28 reach 100 %, and the slot disappears. With a count of
    // 2, a price of 100 becomes 200 and then 160.
    const Case cases[] = {
        {"a count multiplies prices, not people",
         FARM,
         3,
         {},
         {},
         {{C::RESOURCE, 200, 1}, WOOD, {C::POPULATION, 2}},
         "1:1=600! 1:2=150 5:0=2 ",
         nullptr},
        {"a met building is not listed", FARM, 1, {}, {CASTLE_MET}, {}, "", nullptr},
        {"one level short is", FARM, 1, {}, {{C::BUILDINGS, 4, B::TYPE_CASTLE}}, {}, "2:1=4! ", nullptr},
        {"nothing at all", BUILDING, 1, {14}, {}, {}, "", nullptr},
        {"a missing building hides the price",
         BUILDING,
         1,
         {},
         {RESEARCH_MET, NO_STASH},
         {{C::POPULATION, 5}, FOOD},
         "3:1=2 5:0=5 2:5=1! ",
         nullptr},
        {"a missing research lists every building",
         BUILDING,
         1,
         {},
         {NO_RESEARCH, CASTLE_MET, NO_STASH},
         {PEOPLE},
         "5:0=3 3:2=1! 2:1=3 2:5=1! ",
         nullptr},
        {"short of wood only",
         BUILDING,
         1,
         {},
         {},
         {PEOPLE, FOOD, {C::RESOURCE, 900, 2}, ITEM},
         "5:0=3 1:1=100 1:2=900! ",
         nullptr},
        {"a boost of 20 % makes 1000 into 800", FARM, 1, {14}, {}, {{C::RESOURCE, 1000, 2}}, "1:2=800! ", nullptr},
        {"boosts of 100 % or more leave no price", FARM, 1, {14, 28}, {}, {{C::RESOURCE, 1000, 2}}, "", nullptr},
        {"a boosted price is cut for its amount, not for its test",
         FARM,
         1,
         {22, 14},
         {},
         {{C::RESOURCE, 1887, 3}},
         "1:3=283! ",
         nullptr},
        {"boosts times a count", FARM, 2, {14}, {}, {{C::RESOURCE, 100, 1}}, "1:1=160 ", nullptr},
        {"an alliance price", FARM, 1, {}, {}, {FOOD, ALLIANCE_MONEY}, "price not found", "1:1=100 "},
        {"an alliance location", BUILDING, 1, {}, {LOCATION}, {FOOD}, "1:1=100 ", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const auto record = obtains(test.needs, test.price);
        // Turns either outcome, a list of slots or a failed assertion, into text, so that a case
        // can expect an error in the same column as a list.
        const auto read = [&](AbstractRules&& rules) {
            try {
                std::string text;
                for (const auto& slot :
                     RequirementManager::getIconsRequirements(record, std::move(rules), test.multiplier, test.boosts))
                    text +=
                        fmt::format("{}:{}={}{} ", int(slot.type), slot.subType, slot.amount, slot.allowed ? "" : "!");
                return text;
            } catch (const AssertionError& error) {
                // Only the known phrase is kept from the message. Another error is returned whole,
                // so that the failed comparison shows what it was.
                return std::string(error.what()).find("price not found") != std::string::npos
                           ? std::string("price not found")
                           : std::string(error.what());
            }
        };
        EXPECT_EQ(test.set == FARM ? read(FarmRules()) : read(BuildingRules()), test.gpu);
        // A null classic column means that both readings must give the same text. Only the
        // alliance price differs, where the dialogs' reading throws and this one leaves the price
        // out.
        EXPECT_EQ(test.set == FARM ? read(classic::FarmRules()) : read(classic::BuildingRules()),
                  test.classic ? test.classic : test.gpu);
    }
}

/// Lists what only the overlay's reading keeps: alliance money and locations.
class AllianceRules : public AbstractRules {
public:
    AllianceRules() : AbstractRules(CLASSIC) {}
    // Money comes first and the locations after it, and the strings expected below rely on that
    // order. The multiplier goes to the money alone, since a location asks for a level.
    RequirementSlots check(int multiplier) const override {
        auto slots = findAllianceManey(ALL, multiplier);
        const auto locations = findLocations();
        slots.insert(slots.end(), locations.begin(), locations.end());
        return slots;
    }
};

TEST_F(Requirements, AllianceMoneyIsAlwaysMetAndOnlyTheFirstMissingLocationShows) {
    const auto record =
        obtains({{C::LOCATION, 2, 3}, {C::LOCATION, 1, 4}, {C::LOCATION, 5, 6}}, {{C::ALLIANCE_MONEY, 40}});
    // The player has no alliance yet, but the 80, twice 40, still counts as met. None of the three
    // locations is held, and only the first one is listed.
    EXPECT_EQ(listed(record, AllianceRules(), 2), "8:0=80 9:3=2! ");
    EXPECT_EQ(listed(obtains({}, {}), AllianceRules()), "");

    user().alliance = std::make_shared<model::AllianceInfo>(AllianceDataObject{.id = 5});
    user().alliance->allianceMoney = 10;
    // Location 3 now has the level 2 it needs. Location 4 is held at level 0 and still falls short
    // of level 1.
    for (const auto& [type, level] : {std::pair{3, 2}, {4, 0}}) {
        auto location = std::make_shared<LocationInfoDataObject>();
        location->type = type;
        location->level = level;
        user().alliance->listPrefecturelocations.push_back(location);
    }
    // The 10 in the alliance's purse are less than 80, and the slot is still met. Location 4 is
    // now the first one missing, so location 6 is not mentioned.
    EXPECT_EQ(listed(record, AllianceRules(), 2), "8:0=80 9:4=1! ");
    // Once there is an alliance, its money gets a slot even when the record asks for none, with
    // amount 0. Without an alliance the same record gave an empty list.
    EXPECT_EQ(listed(obtains({}, {}), AllianceRules()), "8:0=0 ");
    const auto slots = RequirementManager::getIconsRequirements(record, AllianceRules());
    EXPECT_EQ(slots.front().owned, 10);
    EXPECT_EQ(slots.back().nameItem(), "Alliance " + Language::location::name(4) + ", level 1");
}

// Each line: its coloured caption and the figure; the owned caption holds its own blank.
TEST_F(Requirements, AHintNamesTheShortageOnlyWhenThereIsOne) {
    using namespace Language::common;
    // English counts a resource without a word, and leaves no blank for one.
    ASSERT_EQ(shortcut(), "");
    const auto line = [](const std::string& caption, const std::string& figure) {
        return "\n<font color='#24C0F7'>" + caption + "</font>" + figure;
    };
    const auto needed = GameUtils::getResourceName(1) + line(necessary() + ":", " 1 200");
    // 1200 needed less 500 owned leaves the 700 of the last line. The slot below is met, so its
    // hint ends with the owned line.
    EXPECT_EQ((Slot{Slot::RESOURCE, 1, false, 1200, 500}.hintText()),
              needed + line(owned() + " ", "500") + line(resourseShortageHint(), " 700"));
    EXPECT_EQ((Slot{Slot::RESOURCE, 1, true, 1200, 1500}.hintText()), needed + line(owned() + " ", "1 500"));
}

// Each language puts a level where it reads right: German "Stufe 5" before the number, French its colon set apart,
// and every language but English an item's count in brackets.
TEST_F(Requirements, NameALevelInTheOrderOfEachLanguage) {
    // Each {} stands for the name that the loaded language gives. The no-break spaces are part of
    // what is expected, as they keep a number on the same line as its word. Hints differ from
    // names by the bold figure.
    const struct {
        std::string language, building, hint, research, level, people, items, itemHint, item;
    } cases[] = {
        {"en", "{} lvl 2", "{} lvl <b>2</b>", "{} lvl 3", "Required: level 12", "You have: 7", "{} 2 pieces",
         "{} <b>2</b> pieces", "{} 1 piece"},
        {"ru", "{}, ур.\u00a02", "{}, ур.\u00a0<b>2</b>", "{}, ур.\u00a03", "Требуется: 12\u00a0ур.",
         "В наличии: 7 ед.", "{} (2 штуки)", "{} (<b>2</b> штуки)", "{} (1 штука)"},
        {"de", "{} Stufe\u00a02", "{} Stufe\u00a0<b>2</b>", "{} Stufe\u00a03", "Erforderlich: Stufe\u00a012",
         "Vorhanden: 7", "{} (2 Stück)", "{} (<b>2</b> Stück)", "{} (1 Stück)"},
        {"fr", "{} niv.\u00a02", "{} niv.\u00a0<b>2</b>", "{} niv.\u00a03", "Requis\u00a0: niveau\u00a012",
         "Vous avez\u00a0: 7", "{} (2 unités)", "{} (<b>2</b> unités)", "{} (1 unité)"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.language);
        ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-" + expected.language + ".json")));
        // The name is looked up after initialize() in each round, so that it belongs to the
        // language just loaded.
        const std::string& stash = Language::buildings::name(B::STASH_1);
        const Slot building{Slot::BUILDING, B::STASH_1, false, 2};
        EXPECT_EQ(building.nameItem(), fmt::format(fmt::runtime(expected.building), stash));
        EXPECT_EQ(building.hintText(), fmt::format(fmt::runtime(expected.hint), stash));
        EXPECT_EQ((Slot{Slot::RESEARCH, 1, false, 3}.nameItem()),
                  fmt::format(fmt::runtime(expected.research), Language::explorings::names(1)));
        EXPECT_EQ((Slot{Slot::LEVEL, 0, false, 12}.nameItem()), expected.level);
        EXPECT_EQ((Slot{Slot::POPULATION, 0, false, 7}.nameItem()), expected.people);
        // An item's count stands apart from its name, with the count word of its number.
        const std::string& vane = Language::itemsMR::name(46);
        EXPECT_EQ((Slot{Slot::ITEM, 46, false, 2}.nameItem()), fmt::format(fmt::runtime(expected.items), vane));
        EXPECT_EQ((Slot{Slot::ITEM, 46, false, 2}.hintText()), fmt::format(fmt::runtime(expected.itemHint), vane));
        EXPECT_EQ((Slot{Slot::ITEM, 46, false, 1}.nameItem()), fmt::format(fmt::runtime(expected.item), vane));
        // The overlay's slot must word an item's count as the dialogs' slot does, in each of the
        // four languages.
        EXPECT_EQ(classic::RequirementIconSlot::nameOf(Slot{Slot::ITEM, 46, false, 1}),
                  fmt::format(fmt::runtime(expected.item), vane));
    }
    // Puts the shared language back, or the tests that follow would read French.
    Language::reset();
}

TEST_F(Requirements, ABuildingSlotLeadsToItsBuildingOrToTheShop) {
    const Slot stash{Slot::BUILDING, B::STASH_1, false, 2};
    // No stash stands in the city yet, so the slot leads to the shop and points it at the stash.
    stash.openShop("shopBuildingDialog", Obtains::none());
    EXPECT_EQ(_windows.dataOf(Panels::SHOP_BUILDING_DIALOG).showedId, B::STASH_1);

    const auto built = build(B::STASH_1, 1);
    stash.openShop("shopBuildingDialog", Obtains::none());
    // The window must be given the very object that stands in the city, not a copy of it.
    EXPECT_EQ(_windows.dataOf(Panels::BUILDING_DIALOG), built);
    EXPECT_EQ(game().settings->getParams("1*5"), "0");

    // The last argument is the type of the slot's own building, whose window was opened just
    // above. It is not opened a second time and stays on tab 0.
    stash.openShop("", Obtains::none(), B::TYPE_STASH);
    EXPECT_EQ(_windows.timesOpened("buildingDialog"), 1);
    EXPECT_EQ(_windows.last("buildingDialog").tab, 0);
}

TEST_F(Requirements, AResearchSlotNeedsAnAcademy) {
    Scope scope;
    std::vector<int> pages;
    listen(scope, ManagerStream::PAGE_UPDATE, [&](const ById& page) { pages.push_back(page.id); });
    const Slot research{Slot::RESEARCH, 4, false, 1};

    // Without an academy nothing opens. No page is sent either, since the list checked at the end
    // holds a single entry.
    research.openShop("", Obtains::none());
    EXPECT_THAT(_windows.openNames(), IsEmpty());

    build(B::ACADEMY, 1);
    research.openShop("", Obtains::none());
    EXPECT_EQ(_windows.last("buildingDialog").tab, 1);
    // The page sent is the slot's research id, so the academy's window turns to the research that
    // is missing.
    EXPECT_THAT(pages, ElementsAre(4));
}

TEST_F(Requirements, APopulationSlotLeadsToAHouseThatCanGrow) {
    const Slot people{Slot::POPULATION, 0, false, 9};
    // A house of level 15 cannot grow any more, so it is passed over and the shop offers a new
    // one.
    build(B::HOME_1, 15);
    people.openShop("", Obtains::none());
    EXPECT_EQ(_windows.dataOf(Panels::SHOP_BUILDING_DIALOG).showedId, B::HOME_1);

    // Both houses now stand in the city, and the one of level 2 must be chosen although it was
    // added last.
    const auto small = build(B::HOME_1, 2);
    people.openShop("", Obtains::none());
    EXPECT_EQ(_windows.dataOf(Panels::BUILDING_DIALOG), small);
}

TEST_F(Requirements, TheOverlaysSlotDrawsItsIconAndWordsItsTextsOnce) {
    using Overlay = classic::RequirementIconSlot;
    // Sets the stock that the slot reads when it is initialized: 1500 needed less 1200 owned gives
    // the 300 in the hint.
    city().resources.value.set(1, 1200);
    const auto food = make<Overlay>(Slot::RESOURCE, 1, false, 1500);
    food->initialize();
    EXPECT_EQ(food->owned(), 1200);
    EXPECT_EQ(food->condType(), C::RESOURCE);
    ASSERT_TRUE(food->icon());
    // The icon is centred on the slot's origin, with half its width cut to a whole number: a width
    // of 45 would put it at -22.
    EXPECT_EQ(food->icon()->x(), -std::trunc(food->icon()->width() / 2));
    EXPECT_THAT(food->hintText(), AllOf(HasSubstr("1 500"), HasSubstr("1 200"), HasSubstr("</font> 300")));
    city().resources.value.set(1, 2000);
    // The stock has grown to 2000 by now, but a second initialize() must not read it again.
    food->initialize();
    EXPECT_EQ(food->owned(), 1200) << "fixed at the first initialize";

    // Every item is drawn with its picture for requirements; the met one has no shortage line.
    const auto item = make<Overlay>(Slot::ITEM, 46, true, 2);
    item->initialize();
    EXPECT_EQ(item->owned(), 4);
    EXPECT_TRUE(item->icon());
    EXPECT_THAT(item->hintText(), Not(HasSubstr(Language::common::resourseShortageHint())));
    EXPECT_EQ(item->nameItem(), Language::itemsMR::name(46) + " 2 " + Language::common::thingcut(2));

    // A level slot has nothing to explain in a hint, so its only text is its name.
    const auto level = make<Overlay>(Slot::LEVEL, 0, false, 12);
    level->initialize();
    EXPECT_EQ(level->hintText(), "");
    EXPECT_THAT(level->nameItem(), HasSubstr(Language::common::requireHelp()));

    // A building's slot draws nothing unless initialize() is asked for the button, but its hint is
    // worded either way.
    const auto plain = make<Overlay>(Slot::BUILDING, B::STASH_1, false, 2);
    plain->initialize();
    EXPECT_EQ(plain->numChildren(), 0);
    EXPECT_THAT(plain->hintText(), HasSubstr(Language::common::buildHint()));
    const auto withButton = make<Overlay>(Slot::BUILDING, B::STASH_1, false, 2);
    withButton->initialize(true);
    EXPECT_TRUE(withButton->iconButton());
    // finalise() undoes the initialize above it: the button is gone and the hint is empty again.
    withButton->finalise();
    EXPECT_FALSE(withButton->iconButton());
    EXPECT_EQ(withButton->hintText(), "");
}

TEST_F(Requirements, TheOverlaysSlotLeavesAnOpenShopOnItsTab) {
    Scope scope;
    std::vector<int> pages;
    listen(scope, ManagerStream::PAGE_UPDATE, [&](const ById& page) { pages.push_back(page.id); });
    // The shop is already open at another building before the slot is used.
    PanelManager::open(Panels::SHOP_BUILDING_DIALOG, {.showedId = B::FOOD_1});
    const classic::RequirementIconSlot stash(Slot::BUILDING, B::STASH_1, false, 1);
    stash.openShop("buildingDialog", Obtains::none(), B::TYPE_CASTLE);
    // The open shop is told by a page update to turn to the stash. The count below stays at 1,
    // which shows that it was not opened again.
    EXPECT_THAT(pages, ElementsAre(B::STASH_1));
    EXPECT_EQ(_windows.timesOpened("shopBuildingDialog"), 1);
}

TEST_F(Requirements, ATileIsLockedByAnythingButResources) {
    // Wraps a record as what level 1 of a new building requires, so that isLocked() is asked about
    // that record alone.
    const auto locked = [](const Obtains& record) {
        BuildingData building;
        building.single = true;
        BuildingLevel first;
        first.obtains = std::make_shared<Obtains>(record);
        building.levels.put(1, first);
        return BuildingTile::isLocked(building);
    };
    EXPECT_FALSE(locked(obtains({}, {})));
    // The city has 500 of the 9000 food asked for, yet the tile is open. People and item are
    // covered, 3 of 7 and 2 of 4.
    EXPECT_FALSE(locked(obtains({CASTLE_MET}, {PEOPLE, ITEM, {C::RESOURCE, 9000, 1}})));
    // 8 people are one more than the 7 idle, and that is enough to lock the tile. In the last case
    // below, 5 of item 46 against the 4 owned does the same.
    EXPECT_TRUE(locked(obtains({}, {{C::POPULATION, 8}, FOOD})));
    EXPECT_TRUE(locked(obtains({NO_STASH}, {PEOPLE})));
    EXPECT_TRUE(locked(obtains({NO_RESEARCH}, {FOOD})));
    EXPECT_TRUE(locked(obtains({}, {PEOPLE, {C::ITEM, 5, 46}})));

    const auto& farm = *DictionaryInfo::buildings()[B::FOOD_1];
    EXPECT_FALSE(BuildingTile::isLocked(farm));
    // The farm's own record stays the same. Ten more buildings in the city are what turns its tile
    // from open to locked.
    for (int plot = 0; plot < 10; ++plot) build(B::HOME_1, 1);
    EXPECT_TRUE(BuildingTile::isLocked(farm));
}

} // namespace
} // namespace qm::test
