/*
 * Builds one shared word list, then checks for a table of typed texts whether a listed word is
 * found, which one is reported and how it is masked.
 */
#include "game/core/words_analyzer.hpp"

#include <gmock/gmock.h>

namespace qm::WordsAnalyzer {
namespace {

TEST(WordsAnalyzerTest, FindsAndCensorsWhereTheWordStands) {
    EXPECT_FALSE(checkString("rat"));
    createList("rat\r\nсор\r\n\r\nold goat\r\nrat king\r\n");
    // A list is already loaded, so this call changes nothing: "yes" is not found below, and "rat"
    // still is.
    createList("yes");

    // Latin "cop" matches the Cyrillic entry that looks alike, and is reported as typed, in small
    // letters. Single letters are joined across blanks or points, yet only as many characters as
    // the word has are masked, so "R a T" leaves its T. For "the rat king" the shorter word is
    // reported but the longer one is masked.
    const struct {
        const char *typed, *found, *censored;
    } cases[] = {
        {"", "", ""},
        {"yes,  sir!", "", "yes, sir!"},
        {"pirates", "", "pirates"},
        {"A RaT, a rat", "rat", "A ***, a ***"},
        {"pirate rat", "rat", "pirate ***"},
        {"это СОР", "сор", "это ***"},
        {"it is cop", "cop", "it is ***"},
        {"it is COP", "cop", "it is ***"},
        {"you R a T", "rat", "you *** T"},
        {"x y, hey r.a.t", "rat", "x y, hey ***.t"},
        {"r, a, t", "", "r, a, t"},
        {"😀 one\\nrat", "rat", "😀 one\\n***"},
        {"a b bOld_Goats", "old goat", "a b b***s"},
        {"old goat, old goat", "old goat", "***, ***"},
        {"the rat king", "rat", "the ***"},
        {"\xff rat", "rat", "\uFFFD ***"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getbadWordString(c.typed), c.found) << c.typed;
        EXPECT_EQ(checkString(c.typed), *c.found != 0) << c.typed;
        EXPECT_EQ(validateString(c.typed), c.censored) << c.typed;
    }
    // The list outlives the test, and the first check above needs it to be empty.
    reset();
}

} // namespace
} // namespace qm::WordsAnalyzer
