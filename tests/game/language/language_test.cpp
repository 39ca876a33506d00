/*
 * Checks the table of game texts: its getters, loading it from JSON, and choosing plural forms by
 * count. Getters, lists and lookups by name all read one static table, which a successful load
 * replaces as a whole. Loading either happens in one step from a string, or is split into read,
 * which may run on another thread, and initialize, which puts the result in use. The fixture
 * empties the table after each test, so a test starts with nothing loaded.
 */
#include "game/language/language.hpp"

#include <gmock/gmock.h>

#include <array>
#include <set>
#include <thread>

#include "game/core/events/server/connection.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/errors.hpp"
#include "game/language/items_mr.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/language/text_table.hpp"
#include "platform/base/json.hpp"

namespace qm {
namespace {

using testing::ElementsAre;

class LanguageTest : public testing::Test {
protected:
    // Tests that expect isLoaded to be false at their start depend on this.
    void TearDown() override { Language::reset(); }

    /// Loads a file in which every text is its own key's number.
    static void loadNumbers() {
        // A getter then returns the number of the key it reads, so "426" proves that it reads
        // id426.
        Json file = Json::object();
        for (int key = 0; key <= Language::LAST_KEY; ++key) file.add("id" + std::to_string(key), std::to_string(key));
        // A fatal check in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(Language::initialize(file.dump()));
    }
};

TEST_F(LanguageTest, TheTableIsWholeAndNoKeyOrNameIsUsedTwice) {
    std::set<std::string_view> topics;
    std::set<Language::Key> keys;
    int texts = 0;
    int lists = 0;
    for (const Language::Getter& getter : Language::getters()) {
        topics.insert(getter.topic);
        ++(getter.isList ? lists : texts);
        // Comparing addresses proves the name unique within its topic: of two getters with the
        // same name, a lookup could return only one.
        EXPECT_EQ(Language::findGetter(getter.topic, getter.name), &getter) << getter.name;
        EXPECT_TRUE(getter.isList || getter.keys.size() == 1) << getter.name;
        // The set refuses a key that another getter already holds.
        for (const Language::Key key : getter.keys) EXPECT_TRUE(keys.insert(key).second) << key;
    }
    EXPECT_EQ(topics.size(), 175u);
    // Each plain getter has one key, so of the 5818 keys 3973 belong to the 184 lists. Adding or
    // removing a text means changing these totals.
    EXPECT_EQ(texts, 1845);
    EXPECT_EQ(lists, 184);
    EXPECT_EQ(keys.size(), 5818u);
}

TEST_F(LanguageTest, GettersReadTheKeysThatContentServersKnow) {
    loadNumbers();
    EXPECT_EQ(Language::common::btnClose(), "426");
    EXPECT_EQ(Language::errors::warningList(69), "3049");
    // Neighbouring positions need not have neighbouring keys: 150 reads 3598 and 151 reads 4492. A
    // list therefore cannot be computed from its first key.
    EXPECT_EQ(Language::itemsMR::name(150), "3598");
    EXPECT_EQ(Language::itemsMR::name(151), "4492");
    EXPECT_EQ(Language::itemsMR::name(183), "1116");
    EXPECT_THAT(Language::common::kilometers.all(), ElementsAre("728", "730", "731", "733"));

    // 183 is the last position; one past the end or a negative one gives an empty text.
    EXPECT_EQ(Language::itemsMR::name(184), "");
    EXPECT_EQ(Language::itemsMR::name(-1), "");
}

TEST_F(LanguageTest, ComposedNamesFindTextsOnly) {
    loadNumbers();
    EXPECT_EQ(Language::byName("alertDialogDescription", "applySetup_sp"),
              Language::alertDialogDescription::applySetup_sp());
    // friend is a C++ keyword, so the getter has an underscore that the looked-up name lacks.
    EXPECT_EQ(Language::byName("tabAllianceList", "friend"), Language::tabAllianceList::friend_());
    EXPECT_EQ(Language::byName("alertDialogCaptions", "notification_ru"), "2744");
    EXPECT_EQ(Language::byName("alertDialogCaptions", "notification_es"), "");
    // The name exists but belongs to a list, which a lookup by name does not return.
    EXPECT_EQ(Language::byName("common", "kilometers"), "");
}

TEST_F(LanguageTest, AMissingKeyIsEmptyAndKeepsTheOtherPositions) {
    // Only the exact spelling of a key counts, so leading zeros, trailing blanks and signs are
    // refused. 66266 is 65536 + 730 and would turn into the missing key 730 if cut to 16 bits. A
    // number is accepted as text.
    ASSERT_TRUE(Language::initialize(
        R"({"id728":"a", "id731":"c", "id733":4, "id0730":"x", "id730 ":"x", "id66266":"x", "id-1":"x", "id":"x"})"));
    EXPECT_THAT(Language::common::kilometers.all(), ElementsAre("a", "", "c", "4"));
    EXPECT_EQ(Language::common::kilometers(1), "");
    EXPECT_EQ(Language::common::kilometers(2), "c");
    // Key 730 was read twice but is noted once, and absent keys that nobody read are not listed.
    EXPECT_THAT(Language::missedKeys(), ElementsAre(730));
}

TEST_F(LanguageTest, ANewFileReplacesEveryText) {
    EXPECT_FALSE(Language::isLoaded());
    EXPECT_EQ(Language::common::btnClose(), "");

    ASSERT_TRUE(Language::initialize(R"({"id426":"Close", "id20":"Yes"})"));
    // The reference stays valid across loads and shows the new text, so a caller may hold it.
    const std::string& held = Language::common::btnClose();
    ASSERT_TRUE(Language::initialize(R"({"id426":"Закрыть"})"));
    EXPECT_TRUE(Language::isLoaded());
    EXPECT_EQ(held, "Закрыть");
    // The second file has no id20, and the text of the first must not shine through.
    EXPECT_EQ(Language::common::btnYes(), "");
}

// As the start reads it: on a worker thread, and put in use on the loop's.
TEST_F(LanguageTest, AFileReadOnAnotherThreadReplacesEveryTextWhenItIsPutInUse) {
    ASSERT_TRUE(Language::initialize(R"({"id426":"Close", "id20":"Yes"})"));
    const std::string& held = Language::common::btnClose();
    std::optional<Language::TextFile> file;
    // The join comes before any use of file, so the result is complete when this thread looks at
    // it.
    std::thread([&] { file = Language::read(R"({"id426":"Fermer", "id1.one":"chose", "plural":"fr"})"); }).join();
    // Reading alone leaves the table in use untouched.
    EXPECT_EQ(held, "Close");

    ASSERT_TRUE(Language::initialize(std::move(file)));
    EXPECT_EQ(held, "Fermer");
    EXPECT_EQ(Language::common::btnYes(), "");
    EXPECT_EQ(Language::languageOfTexts(), "fr");
    // In French a count below 2 is singular, so 0.5 takes the "one" form.
    EXPECT_EQ(Language::pluralOf(1, 0.5), "chose");
}

TEST_F(LanguageTest, ACountReadsThePluralFormThatTheFilesLanguageAsksFor) {
    struct Spoken {
        std::string_view file, plain;
        /// A list of three forms, and what the lists read for 0, 1, 21 and 1.5: they follow the file's language too.
        std::array<std::string_view, 3> list;
        std::array<std::string_view, 4> listed;
    };
    const Spoken languages[] = {
        {R"({"plural":"en", "id1212":"pcs", "id1212.one":"piece", "id1212.other":"pieces", "id1212.few":"x"})",
         "pcs",
         {"crystal", "crystals", "crystals"},
         {"crystals", "crystal", "crystals", "crystals"}},
        {R"({"plural":"ru", "id1212":"шт.", "id1212.one":"штука", "id1212.few":"штуки", "id1212.many":"штук",
            "id1212.other":"штуки"})",
         "шт.",
         {"кристалл", "кристалла", "кристаллов"},
         {"кристаллов", "кристалл", "кристалл", "кристалла"}},
        {R"({"plural":"de", "id1212":"St.", "id1212.one":"Stück", "id1212.other":"Stücke"})",
         "St.",
         {"Kristall", "Kristalle", "Kristalle"},
         {"Kristalle", "Kristall", "Kristalle", "Kristalle"}},
        {R"({"plural":"fr", "id1212":"pcs", "id1212.one":"pièce", "id1212.other":"pièces"})",
         "pcs",
         {"cristal", "cristaux", "cristaux"},
         {"cristal", "cristal", "cristaux", "cristal"}},
    };
    /// The form that each language of `languages` reads for a count, in that order.
    struct Case {
        double count;
        std::array<std::string_view, 4> forms;
    };
    // The columns follow the order of the languages above. Russian reads 21 like 1, but 111 like
    // 5, because it ends in 11. French treats 0 and 1.5 as singular, and -1 reads like 1 in all
    // four.
    const Case cases[] = {
        {0, {"pieces", "штук", "Stücke", "pièce"}},    {1, {"piece", "штука", "Stück", "pièce"}},
        {2, {"pieces", "штуки", "Stücke", "pièces"}},  {4, {"pieces", "штуки", "Stücke", "pièces"}},
        {5, {"pieces", "штук", "Stücke", "pièces"}},   {11, {"pieces", "штук", "Stücke", "pièces"}},
        {12, {"pieces", "штук", "Stücke", "pièces"}},  {21, {"pieces", "штука", "Stücke", "pièces"}},
        {22, {"pieces", "штуки", "Stücke", "pièces"}}, {111, {"pieces", "штук", "Stücke", "pièces"}},
        {1.5, {"pieces", "штуки", "Stücke", "pièce"}}, {-1, {"piece", "штука", "Stück", "pièce"}},
    };
    for (std::size_t index = 0; index < std::size(languages); ++index) {
        const Spoken& language = languages[index];
        ASSERT_TRUE(Language::initialize(language.file));
        for (const Case& each : cases) {
            EXPECT_EQ(Language::common::thingcut(each.count), each.forms[index]) << language.plain << each.count;
        }
        // Without a count the plain text is read, even when the file has forms.
        EXPECT_EQ(Language::common::thingcut(), language.plain);
        const auto [one, few, many] = language.list;
        // The lists get their language from the loaded file, since nothing here calls
        // setNumeralLanguage. The parentheses around the array keep the macro from splitting it at
        // its commas.
        EXPECT_THAT(
            (std::array{StringUtils::numeral(0, one, few, many), StringUtils::numeral(1, one, few, many),
                        StringUtils::numeral(21, one, few, many), StringUtils::numeralFraction(1.5, one, few, many)}),
            testing::ElementsAreArray(language.listed))
            << language.plain;
    }
}

TEST_F(LanguageTest, ACountWithoutItsFormFallsBackToTheGeneralOneAndThenToThePlainText) {
    // A file of an older pack has no forms and names no rule: every count reads the plain text.
    ASSERT_TRUE(Language::initialize(R"({"id1212":"pcs"})"));
    EXPECT_EQ(Language::common::thingcut(1), "pcs");
    EXPECT_EQ(Language::common::thingcut(7), "pcs");

    ASSERT_TRUE(Language::initialize(R"({"plural":"ru", "id1212":"шт.", "id1212.many":"штук", "id1212.one":7,
                                         "id1212.lots":"x", "id1212x.one":"x", "id99999.one":"x"})"));
    // 3 asks for "few", which the file lacks, and gets the text of "many" before the plain one is
    // considered. The keys with an unknown form or a malformed name are passed over without
    // failing the load.
    EXPECT_EQ(Language::common::thingcut(3), "штук");
    EXPECT_EQ(Language::common::thingcut(1), "7");
    const std::string& held = Language::common::thingcut(5);
    ASSERT_TRUE(Language::initialize(R"({"plural":"ru", "id1212":"шт."})"));
    // The reference belongs to the form, which the new file no longer has, so it turns empty. Only
    // a fresh call falls back to the plain text, so the result of a counted call should not be
    // held across loads.
    EXPECT_EQ(held, "");
    EXPECT_EQ(Language::common::thingcut(5), "шт.");
}

TEST_F(LanguageTest, ABrokenFileKeepsThePreviousTableAndRaisesTheStartDataError) {
    Scope scope;
    std::vector<int> errors;
    listen(scope, ServerStream::ERROR, [&](int code) { errors.push_back(code); });

    EXPECT_FALSE(Language::initialize("<html>"));
    EXPECT_FALSE(Language::isLoaded());

    ASSERT_TRUE(Language::initialize(R"({"id426":"Close"})"));
    // An empty text, a JSON object cut short, and valid JSON that is no object are all refused,
    // and none of them may touch the loaded text.
    for (const char* content : {"", R"({"id426":"Zu")", "[]", "null"}) {
        EXPECT_FALSE(Language::initialize(content)) << content;
        EXPECT_EQ(Language::common::btnClose(), "Close") << content;
    }
    // A bad file read beforehand is refused only when it is put in use.
    EXPECT_FALSE(Language::initialize(Language::read("[]")));
    EXPECT_EQ(Language::common::btnClose(), "Close");
    // One error for each refused load: the first, four in the loop and the last. The successful
    // load adds none.
    EXPECT_EQ(errors, std::vector<int>(6, 501));
}

} // namespace
} // namespace qm
