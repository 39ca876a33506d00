#include "platform/base/text.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "support/view/in_time_zone.hpp"
#include "support/view/view_test.hpp"
#include "view/components/mail/base_mail_data.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/components/mail/counter.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using MailComponents = ViewTest;

TEST(MailDate, IsTheDevicesLocalTimeWithTwoDigitsForAllButTheYear) {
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

TEST_F(MailComponents, ChatLinesBreakBetweenCharactersWithinTheirWidthAndKeepMarkersAsTyped) {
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
