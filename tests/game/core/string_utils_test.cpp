#include "game/core/string_tools.hpp"
#include "game/core/string_utils.hpp"

#include <gmock/gmock.h>

namespace qm::StringUtils {
namespace {

using testing::ElementsAre;

void expectTexts(std::initializer_list<std::pair<std::string, const char*>> cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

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

TEST(StringUtilsTest, PluralForms) {
    const auto form = [](double count) { return numeralFraction(count, "one", "few", "many"); };
    for (const int count : {1, 21, 101, 1001}) EXPECT_EQ(form(count), "one") << count;
    for (const double count : {2.0, 4.0, 22.0, 1003.0, 0.5, 21.5}) EXPECT_EQ(form(count), "few") << count;
    for (const int count : {0, 5, 11, 12, 14, 19, 20, 111, 112, -1, -22}) EXPECT_EQ(form(count), "many") << count;

    // English tells only one and other apart: 21 crystals, not 21 crystal.
    setNumeralLanguage("en");
    for (const double count : {1.0, -1.0}) EXPECT_EQ(form(count), "one") << count;
    for (const double count : {0.0, 2.0, 5.0, 21.0, 101.0, 0.5, 1.5}) EXPECT_EQ(form(count), "many") << count;
    setNumeralLanguage("ru");
    EXPECT_EQ(form(21), "one");
    setNumeralLanguage({});
    EXPECT_EQ(form(22), "few");
}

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
    EXPECT_EQ(countOf("aaaa", "aa"), 2);
    EXPECT_EQ(countOf("aaaa", ""), 0);
    EXPECT_FALSE(endsWith("ab", "xyz"));
    EXPECT_THAT(block("ab.cd.ef ghijk.", 7), ElementsAre("ab.cd.", "ef...", "", "k."));
    EXPECT_THAT(block("a.b", 0), ElementsAre());
}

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
    EXPECT_EQ(wordCount("it's a_b, слово"), 3);
}

TEST(StringUtilsTest, DistancesAndNumbers) {
    EXPECT_EQ(editDistance("kitten", "sitting"), 3);
    EXPECT_EQ(editDistance("", "да"), 2);
    EXPECT_DOUBLE_EQ(similarity("кот!", "кит!"), 75);
    EXPECT_DOUBLE_EQ(similarity("", ""), 100);
    for (const auto* text : {"1", "-.5", "+1.25E-3"}) EXPECT_TRUE(isNumeric(text)) << text;
    for (const auto* text : {"", "1.", "e3", "1e", "1 ", "1.2.3"}) EXPECT_FALSE(isNumeric(text)) << text;
}

} // namespace
} // namespace qm::StringUtils
