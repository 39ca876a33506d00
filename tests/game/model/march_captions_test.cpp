/*
 * Checks the captions given to a player's marches and to notices of incoming ones, first for which
 * text is chosen, then for how it reads in English, Russian, German and French. The helpers march
 * and notice build the inputs, and getTextCaption and getNoteTextCaption turn them into strings
 * that are compared with tables of cases. MarchCaptions loads a language file made up on the spot,
 * while SpokenMarchCaptions loads those of the sample pack through speak. Language is static state
 * shared by the tests, so one must be loaded before a caption is asked for, and both fixtures
 * reset it when destroyed.
 */
#include "game/model/march_captions.hpp"

#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/rules/location_data.hpp"
#include "model_fixture.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using model::QueueMarch;
using model::QueueNotes;

// The city name and the player are filled in for every target type, so a caption for a field or an
// obelisk that wrongly used them would show Ashford or Brand Orr and fail its case.
QueueMarch march(int type, int direction, int targetType, int level = 7) {
    MarchDataObject data;
    data.type = type;
    data.direction = direction;
    data.key = "m1";
    data.attacked->type = targetType;
    data.attacked->level = level;
    data.attacked->name = "Ashford";
    data.attacked->user = std::make_shared<UserDataObject>();
    data.attacked->user->firstName = "Brand";
    data.attacked->user->lastName = "Orr";
    return QueueMarch(data);
}

/// Every caption reads as its getter's name with its two places; a location's kind as "kind" and its type.
class MarchCaptions : public ModelTest {
protected:
    MarchCaptions() {
        Json file = Json::object();
        // Writes one entry for each key of the getter's row, under "id" and the key's number. The
        // getter has to exist, since the result is dereferenced at once. In a list row the
        // position in the list becomes the text, so the entry at position 5 reads "kind5", which
        // the cases expect for TYPE_FOOD.
        const auto put = [&](const char* topic, const std::string& getter) {
            const auto& row = *Language::findGetter(topic, getter);
            for (std::size_t position = 0; position < row.keys.size(); ++position) {
                // Both places are written into the text, so one that the caption code leaves
                // unfilled stays visible: "myAttackLocation|{0}|{1}" with only the kind given
                // reads "myAttackLocation|kind5|{1}".
                file.set("id" + std::to_string(row.keys[position]),
                         row.isList ? "kind" + std::to_string(position) : getter + "|{0}|{1}");
            }
        };
        for (const char* getter :
             {"myAttackCity", "myAttackLocation", "mySpyCity", "mySpyLocation", "myReinforceCity",
              "myReinforceLocation", "corporativeAttack", "topCaptionMyReturnPlayer", "topCaptionReturnWilds",
              "topCaptionMyReturnSpyPlayer", "topCaptionReturnSpyWilds", "topCaptionMyReturnReinforcePlayer",
              "topCaptionReturnReinforceWilds", "corporativeAttackGoBack", "topCaptionReinforcePlayer",
              "enemyReinforceLocation", "enemyAttackTower2lvl", "topCaptionLocationAttackPlayer"}) {
            put("marchTab", getter);
        }
        put("marchTab", "myStandCity");
        put("marchTab", "myStandLocation");
        put("location", "name");
        // The level text has no place for a number, so in "kind5 lvl 7" the 7 is added outside
        // this text.
        file.set("id" + std::to_string(Language::findGetter("common", "level")->keys[0]), "lvl");
        // EXPECT is used because the ASSERT macros return from the function on failure, which a
        // constructor does not allow.
        EXPECT_TRUE(Language::initialize(file.dump()));
        // The notices carry no city name of their own, so the "Highmoor" in their captions has to
        // come from this city.
        city->name = "Highmoor";
        city->position = Point(10, 10);
    }
    // Runs before the destructor of ModelTest, so the language is dropped while the game is still
    // bound.
    ~MarchCaptions() override { Language::reset(); }

    // Only the type and position of the place are set, never a name. The last name can be passed
    // empty to see how a sender with a single name is written.
    static QueueNotes notice(int type, int targetType, Point at, std::string lastName = "Vey") {
        NotesDataObject data;
        data.type = type;
        data.key = "n1";
        data.myLocation->type = targetType;
        data.myLocation->x = at.x;
        data.myLocation->y = at.y;
        data.enemy->firstName = "Ida";
        data.enemy->lastName = std::move(lastName);
        return QueueNotes(data);
    }
};

// The type picks the kind of march, the direction its stage, and the target whether the city or
// the location text is used.
TEST_F(MarchCaptions, AMarchSaysWhereItGoesOrComesBackFrom) {
    constexpr int CITY = LocationData::TYPE_CITY, FOOD = LocationData::TYPE_FOOD, OBELISK = LocationData::TYPE_OBELUS;
    struct Case {
        int type, direction, target;
        bool withLevel;
        std::string caption;
    };
    // Direction 3 is the way back, and direction 2 depends on the type: a spy march (type 2) is
    // then returning, while help (type 3) stands at its place. A joint attack (type 4) going out
    // to a city and the type 5 march have no caption and give an empty string. The obelisk shows
    // no level even when one is asked for.
    for (const auto& each : std::vector<Case>{
             {1, 1, CITY, true, "myAttackCity|Ashford|Brand Orr"},
             {2, 1, CITY, true, "mySpyCity|Ashford|Brand Orr"},
             {3, 1, CITY, true, "myReinforceCity|Ashford|Brand Orr"},
             {4, 1, CITY, true, ""},
             {1, 3, CITY, true, "topCaptionMyReturnPlayer|Ashford|Brand Orr"},
             {2, 2, CITY, true, "topCaptionMyReturnSpyPlayer|Ashford|Brand Orr"},
             {3, 3, CITY, true, "topCaptionMyReturnReinforcePlayer|Ashford|Brand Orr"},
             {1, 1, FOOD, true, "myAttackLocation|kind5 lvl 7|{1}"},
             {1, 1, FOOD, false, "myAttackLocation|kind5|{1}"},
             {1, 1, OBELISK, true, "myAttackLocation|kind13|{1}"},
             {2, 1, FOOD, true, "mySpyLocation|kind5 lvl 7|{1}"},
             {3, 1, FOOD, true, "myReinforceLocation|kind5 lvl 7|{1}"},
             {4, 1, OBELISK, true, "corporativeAttack|kind13|{1}"},
             {1, 3, FOOD, true, "topCaptionReturnWilds|kind5 lvl 7|{1}"},
             {2, 3, FOOD, false, "topCaptionReturnSpyWilds|kind5|{1}"},
             {3, 3, FOOD, true, "topCaptionReturnReinforceWilds|kind5 lvl 7|{1}"},
             // Help that waits at its place stands there.
             {3, 2, FOOD, true, "myStandLocation|kind5 lvl 7|{1}"},
             {3, 2, CITY, true, "myStandCity|Ashford|Brand Orr"},
             {4, 3, OBELISK, true, "corporativeAttackGoBack|kind13|{1}"},
             {5, 1, FOOD, true, ""},
         }) {
        // For type 1, direction 1 and FOOD at the default level 7, the place reads "kind5 lvl 7",
        // or "kind5" without the level. Location texts get only their first place filled, hence
        // the literal "{1}" in those cases.
        EXPECT_EQ(model::getTextCaption(march(each.type, each.direction, each.target), each.withLevel), each.caption)
            << each.type << " " << each.direction << " " << each.target;
    }
}

TEST_F(MarchCaptions, ANoticeNamesTheSenderOnACityOnlyFromTheSecondTowerLevel) {
    // The home point equals the position the fixture gives the city; the field lies elsewhere.
    const Point home(10, 10), field(40, 2);
    constexpr int CITY = LocationData::TYPE_CITY, FOOD = LocationData::TYPE_FOOD;
    struct Case {
        int type, target;
        Point at;
        int tower;
        std::string caption;
    };
    // On a city, types 1 and 2 leave the sender's place empty at tower levels 0 and 1, and type 1
    // fills it at 2. Reinforcements and marches on a field name the sender even at level 0. The
    // order of the places differs too: an attack on a field puts the sender first, help for it
    // puts the kind first.
    for (const auto& each : std::vector<Case>{
             {1, CITY, home, 1, "enemyAttackTower2lvl|Highmoor|"},
             {1, CITY, home, 2, "enemyAttackTower2lvl|Highmoor|Ida Vey"},
             {2, CITY, home, 0, "enemyAttackTower2lvl|Highmoor|"},
             {3, CITY, home, 0, "topCaptionReinforcePlayer|Highmoor|Ida Vey"},
             {1, FOOD, field, 0, "topCaptionLocationAttackPlayer|Ida Vey|kind5"},
             {2, FOOD, field, 0, "topCaptionLocationAttackPlayer|Ida Vey|kind5"},
             {3, FOOD, field, 0, "enemyReinforceLocation|kind5|Ida Vey"},
         }) {
        EXPECT_EQ(model::getNoteTextCaption(notice(each.type, each.target, each.at), each.tower), each.caption)
            << each.type << " " << each.target << " " << each.tower;
    }
    // With an empty last name the first name stands alone, without the blank that would join the
    // two.
    EXPECT_EQ(model::getNoteTextCaption(notice(3, CITY, home, ""), 0), "topCaptionReinforcePlayer|Highmoor|Ida");
}

/// The captions as the sample pack's language files word them.
class SpokenMarchCaptions : public ModelTest {
protected:
    ~SpokenMarchCaptions() override { Language::reset(); }
    // A failed ASSERT here returns only from this function, so the calling test goes on to its
    // comparisons. Tests call it repeatedly without a reset between, so each load has to replace
    // the language before it.
    static void speak(std::string_view code) {
        ASSERT_TRUE(Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", code))));
    }
};

/// No blank at either end, and none doubled.
bool tidy(const std::string& text) {
    // Empty text passes, and testing for it first keeps front and back from being called on an
    // empty string. Only the plain space counts: a no-break space is encoded as two other bytes
    // and is let through.
    return text.find("  ") == std::string::npos && (text.empty() || (text.front() != ' ' && text.back() != ' '));
}

TEST_F(SpokenMarchCaptions, APlaceWithItsLevelReadsAsEachLanguageWritesIt) {
    constexpr int CITY = 3, FARMLAND = 5, CAMP = 9, WONDER = 12, OBELISK = 13;
    constexpr int OUT = 1, WAITS = 2, BACK = 3;
    struct Case {
        std::string_view code;
        int type, direction, target, level;
        bool withLevel;
        std::string caption;
    };
    const std::string nbsp = "\u00a0";
    // The level follows the place in brackets, held to it and to its number by no-break spaces. A
    // city shows no level even with withLevel set.
    for (const auto& each : std::vector<Case>{
             {"en", 1, OUT, CAMP, 3, true, "Attacking the Outlaw Camp\u00a0(lvl\u00a03)"},
             {"ru", 1, OUT, CAMP, 3, true, "Атака: Лагерь разбойников\u00a0(ур.\u00a03)"},
             {"de", 1, OUT, CAMP, 3, true, "Angriff: Räuberlager\u00a0(Stufe\u00a03)"},
             {"fr", 1, OUT, CAMP, 3, true, "Attaque" + nbsp + ": Camp de hors-la-loi\u00a0(niv.\u00a03)"},
             {"en", 1, BACK, CAMP, 4, true, "Returning from the Outlaw Camp\u00a0(lvl\u00a04)"},
             {"ru", 1, BACK, CAMP, 4, true, "Возвращение: Лагерь разбойников\u00a0(ур.\u00a04)"},
             {"de", 1, BACK, CAMP, 4, true, "Rückkehr: Räuberlager\u00a0(Stufe\u00a04)"},
             {"fr", 1, BACK, CAMP, 4, true, "Retour" + nbsp + ": Camp de hors-la-loi\u00a0(niv.\u00a04)"},
             {"en", 3, WAITS, WONDER, 2, true, "Standing at the Wonder\u00a0(lvl\u00a02)"},
             {"ru", 3, WAITS, WONDER, 2, true, "Подкрепление размещено: Чудо света\u00a0(ур.\u00a02)"},
             {"de", 3, WAITS, FARMLAND, 5, true, "Verstärkung stationiert: Ackerland\u00a0(Stufe\u00a05)"},
             {"fr", 3, WAITS, WONDER, 2, true, "Renforts en poste" + nbsp + ": Merveille\u00a0(niv.\u00a02)"},
             {"de", 2, OUT, WONDER, 2, true, "Spionage: Weltwunder\u00a0(Stufe\u00a02)"},
             {"fr", 2, BACK, FARMLAND, 1, true,
              "Retour des éclaireurs" + nbsp + ": Terres cultivées\u00a0(niv.\u00a01)"},
             {"ru", 3, BACK, WONDER, 1, true, "Подкрепление возвращается: Чудо света\u00a0(ур.\u00a01)"},
             // An obelisk has no level, and the march's own page shows none.
             {"en", 4, OUT, OBELISK, 3, true, "Joint attack on the Obelisk"},
             {"ru", 4, BACK, OBELISK, 3, true, "Возвращение после совместной атаки: Обелиск"},
             {"de", 4, OUT, OBELISK, 3, true, "Gemeinsamer Angriff: Obelisk"},
             {"fr", 4, OUT, WONDER, 3, false, "Attaque conjointe" + nbsp + ": Merveille"},
             {"de", 1, OUT, CAMP, 3, false, "Angriff: Räuberlager"},
             // A city is named by its name, which takes no article.
             {"de", 1, OUT, CITY, 3, true, "Angriff auf Ashford (Brand Orr)"},
             {"ru", 2, BACK, CITY, 3, true, "Разведчики возвращаются из города Ashford (Brand Orr)"},
         }) {
        speak(each.code);
        EXPECT_EQ(model::getTextCaption(march(each.type, each.direction, each.target, each.level), each.withLevel),
                  each.caption)
            << each.code << " " << each.type << " " << each.direction << " " << each.target;
    }
}

TEST_F(SpokenMarchCaptions, AnAttackerWhoseNameTheWatchtowerWithholdsIsTheEnemy) {
    // This fixture does not name or place the city, so the test does, at the same point as the
    // notice below.
    city->name = "Highmoor";
    city->position = Point(10, 10);
    NotesDataObject data;
    data.type = 1;
    data.key = "n1";
    data.myLocation->type = LocationData::TYPE_CITY;
    data.myLocation->x = 10;
    data.myLocation->y = 10;
    data.enemy->firstName = "Ida";
    data.enemy->lastName = "Vey";
    // Built before any language is loaded and reused for all four, so the wording has to be looked
    // up when the caption is asked for.
    const QueueNotes notice(data);
    struct Case {
        std::string_view code;
        std::string unnamed, named;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "The enemy is marching on Highmoor", "The enemy Ida Vey is marching on Highmoor"},
             {"ru", "На город Highmoor идёт враг", "На город Highmoor идёт враг Ida Vey"},
             {"de", "Der Feind zieht gegen Highmoor", "Der Feind Ida Vey zieht gegen Highmoor"},
             {"fr", "L'adversaire marche sur Highmoor", "L'adversaire Ida Vey marche sur Highmoor"},
         }) {
        speak(each.code);
        // Tower level 1 withholds the name, and the blank beside it must go too: in German "Der
        // Feind Ida Vey zieht" becomes "Der Feind zieht".
        EXPECT_EQ(model::getNoteTextCaption(notice, 1), each.unnamed) << each.code;
        EXPECT_EQ(model::getNoteTextCaption(notice, 2), each.named) << each.code;
    }
}

TEST_F(SpokenMarchCaptions, ACityWithoutAPlayerIsNamedWithoutEmptyBrackets) {
    constexpr int CITY = 3, OUT = 1, WAITS = 2, BACK = 3;
    struct Case {
        std::string_view code;
        int type, direction;
        std::string caption;
    };
    for (const auto& each : std::vector<Case>{
             {"en", 1, OUT, "Attacking Greymere"},
             {"ru", 2, OUT, "Разведка города Greymere"},
             {"de", 3, OUT, "Verstärkung für Greymere"},
             {"fr", 1, OUT, "Attaque contre Greymere"},
             {"fr", 3, WAITS, "Renforts en poste à Greymere"},
             {"de", 1, BACK, "Rückkehr von Greymere"},
             {"ru", 3, BACK, "Подкрепление возвращается из города Greymere"},
             {"fr", 2, BACK, "Retour des éclaireurs de Greymere"},
         }) {
        speak(each.code);
        // A city may lack a player in two ways, with no user object at all or with one whose names
        // are both empty, and both must read the same.
        for (const bool noUser : {true, false}) {
            // A new march for each pass, because the changes below write through its attacked
            // pointer.
            auto nobodys = march(each.type, each.direction, CITY);
            nobodys.attacked->name = "Greymere";
            if (noUser) {
                nobodys.attacked->user = nullptr;
            } else {
                nobodys.attacked->user->firstName.clear();
                nobodys.attacked->user->lastName.clear();
            }
            EXPECT_EQ(model::getTextCaption(nobodys, true), each.caption) << each.code << " " << noUser;
        }
        // A player's city still names him.
        auto held = march(each.type, each.direction, CITY);
        held.attacked->name = "Greymere";
        // Appending the player works because every caption in this table ends with the city's
        // name. A case whose text runs on after the city would need its own expected string.
        EXPECT_EQ(model::getTextCaption(held, true), each.caption + " (Brand Orr)") << each.code;
    }
}

// Runs through 4 languages, 4 types, 3 directions, 6 targets and both level settings, 576 captions
// in all, checking their form rather than their wording.
TEST_F(SpokenMarchCaptions, NoCaptionOfAnyMarchOrPlaceHasABlankTooMany) {
    for (const auto code : {"en", "ru", "de", "fr"}) {
        speak(code);
        for (const int type : {1, 2, 3, 4}) {
            for (const int direction : {1, 2, 3}) {
                for (const int target : {3, 5, 9, 10, 12, 13}) {
                    for (const bool withLevel : {true, false}) {
                        const auto caption = model::getTextCaption(march(type, direction, target, 2), withLevel);
                        // The quotes in the message make a blank at either end visible.
                        EXPECT_TRUE(tidy(caption)) << code << ": \"" << caption << "\"";
                        // A brace left in the caption means the language's text has a place that
                        // was not filled.
                        EXPECT_EQ(caption.find('{'), std::string::npos) << code << ": " << caption;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace qm::test
