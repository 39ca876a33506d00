#include "view/dialogs/march/attack_title.hpp"

#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/protocol/records/user.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

constexpr int CITY = 3, FARMLAND = 5, CAMP = 9, EVENT_CAMP = 10, WONDER = 12, OBELISK = 13;
constexpr int ATTACK = 1, SPY = 2, REINFORCE = 3, JOINT = 4;

std::shared_ptr<AllianceDataObject> alliance(std::string tag, std::string name = {}) {
    auto made = std::make_shared<AllianceDataObject>();
    made->id = 2;
    made->tag = std::move(tag);
    made->name = std::move(name);
    return made;
}

/// A place of that type at (4; 5); a city is Camelot, held by [ABC] Ivan Petrov.
LocationDataObject place(int type, int level) {
    LocationDataObject made{.type = type, .level = level, .x = 4, .y = 5};
    if (type == CITY) {
        made.name = "Camelot";
        made.user = std::make_shared<UserDataObject>();
        made.user->id = 9;
        made.user->firstName = "Ivan";
        made.user->lastName = "Petrov";
        made.user->alliance = alliance("ABC");
    }
    return made;
}

LocationDataObject unnamed(int type, int level) {
    LocationDataObject made = place(type, level);
    made.name.clear();
    return made;
}

LocationDataObject heldByAlliance(int type, int level) {
    LocationDataObject made = place(type, level);
    made.allianceOwner = alliance("OAK", "Oakenshield");
    return made;
}

class AttackTitle : public testing::Test {
protected:
    /// Puts a row into a language file: a text as given, a list as "kind0", "kind1"... by its positions.
    static void setRow(Json& file, const char* topic, const char* getter, const std::string& text) {
        const auto& row = *Language::findGetter(topic, getter);
        for (std::size_t position = 0; position < row.keys.size(); ++position)
            file.set(fmt::format("id{}", row.keys[position]), row.isList ? fmt::format("kind{}", position) : text);
    }
    ~AttackTitle() override { Language::reset(); }
    static void speak(std::string_view code) {
        ASSERT_TRUE(Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", code))));
    }
};

TEST_F(AttackTitle, NamesThePlaceWithItsLevelAndItsHolderAsEachLanguageWritesIt) {
    const std::string nbsp = "\u00a0";
    // French spaces the signs of the place's line as those of its other positions.
    const std::string frenchAt = "\n x" + nbsp + ": 4" + nbsp + "; y" + nbsp + ": 5";
    struct Case {
        std::string_view code;
        LocationDataObject target;
        int march;
        std::string title;
    };
    for (const auto& each : std::vector<Case>{
             {"en", place(CITY, 3), ATTACK, "Attack Camelot, held by [ABC] Ivan Petrov (lvl 3)\n x:4;y:5"},
             {"ru", place(CITY, 3), ATTACK, "Атака: Camelot, под властью [ABC] Ivan Petrov (ур.\u00a03)\n x:4;y:5"},
             {"de", place(CITY, 3), SPY, "Spionage: Camelot, im Besitz von [ABC] Ivan Petrov (Stufe\u00a03)\n x:4;y:5"},
             {"fr", place(CITY, 3), REINFORCE,
              "Renfort" + nbsp + ": Camelot, aux mains de [ABC] Ivan Petrov (niv.\u00a03)" + frenchAt},
             // A city whose name nobody told is held all the same, with no comma where the name would stand.
             {"en", unnamed(CITY, 3), REINFORCE, "Reinforce held by [ABC] Ivan Petrov (lvl 3)\n x:4;y:5"},
             {"ru", unnamed(CITY, 3), ATTACK, "Атака: под властью [ABC] Ivan Petrov (ур.\u00a03)\n x:4;y:5"},
             {"de", unnamed(CITY, 3), REINFORCE,
              "Verstärkung: im Besitz von [ABC] Ivan Petrov (Stufe\u00a03)\n x:4;y:5"},
             {"fr", unnamed(CITY, 3), SPY,
              "Espionnage" + nbsp + ": aux mains de [ABC] Ivan Petrov (niv.\u00a03)" + frenchAt},
             // A camp has nobody to be held by; its level follows its name.
             {"en", place(CAMP, 4), ATTACK, "Attack the Outlaw Camp\u00a0(lvl\u00a04)\n x:4;y:5"},
             {"ru", place(CAMP, 4), SPY, "Разведка: Лагерь разбойников\u00a0(ур.\u00a04)\n x:4;y:5"},
             {"de", place(CAMP, 4), ATTACK, "Angriff: Räuberlager\u00a0(Stufe\u00a04)\n x:4;y:5"},
             {"fr", place(CAMP, 4), ATTACK, "Attaque" + nbsp + ": Camp de hors-la-loi\u00a0(niv.\u00a04)" + frenchAt},
             // A wonder that an alliance holds names it; one that nobody holds names nobody.
             {"en", heldByAlliance(WONDER, 2), ATTACK,
              "Attack the Wonder\u00a0(lvl\u00a02), held by [OAK] Oakenshield\n x:4;y:5"},
             {"ru", heldByAlliance(WONDER, 2), ATTACK,
              "Атака: Чудо света\u00a0(ур.\u00a02), под властью [OAK] Oakenshield\n x:4;y:5"},
             {"ru", place(WONDER, 2), ATTACK, "Атака: Чудо света\u00a0(ур.\u00a02)\n x:4;y:5"},
             {"de", place(WONDER, 2), ATTACK, "Angriff: Weltwunder\u00a0(Stufe\u00a02)\n x:4;y:5"},
             {"fr", place(WONDER, 2), SPY, "Espionnage" + nbsp + ": Merveille\u00a0(niv.\u00a02)" + frenchAt},
             {"en", place(WONDER, 2), JOINT, "Joint attack on the Wonder\n x:4;y:5"},
             // An obelisk has no level; a joint attack shows none.
             {"de", heldByAlliance(OBELISK, 3), JOINT,
              "Gemeinsamer Angriff: Obelisk, im Besitz von [OAK] Oakenshield\n x:4;y:5"},
             {"fr", place(OBELISK, 3), ATTACK, "Attaque" + nbsp + ": Obélisque" + frenchAt},
             {"ru", place(OBELISK, 3), JOINT, "Совместная атака: Обелиск\n x:4;y:5"},
             {"de", place(FARMLAND, 5), REINFORCE, "Verstärkung: Ackerland\u00a0(Stufe\u00a05)\n x:4;y:5"},
             // English leads a place's kind by its article, as the marches list does, and a city's name by none.
             {"en", place(FARMLAND, 5), SPY, "Scout the Farmland\u00a0(lvl\u00a05)\n x:4;y:5"},
             {"en", place(OBELISK, 3), REINFORCE, "Reinforce the Obelisk\n x:4;y:5"},
             {"en", place(CITY, 3), JOINT, "Joint attack on Camelot, held by [ABC] Ivan Petrov (lvl 3)\n x:4;y:5"},
         }) {
        speak(each.code);
        EXPECT_EQ(attackTitle(each.target, each.march), each.title) << each.code << " " << each.target.type;
    }
}

TEST_F(AttackTitle, NoTitleHasABlankTooManyOrAPlaceLeftOpen) {
    for (const auto code : {"en", "ru", "de", "fr"}) {
        speak(code);
        for (const int type : {CITY, FARMLAND, CAMP, EVENT_CAMP, WONDER, OBELISK}) {
            for (const auto& target : {place(type, 2), heldByAlliance(type, 2), unnamed(type, 2)}) {
                for (const int march : {ATTACK, SPY, REINFORCE, JOINT}) {
                    for (const auto& title : {attackTitle(target, march, 1), joinedTitle(attackTitle(target, march))}) {
                        const auto at = fmt::format("{} {} {}: \"{}\"", code, type, march, title);
                        EXPECT_EQ(title.find("  "), std::string::npos) << at;
                        EXPECT_NE(title.front(), ' ') << at;
                        EXPECT_NE(title.back(), ' ') << at;
                        EXPECT_EQ(title.find('{'), std::string::npos) << at;
                        EXPECT_EQ(title.find(" ,"), std::string::npos) << at;
                        EXPECT_EQ(title.find(": ,"), std::string::npos) << at;
                        EXPECT_EQ(title.find("\u00a0,"), std::string::npos) << at;
                    }
                }
            }
        }
    }
}

/// A language file that words no holder keeps its own titles, the holder glued to his level, but names nobody as
/// the holder of a place that nobody holds.
TEST_F(AttackTitle, AnOlderLanguageFileKeepsItsJoinAndNamesNoPlaceAsItsOwnHolder) {
    Json file = Json::object();
    const auto put = [&](const char* topic, const char* getter, const std::string& text) {
        setRow(file, topic, getter, text);
    };
    put("attackPanelMobile", "organizeAttack", "Attack {1} {2}{3}");
    put("battleReportDialog", "gamerCaption", "held by");
    put("common", "levelShort", "lvl");
    put("location", "name", "");
    put("location", "eventName", "");
    ASSERT_TRUE(Language::initialize(file.dump()));
    EXPECT_EQ(attackTitle(place(CITY, 3), ATTACK), "Attack Camelot held by [ABC] Ivan Petrov(Lvl 3)\n x:4;y:5");
    EXPECT_EQ(attackTitle(heldByAlliance(WONDER, 2), ATTACK),
              "Attack kind12 held by [OAK] Oakenshield(Lvl 2)\n x:4;y:5");
    EXPECT_EQ(attackTitle(place(WONDER, 2), ATTACK), "Attack kind12 (Lvl 2)\n x:4;y:5");
    EXPECT_EQ(attackTitle(place(OBELISK, 2), ATTACK), "Attack kind13\n x:4;y:5");
    EXPECT_EQ(attackTitle(place(FARMLAND, 2), ATTACK), "Attack kind5 (Lvl 2)\n x:4;y:5");
    // An event camp is named by its event, and held by nobody.
    EXPECT_EQ(attackTitle(place(EVENT_CAMP, 2), ATTACK, 1), "Attack kind10 kind1(Lvl 2)\n x:4;y:5");
}

/// A language file that words the holder but not how a place is named in a title names the place by its kind alone.
TEST_F(AttackTitle, AFileWithoutThePlacesPatternNamesThePlaceByItsKindAlone) {
    Json file = Json::object();
    for (const auto& [getter, text] : {std::pair{"organizeAttack", "Attack {1}{2}{3}"}, {"heldBy", ", held by {0}"}})
        setRow(file, "attackPanelMobile", getter, text);
    setRow(file, "location", "name", "");
    ASSERT_TRUE(Language::initialize(file.dump()));
    EXPECT_EQ(attackTitle(place(OBELISK, 2), ATTACK), "Attack kind13\n x:4;y:5");
    EXPECT_EQ(attackTitle(place(CITY, 3), ATTACK).substr(0, 15), "Attack Camelot,");
}

} // namespace
} // namespace qm::test
