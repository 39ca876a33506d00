#include "game/language/phrases.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/text_table.hpp"
#include "platform/base/json.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/in_time_zone.hpp"

namespace qm {
namespace {

class PhrasesTest : public testing::Test {
protected:
    void TearDown() override { Language::reset(); }

    static void loadSample(const std::string& language) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
    }

    /// A file that has only the texts given, by the name of their getter in `common`.
    static void loadCommon(const std::map<std::string, std::string>& texts) {
        Json file = Json::object();
        for (const auto& [name, text] : texts) {
            const Language::Getter* getter = Language::findGetter("common", name);
            ASSERT_NE(getter, nullptr) << name;
            file.add("id" + std::to_string(getter->keys.front()), text);
        }
        ASSERT_TRUE(Language::initialize(file.dump()));
    }
};

/// What each function gives, in the order of the fields below.
struct Wording {
    std::string thing, name, unit, level, shortLevel, place, range, count, caption, colon, percent, bracket, noThing;
};

Wording wordAll() {
    using namespace Language;
    return {thingLevel("Farm", 5),
            nameWithLevel("Farm", 5),
            unitWithLevel("Swordsman", 5),
            levelNumber(7),
            shortLevel(10),
            placeLevel("Camp", 3),
            levelRange(1, 3),
            countOf(30, common::shortcut()),
            captionValue("Owned", 5),
            captionOnly("Owned"),
            percentOf(25),
            levelInBrackets(5),
            thingLevel("", 5)};
}

void expectWording(const Wording& actual, const Wording& expected) {
    EXPECT_EQ(actual.thing, expected.thing);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.unit, expected.unit);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.shortLevel, expected.shortLevel);
    EXPECT_EQ(actual.place, expected.place);
    EXPECT_EQ(actual.range, expected.range);
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.caption, expected.caption);
    EXPECT_EQ(actual.colon, expected.colon);
    EXPECT_EQ(actual.percent, expected.percent);
    EXPECT_EQ(actual.bracket, expected.bracket);
    EXPECT_EQ(actual.noThing, expected.noThing);
}

TEST_F(PhrasesTest, EachLanguageOrdersThePiecesAndWritesItsOwnSigns) {
    const std::map<std::string, Wording> languages{
        {"en",
         {"Farm lvl 5", "Farm (lvl 5)", "Swordsman (lvl 5)", "Level 7", "level 10", "Camp\u00a0(lvl\u00a03)",
          "Levels 1\u20133", "30", "Owned: 5", "Owned:", "25%", "(lvl 5)", "level 5"}},
        // A level word keeps to its number by a no-break space, so that no line ends in "ур.", "Stufe" or "niveau".
        {"ru",
         {"Farm, ур.\u00a05", "Farm (ур.\u00a05)", "Swordsman (ур.\u00a05)", "Уровень\u00a07", "10\u00a0ур.",
          "Camp\u00a0(ур.\u00a03)", "Уровни\u00a01\u20133", "30 ед.", "Owned: 5", "Owned:", "25%", "(ур.\u00a05)",
          "5\u00a0ур."}},
        {"de",
         {"Farm Stufe\u00a05", "Farm (Stufe\u00a05)", "Swordsman (Stufe\u00a05)", "Stufe\u00a07", "Stufe\u00a010",
          "Camp\u00a0(Stufe\u00a03)", "Stufen\u00a01\u20133", "30", "Owned: 5", "Owned:", "25%", "(Stufe\u00a05)",
          "Stufe\u00a05"}},
        {"fr",
         {"Farm niv.\u00a05", "Farm (niv.\u00a05)", "Swordsman (niv.\u00a05)", "Niveau\u00a07", "niveau\u00a010",
          "Camp\u00a0(niv.\u00a03)", "Niveaux\u00a01\u20133", "30", "Owned\u00a0: 5", "Owned\u00a0:", "25\u00a0%",
          "(niv.\u00a05)", "niveau\u00a05"}},
    };
    for (const auto& [language, expected] : languages) {
        SCOPED_TRACE(language);
        loadSample(language);
        expectWording(wordAll(), expected);
    }
}

TEST_F(PhrasesTest, AFileWithoutThePatternsJoinsThePiecesAsBefore) {
    loadCommon({{"level", "Level"},
                {"levelShort", "lvl"},
                {"levelCaption", "lvl"},
                {"doubleDot", ":"},
                {"shortcut", "units"}});
    expectWording(wordAll(), {"Farm 5 lvl", "Farm (lvl 5)", "Swordsman (Lvl 5)", "Level 7", "10 lvl", "Camp Level 3",
                              "1-3 Level", "30 units", "Owned: 5", "Owned:", "25%", "(lvl 5)", "5 lvl"});

    // The older texts of the file keep their own signs.
    loadCommon({{"level", "Niveau"}, {"levelShort", "niv."}, {"doubleDot", "\u00a0:"}});
    EXPECT_EQ(Language::captionValue("Possédé", 5), "Possédé\u00a0: 5");
    EXPECT_EQ(Language::nameWithLevel("Ferme", 3), "Ferme (niv. 3)");
    EXPECT_EQ(Language::unitWithLevel("Épéiste", 3), "Épéiste (Niv. 3)");
    EXPECT_EQ(Language::countOf(30, Language::common::shortcut()), "30");
}

TEST_F(PhrasesTest, AnEmptyPieceLeavesNoBlankBehind) {
    for (const bool withPatterns : {true, false}) {
        SCOPED_TRACE(withPatterns);
        if (withPatterns) {
            loadSample("de");
        } else {
            loadCommon({{"level", "Stufe"}, {"levelShort", "St."}, {"doubleDot", ":"}});
        }
        EXPECT_EQ(Language::placeLevel("Obelisk", ""), "Obelisk");
        EXPECT_EQ(Language::thingLevel("Farm", ""), "Farm");
        EXPECT_EQ(Language::nameWithLevel("Farm", ""), "Farm");
        EXPECT_EQ(Language::levelInBrackets(""), "");
        // A building that the rules lack gives the level alone, with no comma or blank before it.
        EXPECT_EQ(Language::thingLevel(" ", 5), Language::shortLevel(5));
        EXPECT_EQ(Language::countOf("30", ""), "30");
        EXPECT_EQ(Language::captionValue("Vorhanden", ""), "Vorhanden:");
        EXPECT_EQ(Language::captionValue("", "5"), ": 5");
        EXPECT_EQ(Language::placeLevel(" Lager ", 2).front(), 'L');
        EXPECT_EQ(Language::captionValue("Angriff", "Lager  Stufe 2").find("  "), std::string::npos);
    }
}

TEST_F(PhrasesTest, AValueMayBeSetInBold) {
    loadSample("de");
    EXPECT_EQ(Language::thingLevel("Kaserne", "<b>5</b>"), "Kaserne Stufe\u00a0<b>5</b>");
    EXPECT_EQ(Language::levelNumber("<b>12</b>"), "Stufe\u00a0<b>12</b>");
    loadSample("fr");
    EXPECT_EQ(Language::captionValue("<b>Expérience</b>", "+6"), "<b>Expérience</b>\u00a0: +6");
}

TEST_F(PhrasesTest, CoordinatesNumbersQuotesAndItemCountsTakeEachLanguagesSigns) {
    const std::string nbsp = "\u00a0";
    struct Case {
        std::string language, pair, axes, map, numbered, quoted, item, bareItem;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "12; -4", "(X: 3, Y: -4)", "X: 3; Y: 4", "city no. 2", "\"Gilded Vane\"", "Gilded Vane 5 pieces",
              "Gilded Vane 5"},
             {"ru", "12; -4", "(X: 3, Y: -4)", "X: 3; Y: 4", "городе №" + nbsp + "2", "«Gilded Vane»",
              "Gilded Vane (5 штук)", "Gilded Vane (5)"},
             {"de", "12; -4", "(X: 3, Y: -4)", "X: 3; Y: 4", "Stadt Nr." + nbsp + "2", "„Gilded Vane“",
              "Gilded Vane (5 Stück)", "Gilded Vane (5)"},
             {"fr", "12" + nbsp + "; -4", "(X" + nbsp + ": 3, Y" + nbsp + ": -4)",
              "X" + nbsp + ": 3" + nbsp + "; Y" + nbsp + ": 4", "ville n°" + nbsp + "2",
              "«" + nbsp + "Gilded Vane" + nbsp + "»", "Gilded Vane (5 unités)", "Gilded Vane (5)"},
         }) {
        SCOPED_TRACE(each.language);
        loadSample(each.language);
        using namespace Language;
        EXPECT_EQ(coordinatePair(12, -4), each.pair);
        EXPECT_EQ(axesOf(3, -4), each.axes);
        EXPECT_EQ(coordinatePair(captionValue("X", 3), captionValue("Y", 4)), each.map);
        const std::string label = each.language == "en"   ? "city no."
                                  : each.language == "ru" ? "городе №"
                                  : each.language == "de" ? "Stadt Nr."
                                                          : "ville n°";
        EXPECT_EQ(numbered(label, 2), each.numbered);
        EXPECT_EQ(quoted("Gilded Vane"), each.quoted);
        EXPECT_EQ(thingCount("Gilded Vane", 5, common::thingcut(5)), each.item);
        EXPECT_EQ(thingCount("Gilded Vane", 5, ""), each.bareItem);
    }
}

TEST_F(PhrasesTest, OneItemTakesTheCountWordOfOne) {
    for (const auto& [language, item] : std::map<std::string, std::string>{
             {"en", "Vane 1 piece"}, {"ru", "Vane (1 штука)"}, {"de", "Vane (1 Stück)"}, {"fr", "Vane (1 unité)"}}) {
        SCOPED_TRACE(language);
        loadSample(language);
        EXPECT_EQ(Language::thingCount("Vane", 1, Language::common::thingcut(1)), item);
        EXPECT_EQ(Language::thingCount("Vane", "<b>1</b>", Language::common::thingcut(1)).find("<b>1</b>"),
                  item.find('1'));
    }
}

TEST_F(PhrasesTest, TheNewPiecesWithoutTheirPatternsJoinAsBefore) {
    loadCommon({{"doubleDot", ":"}});
    EXPECT_EQ(Language::coordinatePair(12, -4), "12; -4");
    EXPECT_EQ(Language::axesOf(3, -4), "(X: 3, Y: -4)");
    EXPECT_EQ(Language::numbered("city no.", 2), "city no. 2");
    EXPECT_EQ(Language::quoted("Vane"), "\"Vane\"");
    EXPECT_EQ(Language::thingCount("Vane", 5, "pcs"), "Vane 5 pcs");
    EXPECT_EQ(Language::thingCount("Vane", 5, ""), "Vane 5");
}

// A fraction is parted from its whole by the sign of the language, and nothing else of the number changes: a figure's
// decimals, a price's cents, the tenth of a shortened figure, which is cut, not rounded. A price in dollars stands
// where the language sets its sign.
TEST_F(PhrasesTest, ANumberWithDecimalsTakesTheSignOfItsLanguage) {
    const std::string nbsp = "\u00a0";
    const std::string dollar = nbsp + "$";
    struct Case {
        std::string language, fraction, negative, grouped, percent, price, groupedPrice, shortened, shortNegative;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "2.5", "-0.25", "1 234.5", "+2.5%", "$2.99", "$1 234.5", "183.4 k", "-123.4 k"},
             {"ru", "2,5", "-0,25", "1 234,5", "+2,5%", "2,99" + dollar, "1 234,5" + dollar, "183,4 k", "-123,4 k"},
             {"de", "2,5", "-0,25", "1 234,5", "+2,5%", "2,99" + dollar, "1 234,5" + dollar, "183,4 k", "-123,4 k"},
             {"fr", "2,5", "-0,25", "1 234,5", "+2,5" + nbsp + "%", "2,99" + dollar, "1 234,5" + dollar, "183,4 k",
              "-123,4 k"},
         }) {
        SCOPED_TRACE(each.language);
        loadSample(each.language);
        using Language::decimalNumber;
        EXPECT_EQ(decimalNumber(2.5), each.fraction);
        EXPECT_EQ(decimalNumber(-0.25), each.negative);
        EXPECT_EQ(decimalNumber("1 234.5"), each.grouped);
        EXPECT_EQ("+" + Language::percentOf(decimalNumber(2.5)), each.percent);
        EXPECT_EQ(Language::dollarPrice("2.99"), each.price);
        EXPECT_EQ(Language::dollarPrice("1 234.5"), each.groupedPrice);
        EXPECT_EQ(MathEX::numberToString(183499), each.shortened);
        EXPECT_EQ(MathEX::numberToString(-123456), each.shortNegative);
        // A whole number has no point to change, whether written as a number or as text.
        EXPECT_EQ(decimalNumber(3.0), "3");
        EXPECT_EQ(decimalNumber("1 500"), "1 500");
        EXPECT_EQ(MathEX::numberToString(1234567), "1 234 k");
        EXPECT_EQ(Language::dollarPrice("5"), each.language == "en" ? "$5" : "5" + dollar);
    }
    // A language file without the sign keeps the point that the numbers are written with, and a price its sign
    // before the figure; the shortened figures keep the comma that they have always had.
    loadCommon({{"doubleDot", ":"}});
    EXPECT_EQ(Language::decimalNumber(2.5), "2.5");
    EXPECT_EQ(Language::decimalNumber("1 234.5"), "1 234.5");
    EXPECT_EQ(Language::dollarPrice("4.99"), "$4.99");
    EXPECT_EQ(MathEX::numberToString(183499), "183,4 k");
}

// A date is written as its language writes one, from the device's calendar, and a finished sentence takes its
// exclamation mark as the language sets it.
TEST_F(PhrasesTest, ADateAndAnExclamationAreWrittenAsTheirLanguageWritesThem) {
    const std::string nbsp = "\u00a0";
    const test::InTimeZone utc("UTC0");
    constexpr double JUNE_FIRST = 1748772000;   // 1 June 2025, 10:00
    constexpr double MARCH_FIFTH = 1394010420;  // 5 March 2014, 09:07
    constexpr double NEW_YEAR_EVE = 1735689540; // 31 December 2024, 23:59
    struct Case {
        std::string language, june, march, shortMarch, eve, exclaimed;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "01/06/2025", "05/03/2014", "05/03/14", "31/12/2024", "Quest complete!"},
             {"ru", "01.06.2025", "05.03.2014", "05.03.14", "31.12.2024", "Задание выполнено!"},
             {"de", "01.06.2025", "05.03.2014", "05.03.14", "31.12.2024", "Auftrag erfüllt!"},
             {"fr", "01/06/2025", "05/03/2014", "05/03/14", "31/12/2024", "Quête accomplie" + nbsp + "!"},
         }) {
        SCOPED_TRACE(each.language);
        loadSample(each.language);
        using Language::DateForm;
        EXPECT_EQ(Language::dateOf(JUNE_FIRST), each.june);
        EXPECT_EQ(Language::dateOf(MARCH_FIFTH), each.march);
        EXPECT_EQ(Language::dateOf(MARCH_FIFTH, DateForm::SHORT), each.shortMarch);
        EXPECT_EQ(Language::dateOf(NEW_YEAR_EVE), each.eve);
        EXPECT_EQ(Language::timeOfDay(MARCH_FIFTH), "09:07");
        EXPECT_EQ(Language::timeOfDay(NEW_YEAR_EVE), "23:59");
        const std::map<std::string, std::string> sentences{{"en", "Quest complete"},
                                                           {"ru", "Задание выполнено"},
                                                           {"de", "Auftrag erfüllt"},
                                                           {"fr", "Quête accomplie"}};
        EXPECT_EQ(Language::exclaimed(sentences.at(each.language)), each.exclaimed);
    }
    // Without the patterns: day, month and year after points, the year's last two digits in the short form, and the
    // mark straight after the sentence.
    loadCommon({{"doubleDot", ":"}});
    EXPECT_EQ(Language::dateOf(JUNE_FIRST), "01.06.2025");
    EXPECT_EQ(Language::dateOf(MARCH_FIFTH, Language::DateForm::SHORT), "05.03.14");
    EXPECT_EQ(Language::exclaimed("Done"), "Done!");
    // A short year keeps its two digits in the first years of a century, "05", never "01.06.5". A moment that no
    // server should send still gives a date of two-digit parts: before 1970, far ahead, or no number at all.
    constexpr double JUNE_2005 = 1117620000; // 1 June 2005, 10:00
    for (const auto& [moment, full, short_] : std::vector<std::tuple<double, std::string, std::string>>{
             {JUNE_2005, "01.06.2005", "01.06.05"},
             {-86400, "31.12.1969", "31.12.69"},
             {std::nan(""), "01.01.1970", "01.01.70"},
         }) {
        SCOPED_TRACE(full);
        EXPECT_EQ(Language::dateOf(moment), full);
        EXPECT_EQ(Language::dateOf(moment, Language::DateForm::SHORT), short_);
    }
    const std::regex twoDigitParts("[0-9]{2}[.][0-9]{2}[.][0-9]{2}");
    for (const double farthest : {1e300, -1e300})
        EXPECT_TRUE(std::regex_match(Language::dateOf(farthest, Language::DateForm::SHORT), twoDigitParts)) << farthest;
    // A moment is the device's: the same one is still the old year in the west.
    const test::InTimeZone west("EST5");
    EXPECT_EQ(Language::dateOf(NEW_YEAR_EVE + 60), "31.12.2024");
    EXPECT_EQ(Language::timeOfDay(NEW_YEAR_EVE + 60), "19:00");
}

// A letter's time and date, and a pack's bonus, are joined as each language joins them; a slash beside a date of
// slashes would read as one more part of it.
TEST_F(PhrasesTest, ALettersMomentAndABonusAreJoinedAsTheirLanguageJoinsThem) {
    const std::string nbsp = "\u00a0";
    const test::InTimeZone utc("UTC0");
    constexpr double JUNE_FIRST_NOON = 1748779200; // 1 June 2025, 12:00
    const std::string grouped = MathEX::numberToString(1500);
    struct Case {
        std::string language, moment, bonus, bigBonus;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "12:00, 01/06/2025", "Bonus: +150", "Bonus: +" + grouped},
             {"ru", "12:00 / 01.06.2025", "Бонус: +150", "Бонус: +" + grouped},
             {"de", "01.06.2025, 12:00", "Bonus: +150", "Bonus: +" + grouped},
             {"fr", "01/06/2025 à 12:00", "Bonus" + nbsp + ": +150", "Bonus" + nbsp + ": +" + grouped},
         }) {
        SCOPED_TRACE(each.language);
        loadSample(each.language);
        EXPECT_EQ(Language::dateAndTime(JUNE_FIRST_NOON), each.moment);
        EXPECT_EQ(Language::bonusAmount(150), each.bonus);
        EXPECT_EQ(Language::bonusAmount(1500), each.bigBonus);
    }
    // Without the patterns: the time, a slash and the date, and the sign before the word.
    loadCommon({{"doubleDot", ":"}, {"bonus", "Bonus"}});
    EXPECT_EQ(Language::dateAndTime(JUNE_FIRST_NOON), "12:00 / 01.06.2025");
    EXPECT_EQ(Language::bonusAmount(150), "+Bonus: 150");
}

// A reward's line orders its count and name as the language writes them, and keeps the count on the line of its sign
// or word; crystals are named as the other amounts are, in the form that their count takes.
TEST_F(PhrasesTest, AnAwardLineStandsInTheOrderOfItsLanguage) {
    using Language::RewardKind;
    const std::string nbsp = "\u00a0";
    struct Case {
        std::string language;
        RewardKind kind;
        std::string name;
        double count;
        std::string line;
    };
    const Case cases[] = {
        {"en", RewardKind::CRYSTALS, "Crystals", 25, "25" + nbsp + "Crystals"},
        {"en", RewardKind::CRYSTALS, "Crystals", 1, "1" + nbsp + "Crystal"},
        {"en", RewardKind::EXPERIENCE, "Experience", 1200, "1" + nbsp + "200" + nbsp + "Experience"},
        {"en", RewardKind::RESOURCE, "Food", 1000, "1" + nbsp + "000" + nbsp + "Food"},
        {"en", RewardKind::ITEM, "Speed-up: 15 minutes", 2, "2" + nbsp + "×" + nbsp + "Speed-up: 15 minutes"},
        {"en", RewardKind::UNIT, "Swordsman", 50, "50" + nbsp + "×" + nbsp + "Swordsman"},
        {"ru", RewardKind::CRYSTALS, "Кристаллы", 25, "Кристаллы: 25"},
        {"ru", RewardKind::CRYSTALS, "Кристаллы", 21, "Кристаллы: 21"},
        {"ru", RewardKind::CRYSTALS, "Кристаллы", 2, "Кристаллы: 2"},
        {"ru", RewardKind::CRYSTALS, "Кристаллы", 5, "Кристаллы: 5"},
        {"ru", RewardKind::CRYSTALS, "Кристаллы", 1, "Кристаллы: 1"},
        {"ru", RewardKind::EXPERIENCE, "Опыт", 1200, "Опыт: 1" + nbsp + "200"},
        {"ru", RewardKind::RESOURCE, "Еда", 1000, "Еда: 1" + nbsp + "000"},
        {"ru", RewardKind::ITEM, "Ускорение: 15 минут", 2, "Ускорение: 15 минут" + nbsp + "×" + nbsp + "2"},
        {"ru", RewardKind::UNIT, "Мечник", 50, "Мечник" + nbsp + "×" + nbsp + "50"},
        {"ru", RewardKind::MATERIAL, "Хлопок", 2, "Хлопок" + nbsp + "×" + nbsp + "2"},
        {"de", RewardKind::CRYSTALS, "Kristalle", 25, "25" + nbsp + "Kristalle"},
        {"de", RewardKind::CRYSTALS, "Kristalle", 1, "1" + nbsp + "Kristall"},
        {"de", RewardKind::EXPERIENCE, "Erfahrung", 1200, "1" + nbsp + "200" + nbsp + "Erfahrung"},
        {"de", RewardKind::RESOURCE, "Nahrung", 1000, "1" + nbsp + "000" + nbsp + "Nahrung"},
        {"de", RewardKind::ITEM, "Beschleunigung: 15 Minuten", 2,
         "2" + nbsp + "×" + nbsp + "Beschleunigung: 15 Minuten"},
        {"de", RewardKind::ITEM, "1 000 Nahrung", 3, "3" + nbsp + "×" + nbsp + "1 000 Nahrung"},
        {"de", RewardKind::MATERIAL, "Baumwolle", 3, "3" + nbsp + "×" + nbsp + "Baumwolle"},
        {"fr", RewardKind::CRYSTALS, "Cristaux", 25, "Cristaux" + nbsp + ": 25"},
        {"fr", RewardKind::CRYSTALS, "Cristaux", 1, "Cristaux" + nbsp + ": 1"},
        {"fr", RewardKind::EXPERIENCE, "Expérience", 1200, "Expérience" + nbsp + ": 1" + nbsp + "200"},
        {"fr", RewardKind::RESOURCE, "Nourriture", 1000, "Nourriture" + nbsp + ": 1" + nbsp + "000"},
        {"fr", RewardKind::ITEM, "Nourriture (1 000)", 3, "3" + nbsp + "×" + nbsp + "Nourriture (1 000)"},
        {"fr", RewardKind::ITEM, "Accélération : 15 minutes", 2, "2" + nbsp + "×" + nbsp + "Accélération : 15 minutes"},
        {"fr", RewardKind::UNIT, "Épéiste", 50, "50" + nbsp + "×" + nbsp + "Épéiste"},
        {"fr", RewardKind::MATERIAL, "Coton", 2, "2" + nbsp + "×" + nbsp + "Coton"},
    };
    for (const auto& [language, kind, name, count, line] : cases) {
        SCOPED_TRACE(language + " " + line);
        loadSample(language);
        // A toast and a mail's list of prizes word a reward alike where the language has its patterns.
        EXPECT_EQ(Language::awardLine(Language::RewardList::TOAST, kind, name, count), line);
        EXPECT_EQ(Language::awardLine(Language::RewardList::MAIL, kind, name, count), line);
        // A battle report's trophy tile counts its item or material as they do.
        if (kind == RewardKind::ITEM || kind == RewardKind::MATERIAL)
            EXPECT_EQ(Language::awardLine(Language::RewardList::REPORT, kind, name, count), line);
    }
}

// Without the patterns a toast joins name, " x " and the count with its word, and a mail its caption's colon, the item
// named after the word for items; the count still keeps to its word.
TEST_F(PhrasesTest, AnAwardLineWithoutItsPatternsJoinsAsTheToastsAndMailsDid) {
    using Language::RewardKind;
    using Language::RewardList;
    const std::string nbsp = "\u00a0";
    loadCommon({{"doubleDot", ":"}, {"thingcut", "pcs"}, {"shortcut", "units"}, {"hintItems", "Items"}});
    struct Case {
        RewardKind kind;
        std::string name;
        double count;
        std::string toast, mail;
    };
    const Case cases[] = {
        {RewardKind::CRYSTALS, "Crystals", 25, "Crystals x 25" + nbsp + "pcs", "Crystals: 25" + nbsp + "pcs"},
        // Experience is counted in points, with no word.
        {RewardKind::EXPERIENCE, "Experience", 1200, "Experience x 1" + nbsp + "200", "Experience: 1" + nbsp + "200"},
        {RewardKind::RESOURCE, "Food", 900, "Food x 900" + nbsp + "units", "Food: 900" + nbsp + "units"},
        {RewardKind::ITEM, "Vane", 2, "Vane x 2" + nbsp + "pcs", "Items: Vane, 2" + nbsp + "pcs"},
        {RewardKind::UNIT, "Swordsman", 50, "Swordsman x 50" + nbsp + "units", "Swordsman: 50" + nbsp + "units"},
        {RewardKind::MATERIAL, "Cotton", 3, "Cotton x 3" + nbsp + "pcs", "Cotton: 3" + nbsp + "pcs"},
    };
    for (const auto& [kind, name, count, toast, mail] : cases) {
        EXPECT_EQ(Language::awardLine(RewardList::TOAST, kind, name, count), toast);
        EXPECT_EQ(Language::awardLine(RewardList::MAIL, kind, name, count), mail);
    }
    // A language without a word for a count leaves no blank behind it, and keeps its own colon.
    loadCommon({{"doubleDot", "\u00a0:"}, {"hintItems", "Objets"}});
    EXPECT_EQ(Language::awardLine(RewardList::TOAST, RewardKind::RESOURCE, "Bois", 900), "Bois x 900");
    EXPECT_EQ(Language::awardLine(RewardList::MAIL, RewardKind::ITEM, "Girouette", 2), "Objets\u00a0: Girouette, 2");
    // A trophy's tile, as the battle report always counted it.
    EXPECT_EQ(Language::awardLine(RewardList::REPORT, RewardKind::ITEM, "Girouette", 2), "Girouette x2");
    EXPECT_EQ(Language::awardLine(RewardList::REPORT, RewardKind::MATERIAL, "Coton", 3), "Coton x3");
}

// A position keeps its English signs in Russian and German; French sets a no-break space before each colon and
// semicolon, and a blank after it however near the other languages set them.
TEST_F(PhrasesTest, AMapPositionTakesEachLanguagesSignsInEachSpacing) {
    using Language::PositionSpacing;
    const std::string french = "x\u00a0: 52\u00a0; y\u00a0: -51";
    struct Case {
        std::string language, spaced, tight, compact, unknown;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "x: 52; y: -51", "x:52; y:-51", "x:52;y:-51", "x: ?; y: ?"},
             {"ru", "x: 52; y: -51", "x:52; y:-51", "x:52;y:-51", "x: ?; y: ?"},
             {"de", "x: 52; y: -51", "x:52; y:-51", "x:52;y:-51", "x: ?; y: ?"},
             {"fr", french, french, french, "x\u00a0: ?\u00a0; y\u00a0: ?"},
         }) {
        SCOPED_TRACE(each.language);
        loadSample(each.language);
        EXPECT_EQ(Language::mapPosition(52, -51), each.spaced);
        EXPECT_EQ(Language::mapPosition("52", "-51", PositionSpacing::SPACED), each.spaced);
        EXPECT_EQ(Language::mapPosition(52, -51, PositionSpacing::TIGHT), each.tight);
        EXPECT_EQ(Language::mapPosition(52, -51, PositionSpacing::COMPACT), each.compact);
        EXPECT_EQ(Language::mapPosition("?", "?"), each.unknown);
    }
}

TEST_F(PhrasesTest, AMapPositionWithoutItsPatternsJoinsAsTheLinksDid) {
    using Language::PositionSpacing;
    loadCommon({{"doubleDot", "\u00a0:"}});
    EXPECT_EQ(Language::mapPosition(12, -7), "x: 12; y: -7");
    EXPECT_EQ(Language::mapPosition(5, 7, PositionSpacing::TIGHT), "x:5; y:7");
    EXPECT_EQ(Language::mapPosition(4, 5, PositionSpacing::COMPACT), "x:4;y:5");
    EXPECT_EQ(Language::mapPosition("?", "?"), "x: ?; y: ?");
}

// English names a kind of place as it stands; the others quote it as they quote a name.
TEST_F(PhrasesTest, AKindOfPlaceAfterItsWordIsQuotedAsItsLanguageQuotesAName) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "site of the Farmland"},
        {"ru", "site of the \u00abFarmland\u00bb"},
        {"de", "site of the \u201eFarmland\u201c"},
        {"fr", "site of the \u00ab\u00a0Farmland\u00a0\u00bb"},
    };
    for (const auto& [language, named] : cases) {
        SCOPED_TRACE(language);
        loadSample(language);
        EXPECT_EQ(Language::namedPlace("site of the", "Farmland"), named);
        // Without a kind no empty quotes are left, nor a blank.
        EXPECT_EQ(Language::namedPlace("site of the", ""), "site of the");
    }
    loadCommon({{"level", "Level"}});
    EXPECT_EQ(Language::namedPlace("site of the", "Farmland"), "site of the Farmland");
}

TEST_F(PhrasesTest, ASentenceWithoutAnOwnerLeavesOutHisBrackets) {
    struct Case {
        std::string pattern, owner, sentence;
    };
    for (const auto& each : std::vector<Case>{
             {"Attacking {0} ({1})", "Brand Orr", "Attacking Greymere (Brand Orr)"},
             {"Attacking {0} ({1})", "", "Attacking Greymere"},
             {"Angriff auf {0} ({1})", "", "Angriff auf Greymere"},
             {"Attaque contre {0}  ({1}) !", "", "Attaque contre Greymere !"},
             {"Разведка города {0} [{1}]", "", "Разведка города Greymere"},
             {"({1}) {0}", "", "Greymere"},
             // Where the owner stands without brackets, the comma or colon that parts him goes with him.
             {"{0}, {1}", "", "Greymere"},
             {"{0}, {1}", "Ida", "Greymere, Ida"},
             {"{1}, {0}", "", "Greymere"},
             {"Renforts à {0}\u00a0: {1} !", "", "Renforts à Greymere !"},
             {"Scouting {0}; {1}.", "", "Scouting Greymere."},
             {"{0} of {1}", "Ida", "Greymere of Ida"},
         }) {
        EXPECT_EQ(Language::withOwner(each.pattern, "Greymere", each.owner), each.sentence) << each.pattern;
    }
}

// A place in a ranking is an ordinal of its language; a file without the forms gives the number as before.
TEST_F(PhrasesTest, APlaceInARankingIsAnOrdinalOfItsLanguage) {
    const std::map<std::string, std::vector<std::pair<long long, std::string>>> languages{
        {"en",
         {{1, "1st"},
          {2, "2nd"},
          {3, "3rd"},
          {4, "4th"},
          {11, "11th"},
          {12, "12th"},
          {13, "13th"},
          {21, "21st"},
          {22, "22nd"},
          {23, "23rd"},
          {101, "101st"},
          {111, "111th"},
          {112, "112th"}}},
        {"ru", {{1, "1-е"}, {2, "2-е"}, {3, "3-е"}, {11, "11-е"}, {21, "21-е"}}},
        {"de", {{1, "1."}, {2, "2."}, {3, "3."}, {21, "21."}}},
        {"fr", {{1, "1re"}, {2, "2e"}, {3, "3e"}, {11, "11e"}, {21, "21e"}, {101, "101e"}}},
    };
    for (const auto& [language, places] : languages) {
        loadSample(language);
        for (const auto& [place, ordinal] : places) EXPECT_EQ(Language::ordinalPlace(place), ordinal) << language;
    }
    loadCommon({{"doubleDot", ":"}});
    EXPECT_EQ(Language::ordinalPlace(2), "2");
}

// A letter's list, a discount and a sum each take the signs of their language; without the patterns, the old joins.
TEST_F(PhrasesTest, AListsMarkerADiscountAndASumTakeEachLanguagesSigns) {
    const std::string nbsp = "\u00a0";
    struct Case {
        std::string language, line, discount, sum;
    };
    const Case cases[] = {
        {"en", "•" + nbsp + "25 crystals", "−" + nbsp + "70%", "= 1 200"},
        {"ru", "—" + nbsp + "25 crystals", "−" + nbsp + "70%", "= 1 200"},
        {"de", "–" + nbsp + "25 crystals", "−" + nbsp + "70%", "= 1 200"},
        {"fr", "–" + nbsp + "25 crystals", "−" + nbsp + "70" + nbsp + "%", "=" + nbsp + "1 200"},
    };
    for (const auto& [language, line, discount, sum] : cases) {
        SCOPED_TRACE(language);
        loadSample(language);
        EXPECT_EQ(Language::listLine("25 crystals"), line);
        EXPECT_EQ(Language::discountOf(70), discount);
        EXPECT_EQ(Language::sumOf(1200), sum);
    }
    loadCommon({{"doubleDot", ":"}});
    EXPECT_EQ(Language::listLine("25 crystals"), "- 25 crystals");
    EXPECT_EQ(Language::discountOf(70), "-70%");
    EXPECT_EQ(Language::sumOf(21), "=21");
}

} // namespace
} // namespace qm
