/*
 * Pins the exact numbers and choices of the player's helper formulas: prices and requirements,
 * training and march times, army size and load, captions, marches that are barred, and the hex
 * grid. Tests that need a player share one fixture: they define the rules, fill the stocks of the
 * city and the user, start tasks or boosts, then call a helper and compare its result. Rules are
 * defined before the buildings and marshals that refer to them. The tests that load a language
 * reset it at their end, because the loaded texts are shared state.
 */
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/world_proxy.hpp"
#include "model_fixture.hpp"
#include "support/windows/recording_windows.hpp"

namespace qm::model {
namespace {

using namespace HelperUserInfo;
using testing::ElementsAre;
using B = BuildingData;
using C = Condition;

// The first argument lands in virtual_ and the second in real, so a call with one argument leaves
// the real side without a price. An empty first list prices something on the real side alone.
Obtains costing(std::vector<BaseRequirement> price, std::vector<BaseRequirement> premium = {}) {
    return {.real = C{.price = std::move(premium)}, .virtual_ = C{.price = std::move(price)}};
}

class Formulas : public test::ModelTest {
protected:
    // Runs a global event that holds the given sum of event money. Even a sum of 0 matters: while
    // an event runs, a price in event money is checked against it, and without an event such a
    // price passes.
    void startEvent(int money) {
        const auto event = std::make_shared<BaseGlobalEventInfo>(1, 3, money, nullptr, 0, std::vector<int>());
        game->taskManager->startTask(Task::GLOBAL_EVENT, std::make_shared<QueueGlobalEvent>(Queue::single(60), event));
    }
    // Gives the player a marshal whose boost comes from armour 1, defined here. The id 999 gets no
    // definition, so the callers also show that an unknown piece adds nothing.
    std::shared_ptr<MarshalInfo> marshalWith(int boostId, double percent) {
        ArmorData armor;
        armor.classData.boosts = {{.id = boostId, .value = percent}};
        define(&rules::Registry::armors, 1, armor);
        auto marshal = user.listMarshals.emplace_back(std::make_shared<MarshalInfo>());
        marshal->id = 1;
        marshal->updateArmor({{.armorId = 1}, {.armorId = 999}});
        return marshal;
    }
};

// Each stock holds exactly five purchases: 10 idle people at 2, 25 money at 5, 15 of the material
// at 3, 20 event money at 4, 30 alliance money at 6. Wood fits only through the boost of 10
// percent: 100 falls to 90, and 5 × 90 is the 450 in stock. A sixth purchase must fail for each
// kind.
TEST_F(Formulas, EachKindOfPriceIsPayableUpToItsStock) {
    city->resources.value.set(GameConstants::WOOD, 450);
    city->idle = 10;
    user.money = 25;
    user.items[46] = 5;
    user.listMaterials.push_back(std::make_shared<MaterialInfo>(MaterialInfo{3, {{2, 15}}}));
    boost(BoostData::DIGNITY_POSITIV_TRAIN_COST, 10);
    startEvent(20);
    AllianceDataObject alliance;
    user.alliance = AllianceInfo::createOwn(alliance);
    user.alliance->allianceMoney = 30;

    const BaseRequirement fiveAtMost[] = {{C::RESOURCE, 100, GameConstants::WOOD},
                                          {C::POPULATION, 2},
                                          {C::MONEY, 5},
                                          {C::ITEM, 1, 46},
                                          {C::MATERIAL, 3, 3, 0, 2},
                                          {C::EVENT_MONEY, 4},
                                          {C::ALLIANCE_MONEY, 6}};
    for (const auto& price : fiveAtMost) {
        EXPECT_TRUE(checkObtains(costing({price}), false, 5, {11, 20})) << price.type;
        EXPECT_FALSE(checkObtains(costing({price}), false, 6, {11, 20})) << price.type;
    }
    // Without the list {11, 20} the boost is not applied: five times the full 100 is 500, above
    // the 450 in stock.
    EXPECT_FALSE(checkPrice(costing({fiveAtMost[0]}), false, 5));
    // An Obtains with neither price nor requirement means that the thing cannot be had this way,
    // not that it is free.
    EXPECT_FALSE(checkObtains(Obtains(), false));
}

// The check can pass over a currency, and a price that is passed over counts as paid. The player
// here can pay neither price, so a true result in the table can only come from skipping.
TEST_F(Formulas, TheTwoFlagsChooseTheCurrency) {
    const auto inMoney = costing({}, {{C::MONEY, 1}}), inEventMoney = costing({}, {{C::EVENT_MONEY, 1}});
    // With no event running and no alliance joined, prices in their currencies do not block the
    // purchase. This has to be checked before the event starts.
    EXPECT_TRUE(checkPrice(inEventMoney, true));
    EXPECT_TRUE(checkPrice(costing({{C::ALLIANCE_MONEY, 1}}), false));
    startEvent(0);
    // With neither flag both prices are checked. eventMoney skips the price in money, isUnit alone
    // skips the one in event money, and with both set eventMoney wins, as the last row shows.
    const struct {
        bool eventMoney, isUnit, moneySkipped, eventSkipped;
    } cases[] = {{false, false, false, false},
                 {true, false, true, false},
                 {false, true, false, true},
                 {true, true, true, false}};
    for (const auto& each : cases) {
        EXPECT_EQ(checkPrice(inMoney, true, 1, {}, each.eventMoney, each.isUnit), each.moneySkipped);
        EXPECT_EQ(checkPrice(inEventMoney, true, 1, {}, each.eventMoney, each.isUnit), each.eventSkipped);
    }
}

// The two failures are different answers: with no such building the result is NOT_ENOUGH, with one
// of level 2 where 3 is required it is FAIL.
TEST_F(Formulas, RequirementsTellTooLowFromAbsent) {
    defineBuilding(B::TYPE_HOME, &BuildingLevel::population, {1, 2, 3});
    // The last number picks where to look: 0 ignores the building of level 3 in city 2, while -1
    // accepts it.
    const BaseRequirement here{C::BUILDINGS, 3, B::TYPE_HOME, 0}, anywhere{C::BUILDINGS, 3, B::TYPE_HOME, -1};
    EXPECT_EQ(checkRequirementBuilding(here), NOT_ENOUGH);
    place(B::TYPE_HOME, 2);
    addCity(2)->listBuildings.push_back(std::make_shared<BuildingInfo>("far", B::TYPE_HOME, 3));
    EXPECT_EQ(checkRequirementBuilding(here), HelperUserInfo::FAIL);
    EXPECT_TRUE(checkRequirement({.virtual_ = C{.requirement = {anywhere, {C::LOCATION, 9, 9}}}}, false));
    EXPECT_FALSE(checkObtains({.virtual_ = C{.requirement = {{C::USER_LEVEL, 1}}}}, false));
    EXPECT_EQ(checkPriseItems({C::ITEM, 1, 46}, 0), NOT_ENOUGH);
}

// The count is the smallest quotient over the prices, rounded down: 100 wood at 30 gives 3, 5 idle
// people at 2 give 2. A price of 0 sets no limit and must not be divided by. With checkReal the
// real side is counted too and the larger count wins: 70.9 money at 10 gives 7, at 50 only 1, so
// the 3 of the wood stays.
TEST_F(Formulas, TheMostThatCanBeBought) {
    city->resources.value.set(GameConstants::WOOD, 100);
    // Far above the range of int, so the quotient by 1 must be compared or limited before it is
    // converted to one.
    city->resources.value.set(GameConstants::FOOD, 1e12);
    city->idle = 5;
    user.money = 70.9;
    const BaseRequirement wood{C::RESOURCE, 30, GameConstants::WOOD}, food{C::RESOURCE, 1, GameConstants::FOOD};
    // Money on the virtual side sets no bound: alone it gives UNLIMITED_COUNT, but 0 once the real
    // side is asked for and has no price.
    const std::tuple<Obtains, bool, int> cases[] = {
        {costing({wood, food}), false, 3},
        {costing({wood, {C::POPULATION, 2}}), false, 2},
        {costing({wood, {C::POPULATION, 0}}), false, 3},
        {costing({{C::MONEY, 1}}), false, UNLIMITED_COUNT},
        {costing({{C::MONEY, 1}}), true, 0},
        {costing({wood}, {{C::MONEY, 10}}), true, 7},
        {costing({wood}, {{C::MONEY, 50}}), true, 3},
        {costing({wood}, {{C::MONEY, 0}}), true, 3},
    };
    for (const auto& [obtains, checkReal, most] : cases) {
        EXPECT_EQ(getMaxCountRequirement(obtains, false, checkReal), most) << obtains.toString();
    }
}

// Level 9 lies above the six defined levels, so the requirement is never met and a window has to
// open. A building at the top level 6 cannot be upgraded and is passed over; if no other is left,
// the shop opens at that type.
TEST_F(Formulas, AMissingBuildingLeadsToTheOneToUpgradeOrToTheShop) {
    defineBuilding(B::TYPE_HOME, &BuildingLevel::population, {1, 2, 3, 4, 5, 6});
    // The order of the buildings counts, not just their levels: {3, 5, 1} opens the one of level
    // 5, but {1, 5, 3} the one of level 1.
    const std::pair<std::vector<int>, int> cases[] = {{{3, 5, 1}, 5}, {{1, 5, 3}, 1}, {{6, 2}, 2}, {{6}, 0}, {{}, 0}};
    const BaseRequirement needed{C::BUILDINGS, 9, B::TYPE_HOME, 0};
    for (const auto& [levels, opened] : cases) {
        test::RecordingWindows windows;
        city->listBuildings.clear();
        for (int level : levels) place(B::TYPE_HOME, level);
        openShopReqirement(needed);
        if (opened == 0) {
            EXPECT_EQ(windows.dataOf(Panels::SHOP_BUILDING_DIALOG).showedId, B::TYPE_HOME);
            continue;
        }
        EXPECT_EQ(windows.dataOf(Panels::BUILDING_DIALOG)->level, opened);
        // This call passes the building dialog as its second argument. The count stays at 1, so no
        // second dialog opens.
        openShopReqirement(needed, Panels::BUILDING_DIALOG);
        EXPECT_EQ(windows.timesOpened(Panels::BUILDING_DIALOG), 1);
        EXPECT_EQ(windows.last(Panels::BUILDING_DIALOG).tab, 0);
    }
}

TEST_F(Formulas, BuildingLimitsFollowTheirLevels) {
    defineBuilding(B::TYPE_CASTLE, &BuildingLevel::maxResidentalBuildings, {4, 7});
    defineBuilding(B::TYPE_PREFECTURE, &BuildingLevel::maxWilds, {1, 1, 2});
    defineBuilding(B::TYPE_BARRACKS, &BuildingLevel::maxTrain, {300, 500});
    EXPECT_EQ(maxResidentalBuildings(1), 0);
    EXPECT_EQ(nextPrefectureLevelAttackLocation(), 1);
    EXPECT_THROW(getCastleBuildingForCity(5), AssertionError);

    const auto castle = place(B::TYPE_CASTLE, 1), prefecture = place(B::TYPE_PREFECTURE, 1);
    // The barracks of level 0 adds nothing: the two others give a queue length of 2 and 500 + 300
    // = 800 places, of which the 750 units in training leave 50.
    for (int level : {2, 1, 0}) place(B::TYPE_BARRACKS, level);
    city->queueUnits.push_back(std::make_shared<QueueUnit>(Queue(1, "q", 5, 5), 1, 750));
    EXPECT_EQ(maxBuildingsNowBuildForTypeInCity(1, B::TYPE_HOME), 1);
    EXPECT_EQ(maxBuildingsNowBuildForTypeInCity(1, B::TYPE_CASTLE), 0);
    // The next castle level allows 7 instead of 4, hence 3 more. Prefecture level 2 allows the
    // same single wild as level 1, so the next level that changes something is 3.
    EXPECT_EQ(getNextLevelCivilBuildings(1), 3);
    EXPECT_EQ(nextPrefectureLevelAttackLocation(), 3);
    EXPECT_EQ(getMaxQueueLengthUnits(0), 2);
    EXPECT_EQ(CityProxy::maxTrainUnitsQueue(), 50);

    // At the last defined level nothing more can be gained, and the two helpers say so
    // differently: 0 for the castle, -1 for the prefecture.
    castle->level = 2;
    prefecture->level = 3;
    EXPECT_EQ(getNextLevelCivilBuildings(1), 0);
    EXPECT_EQ(nextPrefectureLevelAttackLocation(), -1);
}

// The camp's percentage shortens the total time: 7 units of 10 seconds take 70, less 5 percent
// 66.5, rounded up to 67; 10 of 30 take 300, less 10 percent 270. At camp level 0 there is no cut
// and the unit still counts as level 1.
TEST_F(Formulas, TrainingAndHealing) {
    defineBuilding(B::TYPE_TRAINING_CAMP, &BuildingLevel::speedTrain, {5, 10});
    defineUnit(1, &UnitLevel::speed, {1, 2});
    const auto camp = place(B::TYPE_TRAINING_CAMP, 0);
    const struct {
        int campLevel, count, each, seconds, unitLevel;
    } cases[] = {{0, 7, 10, 70, 1}, {1, 7, 10, 67, 1}, {2, 10, 30, 270, 2}};
    for (const auto& each : cases) {
        camp->level = each.campLevel;
        EXPECT_EQ(getTimeUnitsBuild(1, each.count, each.each), each.seconds);
        EXPECT_EQ(getUnitLevel(1)->speed, each.unitLevel);
    }
    // The boost is added to the camp's percentage: 10 + 40 halves the 300 seconds to 150, while
    // one cut after the other would leave 162.
    boost(BoostData::ALLIANCE_ITEM_DEC_TRAIN_TIME, 40);
    EXPECT_EQ(getTimeUnitsBuild(1, 10, 30), 150);
    EXPECT_EQ(getPriceRecoveryUnits(*DictionaryInfo::units()[1], 5), 15);
    EXPECT_EQ(getPriceRecoveryUnits(*DictionaryInfo::units()[1], 5, true), 50);
}

// The slowest unit sets the pace: the time is the distance × 3600 / speed, so 5 cells at 18 take
// 1000 seconds. Spying and reinforcing take half of that, and a reinforcement is capped at 3600,
// where 500 cells would need 50000. A unit of speed 0 gives 0 instead of a division by zero.
TEST_F(Formulas, MarchesGoAtThePaceOfTheSlowest) {
    defineUnit(1, &UnitLevel::speed, {18, 9});
    defineUnit(2, &UnitLevel::speed, {36});
    defineUnit(3, &UnitLevel::speed, {0});
    // Point(0.6, 0.8) has the length 1, so cells is the distance itself.
    const auto march = [](std::map<int, int> units, int type, int cells = 5, std::vector<UnitGroups> others = {}) {
        return getTimeUnitsMarch(units, {0, 0}, Point(0.6, 0.8) * cells, 1, type, true, others);
    };
    EXPECT_EQ(march({{1, 1}, {2, 1}}, QueueMarch::TYPE_MARCH_ATTACK), 1000);
    EXPECT_EQ(march({{1, 1}}, QueueMarch::TYPE_MARCH_SPY), 500);
    EXPECT_EQ(march({{1, 1}}, QueueMarch::TYPE_MARCH_REINFORCE), 500);
    EXPECT_EQ(march({{1, 1}}, QueueMarch::TYPE_MARCH_REINFORCE, 500), 3600);
    EXPECT_EQ(march({{3, 1}}, QueueMarch::TYPE_MARCH_ATTACK), 0);
    // The ally's unit counts at its own level 2, with speed 9, and slows down the whole march: 5 ×
    // 3600 / 9 = 2000.
    const UnitGroups ally{{1, std::make_shared<UnitsDataObject>(UnitsDataObject{.id = 1, .level = 2})}};
    EXPECT_EQ(march({{2, 1}}, QueueMarch::TYPE_MARCH_COOPERATIVE, 5, {ally}), 2000);

    ResearchData research;
    ResearchLevel level;
    level.value = 10;
    research.levels.put(1, level);
    define(&rules::Registry::research, ResearchData::TYPE_MARCH, research);
    user.listResearches.push_back(std::make_shared<ResearchInfo>(ResearchInfo{ResearchData::TYPE_MARCH, "r", 1}));
    boost(BoostData::VIP_MARCH_SPEED, 20);
    marshalWith(BoostDataObject::ADD_SPEED, 10);
    // The cuts work as two factors: 1000 × 0.9 × 0.7 = 630. The 20 is added to one of the tens,
    // and the other ten is applied separately. Adding all three would give 600, multiplying all
    // three 648.
    EXPECT_EQ(march({{1, 1}}, QueueMarch::TYPE_MARCH_ATTACK), 630);
}

TEST_F(Formulas, TheSizeAndLoadOfAnArmy) {
    // Without a command center a march to the temple has no limit, while an attack can take no
    // units at all.
    EXPECT_EQ(getMaxSendUnits(1, nullptr, QueueMarch::TYPE_MARCH_TEMPLE), std::numeric_limits<int>::max());
    EXPECT_EQ(getMaxSendUnits(1, nullptr, QueueMarch::TYPE_MARCH_ATTACK), 0);
    defineBuilding(B::TYPE_COMMAND_CENTER, &BuildingLevel::maxUnitsMarch, {1000});
    place(B::TYPE_COMMAND_CENTER, 1);
    boost(BoostData::DIGNITY_NEGATIV_MAX_UNITS, -25);
    // The boosts are added before they are applied: -25 and +50 make +25 percent, so 1000 becomes
    // 1250.
    EXPECT_EQ(getMaxSendUnits(0, marshalWith(BoostDataObject::ADD_MAX_UNITS, 50).get(), 1), 1250);

    defineUnit(1, &UnitLevel::load, {12.5});
    defineUnit(2, &UnitLevel::load, {7.9});
    boost(BoostData::VIP_MARCH_LOAD, 10);
    // Each type's load is cut to a whole number before the sum: 1250 for the first, and 3 × 7.9 =
    // 23.7 counts as 23. With the boost, 1273 × 1.1 = 1400.3 gives 1400; keeping the fraction
    // would give 1401. Type 77 has no definition and adds no load.
    const std::map<int, int> army{{1, 100}, {2, 3}, {77, 5}};
    EXPECT_EQ(GameUtils::maxUnitsLoad(army, {}, GameUtils::getBoostsLoad()), 1400);
    EXPECT_EQ(GameUtils::sortDictionaryUnits(army).front().id, 2);
}

TEST_F(Formulas, AnArmyCarriesTheWholePartOfEachUnitTypesLoad) {
    for (int id : {1, 2, 3}) defineUnit(id, &UnitLevel::load, {0.4, 10});
    // 3 × 0.4 = 1.2 gives 1, but three types of one unit each give 0, because 0.4 is cut to 0 each
    // time.
    EXPECT_EQ(GameUtils::maxUnitsLoad(std::map<int, int>{{1, 3}}, {}), 1);
    EXPECT_EQ(GameUtils::maxUnitsLoad(std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}, {}), 0);

    // Units away count at the level that they left with; one without a level, at the player's.
    UnitGroups away;
    away[1] = std::make_shared<UnitsDataObject>(UnitsDataObject{.id = 1, .count = 3, .level = 2});
    away[2] = std::make_shared<UnitsDataObject>(UnitsDataObject{.id = 2, .count = 5});
    // The second boost is of speed and must not touch the load: counted in, it would turn 32 into
    // 51.
    const std::vector<BoostDataObject> boosts{{.id = BoostData::DIGNITY_POSITIV_LOAD, .value = 10},
                                              {.id = BoostData::VIP_MARCH_SPEED, .value = 50}};
    EXPECT_EQ(GameUtils::maxUnitsLoad(away, {}, boosts, true), 35); // (30 + 2) * 1.1, rounded
    EXPECT_EQ(GameUtils::maxUnitsLoad(away, {}, boosts), 3);        // (1 + 2) * 1.1, both at level 1
}

// A subtype with a caption wins over the type. Subtype 0 falls back to the type, and a battle with
// subtype 0 has no caption at all, so it throws.
TEST_F(Formulas, AReportIsNamedAfterItsSubtypeBeforeItsType) {
    ASSERT_TRUE(Language::initialize(R"({"id1518":"Battle","id1559":"Spy","id1576":"Reinforcement"})"));
    const std::tuple<int, int, std::string> cases[] = {
        {Mail::TYPE_REINFORCE, Mail::SUBTYPE_BATTLE_ATTACK, "Battle"},
        {Mail::TYPE_REINFORCE, Mail::SUBTYPE_SPY_DEFENCE, "Spy"},
        {Mail::TYPE_REINFORCE, 0, "Reinforcement"},
        {Mail::TYPE_BATTLE, Mail::SUBTYPE_COOPERATIVE_DEFENCE, "Battle"},
    };
    BattleMail mail(MailDataObject{});
    for (const auto& [type, subtype, caption] : cases) {
        mail.type = type;
        mail.subtype = subtype;
        EXPECT_EQ(GameUtils::getDialogCaption(mail), caption) << type << " " << subtype;
    }
    mail.type = Mail::TYPE_BATTLE;
    mail.subtype = 0;
    EXPECT_THROW(GameUtils::getDialogCaption(mail), AssertionError);

    // In Russian the caption comes back in capitals. The letter ё lies outside the run of the
    // other Cyrillic letters in Unicode, so shifting code points by one fixed step would miss it.
    game->settings->setLanguage("ru");
    ASSERT_TRUE(Language::initialize(R"({"id1559":"Разведка ёж"})"));
    mail.subtype = Mail::SUBTYPE_SPY_ATTACK;
    EXPECT_EQ(GameUtils::getDialogCaption(mail), "РАЗВЕДКА ЁЖ");
    Language::reset();
}

TEST(GameUtils, TheFirstCapitalLowersTheRestButInGermanTexts) {
    const std::array<std::string_view, 3> captions{"Dein Marsch", "ЧУДО СВЕТА", "éCLAIREURS Ennemis"};
    const std::pair<std::string_view, std::array<std::string_view, 3>> cases[] = {
        {"en", {"Dein marsch", "Чудо света", "Éclaireurs ennemis"}},
        {"ru", {"Dein marsch", "Чудо света", "Éclaireurs ennemis"}},
        {"fr", {"Dein marsch", "Чудо света", "Éclaireurs ennemis"}},
        {"de", {"Dein Marsch", "ЧУДО СВЕТА", "ÉCLAIREURS Ennemis"}},
    };
    for (const auto& [language, expected] : cases) {
        // The "plural" entry tells the language of the loaded texts; of the four, only "de" keeps
        // the capitals after the first letter.
        ASSERT_TRUE(Language::initialize(R"({"plural":")" + std::string(language) + R"("})"));
        for (std::size_t i = 0; i < captions.size(); ++i) {
            EXPECT_EQ(GameUtils::capitalizeFirst(captions[i]), expected[i]) << language;
        }
    }
    EXPECT_EQ(GameUtils::capitalizeFirst(""), "");
    Language::reset();
}

TEST_F(Formulas, TheShopOffersTheSmallestPackThatIsEnough) {
    // Defined out of order, so the smallest pack that is enough is not simply the first one.
    for (int count : {100, 10, 50}) {
        ItemData chest;
        chest.chestItems = {{{1000 + count, 7, count}}};
        define(&rules::Registry::items, 1000 + count, chest);
    }
    // A pack of exactly the wanted amount is enough: 50 gives 1050. If none is enough, the largest
    // is offered, as for 500. An item without a pack, such as 8, is offered itself.
    const std::array<int, 3> cases[] = {{7, 0, 1010}, {7, 50, 1050},    {7, 500, 1100},   {8, 5, 8},       {46, 1, 46},
                                        {46, 2, 65},  {176, 1000, 177}, {176, 5000, 178}, {176, 5001, 179}};
    for (const auto& [item, wanted, pack] : cases)
        EXPECT_EQ(getPackForItem(item, wanted), pack) << item << " " << wanted;
}

// With no status running the full 200 is due. With status 1 running, the difference of 100 per day
// counts for the time left: 5399 seconds are taken as 2 hours, and 100 / 24 × 2 = 8.33 gives 8.
// The undefined id 9 costs 0.
TEST_F(Formulas, AChangeOfVipStatusCostsTheDifferenceForTheHoursLeft) {
    VipTimeData day;
    day.time = 86400;
    for (int type : {1, 2}) {
        day.vipStatuses.emplace_back().vipType = type;
        day.vipStatuses.back().vipPoint = type * 100;
    }
    define(&rules::Registry::vipTimes, 1, day);
    EXPECT_EQ(getVipPrice(1, 2), 200);
    game->taskManager->startTask(Task::VIP, std::make_shared<QueueVip>(5399, 1, 1));
    EXPECT_EQ(getVipPrice(1, 2), 8);
    EXPECT_EQ(getVipPrice(9, 2), 0);
}

// The squads belong to the player (7), a member (8) and a stranger (9). With an alliance, the
// player's own squad is still left out, although he is on the member list too.
TEST_F(Formulas, OnlyOtherMembersSquadsJoinAnAttack) {
    user.profile.id = 7;
    for (int owner : {7, 8, 9}) {
        user.listDefence.push_back(std::make_shared<model::DefenceInfo>(DefenceDataObject()));
        user.listDefence.back()->user->id = owner;
    }
    EXPECT_TRUE(getCooperativeDefenders().empty());

    user.alliance = model::AllianceInfo::createOwn({});
    user.alliance->listMember = SharedList<UserDataObject>{user.listDefence[0]->user, user.listDefence[1]->user};
    EXPECT_EQ(getCooperativeDefenders(), std::vector{user.listDefence[1]});
}

// A place is friendly by any one of several signs: its owner's id, the owner's alliance tag, the
// member list, the alliance that holds it, or its position matching the player's own city or
// field. The friendly rows carry one sign each, so a lost check breaks its own row.
TEST_F(Formulas, AMarchGoesAgainstStrangersAndHelpsOnlyTheOwnAndTheAlliance) {
    user.profile.id = 7;
    city->position = Point(10, 10);
    user.cities[model::MAIN_CITY]->listLocations.push_back(
        std::make_shared<LocationInfo>(LocationInfo{.key = "f", .type = 5, .x = 12, .y = 12, .level = 3, .cityId = 1}));
    user.alliance = model::AllianceInfo::createOwn({.id = 4});
    const auto member = std::make_shared<UserDataObject>();
    member->id = 8;
    user.alliance->listMember = SharedList<UserDataObject>{member};
    const auto ownerOf = [](int id, int allianceId) {
        auto owner = std::make_shared<UserDataObject>();
        owner->id = id;
        if (allianceId > 0) {
            owner->alliance = std::make_shared<AllianceDataObject>();
            owner->alliance->id = allianceId;
        }
        return owner;
    };
    const auto alliance = [](int id) {
        auto record = std::make_shared<AllianceDataObject>();
        record->id = id;
        return record;
    };
    using enum MarchBar;
    // An owner with the id 0 counts as nobody, which makes the last wonder a free one.
    const struct {
        const char* what;
        LocationDataObject place;
        MarchBar attack;
        MarchBar reinforce;
    } cases[] = {
        {"open moor", {.type = 1, .x = 40, .y = 40}, NOTHING_THERE, NOTHING_THERE},
        {"wasteland", {.type = 4, .x = 40, .y = 40}, NOTHING_THERE, NOTHING_THERE},
        {"the temple", {.type = 11, .x = 0, .y = 0}, NOTHING_THERE, NOT_ALLIED},
        {"a camp", {.type = 9, .x = 40, .y = 40}, NONE, NOT_ALLIED},
        {"a stranger's city", {.type = 3, .x = 40, .y = 40, .user = ownerOf(9, 6)}, NONE, NOT_ALLIED},
        {"a member's city", {.type = 3, .x = 40, .y = 40, .user = ownerOf(8, 0)}, OWN_OR_ALLY, NONE},
        {"a city under the alliance's tag", {.type = 3, .x = 40, .y = 40, .user = ownerOf(11, 4)}, OWN_OR_ALLY, NONE},
        {"the own city, with no owner on its cell", {.type = 3, .x = 10, .y = 10}, OWN_OR_ALLY, NONE},
        {"the own field", {.type = 5, .x = 12, .y = 12}, OWN_OR_ALLY, NONE},
        {"a field held by his name", {.type = 6, .x = 41, .y = 41, .user = ownerOf(7, 0)}, OWN_OR_ALLY, NONE},
        {"a free field", {.type = 7, .x = 40, .y = 40}, NONE, NOT_ALLIED},
        {"the alliance's wonder", {.type = 12, .x = 300, .y = 0, .allianceOwner = alliance(4)}, OWN_OR_ALLY, NONE},
        {"another alliance's obelisk", {.type = 13, .x = 300, .y = 9, .allianceOwner = alliance(6)}, NONE, NOT_ALLIED},
        {"a free wonder", {.type = 12, .x = 300, .y = 0, .user = ownerOf(0, 0)}, NONE, NOT_ALLIED},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(marchBar(each.place, QueueMarch::TYPE_MARCH_ATTACK), each.attack) << each.what;
        // Spying follows the rule of attack, and a cooperative march is not barred for any of
        // these places.
        EXPECT_EQ(marchBar(each.place, QueueMarch::TYPE_MARCH_SPY), each.attack) << each.what;
        EXPECT_EQ(marchBar(each.place, QueueMarch::TYPE_MARCH_REINFORCE), each.reinforce) << each.what;
        EXPECT_EQ(marchBar(each.place, QueueMarch::TYPE_MARCH_COOPERATIVE), NONE) << each.what;
    }

    // Without an alliance only his own places are friends, and an owner's tag of another time counts for nothing.
    user.alliance = nullptr;
    EXPECT_EQ(marchBar({.type = 3, .x = 40, .y = 40, .user = ownerOf(8, 4)}, QueueMarch::TYPE_MARCH_REINFORCE),
              NOT_ALLIED);
    EXPECT_EQ(marchBar({.type = 5, .x = 12, .y = 12}, QueueMarch::TYPE_MARCH_REINFORCE), NONE);
}

// In the form of a language file that has no pattern of a date.
TEST(GameUtils, ADateIsLocalWithEveryPartButTheYearInTwoDigits) {
    Language::reset();
    // std::tm counts months from 0 and years from 1900, so this is 2 January 2025; with tm_isdst
    // at -1, mktime works out summer time itself.
    std::tm local{.tm_min = 5, .tm_hour = 9, .tm_mday = 2, .tm_mon = 0, .tm_year = 125, .tm_isdst = -1};
    EXPECT_EQ(GameUtils::getDate1(static_cast<double>(std::mktime(&local))), "09:05 \n02.01.2025");
}

TEST(GameUtils, Texts) {
    using namespace GameUtils;
    const std::pair<std::string, std::string> cases[] = {
        {cutString("абвгдежзик", 10), "абвгд…"},
        {cutString("abcd", 10), "…"},
        {cutString("abc", 4), "abc…"},
        {cutSpaces("  a   b "), "a b"},
        {capitalizeFirst("ёЖ ЁЖ"), "Ёж ёж"},
        {capitalizeFirst(""), ""},
        // A player without a last name is named without a blank after his first.
        {fullName("Rowan", ""), "Rowan"},
        {fullName("", "Stonehand"), "Stonehand"},
        {fullName("Petra", "Stonehand"), "Petra Stonehand"},
        // A count's suffix may be empty, or bring its own blank.
        {followedBy("Troops: 40", ""), "Troops: 40"},
        {followedBy("Войска: 40", " шт."), "Войска: 40 шт."},
        {followedBy("Troops: 40", "men"), "Troops: 40 men"},
        {numberMask(12345, 4), "2345"},
        {numberMask(7, 4), "0007"},
        {getUnitsCountText(5000, true, 8), "?"},
        {getUnitsCountText(5000, true, 12), "5 000"},
        {getResourseTexture(5), ""},
        {getHelsTexture(3), "jizni_strelkov"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    EXPECT_THAT(getUnitGroupPriorityTexture(4), ElementsAre("pehota", "strelki", "skayti"));
    EXPECT_THAT(getUnitGroupPriorityTexture(0), ElementsAre());
}

// The neighbours depend on the parity of the row: around the even row 4 the adjacent rows hold x
// and x + 1, around the odd row -1 they hold x - 1 and x. In C++ -1 % 2 is -1, so a comparison
// with 1 would take row -1 for an even one.
TEST(GameUtils, HexesAndSectorsAcrossTheOrigin) {
    EXPECT_THAT(GameUtils::getRound(5, 4), ElementsAre("5#3", "6#3", "6#4", "6#5", "5#5", "4#4"));
    EXPECT_THAT(GameUtils::getRound(0, -1), ElementsAre("-1#-2", "0#-2", "1#-1", "0#0", "-1#0", "-1#-1"));
    // Sectors are centred on the origin: with size 3, sector 0 covers -1 to 1 and sector -1 covers
    // -4 to -2. With size 9, -4 is still in sector 0 and 5 already in sector 1. Plain integer
    // division would put -2 into sector 0.
    EXPECT_EQ(WorldProxy::getSectorPoint({1, -2}, 3), Point(0, -1));
    EXPECT_EQ(WorldProxy::getSectorPoint({-4, 5}, 9), Point(0, 1));
    EXPECT_THAT(WorldProxy::getListLocationInSector(0, -1, 3),
                ElementsAre("-1#-4", "0#-4", "1#-4", "-1#-3", "0#-3", "1#-3", "-1#-2", "0#-2", "1#-2"));
}

} // namespace
} // namespace qm::model
