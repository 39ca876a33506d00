#include "game/language/language.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/game_utils.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "platform/display/text/text_layout.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/in_time_zone.hpp"
#include "support/view/view_test.hpp"
#include "view/components/mail/base_mail_data.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/components/mail/counter.hpp"
#include "view/components/mail/wall.hpp"

#include <gmock/gmock.h>

#include <sstream>

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using MailComponents = ViewTest;

// In the form of a language file that has no pattern of a date.
TEST(MailDate, IsTheDevicesLocalTimeWithTwoDigitsForAllButTheYear) {
    Language::reset();
    struct Case {
        const char* zone;
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", 1709629620, "09:07 / 05.03.2024"},  // a morning in March
        {"MSK-3", 1709629620, "12:07 / 05.03.2024"}, // the same moment three hours east
        {"UTC0", 1704067200, "00:00 / 01.01.2024"},  // midnight of New Year
        {"EST5", 1704067200, "19:00 / 31.12.2023"},  // which is still the old year in the west
        {"UTC0", 0, "00:00 / 01.01.1970"},
    };
    for (const auto& [zone, seconds, text] : cases) {
        InTimeZone local(zone);
        EXPECT_EQ(BaseMailData::getDate(seconds), text) << zone << " " << seconds;
    }
}

// A letter's date is written as its language writes one, beside the time in the language's order; a report's
// stands under the time, and a wall's beside it with the year in two digits.
TEST(MailDate, IsWrittenAsItsLanguageWritesADate) {
    const test::InTimeZone utc("UTC0");
    constexpr double JUNE_FIRST = 1748772000; // 1 June 2025, 10:00
    struct Case {
        std::string language, letter, report, wall;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "10:00, 01/06/2025", "10:00 \n01/06/2025", "01/06/25"},
             {"ru", "10:00 / 01.06.2025", "10:00 \n01.06.2025", "01.06.25"},
             {"de", "01.06.2025, 10:00", "10:00 \n01.06.2025", "01.06.25"},
             {"fr", "01/06/2025 à 10:00", "10:00 \n01/06/2025", "01/06/25"},
         }) {
        SCOPED_TRACE(each.language);
        ASSERT_TRUE(Language::initialize(
            test::samplePack().read(fmt::format("settings/language/mobile-{}.json", each.language))));
        EXPECT_EQ(BaseMailData::getDate(JUNE_FIRST), each.letter);
        EXPECT_EQ(GameUtils::getDate1(JUNE_FIRST), each.report);
        model::ChatMessageInfo line;
        line.time = JUNE_FIRST;
        const auto record = WallRecord::of(line, false);
        EXPECT_EQ(record.timeString, "10:00");
        EXPECT_EQ(record.dateString, each.wall);
    }
    Language::reset();
}

TEST_F(MailComponents, ACounterWidensForItsNumberAndNeverNarrowsAgain) {
    auto counter = stage().add<Counter>();
    counter->setAmount(3); // before the build
    runFrames(2);
    const double narrow = counter->width();
    EXPECT_GT(narrow, 0);
    EXPECT_TRUE(shows("3"));

    counter->setAmount(1'234'567);
    runFrames(1);
    const double wide = counter->width();
    EXPECT_GT(wide, narrow);
    counter->setAmount(7);
    runFrames(1);
    EXPECT_EQ(counter->width(), wide);
    EXPECT_TRUE(shows("7"));
}

} // namespace
} // namespace qm::test

namespace qm::test {
namespace {

TEST_F(MailComponents, ChatLinesBreakWithinTheirWidthAndKeepMarkersAsTyped) {
    const auto style = TextStyle::narrow(40).withBold(TextStyle::white(40));
    // As drawn: without the markers of the name's run.
    const auto widest = [&](std::string markup) {
        markup.erase(0, 3);
        markup.erase(markup.find("</b>"), 4);
        double widest = 0;
        double line = 0;
        for (const char32_t code : text::toUtf32(markup)) {
            if (code == U'\n') {
                line = 0;
                continue;
            }
            line += style.font->glyph(code) ? style.font->advance(code) * 40 / style.font->nativeSize() : 0;
            widest = std::max(widest, line);
        }
        return widest;
    };
    struct Case {
        std::string name;
        std::string words;
        bool broken;
    };
    const Case cases[] = {
        {"Osric: ", "Good morrow", false},
        {"Osric: ", std::string(2000, 'm'), true},
        {std::string(300, 'W') + ": ", "hi", true},
        {"<b>x</b>: ", "a lone </b> & <i>", false},
    };
    for (const auto& [name, words, broken] : cases) {
        const std::string markup =
            chatLineMarkup({.sender = name}, words, style, ChatBreaks{.width = 720, .breakAt = 704});
        EXPECT_EQ(markup.find('\n') != std::string::npos, broken) << name;
        // The bold run of the name is the only markup; the player's own markers are guarded.
        EXPECT_EQ(markup.rfind("<b>", 0), 0u) << name;
        EXPECT_EQ(std::count(markup.begin(), markup.end(), '<') - 2,
                  std::count(name.begin(), name.end(), '<') + std::count(words.begin(), words.end(), '<'));
        EXPECT_LT(widest(markup), 720) << name;
    }
}

/// The room that a text takes in a font at size 30, by the advances that the font stores.
double advanceAt30(const BitmapFont& font, std::u32string_view text) {
    double sum = 0;
    for (const char32_t code : text) sum += font.glyph(code) ? font.advance(code) * 30 / font.nativeSize() : 0;
    return sum;
}

// Lines break at their last blank, which the break replaces, and only a word longer than a line is broken within.
TEST_F(MailComponents, WordsGoWholeToTheNextLineUnlessTheyAreLongerThanALine) {
    const auto style = TextStyle::narrow(30);
    const BitmapFont& font = *style.font;
    const auto advance = [&font](std::u32string_view text) { return advanceAt30(font, text); };
    const auto wordsOf = [](const std::string& text) {
        std::vector<std::string> words;
        std::string word;
        for (const char c : text + " ") {
            if (c != ' ' && c != '\n')
                word += c;
            else if (!word.empty())
                words.push_back(std::exchange(word, {}));
        }
        return words;
    };
    // The mark lies halfway through the "d" of "need".
    const double breakAt = advance(U"Welcome to the moor, neighbour! If you nee") + advance(U"d") / 2;
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string longWord(120, 'm');
    const Case cases[] = {
        {"Welcome to the moor, neighbour! If you need a hand or a word of advice, write to me here.",
         {"Welcome to the moor, neighbour! If you", "need a hand or a word of advice, write to me", "here."}},
        {"short", {"short"}},
    };
    for (const auto& [text, lines] : cases) {
        const std::string broken = brokenByAdvance(text, style, breakAt);
        std::vector<std::string> shown;
        std::istringstream in(broken);
        for (std::string line; std::getline(in, line);) shown.push_back(line);
        EXPECT_THAT(shown, ElementsAreArray(lines)) << text;
        EXPECT_EQ(wordsOf(broken), wordsOf(text)) << "no word is broken: " << text;
    }
    // A text that goes on after a name begins its first word on a new line rather than break it.
    const auto named = style.withBold(TextStyle::white(30));
    const std::u32string name = U"<b>Osric the Tall of the Moor: </b>";
    const double nameWidth = drawnAdvance(name, named);
    EXPECT_THAT(rowsByAdvance(name + U"neighbourliness", named, nameWidth + advance(U"neigh")),
                ElementsAre(U"<b>Osric the Tall of the Moor: ", U"</b>neighbourliness"));
    // A word longer than a line is broken where it reaches the end, and nothing but the blanks that became breaks is
    // lost: the first one, and the last where the "b" does not fit after the word's end.
    const std::string broken = brokenByAdvance("a " + longWord + " b", style, breakAt);
    std::string joined = broken;
    std::erase(joined, '\n');
    EXPECT_THAT(joined, AnyOf(Eq("a" + longWord + "b"), Eq("a" + longWord + " b")));
    EXPECT_GT(std::ranges::count(broken, '\n'), 2);
    for (std::size_t from = 0, to; from < broken.size(); from = to + 1) {
        to = std::min(broken.find('\n', from), broken.size());
        EXPECT_LE(advance(text::toUtf32(broken.substr(from, to - from))), breakAt + 1e-6);
    }
}

// French sets a blank before : ; ! ? % and » and after «, a no-break space in the client's texts and an ordinary one
// as a player types it. Each line here is as wide that it would break right before its sign, or right after its «:
// the sign stays on its word's line, as the word stays on the line of its «.
TEST_F(MailComponents, NoLineBeginsWithAFrenchSignOrEndsWithItsOpeningQuote) {
    const auto style = TextStyle::narrow(30);
    const BitmapFont& font = *style.font;
    const auto advance = [&font](std::u32string_view text) { return advanceAt30(font, text); };
    const struct {
        std::u32string text;
        std::size_t breakBefore; ///< the character that the line's end reaches into
        std::u32string kept;     ///< what stands on one line
    } cases[] = {
        {U"Tu viens demain ?", 16, U"demain ?"},
        {U"Tu viens demain\u00A0?", 16, U"demain\u00A0?"},
        {U"Tu viens demain\u202F?", 16, U"demain\u202F?"},
        {U"Tu viens demain\u00A0?", 15, U"demain\u00A0?"},
        {U"Il dit : oui", 7, U"dit :"},
        {U"Au pont ; vite", 8, U"pont ;"},
        {U"Oh allez ! Allez", 9, U"allez !"},
        {U"Pillé 62 %", 9, U"62 %"},
        {U"Pillé 62\u00A0%", 9, U"62\u00A0%"},
        {U"Il dit « oui »", 13, U"oui »"},
        {U"Il dit « oui »", 9, U"« oui"},
        {U"Il dit «\u00A0oui\u00A0»", 9, U"«\u00A0oui"},
        // A word longer than the line is broken within, but its sign goes with its last letter.
        {U"demain\u00A0?", 7, U"n\u00A0?"},
        {U"demain ?", 7, U"n ?"},
    };
    for (const auto& [text, breakBefore, kept] : cases) {
        const double breakAt = advance(text.substr(0, breakBefore)) + advance(text.substr(breakBefore, 1)) / 2;
        const std::u32string broken = text::toUtf32(brokenByAdvance(text::toUtf8(text), style, breakAt));
        const std::string shown = text::toUtf8(broken);
        EXPECT_NE(broken, text) << shown << ": it breaks";
        EXPECT_NE(broken.find(kept), std::u32string::npos) << shown;
        for (std::size_t at = broken.find(U'\n'); at != std::u32string::npos; at = broken.find(U'\n', at + 1)) {
            const std::size_t first = broken.find_first_not_of(U' ', at + 1);
            const std::size_t last = broken.find_last_not_of(U' ', at - 1);
            ASSERT_TRUE(first != std::u32string::npos && last != std::u32string::npos) << shown;
            EXPECT_FALSE(keepTogether(broken[last], broken[first])) << shown;
        }
    }
}

// A word of signs alone, as a player may type, has no place that keeps them to a letter: it breaks where each line is
// full, as any word longer than a line does, rather than at its line's first character.
TEST_F(MailComponents, AWordOfSignsAloneFillsEachLine) {
    const auto style = TextStyle::narrow(30);
    const BitmapFont& font = *style.font;
    const double breakAt = 5 * advanceAt30(font, U"!") + 1;
    for (const std::u32string& text : {std::u32string(20, U'!'), std::u32string(20, U'?'), std::u32string(15, U'«')}) {
        const std::string broken = brokenByAdvance(text::toUtf8(text), style, breakAt);
        std::vector<std::u32string> lines(1);
        for (const char32_t code : text::toUtf32(broken)) {
            if (code == U'\n') {
                lines.emplace_back();
            } else {
                lines.back().push_back(code);
            }
        }
        for (std::size_t line = 0; line + 1 < lines.size(); ++line) {
            EXPECT_GT(advanceAt30(font, lines[line] + lines[line + 1].substr(0, 1)), breakAt) << broken;
        }
    }
}

TEST(ShownWords, AnothersLineIsCutAtItsCountOfCharactersOrLinesWithAnEllipsis) {
    const std::string breaks = [] {
        std::string text;
        for (int line = 0; line < 300; ++line) text += "row\n";
        return text;
    }();
    const std::pair<std::string, std::string> cases[] = {
        {"Good day", "Good day"},
        {std::string(10, 'm'), std::string(10, 'm')},
        {std::string(11, 'm'), std::string(10, 'm') + "\u2026"},
        {"ж" + std::string(12, 'y'), "ж" + std::string(9, 'y') + "\u2026"},
        {"a\nb\nc", "a\nb\u2026"},
        {breaks, "row\nrow\u2026"},
        {"", ""},
    };
    for (const auto& [words, shown] : cases) EXPECT_EQ(shownWords(words, 10, 2), shown) << words.substr(0, 12);
}

} // namespace
} // namespace qm::test
