#include "sandbox/pack/texts.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/language/alliance_common.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/building_info_tab.hpp"
#include "game/language/chat_panel.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/location.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/language/moderator_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/quest_tutorial_client.hpp"
#include "game/language/quest_tutorial_server_mobile.hpp"
#include "game/language/system_mail_mobile.hpp"
#include "game/language/tab_alliance_wall.hpp"
#include "game/language/text_table.hpp"
#include "platform/base/json.hpp"
#include "reading.hpp"
#include "sandbox/pack/places.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace qm::pack {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;
using testing::UnorderedElementsAre;

Texts textsOf(std::string_view source) {
    Texts texts;
    for (const Table& table : parseTables(source, "words.tbl")) texts.addTable(table);
    texts.checkTranslations();
    return texts;
}

/// The numbers of the placeholders that the formatter fills, "{0}", "{1}" ..., each as often as the text has it.
std::vector<std::size_t> placeholdersOf(std::string_view text) {
    std::vector<std::size_t> numbers;
    for (auto brace = text.find('{'); brace != text.npos; brace = text.find('{', brace + 1)) {
        const std::string_view rest = text.substr(brace + 1);
        std::size_t number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error == std::errc() && rest.substr(static_cast<std::size_t>(end - rest.data())).starts_with('}')) {
            numbers.push_back(number);
        }
    }
    std::ranges::sort(numbers);
    return numbers;
}

std::string placeholderList(std::string_view text) {
    const std::vector<std::size_t> numbers = placeholdersOf(text);
    if (numbers.empty()) return "none";
    std::string list;
    for (const std::size_t number : numbers) list += (list.empty() ? "{" : " {") + std::to_string(number) + "}";
    return list;
}

/// A member as its table row names it: "common.btnYes", "common.cristall 2" or "common.thingcut few".
std::string rowOf(const std::string& member) {
    static const std::map<Language::Key, std::string> names = [] {
        std::map<Language::Key, std::string> byKey;
        for (const Language::Getter& getter : Language::getters()) {
            for (std::size_t position = 0; position < getter.keys.size(); ++position) {
                byKey[getter.keys[position]] = std::string(getter.topic) + "." + std::string(getter.name) +
                                               (getter.isList ? " " + std::to_string(position) : "");
            }
        }
        return byKey;
    }();
    const std::size_t dot = member.find('.');
    const auto name = names.find(static_cast<Language::Key>(std::stoi(member.substr(2, dot - 2))));
    const std::string form = dot == std::string::npos ? "" : " " + member.substr(dot + 1);
    return (name == names.end() ? member : name->second) + form;
}

/// The English text that stands where a language shows `member`. A plural form that English does not tell apart, or
/// leaves empty, is read as the English reader reads a missing form: the form other, then many, then the plain text.
std::string englishFor(const std::map<std::string, std::string>& english, const std::string& member) {
    const auto textOf = [&english](const std::string& name) -> std::string {
        const auto found = english.find(name);
        return found == english.end() ? "" : found->second;
    };
    const std::size_t dot = member.find('.');
    if (dot == std::string::npos) return textOf(member);
    const std::string plain = member.substr(0, dot);
    for (const std::string& form : {member.substr(dot + 1), std::string("other"), std::string("many")}) {
        if (const std::string text = textOf(plain + "." + form); !text.empty()) return text;
    }
    return textOf(plain);
}

/// The markup of a text: its tags ("<b>", "</font>") and entities ("&amp;"), sorted. A '<' or '&' of running text,
/// "a < b" or "Salt & Iron", is none.
std::vector<std::string> tagsOf(std::string_view text) {
    const auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '#' || c == '/'; };
    std::vector<std::string> tags;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((text[at] != '<' && text[at] != '&') || at + 1 == text.size() || !isNameChar(text[at + 1])) continue;
        const std::size_t end = text.find(text[at] == '<' ? '>' : ';', at + 1);
        const std::string_view inside = text.substr(at + 1, end == text.npos ? 0 : end - at - 1);
        if (end == text.npos || (text[at] == '&' && !std::ranges::all_of(inside, isNameChar))) continue;
        tags.emplace_back(text.substr(at, end - at + 1));
        at = end;
    }
    std::ranges::sort(tags);
    return tags;
}

std::string tagList(std::string_view text) {
    const std::vector<std::string> tags = tagsOf(text);
    return tags.empty() ? "none" : fmt::format("{}", fmt::join(tags, " "));
}

/// What of the English text's layout a translation lost: a line break, or a blank at either edge, which joins it to
/// the text that the reader puts beside it.
std::string lostLayout(std::string_view text, std::string_view english) {
    std::vector<std::string_view> lost;
    if (std::ranges::count(text, '\n') < std::ranges::count(english, '\n')) lost.emplace_back("a line break");
    if (english.starts_with(' ') && !text.starts_with(' ')) lost.emplace_back("the leading blank");
    if (english.ends_with(' ') && !text.ends_with(' ')) lost.emplace_back("the trailing blank");
    return fmt::format("{}", fmt::join(lost, " and "));
}

/// One line for each text of `language` whose placeholders are not those of the English text in its place, or that
/// lost its markup: a translation that drops or adds a placeholder would show a wrong amount or name, or a bare "{1}";
/// one without the blank or break would run into the text after it.
std::vector<std::string> placeholderFaults(std::string_view language, std::string_view file,
                                           std::string_view englishFile) {
    const std::map<std::string, std::string> english = textsIn(englishFile);
    std::vector<std::string> faults;
    for (const auto& [member, text] : textsIn(file)) {
        const std::string reference = englishFor(english, member);
        if (placeholdersOf(text) != placeholdersOf(reference)) {
            faults.push_back(fmt::format("{} {}: \"{}\" has {}, the English \"{}\" has {}", language, rowOf(member),
                                         text, placeholderList(text), reference, placeholderList(reference)));
        }
        if (tagsOf(text) != tagsOf(reference)) {
            faults.push_back(fmt::format("{} {}: \"{}\" has the markup {}, the English \"{}\" has {}", language,
                                         rowOf(member), text, tagList(text), reference, tagList(reference)));
        }
        if (const std::string lost = lostLayout(text, reference); !lost.empty()) {
            faults.push_back(fmt::format("{} {}: \"{}\" lost {} of the English \"{}\"", language, rowOf(member), text,
                                         lost, reference));
        }
    }
    return faults;
}

/// The sources whose texts must be worded in every language that the settings offer: the tables of texts/, and the
/// names and descriptions that the rules' records give the text table. A new source of texts belongs here too.
constexpr std::array<std::string_view, 2> COMPLETE_SOURCES{"texts/", "rules/"};
constexpr std::array<std::string_view, 3> OFFERED_TRANSLATIONS{"ru", "de", "fr"};

/// The places of `texts` that lack `language`, among the sources that must be complete.
std::vector<std::string> gapsOf(const Texts& texts, std::string_view language) {
    std::vector<std::string> gaps;
    for (const std::string& place : texts.untranslated(language)) {
        const auto isComplete = [&place](std::string_view source) { return place.starts_with(source); };
        if (std::ranges::any_of(COMPLETE_SOURCES, isComplete)) gaps.push_back(fmt::format("{} {}", place, language));
    }
    return gaps;
}

/// A text without its tags and entities, whose quotes and semicolons are no reader's.
std::string withoutMarkup(std::string text) {
    for (const std::string& tag : tagsOf(text)) {
        for (auto at = text.find(tag); at != text.npos; at = text.find(tag)) text.erase(at, tag.size());
    }
    return text;
}

/// The sample pack's texts of `language` by member, without their markup.
std::map<std::string, std::string> samplePackTexts(std::string_view language) {
    std::map<std::string, std::string> texts =
        textsIn(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language)));
    for (auto& [member, text] : texts) text = withoutMarkup(text);
    return texts;
}

/// The quotes that a language's texts must not hold: straight ones everywhere, and those of another language.
std::string_view foreignQuotes(std::string_view language) {
    if (language == "de") return "\"«»";
    if (language == "fr") return "\"„“";
    return "\"";
}

bool holdsAny(std::string_view text, std::string_view quotes) {
    for (std::size_t at = 0; at < quotes.size();) {
        std::size_t next = at + 1;
        while (next < quotes.size() && (static_cast<unsigned char>(quotes[next]) & 0xC0) == 0x80) ++next;
        if (text.find(quotes.substr(at, next - at)) != text.npos) return true;
        at = next;
    }
    return false;
}

/// One line for each text of the offered languages that breaks the way its readers write: French signs without their
/// blank, quotes that are not the language's own, three dots for an ellipsis, and a Latin thousand "k" or multiplier
/// "x" in a Russian figure, and a Russian dash after an ordinary blank, where a line could begin with it.
std::vector<std::string> typographyFaults(std::string_view language, const std::map<std::string, std::string>& texts) {
    static const std::regex latinInFigure(R"((\d|\})\s?[kKxX]\b|\b[xX]\s?(\d|\{))");
    std::vector<std::string> faults;
    for (const auto& [member, text] : texts) {
        if (language == "fr") {
            for (const std::string& fault : frenchFaults(text)) {
                faults.push_back(fmt::format("fr {}: \"{}\" has {}", rowOf(member), text, fault));
            }
        }
        if (holdsAny(text, foreignQuotes(language))) {
            faults.push_back(
                fmt::format("{} {}: \"{}\" has quotes of another language", language, rowOf(member), text));
        }
        if (text.find("...") != text.npos) {
            faults.push_back(
                fmt::format("{} {}: \"{}\" has three dots for an ellipsis", language, rowOf(member), text));
        }
        if (language == "ru" && std::regex_search(text, latinInFigure)) {
            faults.push_back(fmt::format("ru {}: \"{}\" has a Latin letter in a figure", rowOf(member), text));
        }
        if (language == "ru" && text.find(" \u2014") != text.npos) {
            faults.push_back(fmt::format("ru {}: \"{}\" has a dash after an ordinary blank", rowOf(member), text));
        }
    }
    return faults;
}

/// The pieces of `text` between its blanks, ordinary or no-break.
std::vector<std::string_view> piecesOf(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t blank = std::min(text.find(' ', at), text.find("\u00A0", at));
        const std::size_t end = std::min(blank, text.size());
        if (end > at) pieces.push_back(text.substr(at, end - at));
        at = end == text.size() ? end : end + (text[end] == ' ' ? 1 : std::string_view("\u00A0").size());
    }
    return pieces;
}

/// Rows whose fill after a colon the rule below reads as a sentence's and that are right as they stand, with why.
const std::map<std::string, std::string_view>& colonFillsKept() {
    static const std::map<std::string, std::string_view> kept{
        // The colon joins two clauses, as the English one does, and the second begins with the player's name.
        {"battleReportDialog.attackFailedPlayerInAlliance", "two clauses"},
        {"battleReportDialog.spyFailedPlayerInAlliance", "two clauses"},
    };
    return kept;
}

/// One line for each name that a text of `language` fills in after a colon inside a sentence, "… и постройте: {1}."
/// or "Du hast besiegt: {0}, Stufe {1}", where the language names the thing where the sentence needs it, in quotes
/// after its kind ("постройте здание «{1}»"). A label and its value stay, "Стоимость: {0}", "Bâtiment : {0}", as do
/// the quest list's short names, "Utiliser : {0}". The colon is a sentence's when the sentence goes on after the fill
/// with words of its own (", Stufe {1}", "de niveau {1}", but not the unit of a count, "{1} ед.") and more than one
/// word stands before the colon, or when the fill ends a sentence with its stop after five words or more: a label is
/// shorter than that, and ends with its value.
/// `skipKept` leaves out the rows of `colonFillsKept`.
std::vector<std::string> colonFillFaults(std::string_view language, const std::map<std::string, std::string>& texts,
                                         bool skipKept = true) {
    static const std::regex fill(R"(:(?: |\xC2\xA0)+\{(\d+)\})");
    static const std::regex sentenceStart(R"(([.!?]|…)(?: |\xC2\xA0)+|\n)");
    static const std::regex sentenceEnd(R"([.!?](?= |\xC2\xA0|$)|\n)");
    const auto hasLetter = [](std::string_view piece) {
        return std::ranges::any_of(piece,
                                   [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
    };
    std::vector<std::string> faults;
    for (const auto& [member, text] : texts) {
        if (skipKept && colonFillsKept().contains(rowOf(member))) continue;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), fill); match != std::sregex_iterator();
             ++match) {
            const std::string_view whole = text;
            const auto colon = static_cast<std::size_t>(match->position());
            std::size_t start = 0;
            const std::string before = text.substr(0, colon);
            for (auto stop = std::sregex_iterator(before.begin(), before.end(), sentenceStart);
                 stop != std::sregex_iterator(); ++stop) {
                start = static_cast<std::size_t>(stop->position() + stop->length());
            }
            const std::size_t captionWords = piecesOf(whole.substr(start, colon - start)).size();
            const std::string rest = text.substr(colon + static_cast<std::size_t>(match->length()));
            std::smatch end;
            const bool stopped = std::regex_search(rest, end, sentenceEnd);
            const std::string_view after = std::string_view(rest).substr(0, stopped ? end.position() : rest.size());
            const std::vector<std::string_view> goesOn = piecesOf(after);
            const char* why = nullptr;
            if (captionWords >= 2 && goesOn.size() >= 2 && std::ranges::any_of(goesOn, hasLetter)) {
                why = "the sentence goes on after it";
            } else if (captionWords >= 5 && stopped && end.str() != "\n" && after.empty()) {
                why = "it ends the sentence";
            }
            if (why) {
                faults.push_back(fmt::format("{} {}: \"{}\" fills {{{}}} after a colon inside a sentence: {}", language,
                                             rowOf(member), text, match->str(1), why));
            }
        }
    }
    return faults;
}

/// The words of a text, split at blanks and at ASCII punctuation, so that "Wand." and "(Wand)" are "Wand".
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words(1);
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) || std::ispunct(static_cast<unsigned char>(c))) {
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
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

TEST_F(TextsTest, ATranslationThatDropsOrRepeatsAPlaceholderIsFound) {
    const Texts texts = textsOf(R"([common]
        getter         | en                  | ru
        btnYes         | Yes, {0}            | Да, {0}
        btnNo          | No {0} of {1}       | Нет: {1}
        btnClose       | Close {0}           | Закрыть {0} и {0}
        btnBack        | {1} before {0}      | {0} после {1}
        cristall 1     | {0} crystals        | {00} кристалла
        cristall 2     | {0} crystals        | {0}} {x} {-1} {0
        thingcut       | {0} pcs             | {0} шт.
        thingcut one   | {0} piece           | {0} штука
        thingcut few   |                     | штуки
        thingcut many  |                     | {0} штук
        thingcut other | {0} pieces          |)");

    EXPECT_THAT(
        placeholderFaults("ru", texts.file("ru"), texts.file("en")),
        UnorderedElementsAre("ru common.btnNo: \"Нет: {1}\" has {1}, the English \"No {0} of {1}\" has {0} {1}",
                             "ru common.btnClose: \"Закрыть {0} и {0}\" has {0} {0}, the English \"Close {0}\" has {0}",
                             "ru common.thingcut few: \"штуки\" has none, the English \"{0} pieces\" has {0}"));
    // A language without a text of its own shows the English one, and so keeps its placeholders.
    EXPECT_THAT(placeholderFaults("de", texts.file("de"), texts.file("en")), IsEmpty());
}

TEST_F(TextsTest, ATranslationThatLosesMarkupIsFound) {
    const Texts texts = textsOf(R"([common]
        getter    | en                      | ru                     | de
        btnYes    | <b>Yes</b>              | <b>Да                  | <b>Ja</b>
        btnNo     | No\nthanks              | Нет, спасибо           | Nein\n\ndanke
        btnClose  | Close:\s                | Закрыть:               | Schließen:\s
        btnBack   | \sback                  | \sназад                | zurück
        btnCancel | Salt & Iron < Gold      | Соль и железо          | Salz &amp; Eisen
        level     | <font color='#ff0000'>{0}</font> | <font color='#00ff00'>{0}</font> | {0})");

    EXPECT_THAT(placeholderFaults("ru", texts.file("ru"), texts.file("en")),
                UnorderedElementsAre(HasSubstr("common.btnYes: \"<b>Да\" has the markup <b>, the English"),
                                     HasSubstr("common.btnNo: \"Нет, спасибо\" lost a line break of"),
                                     HasSubstr("common.btnClose: \"Закрыть:\" lost the trailing blank of"),
                                     HasSubstr("common.level: \"<font color='#00ff00'>{0}</font>\" has the markup")));
    EXPECT_THAT(placeholderFaults("de", texts.file("de"), texts.file("en")),
                UnorderedElementsAre(HasSubstr("common.btnBack: \"zurück\" lost the leading blank of"),
                                     HasSubstr("common.btnCancel: \"Salz &amp; Eisen\" has the markup &amp;, the "
                                               "English \"Salt & Iron < Gold\" has none"),
                                     HasSubstr("common.level: \"{0}\" has the markup none, the English")));
}

TEST_F(TextsTest, ATextWithoutALanguageOrAFormThatTheLanguageTellsApartIsFound) {
    const Texts texts = textsOf(R"([common]
        getter         | en     | ru    | de     | fr
        btnYes         | Yes    | Да    | Ja     | Oui
        btnNo          | No     | Нет   |        | Non
        shortcut       |        | ед.
        thingcut       | pcs    | шт.   | St.    | pcs
        thingcut one   | piece  | штука | Stück  | pièce
        thingcut few   |        | штуки
        thingcut other | pieces |       | Stücke)");

    EXPECT_THAT(texts.untranslated("ru"), UnorderedElementsAre("words.tbl:7 many"));
    EXPECT_THAT(texts.untranslated("de"), UnorderedElementsAre("words.tbl:4"));
    EXPECT_THAT(texts.untranslated("fr"), UnorderedElementsAre("words.tbl:7 other"));
    EXPECT_THAT(texts.untranslated("it"), testing::SizeIs(5));
}

TEST_F(TextsTest, EveryTextOfTheSamplePackSpeaksEveryOfferedLanguage) {
    const Texts texts = gameTexts(Sources(places::sources()));
    for (const std::string_view language : OFFERED_TRANSLATIONS) EXPECT_THAT(gapsOf(texts, language), IsEmpty());
}

TEST_F(TextsTest, EveryTranslationOfTheSamplePackKeepsTheEnglishPlaceholders) {
    const std::string english = test::samplePack().read("settings/language/mobile-en.json");
    for (const std::string_view language : Texts::LANGUAGES) {
        if (language == Texts::ENGLISH) continue;
        const std::string file = test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language));
        EXPECT_THAT(placeholderFaults(language, file, english), IsEmpty());
    }
}

TEST_F(TextsTest, TypographyFaultsAreFoundInEachLanguage) {
    // Each French sign with the no-break space that it needs, the narrow one, an ordinary space and none.
    const std::pair<std::string_view, std::vector<std::string>> french[] = {
        {"Expérience\u00A0: +3, prêt\u00A0? Allez\u00A0! Non\u00A0; 62\u00A0%, +{0}\u00A0%", {}},
        {"«\u00A0mot\u00A0» et «\u202Fmot\u202F», prêt\u202F?", {}},
        {"Expérience : +3", {"an ordinary space before \":\""}},
        {"Attention ; non", {"an ordinary space before \";\""}},
        {"Quête accomplie !", {"an ordinary space before \"!\""}},
        {"Prêt ? Allez\u00A0!", {"an ordinary space before \"?\""}},
        {"Pillé\u00A0: 62 %", {"an ordinary space before \"%\""}},
        {"+{0} % de santé", {"an ordinary space before \"%\""}},
        {"Votre message\u00A0: « {2}\u00A0»", {"an ordinary space after \"«\""}},
        {"Votre message\u00A0: «\u00A0{2} »", {"an ordinary space before \"»\""}},
        {"Quête accomplie!", {"no blank before \"!\""}},
        {"Attention;", {"no blank before \";\""}},
        {"Pillé\u00A0: 62%", {"no blank before \"%\""}},
        {"+{0}% de santé", {"no blank before \"%\""}},
        {"Votre message\u00A0: «{2}»", {"no blank after \"«\"", "no blank before \"»\""}},
        // "à" ends in the byte that ends a no-break space, and is none.
        {"Voilà: oui", {"no blank before \":\""}},
        {"Allez\u00A0!? Quoi\u00A0?!", {}},
        // A clock and an address; two coordinates take their blank as every semicolon does.
        {"à 12:05, voir https://a.b/?p=1", {}},
        {"Terre ({1}\u00A0; {2}) conquise, (12\u00A0; 34)", {}},
        {"Terre ({1}; {2}) conquise", {"no blank before \";\""}},
    };
    for (const auto& [text, expected] : french) {
        std::vector<testing::Matcher<std::string>> faults;
        for (const std::string& fault : expected) {
            faults.push_back(testing::EndsWith(fmt::format(": \"{}\" has {}", text, fault)));
        }
        EXPECT_THAT(typographyFaults("fr", {{"id1", std::string(text)}}), testing::ElementsAreArray(faults)) << text;
    }

    const std::map<std::string, std::string> russian{{"id1", "160,9 k"},
                                                     {"id2", "1 000 еды x2"},
                                                     {"id3", "x{0} к атаке"},
                                                     {"id4", "«Цитата»"},
                                                     {"id5", "Письмо \"Привет\""},
                                                     {"id6", "VIP-очки и Quillmoor xl"},
                                                     {"id7", "Захват 10 тыс."},
                                                     {"id8", "Тег..."},
                                                     {"id9", "Тег…"},
                                                     {"id10", "Дерево горит — камень нет"},
                                                     {"id11", "Дерево горит\u00A0— камень нет"}};
    EXPECT_THAT(typographyFaults("ru", russian),
                UnorderedElementsAre(HasSubstr("\"160,9 k\" has a Latin letter"), HasSubstr("x2\" has a Latin letter"),
                                     HasSubstr("\"x{0} к атаке\" has a Latin letter"),
                                     HasSubstr("Привет\"\" has quotes of another language"),
                                     HasSubstr("\"Тег...\" has three dots for an ellipsis"),
                                     HasSubstr("горит — камень нет\" has a dash after an ordinary blank")));

    const std::map<std::string, std::string> german{{"id1", "Deine Nachricht: „{2}“"},
                                                    {"id2", "Deine Nachricht: \"{2}\""},
                                                    {"id3", "Deine Nachricht: «{2}»"},
                                                    {"id4", "geht's los? Ja!"}};
    EXPECT_THAT(typographyFaults("de", german),
                UnorderedElementsAre(HasSubstr("\"Deine Nachricht: \"{2}\"\" has quotes"),
                                     HasSubstr("«{2}»\" has quotes of another language")));
    // Markup is no text: the quotes of an attribute, and an entity's semicolon, are nobody's.
    EXPECT_THAT(typographyFaults("fr", {{"id1", withoutMarkup("<font color=\"#fff\">Or&amp;fer</font>\u00A0: 3")}}),
                IsEmpty());
}

TEST_F(TextsTest, EveryOfferedLanguageOfTheSamplePackIsWrittenAsItsReadersWrite) {
    for (const std::string_view language : OFFERED_TRANSLATIONS) {
        const std::vector<std::string> faults = typographyFaults(language, samplePackTexts(language));
        EXPECT_TRUE(faults.empty()) << eachOnALine(faults);
    }
    // The French help pages, whose text the help view lays out and wraps as the client's own, each line of the page
    // apart.
    const Sources sources(places::sources());
    for (const std::string& path : sources.list("help/fr", ".html")) {
        const std::string page = sources.read(path);
        const std::string body = withoutMarkup(page.substr(std::min(page.find("<body"), page.size())));
        std::vector<std::string> faults;
        for (const std::string& line : splitList(body, '\n')) {
            for (const std::string& fault : frenchFaults(line))
                faults.push_back(fmt::format("\"{}\" has {}", line, fault));
        }
        EXPECT_TRUE(faults.empty()) << path << ": " << eachOnALine(faults);
    }
    // The French words that every language file holds, which ask for a restart in French once French is chosen.
    for (const std::string_view language : Texts::LANGUAGES) {
        for (const auto& [member, text] : samplePackTexts(language)) {
            if (!rowOf(member).ends_with("_fr")) continue;
            EXPECT_THAT(frenchFaults(text), IsEmpty()) << language << " " << rowOf(member) << ": " << text;
        }
    }
}

TEST_F(TextsTest, ANameFilledInAfterAColonInsideASentenceIsFound) {
    const struct {
        std::string_view language;
        std::string_view text;
        bool found;
    } cases[] = {
        {"ru", "Откройте в меню строительства раздел «{0}» и постройте: {1}.", true},
        {"ru", "Вы разгромили: {0}, уровень {1}", true},
        {"ru", "Чтобы переселить город, нужен предмет: {0}.", true},
        {"ru", "Откройте в меню строительства раздел «{0}» и постройте здание «{1}».", false},
        {"ru", "Стоимость: {0}", false},
        {"ru", "Атака: {0}, уровень {1}", false},
        {"ru", "Постройте и улучшите здания: {0}", false},
        {"ru", "Обучите войска «{0}»: {1} ед.", false},
        {"ru", "Вас долго не было. Выиграно кристаллов: {2}.", false},
        {"de", "Du hast besiegt: {0}, Stufe {1}", true},
        {"de", "Öffne im Baumenü den Bereich „{0}“ und baue: {1}.", true},
        {"de", "Greife auf der Weltkarte an: {0} der Stufe {1}.", true},
        {"de", "Öffne im Baumenü den Bereich „{0}“ und baue das Gebäude „{1}“.", false},
        {"de", "Kosten: {0}", false},
        {"de", "{0}: {1} der Stufe {2}", false},
        {"de", "Gefunden: {0} ({1}), {2} Stk.", false},
        {"fr", "Ouvrez la section «\u00A0{0}\u00A0» du menu de construction et construisez\u00A0: {1}.", true},
        {"fr", "Vous avez vaincu\u00A0: {0}, niveau {1}", true},
        {"fr", "Sur la carte du monde, attaquez : {0} de niveau {1}.", true},
        {"fr", "Bâtiment\u00A0: {0}", false},
        {"fr", "Utiliser\u00A0: {0}", false},
        {"fr", "Attaquer\u00A0: {0} de niveau {1}", false},
        {"fr", "Vous avez vaincu {0} de niveau {1}", false},
        {"fr", "{0} a atteint le niveau {1}. Cristaux pour votre amitié\u00A0: {2}.", false},
    };
    for (const auto& [language, text, found] : cases) {
        const auto faults = colonFillFaults(language, {{"id1", std::string(text)}});
        EXPECT_EQ(faults.size(), found ? 1u : 0u) << language << ": " << text;
        for (const std::string& fault : faults) EXPECT_THAT(fault, HasSubstr(std::string(text))) << "the row's text";
    }
    // A row that the rule misreads is kept by its name, with the reason beside it.
    EXPECT_THAT(colonFillFaults("de", {{"id1", "Deine Armee ist vor „{0}“ ({1}) umgekehrt: {2} gehört jetzt zu "
                                               "deiner Allianz."}}),
                testing::SizeIs(1));
}

TEST_F(TextsTest, NoOfferedLanguageOfTheSamplePackFillsANameInAfterAColonInsideASentence) {
    for (const std::string_view language : OFFERED_TRANSLATIONS) {
        const std::vector<std::string> faults = colonFillFaults(language, samplePackTexts(language));
        EXPECT_TRUE(faults.empty()) << eachOnALine(faults);
    }
    // Each row kept is a row of the client's, and one that the rule would find.
    const std::string english = test::samplePack().read("settings/language/mobile-en.json");
    std::set<std::string> rows;
    for (const auto& [member, text] : textsIn(english)) rows.insert(rowOf(member));
    std::set<std::string> found;
    for (const std::string_view language : OFFERED_TRANSLATIONS) {
        for (const std::string& fault : colonFillFaults(language, samplePackTexts(language), false)) {
            for (const auto& [row, why] : colonFillsKept()) {
                if (fault.starts_with(fmt::format("{} {}: ", language, row))) found.insert(row);
            }
        }
    }
    for (const auto& [row, why] : colonFillsKept()) {
        EXPECT_THAT(rows, Contains(row)) << why;
        EXPECT_THAT(found, Contains(row)) << "the rule no longer finds it: " << why;
    }
}

/// Each language calls one thing by one word: the rows of a group read alike, and no text holds a word that another
/// stands for.
TEST_F(TextsTest, EveryOfferedLanguageOfTheSamplePackNamesOneThingByOneWord) {
    const std::map<std::string_view, std::vector<std::string_view>> displacedWords{
        // A woman leads an alliance as well as a man: its head is "das Oberhaupt". Its wall is a pinboard.
        // Scouts (Späher) spy a place out as the button says it: "ausspähen". A place of the map is a "Ort", held
        // or not, and a wonder is a "Weltwunder", as the map names it.
        {"de",
         {"Anführer", "Anführers", "Anführern", "Allianzwand", "auskundschaften", "Auskundschaften",
          "auszukundschaften", "ausgekundschaftet", "Kundschafte", "Gebiet", "Gebiets", "Gebietes", "Gebiete", "Wunder",
          "Wunders"}},
        // The blocked players are a black list, as every other screen names them. An army is "армия"; the troops
        // in it are "войска", which the singular "войско" would blur. A city is moved ("перенести", "перенос"), as
        // its tile's button says, and the wheel of fortune has the building's name in the menu too.
        {"ru",
         {"Игнор", "войско", "Войско", "войску", "Войску", "войском", "войске", "переселить", "переселите", "переселён",
          "переселился", "переселение", "Переезд", "переезд", "Переехать", "Рулетка"}},
        // A city is moved ("déplacer", "déplacement"), on the map's button as in the dialog that it opens.
        {"fr", {"Déménager", "déménager", "déménagement", "Déménagement", "déménagé"}},
    };
    for (const std::string_view language : OFFERED_TRANSLATIONS) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        namespace common = Language::common;
        // The buy of a thing at once, with crystals, on every screen that offers it.
        EXPECT_EQ(common::btnBuyNowCaption(), common::buyCaption());
        EXPECT_EQ(Language::buildingInfoTab::btnBuyNowCaption(), common::buyCaption());
        // What a thing costs.
        EXPECT_EQ(common::priceNew(), common::price());
        EXPECT_EQ(Language::buildingInfoTab::costCaptionDD(), common::price() + common::doubleDot());
        // A level in brackets after a name: the academy's research list as its own page's title.
        EXPECT_EQ(Language::commonMobile::levelLabel(), " " + Language::levelInBrackets("{0}"));
        // The leader's rank, and taking a player off the black list.
        EXPECT_EQ(Language::allianceMobile::labelLider(), Language::allianceCommon::rangList(1));
        EXPECT_EQ(Language::mailDialogMobile::recoverSelected(), Language::chatPanel::blackListRemove());
        // The letter that bans a player from the chat, in the mailbox and in the moderator's hands.
        EXPECT_EQ(Language::moderatorDialog::subjectLetter(), Language::systemMailMobile::caption(2));
        // An event's camp, as the map names it, in the report captions.
        for (int event = 1; event <= 3; ++event) {
            EXPECT_EQ(Language::battleReportDialog::oplotCrazies(event), Language::location::eventName(event));
            EXPECT_EQ(Language::battleReportDialog::crazyOplot(event), Language::location::eventName(event));
        }
        // The alliance's wall, by the name of its tab.
        EXPECT_THAT(Language::systemMailMobile::caption(14), HasSubstr(Language::tabAllianceWall::name()));

        for (const auto& [member, text] : samplePackTexts(language)) {
            for (const std::string& word : wordsOf(text)) {
                EXPECT_THAT(displacedWords.at(language), Not(Contains(word))) << rowOf(member) << ": " << text;
            }
        }
    }
    EXPECT_THAT(Language::missedKeys(), IsEmpty());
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
