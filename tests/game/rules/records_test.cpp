/*
 * Checks how single rule records read their JSON and what their methods derive from it: prices,
 * levels, picture names, rewards, texts and paths. Most tests build one record directly from a
 * literal; those that need the shared tables load rules first, and those that need texts set a
 * language first. The literals carry duplicates, surplus keys and fractions on purpose, so a
 * result shows which entry or key was used. Where a record meets something it does not know, it
 * returns an empty or zero value, and the tests read reports() to see whether that was noted.
 */
#include "rules_fixture.hpp"

#include "support/sample_pack/sample_pack.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using RecordsTest = RulesTest;

// Builds a record straight from a JSON literal, without passing through the shared rules.
template <class Record>
Record read(std::string_view json) {
    return Record(Json::parse(json));
}

TEST_F(RecordsTest, EachKindOfPriceAndRequirementReadsItsOwnKeys) {
    // Entry id 2 becomes the real price and id 1 the virtual one; id 3 is passed over. Of the two
    // entries with id 2 the later wins. The entries hold keys that do not belong to their type, to
    // prove that these are ignored.
    const auto obtains = Obtains::creatFromJSON(Json::parse(R"([
        {"id": 2, "prices": [{"type": 2, "value": 1}]},
        {"id": 3, "prices": [{"type": 99}]},
        {"id": 2, "prices": [{"type": 4, "value": 6}, {"type": 2, "value": 2.9, "id": 5}]},
        {"id": 1, "time": 30,
         "prices": [{"type": 1, "id": 46, "value": 2}, {"type": 8}, {"type": 7, "id": 9, "mid": 4, "cid": 2, "value": 3}],
         "requirements": [{"type": 1, "level": 5, "value": 7}, {"type": 2, "level": 2, "buildingType": 9},
                          {"type": 3, "level": 5, "value": 7, "id": 4}, {"type": 4, "level": 1, "locationType": 12}]}])"));

    // A single report: type 8 stands in an entry that is used, while type 99 stands in the skipped
    // entry and is never looked at.
    EXPECT_THAT(reports(), ElementsAre(HasSubstr(" undefined type8")));
    // Type 2 reads no id, so the 5 is dropped, and 2.9 is cut to 2.
    EXPECT_THAT(obtains->real->price, ElementsAre(BaseRequirement{4, 6}, BaseRequirement{2, 2}));
    // A price of type 7 takes its id from "mid" (4, not the 9 in "id") and its last field from
    // "cid". The unknown type 8 leaves no gap in the list.
    EXPECT_THAT(obtains->virtual_->price, ElementsAre(BaseRequirement{1, 2, 46}, BaseRequirement{7, 3, 4, 0, 2}));
    // Type 1 takes its number from "value" (7), the other three from "level"; the third field
    // comes from "buildingType", "id" or "locationType" in turn.
    EXPECT_THAT(obtains->virtual_->requirement, ElementsAre(BaseRequirement{1, 7}, BaseRequirement{2, 2, 9},
                                                            BaseRequirement{3, 5, 4}, BaseRequirement{4, 1, 12}));
    EXPECT_EQ(obtains->time(), 30);
    EXPECT_EQ(obtains->premiumPrice(), 2);
    EXPECT_EQ(Obtains::creatFromJSON({})->toString(), "_real = null; _virtual = null");
}

TEST_F(RecordsTest, ABuildingLevelHasOnlyTheValuesOfItsType) {
    // Every key is present with a number of its own, so a field that is filled from the wrong key,
    // or for the wrong type, shows at once.
    const Json entry = Json::parse(R"({"maxResidentalBuildings": 1, "maxGenerals": 2, "maxWilds": 3, "maxLevelWilds": 4,
        "capacity": 5, "searchRadius": 6, "defense": 7, "maxUnits": 8, "speedTrain": 9, "manaCapacity": 10,
        "maxTrain": 11, "population": 12, "workers": 13, "exchange": 14, "craftTimeBonus": 15, "rate": 0.25})");
    using L = BuildingLevel;
    // Each row is a field, the number it should read and the building types that read it. For
    // other types the field must stay 0, although the entry holds the key.
    const std::tuple<int L::*, int, std::vector<int>> cases[] = {
        {&L::maxResidentalBuildings, 1, {1, 28, 33}},
        {&L::maxMarshal, 2, {3}},
        {&L::maxWilds, 3, {4}},
        {&L::maxLevelWilds, 4, {4}},
        {&L::capacity, 5, {5, 20, 21, 22, 23}},
        {&L::searchRadius, 6, {6}},
        {&L::defence, 7, {7}},
        {&L::maxUnitsMarch, 8, {8}},
        {&L::speedTrain, 9, {9}},
        {&L::manaCapacity, 10, {10}},
        {&L::maxTrain, 11, {18}},
        {&L::population, 12, {19}},
        {&L::workers, 13, {20, 21, 22, 23}},
        {&L::exchange, 14, {39}},
        {&L::craftTimeBonus, 15, {41}},
    };
    // Runs through all building types, not just the listed ones, so that a field leaking into a
    // further type is caught.
    for (int type = 1; type <= BuildingData::TYPES_LENGTH; ++type) {
        const L level(entry, type);
        for (const auto& [field, value, types] : cases)
            EXPECT_EQ(level.*field, contains(types, type) ? value : 0) << type;
        // The rate belongs to the same types as the workers, 20 to 23, so a non-zero worker count
        // serves as the test for it.
        EXPECT_EQ(level.rate, level.workers ? 0.25 : 0) << type;
    }
}

TEST_F(RecordsTest, TheMarketReportsAPairThatItLacks) {
    // Duplicates are settled differently at each depth. Of two levels with id 1 the later one is
    // kept, the one with the ratios; inside it the first match counts for both the ratio and its
    // resource.
    const auto market = read<BuildingData>(R"({"id": 71, "type": 39, "maxLevel": 2, "levels": [{"id": 1, "exchange": 1},
        {"id": 1, "exchangeRatio": [{"id": 1, "resources": [{"id": 2, "value": 0.5}, {"id": 2, "value": 9}]},
        {"id": 1, "resources": [{"id": 3, "value": 2}]}]}]})");

    // Gives 0.5 and not 9, as the first resource 2 is taken.
    EXPECT_EQ(market.levels[1]->getCourse(1, 2), 0.5);
    EXPECT_EQ(market.levels[1]->getCourse(2, 1), 0);
    // Resource 3 stands only in the second ratio with id 1, which the search does not reach, so
    // the pair counts as missing and is reported.
    EXPECT_EQ(market.levels[1]->getCourse(1, 3), 0);
    EXPECT_THAT(reports(), ElementsAre(HasSubstr("not finded id - id1 = 2, id2 = 1"),
                                       HasSubstr("not finded id - id1 = 1, id2 = 3")));
    EXPECT_EQ(market.levels[2], nullptr);
    // orEmpty gives a blank record for a missing level, complete enough that its obtains can be
    // asked for a time without a null check.
    EXPECT_EQ(market.levels.orEmpty(0).obtains->time(), 0);
    // The picture depends on the building's id and maxLevel, not on a level record: level 2 has
    // none and still gets a path, while 3 is above the maximum and gets an empty one.
    EXPECT_EQ(market.getPreviewSourceByLevel(2), "assets/buildings/71/icon/preview_2.jxr");
    EXPECT_EQ(market.getPreviewSourceByLevel(3), "");
}

TEST_F(RecordsTest, LevelsAreKeyedByTheirNumber) {
    const auto research = read<ResearchData>(R"({"levels": [{"id": 5, "value": 2.5}, {"id": 1}, {"id": 2}]})");
    // The levels are out of order and have gaps, so 5 is neither their count nor the number of the
    // last one listed.
    EXPECT_EQ(research.maxLevelUpgrade, 5);
    EXPECT_EQ(research.levels[5]->value, 2);
    EXPECT_EQ(research.levels[3], nullptr);

    // A unit's level is keyed by "levelId", here 3, and not by "id". The "xp" in the entry is not
    // taken over, while the upkeep keeps its fraction.
    const auto unit = read<UnitData>(R"({"levels": [{"id": 1, "levelId": 3, "xp": 9, "upkeep": 0.5}]})");
    EXPECT_EQ(unit.levels[3]->id, 3);
    EXPECT_EQ(unit.levels[3]->xp, 0);
    EXPECT_EQ(unit.levels[3]->upkeep, 0.5);
}

TEST_F(RecordsTest, LocationPicturesFollowTypeLevelAndEvent) {
    struct Case {
        int type, level, event, subType;
        bool fire;
        std::string own, byType, onMap;
    };
    // Type 9 changes its picture by bands of level: 5 gives 1, 6 gives 2, 14 gives 3 and 16 gives
    // 4. Type 3 uses the subtype if the level is above 0, type 12 the level, type 10 the event
    // unless it is -1, and type 5 ignores all of them.
    const Case cases[] = {
        {9, 5, -1, -1, false, "9_1", "9_1", "9_1"},
        {9, 6, -1, -1, true, "9_2_f", "9_2", "9_2"},
        {9, 14, -1, -1, false, "9_3", "9_3", "9_3"},
        {9, 16, -1, -1, false, "9_4", "9_4", "9_4"},
        {3, 2, -1, 4, false, "3_4", "3", "3"},
        {3, 0, -1, 4, false, "3", "3", "3"},
        {12, 0, -1, -1, false, "12", "12_0", "12_0"},
        {12, 3, -1, -1, false, "12_3", "12_3", "12_3"},
        {10, 3, 2, -1, false, "10_2", "10_2", "10_2"},
        {10, 3, -1, -1, false, "10", "10", "10"},
        {5, 7, 2, 1, true, "5", "5", "5"},
    };
    for (const Case& each : cases) {
        const LocationData location(Json::object({{"type", each.type}}));
        // Only this method knows about fire and subtype, so "_f" and "3_4" appear in its column
        // alone. At level 0 it also leaves off the "_0" that the static methods add for type 12.
        EXPECT_EQ(location.getIconSource(each.level, {each.fire}, each.event, each.subType),
                  "assets/world/icon_" + each.own + ".jxr");
        EXPECT_EQ(LocationData::iconSourceByType(each.type, each.level, each.event),
                  "assets/world/icon_" + each.byType + ".jxr");
        EXPECT_EQ(LocationData::iconNameWorldMap(each.type, each.level, each.event), "icon_" + each.onMap);
    }

    loadNamesAsTexts();
    // For type 10 the second argument picks the event's name; when it is -1 the third one is used,
    // and with neither the plain name is given. Type 9 ignores both.
    EXPECT_EQ(LocationData::nameStatic(10, 3, 1), "location.eventName3");
    EXPECT_EQ(LocationData::nameStatic(10, -1, 1), "location.eventName1");
    EXPECT_EQ(LocationData::nameStatic(10), "location.name10");
    EXPECT_EQ(LocationData::nameStatic(9, 3, 1), "location.name9");
}

TEST_F(RecordsTest, ACityCountsTheBuildersOnSaleAndTakesItsFirstItemPrice) {
    // The middle builder has no "enabled" member and is not counted: here a missing flag means no,
    // the opposite of the rule for walkers. It still keeps its place in the list, so the priced
    // builder is at index 2.
    const Json entry = Json::parse(
        R"({"builders": [{"enabled": true}, {}, {"enabled": true, "obtains": [{"id": 2, "prices": [{"type": 4, "value": 7}]}]}],
        "obtains": [{"id": 9, "prices": [{"type": 2}, {"type": 1, "id": 46, "value": 5}, {"type": 1, "id": 47}],
                     "requirements": [{"type": 2, "value": 3}, {"type": 1, "value": 15}]}]})");

    const CityData city(entry);
    EXPECT_EQ(city.buildersMax, 2);
    // A builder without "obtains" costs 0 and needs no special handling by the caller.
    EXPECT_EQ(city.builders.at(0).realMany(), 0);
    EXPECT_EQ(city.builders.at(2).realMany(), 7);
    // Takes the first price of type 1, item 46 five times, passing over the type 2 before it and
    // the item 47 after it. The level is the value of the requirement of type 1, though that
    // stands second.
    const CityRequirementData needs(entry);
    EXPECT_EQ(std::tie(needs.itemId, needs.itemCount, needs.level), std::tuple(46, 5, 15));
}

TEST_F(RecordsTest, OnlyAChestHasContentsAndOnlyAPriceItemAnIcon) {
    // No "chestItems" at all means that the item is no chest, while an empty list means a chest
    // with nothing in it. Callers must tell the two apart.
    EXPECT_FALSE(read<ItemData>("{}").chestItems);
    EXPECT_TRUE(std::isnan(read<ItemData>("{}").money));
    EXPECT_THAT(read<ItemData>(R"({"chestItems": []})").chestItems, testing::Optional(testing::IsEmpty()));
    // The first number is the chest's own id, copied into each of its contents.
    EXPECT_THAT(read<ItemData>(R"({"id": 65, "chestItems": [{"id": 46, "count": 5}]})").chestItems,
                testing::Optional(ElementsAre(ChestItemData{65, 46, 5})));

    EXPECT_EQ(ItemData::getIconRequirensTexture(46), "fluger");
    EXPECT_EQ(ItemData::getIconRequirensTexture(72), "");
    EXPECT_THAT(reports(), ElementsAre(HasSubstr("no litle Icon")));
}

TEST_F(RecordsTest, RewardsAreBundledByKindAndPlace) {
    // For type 2 the amount is in "money", so 300 is used and the "count" of 1 is ignored.
    EXPECT_EQ(read<RoleteAward>(R"({"present": {"type": 2, "money": 300, "count": 1}})").count, 300);
    // Materials leave the count at 0; the amount is found in the present's data under the
    // material's id.
    const auto material = read<RoleteAward>(R"({"present": {"type": 6, "mid": 4, "c": 2}})");
    EXPECT_EQ(material.count, 0);
    EXPECT_EQ(material.presentData.listMaterial().at(4), 2);

    const auto winners = read<DailyQuestWinnerData>(R"({"places": [{"id": 4, "presents": [{"type": 1}]},
        {"id": 2, "presents": [{"type": 1, "xp": 5}, {"type": 2, "money": 6}]}]})");
    // Place 4 has no bundle, so its present is dropped and must not slip into the first or third.
    EXPECT_TRUE(winners.firstPlacePresent.empty() && winners.thirdPlacePresent.empty());
    ASSERT_EQ(winners.secondPlacePresent.size(), 2u);
    EXPECT_EQ(winners.secondPlacePresent[1].money(), 6);

    const auto vip = read<VipStatusData>(
        R"({"boosts": [{"sortId": 10, "boostType": 1}, {"sortId": 2, "boostType": 2}, {"sortId": 9, "boostType": 3}]})");
    // Boosts are ordered by sortId as numbers, 2, 9, 10; as text 10 would come first. The ids
    // compared here are the boost types.
    EXPECT_EQ(std::tie(vip.boosts.at(0).id, vip.boosts.at(1).id, vip.boosts.at(2).id), std::tuple(2, 3, 1));
}

TEST_F(RecordsTest, AnAchievementsGoalOfOneTakesTheWordsOfOne) {
    constexpr int COLLECTOR = 5, ROBBER = 11;
    // The goals are picked for their grammar: 1, 3 and 5 take three different Russian forms, and
    // 21 must stay plural in French. Rows below name the level, not the goal, so COLLECTOR at
    // level 3 has the goal 21.
    test::loadRules(R"({"achievements": [
        {"achievementType": 5, "levels": [{"level": 1, "value": 1}, {"level": 2, "value": 5}, {"level": 3, "value": 21}]},
        {"achievementType": 11, "levels": [{"level": 1, "value": 1}, {"level": 2, "value": 3}, {"level": 3, "value": 5}]}]})");
    struct Case {
        std::string language;
        int type, level;
        std::string description;
    };
    for (const auto& each : std::vector<Case>{
             {"en", COLLECTOR, 1, "Use items: 1"},
             {"en", ROBBER, 1, "Plunder 1 resource from cities"},
             {"en", ROBBER, 2, "Plunder 3 resources from cities"},
             {"ru", ROBBER, 1, "Награбьте в городах 1 ресурс"},
             {"ru", ROBBER, 2, "Награбьте в городах 3 ресурса"},
             {"ru", ROBBER, 3, "Награбьте в городах 5 ресурсов"},
             {"de", COLLECTOR, 1, "Benutze 1 Gegenstand"},
             {"de", COLLECTOR, 2, "Benutze 5 Gegenstände"},
             {"de", ROBBER, 1, "Erbeute 1 Rohstoff aus Städten"},
             {"fr", COLLECTOR, 1, "Utilisez 1 objet"},
             {"fr", COLLECTOR, 3, "Utilisez 21 objets"},
             {"fr", ROBBER, 1, "Pillez 1 ressource dans les villes"},
             {"fr", ROBBER, 3, "Pillez 5 ressources dans les villes"},
         }) {
        // The rules are loaded once and the language changes with each row, so a description must
        // be put together when it is asked for and not when the record is read.
        ASSERT_TRUE(Language::initialize(
            test::samplePack().read(fmt::format("settings/language/mobile-{}.json", each.language))));
        EXPECT_EQ(DictionaryInfo::achievements()[each.type]->getLevelDescription(each.type, each.level),
                  each.description)
            << each.language << " " << each.type << " " << each.level;
    }
}

TEST_F(RecordsTest, BoostAndAchievementTextsTakeTheirNumbers) {
    // The second percent sign checks that the coloured part ends at the sign after the number and
    // not at the last one in the text.
    loadNamesAsTexts(" {0}% of 100%");
    // The boost's fraction stands after the language's decimal sign, which this file names by its getter.
    EXPECT_EQ(ArmorData::boostTextColor({.id = 6, .value = 2.5}),
              "<font color='#24C0F7'>ammunitionList.armorBoost6 2common.decimalSign5%</font> of 100%");
    EXPECT_EQ(ArmorData::getArmorTextColor(5), 0xF0CA19u);
    EXPECT_EQ(ArmorData::getArmorTextColor(6), 0xE21212u);

    test::loadRules(
        R"({"achievements": [{"achievementType": 19, "levels": [{"level": 7, "value": 1234567}]}, {"achievementType": 21}]})");
    const auto& achievements = DictionaryInfo::achievements();
    // Level 1 finds the only entry although its number is 7. The goal is written with its digits
    // grouped in threes.
    EXPECT_EQ(achievements[19]->getLevelDescription(19, 1), "achievement.merchantDescriptions 1 234 567% of 100%");
    // An achievement without levels gives an empty description.
    EXPECT_EQ(achievements[21]->getLevelDescription(19, 1), "");
    // The presents, by contrast, are keyed by the level's own number, and an entry exists even
    // though the file lists no present.
    EXPECT_NE(achievements[19]->presents[7], nullptr);
}

TEST_F(RecordsTest, APathFallsBackToTheThirdFamily) {
    const auto paths = read<CharacterPathData>(R"({"listPoint": [{"id": 4, "x": 1, "y": 2}],
        "type1": [{"id": 7, "bildingType": 1, "list": [4, "5"]}], "type3": [{"id": 7, "bildingType": 3}]})");

    EXPECT_EQ(paths.getPathForId(7, 1)->typeBuilding, 1);
    // Family 2 is absent from the file, so the path with the same id from "type3" is used, told
    // apart by its building type 3. An id that is in neither family gives null.
    EXPECT_EQ(paths.getPathForId(7, 2)->typeBuilding, 3);
    EXPECT_EQ(paths.getPathForId(8, 1), nullptr);
    // A path stores the ids of its points, and the coordinates are looked up in "listPoint". Id 4
    // leads to (1, 2); the second entry, "5", has no point there and gives an empty result.
    EXPECT_EQ(paths.getXYForKey(paths.pathType1[7]->list.at(0)), Point(1, 2));
    EXPECT_FALSE(paths.getXYForKey(paths.pathType1[7]->list.at(1)));
}

} // namespace
} // namespace qm
