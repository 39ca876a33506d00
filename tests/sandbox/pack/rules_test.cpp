/*
 * Checks the rule tables and the help pages against what the game is to show. Curves are tested by
 * value alone. The table tests copy the rules to a temporary folder, overwrite marshals.tbl with a
 * faulty table and expect a SourceError that says what is wrong. The text test loads one language
 * after another into the shared state of Language, so a name read there belongs to the language
 * initialized last. The help tests read the real sources and change nothing.
 */
#include "game/language/generals.hpp"
#include "game/language/items_mr.hpp"
#include "sandbox/pack/places.hpp"
#include "sandbox/pack/rules/config.hpp"
#include "sandbox/pack/rules/presentation.hpp"
#include "support/harness/files.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace qm::pack {
namespace {

using testing::HasSubstr;

TEST(CurveTest, EachFormGivesItsValueOnARung) {
    // A rung is its number and the count of rungs. A sum adds its step once for each rung after
    // the first: -1 + 2 * 2 = 3 on rung 3, and 0.5 + 3 * 0.025 = 0.575 on rung 4. Slashes list a
    // value for each rung. A ~ curve grows by a constant factor: from 20 to 43200 over 14 steps it
    // is about 1.73, which gives 34.6 on rung 2, returned as 35. With a single rung there are no
    // steps to divide by, and the start is the value.
    const std::tuple<std::string_view, Rung, double> cases[] = {
        {"40", {3, 5}, 40},          {"-1+2", {3, 5}, 3},       {"0.5+0.025", {4, 15}, 0.575}, {"5/20/35", {2, 3}, 20},
        {"125~43200", {1, 15}, 125}, {"20~43200", {2, 15}, 35}, {"20~43200", {15, 15}, 43200}, {"7~9", {1, 1}, 7},
    };
    for (const auto& [curve, rung, value] : cases) EXPECT_EQ(curveAt(curve, rung, {}), value) << curve;
}

TEST(RulebookTest, AWrongRowIsReportedWithItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"1 | wood=5 | tavern=1", "marshals.tbl:3: nothing is called \"tavern\""},
        {"1 | wood=5 | fortress=1", "marshals.tbl:3: nothing is called \"fortress\" (in city 1)"},
        {"1 | wood=5 | swordsman=1", "marshals.tbl:3: \"swordsman\" cannot stand in a requirement"},
        {"1 | chip=1", "marshals.tbl:3: \"chip\" cannot stand in a price"},
        {"1 | steel.6=1", "marshals.tbl:3: there is no class 6"},
        {"1 | wood", "marshals.tbl:3: \"wood\" is not of the form name=curve"},
        {"1 | wood=0~5", "marshals.tbl:3: both ends of a ~ curve must be above 0"},
        {"1-3 | wood=1/2", "marshals.tbl:3: \"1/2\" needs 3 values"},
        {"1-3\n  name: Ann / Bo", "marshals.tbl:3: \"Ann / Bo\" needs 3 choices"},
        {"1-3\n2", "marshals.tbl:4: the id 2 is used twice"},
        {"  name: Ann", "marshals.tbl:3: this cell belongs to no row"},
    };
    const test::TempDir folder;
    // The other tables must be present, as the rows refer to names defined outside marshals.tbl.
    // Working on a copy keeps the real sources unchanged.
    std::filesystem::copy(places::sources() / "rules", folder / "rules");
    for (const auto& [rows, message] : cases) {
        // Replaces the whole table, so no mistake of an earlier case remains to be reported first.
        test::writeFile(folder / "rules/marshals.tbl", "[marshals]\nid | price | needs\n" + rows);
        // Reading the tables and making the configuration both happen inside the lambda, so the
        // case holds whichever of the two steps finds the mistake.
        EXPECT_THAT([&] { makeConfig(Rulebook(Sources(folder.path()))); },
                    testing::ThrowsMessage<SourceError>(testing::HasSubstr(message)));
    }
}

/// Every language that the settings offer words each record, with its own forms of a duration; a record or a template
/// that leaves one out stops the build.
TEST(RuleTextsTest, EachOfferedLanguageWordsEveryRecord) {
    const test::TempDir folder;
    std::filesystem::copy(places::sources() / "rules", folder / "rules");
    Texts texts;
    addRuleTexts(Rulebook(Sources(folder.path())), texts);
    // The number and its unit are joined by a no-break space in each language. French has one
    // before the colon as well, while the blank after the colon is ordinary.
    const std::pair<std::string_view, std::string_view> speedUps[] = {{"en", "Speed-up: 1\u00A0minute"},
                                                                      {"ru", "Ускорение: 1\u00A0минута"},
                                                                      {"de", "Beschleunigung: 1\u00A0Minute"},
                                                                      {"fr", "Accélération\u00A0: 1\u00A0minute"}};
    for (const auto& [language, name] : speedUps) {
        // Replaces the language loaded before. The name functions take no language of their own,
        // so this has to come before them.
        ASSERT_TRUE(Language::initialize(texts.file(language)));
        EXPECT_EQ(Language::itemsMR::name(25), name) << language;
        // A sum keeps its thousands on one line, wherever the sentence around it wraps.
        for (const auto& text : {Language::itemsMR::name(1), Language::itemsMR::shortDescription(1)}) {
            EXPECT_THAT(text, testing::HasSubstr("1\u00A0000")) << language;
            EXPECT_THAT(text, testing::Not(testing::HasSubstr("1 000"))) << language;
        }
    }
    ASSERT_TRUE(Language::initialize(texts.file("ru")));
    // Russian has a form of its own after 2 to 4, "часа", which the single minute above does not
    // reach.
    EXPECT_EQ(Language::itemsMR::name(30), "Ускорение: 3\u00A0часа");
    EXPECT_EQ(Language::itemsMR::name(33), "Ускорение: 1\u00A0день");
    ASSERT_TRUE(Language::initialize(texts.file("de")));
    EXPECT_EQ(Language::generals::name(1), "Aldric der Standhafte");
    // The loaded language outlives the test, so it is cleared here for those that run after it.
    Language::reset();

    const std::pair<std::string, std::string> faults[] = {
        {"  name: Ann\n  name.ru: Анна\n  name.fr: Anne", "marshals.tbl:3: the record has no name.de"},
        {"  name: Ann / Bo\n  name.ru: Анна / Бо\n  name.de: Anna / Bo / Cy\n  name.fr: Anne / Bo",
         "\"Anna / Bo / Cy\" needs 2 choices"},
    };
    for (const auto& [cells, message] : faults) {
        // The descriptions are filled in for the four languages, which leaves the name as the only
        // fault. A slash in the cells means a list of two, so the row then takes the ids 1-2 in
        // place of 1.
        test::writeFile(folder / "rules/marshals.tbl",
                        "[marshals]\nid | price | needs | description | description.ru | description.de | "
                        "description.fr\n" +
                            std::string(cells.find('/') == std::string::npos ? "1" : "1-2") +
                            " | wood=5 | | a | а | a | a\n" + cells);
        EXPECT_THAT(
            [&] {
                // Starts empty, so texts added earlier in the test cannot stand in for the missing
                // one.
                Texts fresh;
                addRuleTexts(Rulebook(Sources(folder.path())), fresh);
            },
            testing::ThrowsMessage<SourceError>(testing::HasSubstr(message)));
    }
}

/// The help site names things as the game does: every building in the table of the buildings' page is one of the
/// rules', and no page speaks of a resource that the game calls otherwise.
TEST(HelpSiteTest, NamesWhatTheGameNames) {
    const Sources sources(places::sources());
    std::set<std::string> buildings;
    const Rulebook book(sources);
    for (const Record& record : book.records("buildings")) buildings.insert(record.text("name"));
    const std::string page = sources.read("help/buildings.html");
    // Finds the first cell of a table row, provided that the two tags touch. A space or an
    // attribute between them would hide the row from this check.
    for (auto cell = page.find("<tr><td>"); cell != std::string::npos; cell = page.find("<tr><td>", cell + 1)) {
        // 8 is the length of "<tr><td>", so `start` is the first character of the cell's text.
        const auto start = cell + 8;
        // One cell may name several buildings, parted by commas, and each has to match a rule's
        // name exactly.
        for (const std::string& name : splitList(page.substr(start, page.find("</td>", start) - start), ','))
            EXPECT_TRUE(buildings.contains(name)) << name;
    }
    for (const std::string& path : sources.list("help", ".html")) {
        const std::string text = sources.read(path);
        // Looks for the letters anywhere in the page, markup included, so a word such as
        // "environment" fails the test as well.
        EXPECT_EQ(text.find("iron"), std::string::npos) << path;
        EXPECT_EQ(text.find("Iron"), std::string::npos) << path;
    }
}

/// The tags of a page with their attributes, in order, the language's own code aside: a translation that drops a link,
/// a picture or an element that the stylesheet places would break the page in that language only.
std::vector<std::string> markupOf(const std::string& page) {
    std::vector<std::string> tags;
    for (auto open = page.find('<'); open != std::string::npos; open = page.find('<', open + 1)) {
        // A tag ends at the first ">", even one inside an attribute's value. For "<p>" at 0 that
        // is position 2, and 2 - 0 + 1 takes three characters.
        std::string tag = page.substr(open, page.find('>', open) - open + 1);
        // The whole tag is replaced, so another attribute after `lang` is not compared either.
        if (tag.starts_with("<html lang=")) tag = "<html lang>";
        tags.push_back(std::move(tag));
    }
    return tags;
}

TEST(HelpSiteTest, EveryPageHasEachLanguageWithTheMarkupOfItsEnglishForm) {
    const Sources sources(places::sources());
    const auto english = sources.list("help", ".html");
    // Without a page the loops below would check nothing and pass.
    ASSERT_FALSE(english.empty());
    for (const std::string_view language : {"ru", "de", "fr"}) {
        const std::string folder = fmt::format("help/{}", language);
        // Finds a translated page that has no English counterpart. A missing one shows when it is
        // read below.
        EXPECT_EQ(sources.list(folder, ".html").size(), english.size()) << language;
        for (const std::string& path : english) {
            // The slash stays with the file name: "help/buildings.html" gives "/buildings.html",
            // and so "help/ru/buildings.html".
            const std::string translated = folder + path.substr(path.rfind('/'));
            const std::string page = sources.read(translated);
            // Attributes count too, so a translated attribute value fails here just as a lost link
            // does.
            EXPECT_EQ(markupOf(page), markupOf(sources.read(path))) << translated;
            // Makes up for markupOf, which leaves the language's code out of the comparison.
            EXPECT_THAT(page, HasSubstr(fmt::format("<html lang=\"{}\">", language))) << translated;
        }
    }
}

} // namespace
} // namespace qm::pack
