/*
 * Checks the texts that QuestData builds for a quest from its mode, type, subject, second subtype
 * and value. Most tests replace the language with one whose texts are the names of their own
 * getters, so an expected string shows both which text was chosen and which argument went into
 * which place. Two tests load worded texts instead, to check grammar and spacing. Quests look
 * their subjects up in the shared rules, which the fixture loads before each test, and lookups
 * that fail are collected in reports(). The last test reads the guidance tables in DictionaryInfo.
 */
#include "rules_fixture.hpp"

#include "support/sample_pack/sample_pack.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class QuestDataTest : public RulesTest {
protected:
    QuestDataTest() {
        // The suffix gives a template three numbered places. A place that a quest does not fill
        // stays visible as {1} or {2}, so a missing argument can be told from an empty one.
        loadNamesAsTexts(":{0}|{1}|{2}");
        // Every kind of subject has a record 1. Building category 3 and item group 2 have a shop
        // tab that descriptions name; item 2, in group 6, is there to have none.
        test::loadRules(R"({"buildings": [{"id": 1, "category": 3}], "researches": [{"id": 1}], "units": [{"id": 1}],
                            "locations": [{"type": 1}], "items": [{"id": 1, "itemGroup": 2}, {"id": 2, "itemGroup": 6}]})");
    }

    // The numbers differ so that they can be recognised in a text: 7 is the second subtype and 3
    // the value. Id 40 turns up in the reports.
    static QuestData quest(int mode, int type, int subject = 1) {
        return QuestData(Json::object(
            {{"id", 40}, {"mode", mode}, {"type", type}, {"subType1", subject}, {"subType2", 7}, {"value", 3}}));
    }

    // Drops the name of the template and keeps what was filled in. In a text without a colon, find
    // gives npos, adding one wraps to 0, and the whole text comes back.
    static std::string arguments(const std::string& text) { return text.substr(text.find(':') + 1); }
};

TEST_F(QuestDataTest, AServerQuestFillsItsTemplatesByType) {
    // Each row has the types that fill alike, then the arguments of the name and of the
    // description. These may differ within a type: 19 puts the value and the second subtype in its
    // name (3, 7) but just the second subtype in its description. In type 14 the third argument is
    // itself a filled template around the unit's name.
    const std::tuple<std::vector<int>, std::string, std::string> cases[] = {
        {{1}, "buildings.name1|{1}|{2}", "buildingShopDialog.militaryBuildingsTab|buildings.name1|{2}"},
        {{2}, "buildings.name1|7|{2}", "buildings.name1|{1}|{2}"},
        {{3}, "explorings.names1|7|{2}", "explorings.names1|7|{2}"},
        {{4, 17}, "units.name1|{1}|{2}", "units.name1|3|common.unitCase1"},
        {{5, 11, 15}, "{0}|{1}|{2}", "{0}|{1}|{2}"},
        {{7, 10}, "location.name1|7|{2}", "location.name1|7|{2}"},
        {{8}, "7|{1}|{2}", "7|{1}|{2}"},
        {{12, 13}, "itemsMR.name1|{1}|{2}", "shopItemDialog.speedUpTab|itemsMR.name1|{2}"},
        {{14},
         "3|common.unitCase1|quest_sever.unitName:units.name1|{1}|{2}",
         "3|common.unitCase1|quest_sever.unitName:units.name1|{1}|{2}"},
        {{16}, "{0}|{1}|{2}", "units.name1|{1}|{2}"},
        {{18}, "buildings.name1|3|{2}", "buildingShopDialog.militaryBuildingsTab|buildings.name1|3"},
        {{19}, "buildings.name1|3|7", "buildings.name1|7|{2}"},
    };
    for (const auto& [types, name, description] : cases) {
        for (const int type : types) {
            EXPECT_EQ(quest(2, type).name(), fmt::format("quest_severMobile.name{}:{}", type, name));
            EXPECT_EQ(quest(2, type).description(), fmt::format("quest_sever.description{}:{}", type, description));
        }
    }
    // Subject 0 means no particular unit, so the third place is filled with nothing instead of
    // staying as {2}.
    EXPECT_EQ(arguments(quest(2, 14, 0).name()), "3|common.unitCase1|");
}

// The name template has a place for the unit and the description has none, so the unit must be
// added there behind "soldiers", before the full stop. Without a unit neither text may keep a
// spare space.
TEST_F(QuestDataTest, TheStashQuestNamesItsUnitInAPlaceOfItsOwnOrAfterTheCountWord) {
    Json file = Json::object();
    file.add("id1339", "soldier").add("id1340", "soldiers").add("id1341", "soldiers");
    file.add("id7940", "«{0}»");
    // The ids of texts are taken from the getters' own key tables instead of being written out:
    // index 1 is the unit and index 14 the quest type.
    for (const Language::Getter& getter : Language::getters()) {
        if (getter.topic == "units" && getter.name == "name") file.add(fmt::format("id{}", getter.keys[1]), "Мечник");
        if (getter.topic == "quest_severMobile" && getter.name == "name") {
            file.add(fmt::format("id{}", getter.keys[14]), "Спрячьте {0} {1} {2}");
        }
        if (getter.topic == "quest_sever" && getter.name == "description") {
            // As an older language file words it, without the unit's placeholder.
            file.add(fmt::format("id{}", getter.keys[14]), "Спрячьте {0} {1}.");
        }
    }
    // Replaces the name texts that the fixture loaded, so the quests below see just the few
    // entries of this file.
    ASSERT_TRUE(Language::initialize(file.dump()));
    EXPECT_EQ(quest(2, 14).name(), "Спрячьте 3 soldiers «Мечник»");
    EXPECT_EQ(quest(2, 14, 0).name(), "Спрячьте 3 soldiers");
    EXPECT_EQ(quest(2, 14).description(), "Спрячьте 3 soldiers Мечник.");
    EXPECT_EQ(quest(2, 14, 0).description(), "Спрячьте 3 soldiers.");
}

TEST_F(QuestDataTest, TheTrainingQuestsCountOneSoldierAsOne) {
    struct Case {
        std::string language;
        int type, count;
        std::string counted;
    };
    // The fragments include the neighbouring punctuation or words, so that "1 soldier." cannot be
    // met by "1 soldiers.". French with 21 guards against choosing the singular by the last digit.
    for (const auto& each : std::vector<Case>{
             {"en", 4, 1, ": 1 soldier."},
             {"en", 17, 5, ": 5 soldiers."},
             {"ru", 4, 1, " 1 ед. войск «"},
             // German counts them as the object that they are, and one soldier is "1 Soldaten" there too.
             {"de", 17, 1, "Ausbildungslager 1 Soldaten „"},
             {"de", 4, 5, "Ausbildungslager 5 Soldaten „"},
             {"fr", 4, 1, "entraînez 1 soldat «"},
             {"fr", 4, 5, "entraînez 5 soldats «"},
             {"fr", 17, 1, "recrutez 1 soldat «"},
             {"fr", 17, 21, "recrutez 21 soldats «"},
         }) {
        // The language is changed before the quest is asked for its text; the rules from the
        // fixture stay loaded, so unit 1 is still found.
        ASSERT_TRUE(Language::initialize(
            test::samplePack().read(fmt::format("settings/language/mobile-{}.json", each.language))));
        const QuestData quest(Json::object(
            {{"id", 40}, {"mode", 2}, {"type", each.type}, {"subType1", 1}, {"subType2", 0}, {"value", each.count}}));
        EXPECT_THAT(quest.description(), HasSubstr(each.counted)) << each.language << " " << each.type;
    }
}

TEST_F(QuestDataTest, TheOtherModesHaveWholeTexts) {
    // In modes 1, 3 and 4 the type alone picks a finished text, so no places and no arguments
    // appear. Each mode has its own topic.
    EXPECT_EQ(quest(1, 2).name(), "quest_tutorial_client.name2");
    EXPECT_EQ(quest(1, 2).descriptionWelcome(), "quest_tutorial_client.welcomeDescription2");
    EXPECT_EQ(quest(3, 18).description(), "questTutorialServerMobile.description18");
    EXPECT_EQ(quest(3, 18).descriptionWelcome(), "questTutorialServerMobile.welcomeDescription18");
    EXPECT_EQ(quest(4, 1).description(), "quest_client.description1");
}

TEST_F(QuestDataTest, WhatHasNoTextIsReported) {
    EXPECT_EQ(quest(5, 1).name(), "");
    // Mode 2 is valid for names and descriptions but has no welcome text, which is why it is
    // reported as undefined here.
    EXPECT_EQ(quest(2, 1).descriptionWelcome(), "");
    EXPECT_EQ(arguments(quest(2, 20).name()), "{0}|{1}|{2}");
    // Item 2 is found but its group has no shop tab: the tab's place becomes empty and the item's
    // name is still filled in.
    EXPECT_EQ(arguments(quest(2, 12, 2).description()), "|itemsMR.name2|{2}");
    // Building 99 does not exist. Its place is left empty and the 7 after it is filled as usual.
    EXPECT_EQ(arguments(quest(2, 2, 99).name()), "|7|{2}");
    // One report for each call above, in the same order; an extra or missing one fails the test.
    EXPECT_THAT(reports(), ElementsAre(HasSubstr("mode undefined - 5, id: 40"), HasSubstr("mode undefined - 2"),
                                       HasSubstr("type not found - 20, id: 40"),
                                       HasSubstr("type not found - 12, id: 40"), HasSubstr("subject not found - 99")));
}

TEST_F(QuestDataTest, TheGuidanceIsBuiltIn) {
    // None of this comes from the rules that the fixture loads.
    const auto& help = DictionaryInfo::questHelpServer();
    // Types 1 and 10 share one and the same guidance.
    EXPECT_EQ(help[1], help[10]);
    EXPECT_EQ(help[1]->steps.at(1)->tag.y, 1024 - 70);
    EXPECT_EQ(help[15]->steps.at(0)->tag.dataSave.tabId, 3);
    EXPECT_EQ(help[14]->steps.at(0)->type, QuestHelpDataStep::TYPE_WORLD);
    EXPECT_EQ(help[17], nullptr);
    EXPECT_EQ(help.size(), 18u);
    EXPECT_EQ(DictionaryInfo::questHelpClient()[2]->steps.at(0)->cityId, -1);
}

} // namespace
} // namespace qm
