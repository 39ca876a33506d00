/*
 * Pins down the text helpers: filling patterns, French elision, plural forms, transliteration,
 * cutting, case, distances and number checks. Inputs mix Latin, Cyrillic and emoji, because
 * lengths and positions count characters and not bytes. Plural forms and elision depend on a
 * language that setNumeralLanguage keeps between calls. The tests that switch it therefore also
 * decide what later calls in the same process see.
 */
#include "game/core/string_tools.hpp"
#include "game/core/string_utils.hpp"

#include <gmock/gmock.h>

namespace qm::StringUtils {
namespace {

using testing::ElementsAre;

// The actual value is held as std::string, so EXPECT_EQ compares contents and not pointers.
void expectTexts(std::initializer_list<std::pair<std::string, const char*>> cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Placeholders are found in the pattern alone: the value "{1}" is put in and not filled again. An
// index may have leading zeros, so {01} means 1. An index without a value, a number too large to
// hold, and an unclosed brace stay as written.
TEST(StringUtilsTest, FormatFillsEachPlaceholderOnce) {
    expectTexts({
        {StringUtils::format("{1}{0}{1}", 5, 7), "757"},
        {StringUtils::format("{1}{0}{1}", 5), "{1}5{1}"},
        {StringUtils::format("{0} {01}", "{1}", std::string("b")), "{1} b"},
        {StringUtils::format("{} {x} {-0} {{0}} {0", 4.99), "{} {x} {-0} {4.99} {0"},
        {StringUtils::format("{99999999999999999999999} {0}", 1234567.0), "{99999999999999999999999} 1234567"},
        {StringUtils::format("{0}{"), "{0}{"},
    });
}

// Blanks are dropped only where a value meets the pattern. With " 50 " after a colon the leading
// blank stays and the trailing one goes; after a blank of the pattern the value's own blank goes.
// Of an ordinary and a non-breaking blank around an empty value, the non-breaking one remains.
TEST(StringUtilsTest, AnEmptyOrBlankValueLeavesNoDoubledLeadingOrTrailingBlank) {
    const std::string nbsp = "\u00A0";
    const std::pair<std::string, std::string> cases[] = {
        // The training toast's count, a blank, the count and a blank before the empty unit word of English and German.
        {StringUtils::format("{1} × „{0}“ ausgebildet", "Landsknecht", " 50 "), "50 × „Landsknecht“ ausgebildet"},
        {StringUtils::format("Troops ready. {0}:{1}", "Swordsman", " 50 "), "Troops ready. Swordsman: 50"},
        {StringUtils::format("Troops ready. {0}:{1}", "Swordsman", " 50 ед."), "Troops ready. Swordsman: 50 ед."},
        // An obelisk has no level.
        {StringUtils::format("Gemeinsamer Angriff auf {0} {1} gewonnen", "Obelisk", ""),
         "Gemeinsamer Angriff auf Obelisk gewonnen"},
        {StringUtils::format("{0} {1}", "", "Ivo"), "Ivo"},
        {StringUtils::format("{0} {1}", "Ivo", ""), "Ivo"},
        {StringUtils::format("Ville {0}.", ""), "Ville."},
        {StringUtils::format("Prêt {0}" + nbsp + "!", ""), "Prêt" + nbsp + "!"},
        {StringUtils::format("{0} · {1}", "a ", " b"), "a · b"},
        // The pattern's own blanks stay, also where no value is near.
        {StringUtils::format(" ({0}) ", "3"), " (3) "},
        {StringUtils::format("a  b {0}", "c"), "a  b c"},
        {StringUtils::format("{0}:" + nbsp + "{1}", "Or", " 5"), "Or:" + nbsp + "5"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// The pattern's "de", "le", "la" or "que" loses its vowel when the value after it starts with a
// vowel sound. Tags and opening quotes between the two are stepped over and kept. For an h the
// first letters are not enough: "Héros" keeps "de", while "héroïsme" takes "l'".
TEST(StringUtilsTest, FrenchElidesBeforeAVowelOrAMuteH) {
    struct Case {
        const char* pattern;
        const char* value;
        const char* french;
    };
    const Case cases[] = {
        {"Retour des renforts de {1}", "Emberwick", "Retour des renforts d'Emberwick"},
        {"la ville de {1}", "Yrsa Blackwater", "la ville d'Yrsa Blackwater"},
        {"Une lettre de {1}", "Aldric of Greymere", "Une lettre d'Aldric of Greymere"},
        {"De {1} : bonjour", "Ivo", "D'Ivo : bonjour"},
        {"plus que {1}", "Osric", "plus qu'Osric"},
        {"Que {1} vienne", "Ulric", "Qu'Ulric vienne"},
        {"Améliorez le {1}", "Atelier", "Améliorez l'Atelier"},
        {"Visitez la {1}", "Académie", "Visitez l'Académie"},
        {"de {1}", "Éclaireur", "d'Éclaireur"},
        {"de {1}", "Œil du nord", "d'Œil du nord"},
        {"de {1}", "île", "d'île"},
        {"de {1}", "<b>Ivo</b>", "d'<b>Ivo</b>"},
        {"de <font color='#fff'>{1}</font>", "Ivo", "d'<font color='#fff'>Ivo</font>"},
        // A quoted name, the quote in the row or in the value.
        {"unités de «\u00A0{1}\u00A0»", "Os", "unités d'«\u00A0Os\u00A0»"},
        {"La trêve de «{1}»", "Obélisque", "La trêve d'«Obélisque»"},
        {"de {1}", "«\u202FEmberwick\u202F»", "d'«\u202FEmberwick\u202F»"},
        {"de <b>«\u00A0{1}\u00A0»</b>", "Ivo", "d'<b>«\u00A0Ivo\u00A0»</b>"},
        // Mute h, aspirated h, and "Y" before a vowel.
        {"de {1}", "Habitants", "d'Habitants"},
        {"de {1}", "heures", "d'heures"},
        {"de {1}", "Hôtel des ventes", "d'Hôtel des ventes"},
        {"camp de {1}", "hors-la-loi", "camp de hors-la-loi"},
        {"de {1}", "Héros", "de Héros"},
        {"le {1}", "héroïsme", "l'héroïsme"},
        {"de {1}", "hydromel", "d'hydromel"},
        {"de {1}", "Héraut", "de Héraut"},
        {"de {1}", "Hawksmoor", "de Hawksmoor"},
        {"de {1}", "Yarrowdale", "de Yarrowdale"},
        {"de {1}", "Yewstead", "de Yewstead"},
        // Consonants, figures, quotes, and words that only end like the elided ones.
        {"de {1}", "Millbrook", "de Millbrook"},
        {"de {1}", "8 unités", "de 8 unités"},
        {"de «\u00A0{1}\u00A0»", "Millbrook", "de «\u00A0Millbrook\u00A0»"},
        {"garde {1}", "Ivo", "garde Ivo"},
        {"Ode {1}", "Ivo", "Ode Ivo"},
        {"lorsque {1}", "Ivo", "lorsque Ivo"},
        {"Seule {1}", "Ivo", "Seule Ivo"},
        {"de{1}", "Ivo", "deIvo"},
        {"de {1}", "", "de"},
        // A value put in elsewhere than after the word.
        {"{1} de Ivo", "x", "x de Ivo"},
    };
    // Stays in force for the calls below until the language loop replaces it.
    setNumeralLanguage("fr");
    for (const auto& [pattern, value, french] : cases) {
        // The dash fills position 0, which these patterns do not use, so the value under test goes
        // to position 1.
        EXPECT_EQ(StringUtils::format(pattern, "-", value), french) << pattern << " / " << value;
    }
    // A player's names are his own: "Le" and "Anh", "De" and "Alba" stay as he wrote them.
    EXPECT_EQ(StringUtils::format("{0} {1}", "Le", "Anh"), "Le Anh");
    // The pattern's "de" stays because "De" starts with a consonant, and the value "De" is not
    // shortened before "Alba", as it is not the pattern's word.
    EXPECT_EQ(StringUtils::format("Une lettre de {0} {1}", "De", "Alba"), "Une lettre de De Alba");
    // Here the word before the name belongs to the pattern, so it is elided while the value "Le"
    // stays.
    EXPECT_EQ(StringUtils::format("{0} de {1}", "Le", "Anh"), "Le d'Anh");
    // Elision is a French rule, so any other language leaves the pattern's words alone.
    for (const std::string_view language : {"en", "de", "ru", ""}) {
        setNumeralLanguage(language);
        EXPECT_EQ(StringUtils::format("la ville de {0}", "Yrsa"), "la ville de Yrsa") << language;
        EXPECT_EQ(StringUtils::format("Que {0}", "Ivo"), "Que Ivo") << language;
    }
}

// With no language chosen, the Russian rule applies: 21 takes the first form, but 11 and 111 take
// the third, as the last two digits are looked at before the last one. Fractions take the second
// form and negative counts the third.
TEST(StringUtilsTest, PluralForms) {
    const auto form = [](double count) { return numeralFraction(count, "one", "few", "many"); };
    for (const int count : {1, 21, 101, 1001}) EXPECT_EQ(form(count), "one") << count;
    for (const double count : {2.0, 4.0, 22.0, 1003.0, 0.5, 21.5}) EXPECT_EQ(form(count), "few") << count;
    for (const int count : {0, 5, 11, 12, 14, 19, 20, 111, 112, -1, -22}) EXPECT_EQ(form(count), "many") << count;

    // English tells only one and other apart: 21 crystals, not 21 crystal.
    setNumeralLanguage("en");
    // In English the sign is ignored, so -1 reads as one, unlike under the rule above.
    for (const double count : {1.0, -1.0}) EXPECT_EQ(form(count), "one") << count;
    for (const double count : {0.0, 2.0, 5.0, 21.0, 101.0, 0.5, 1.5}) EXPECT_EQ(form(count), "many") << count;
    setNumeralLanguage("ru");
    EXPECT_EQ(form(21), "one");
    // Clears the choice for later tests; 22 reading "few" shows that the Russian rule is back,
    // since English would give "many".
    setNumeralLanguage({});
    EXPECT_EQ(form(22), "few");
}

// Blanks become underscores, but line breaks and tabs stay, so a multi-line error text keeps its
// lines. 86399 is the last second before a full day; from one day on, given the unit words, only
// whole days are named, so two days and five seconds read as 2.
TEST(StringUtilsTest, TransliterationTimeAndGroups) {
    expectTexts({
        {russianToTranslit("Щи «Ёж» съешь, Ы ok"), "Sh'i_\"Ezh\"_s'esh',_Ы_ok"},
        {russianToTranslit("Ошибка: task not found\n\tat Ход(1)ё"), "Oshibka:_task_not_found\n\tat_Hod(1)e"},
        {russianToTranslit(""), ""},
        {getTimeToStringFormat(-5), "00:00:00"},
        {getTimeToStringFormat(86399), "23:59:59"},
        {getTimeToStringFormat(2 * 86400 + 5, "one", "few", "many"), "2 few"},
        {delim(999), "999"},
        {delim(123456), "123,456"},
    });
}

// A separator that is not found gives an empty text. The closing mark for between is sought after
// the opening one, so the stray bracket at the start is passed over. truncate counts its dots:
// limit 12 leaves nine characters, "one two t", which is cut back to whole words, while limit 10
// leaves exactly "one two".
TEST(StringUtilsTest, CuttingAndSearching) {
    expectTexts({
        {afterFirst("a::b::c", "::"), "b::c"},
        {afterLast("a::b::c", "::"), "c"},
        {beforeLast("a::b::c", "::"), "a::b"},
        {beforeFirst("abc", ":"), ""},
        {between(") (a) (b)", "(", ")"), "a"},
        {remove("Да.да.*", "ДА.", false), "*"},
        {stripTags("<b>1 <> 2</b> < 3"), "1 <> 2 < 3"},
        {truncate("one two three", 12), "one two..."},
        {truncate("one two three", 10), "one two..."},
        {truncate("short", 8), "short"},
        {truncate("long", 1), "..."},
    });
    // Matches do not overlap; counting overlaps would give 3.
    EXPECT_EQ(countOf("aaaa", "aa"), 2);
    EXPECT_EQ(countOf("aaaa", ""), 0);
    EXPECT_FALSE(endsWith("ab", "xyz"));
    // The first seven characters, "ab.cd.e", are cut back to their last period. The next seven,
    // "ef ghij", have none and are shortened to "ef...", so "ghij" is lost and the rest goes on at
    // "k.".
    EXPECT_THAT(block("ab.cd.ef ghijk.", 7), ElementsAre("ab.cd.", "ef...", "", "k."));
    EXPECT_THAT(block("a.b", 0), ElementsAre());
}

// An underscore does not start a new word, so "big_one" becomes "Big_one". reverse keeps the emoji
// whole because it swaps characters, not bytes. In the raw string the expected line break is a
// backslash and an n.
TEST(StringUtilsTest, CaseSpaceAndOrder) {
    expectTexts({
        {capitalize("  привет big_one x"), "привет big_one x"},
        {capitalize("  привет big_one x", true), "Привет Big_one X"},
        {properCase("THE END. so i win, i do"), "The End. so I win, i do"},
        {swapCase("«Abc"), "«abc"},
        {removeExtraWhitespace(" a \t\n b "), "a b"},
        {trimRight(" \t") + trimLeft(" \t"), ""},
        {reverse("aя😀"), "😀яa"},
        {reverseWords("one  two"), "twoone"},
        {padLeft("я", "0", 3) + padRight("x", "", 3), "00яx"},
        {quote("a\"\\\n"), R"("a\"\\\n")"},
    });
    // Apostrophes, underscores and Cyrillic letters belong to a word; the comma and blanks part
    // them.
    EXPECT_EQ(wordCount("it's a_b, слово"), 3);
}

TEST(StringUtilsTest, DistancesAndNumbers) {
    EXPECT_EQ(editDistance("kitten", "sitting"), 3);
    // Two letters are two edits, although they take four bytes in UTF-8.
    EXPECT_EQ(editDistance("", "да"), 2);
    // One letter of four differs, which leaves 75 percent; counted in bytes the result would be
    // higher.
    EXPECT_DOUBLE_EQ(similarity("кот!", "кит!"), 75);
    // Two empty texts count as equal, where the share of matching letters would be zero divided by
    // zero.
    EXPECT_DOUBLE_EQ(similarity("", ""), 100);
    // The zero before the point may be missing, but a point needs digits after it and an exponent
    // needs digits on both sides.
    for (const auto* text : {"1", "-.5", "+1.25E-3"}) EXPECT_TRUE(isNumeric(text)) << text;
    for (const auto* text : {"", "1.", "e3", "1e", "1 ", "1.2.3"}) EXPECT_FALSE(isNumeric(text)) << text;
}

} // namespace
} // namespace qm::StringUtils
