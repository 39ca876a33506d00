#include "sandbox/pack/texts.hpp"

#include <gmock/gmock.h>

#include "game/language/common.hpp"
#include "game/language/quest_tutorial_client.hpp"
#include "game/language/quest_tutorial_server_mobile.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <algorithm>

namespace qm::pack {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

Texts textsOf(std::string_view source) {
    Texts texts;
    for (const Table& table : parseTables(source, "words.tbl")) texts.addTable(table);
    texts.checkTranslations();
    return texts;
}

class TextsTest : public testing::Test {
protected:
    void TearDown() override { Language::reset(); }
};

TEST_F(TextsTest, TheClientReadsEachLanguageWithEnglishInItsGaps) {
    const Texts texts = textsOf(R"([common]
        getter     | en            | ru
        btnYes     | Yes           | Да
        btnNo      | "No"\nthanks
        shortcut   |               | ед.
        cristall 2 | crystals      | кристаллов)");

    ASSERT_TRUE(Language::initialize(texts.file("ru")));
    EXPECT_EQ(Language::common::btnYes(), "Да");
    EXPECT_EQ(Language::common::btnNo(), "\"No\"\nthanks");
    EXPECT_EQ(Language::common::cristall(2), "кристаллов");

    ASSERT_TRUE(Language::initialize(texts.file("sp")));
    EXPECT_EQ(Language::common::btnYes(), "Yes");
    EXPECT_EQ(Language::common::shortcut(), "");
    EXPECT_THAT(Language::missedKeys(), testing::IsEmpty());

    EXPECT_THAT(texts.unworded(), Contains("common.btnClose"));
    EXPECT_THAT(texts.unworded(), Not(Contains("common.cristall")));
}

TEST_F(TextsTest, PluralFormsReachEachLanguageThatHasThemAndEnglishWhereItsTextIsEnglish) {
    const Texts texts = textsOf(R"([common]
        getter         | en     | ru
        thingcut       | pcs    | шт.
        thingcut one   | piece  | штука
        thingcut few   |        | штуки
        thingcut many  |        | штук
        thingcut other | pieces |
        btnYes         | Yes    | Да)");

    ASSERT_TRUE(Language::initialize(texts.file("ru")));
    EXPECT_EQ(Language::common::thingcut(), "шт.");
    EXPECT_EQ(Language::common::thingcut(21), "штука");
    EXPECT_EQ(Language::common::thingcut(3), "штуки");
    EXPECT_EQ(Language::common::thingcut(1.5), "штук");

    for (const std::string_view language : {"en", "de"}) {
        ASSERT_TRUE(Language::initialize(texts.file(language)));
        EXPECT_EQ(Language::common::thingcut(1), "piece") << language;
        EXPECT_EQ(Language::common::thingcut(21), "pieces") << language;
        EXPECT_EQ(Language::common::thingcut(), "pcs") << language;
    }
    EXPECT_THAT(Language::missedKeys(), testing::IsEmpty());
}

TEST_F(TextsTest, TheSamplePacksLessonsReadInRussian) {
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-ru.json")));
    // Cyrillic letters begin with one of these two bytes in UTF-8.
    const auto isRussian = [](const std::string& text) {
        return std::ranges::any_of(text, [](unsigned char byte) { return byte == 0xd0 || byte == 0xd1; });
    };
    namespace lessons = Language::questTutorialServerMobile;
    for (int type = 1; type <= 19; ++type) {
        EXPECT_TRUE(isRussian(lessons::name(type))) << lessons::name(type);
        EXPECT_TRUE(isRussian(lessons::description(type))) << lessons::description(type);
        EXPECT_TRUE(isRussian(lessons::welcomeDescription(type))) << lessons::welcomeDescription(type);
    }
    namespace client = Language::quest_tutorial_client;
    for (int type = 1; type <= 2; ++type) {
        EXPECT_TRUE(isRussian(client::name(type)) && isRussian(client::description(type)) &&
                    isRussian(client::hint(type)) && isRussian(client::welcomeDescription(type)))
            << type;
    }
}

TEST_F(TextsTest, AWrongRowIsReportedWithItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"getter | en\nbtnMaybe | Maybe", "words.tbl:3: the text table has no getter \"common.btnMaybe\""},
        {"getter | en\nbtnYes 1 | Yes", "words.tbl:3: common.btnYes is no list"},
        {"getter | en\ncristall | gem", "words.tbl:3: common.cristall is a list"},
        {"getter | en\ncristall 3 | gem", "words.tbl:3: common.cristall has the positions 0 to 2"},
        {"getter | en\n | Yes", "words.tbl:3: expected a getter"},
        {"getter | en\nbtnYes | Yes\nbtnYes | Aye", "words.tbl:4: this text is already given at words.tbl:3"},
        {"getter | en | es\nbtnYes | Yes | Si", "words.tbl:3: \"es\" is no language"},
        {"getter | ru\nbtnYes | Да", "words.tbl:3: this translation has no English text"},
        {"getter | en | ru\nlevel | Level {0} | Уровень {1}", "words.tbl:3: the English text has no {1}"},
        {"getter | en\nthingcut two | pair", "words.tbl:3: \"two\" is no plural form"},
        {"getter | en\ncristall one | gem", "words.tbl:3: common.cristall is a list, which has no plural forms"},
        {"getter | en\nthingcut one | a\nthingcut one | b", "words.tbl:4: the form one of common.thingcut is already"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { textsOf("[common]\n" + each.first); }, ThrowsMessage<SourceError>(HasSubstr(each.second)));
    }
}

} // namespace
} // namespace qm::pack
