#include "game/model/chat_message_info.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/scenario/language_screens.hpp"
#include "view/hud/chat_panel.hpp"

#include <fmt/format.h>

#include <iostream>
#include <set>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// A character of a word, in the letters that the offered languages write, its digits and its apostrophe: a row
/// that ends between two of them has cut a word.
bool isOfAWord(char32_t code) {
    return (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z') || (code >= U'0' && code <= U'9') ||
           (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) || (code >= 0x0400 && code <= 0x04FF) ||
           code == U'\'' || code == U'’';
}

/// The realm's rulers speak in the world's chat and in the veteran's alliance's while he looks at his city, in each
/// language that the client offers, on the narrow phone and the tablet: each row of the strip ends between two words,
/// and the top row of a line whose start the strip leaves out begins with a word.
class ChatStripRows : public LanguageScreensInLanguage {
protected:
    /// Notes the lines that the strip shows now: each read, those shown in more than one row, and the rows of those
    /// that end within a word, their breaks as " / ".
    void readStrip() {
        const auto* strip = dynamic_cast<const ChatPanelUI*>(sandbox::Screen::findNamed("chatStrip"));
        ASSERT_NE(strip, nullptr);
        for (const auto* shown : strip->lines()) {
            ASSERT_NE(shown->label(), nullptr);
            const std::u32string rows = text::toUtf32(shown->label()->shownText());
            const std::u32string said = text::toUtf32(shown->line().text);
            _read.insert(shown->line().text);
            if (shown->rows() > 1) _broken.insert(shown->line().text);
            const std::string told = text::replaceAll(text::toUtf8(rows), "\n", " / ");
            for (std::size_t at = rows.find(U'\n'); at != std::u32string::npos; at = rows.find(U'\n', at + 1)) {
                if (at > 0 && at + 1 < rows.size() && isOfAWord(rows[at - 1]) && isOfAWord(rows[at + 1]))
                    _cut.insert(told);
            }
            // A line taller than the rows left shows its end: the words cut from the start of its top row.
            std::u32string seen = rows;
            std::erase(seen, U'\n');
            if (seen.size() < said.size() && said.ends_with(seen)) {
                const char32_t before = said[said.size() - seen.size() - 1];
                if (isOfAWord(before) && isOfAWord(seen.front())) _cut.insert("..." + told);
            }
        }
    }

    std::set<std::string> _read;
    std::set<std::string> _broken;
    std::set<std::string> _cut;
};

INSTANTIATE_TEST_SUITE_P(Screens, ChatStripRows, smallScreensIn({"en", "ru", "de", "fr"}), nameOfScreenInLanguage);

TEST_P(ChatStripRows, BreakBetweenWordsAsTheRulersSpeak) {
    start();
    _hud = sandbox::Screen::panels().size();
    bool pictured = false;
    // A line of the world's chat every one to two and a half minutes, and of the alliance's every one to four: looked
    // at more often than two lines come.
    for (Clock::Duration played{}; played < 40min; played += 15s) {
        advance(15s);
        const std::size_t broken = _broken.size();
        readStrip();
        if (!pictured && _broken.size() > broken) {
            check("chat_strip_rows");
            pictured = true;
        }
    }
    check("chat_strip_rows_last");
    EXPECT_THAT(_cut, IsEmpty()) << "rows of the strip that end within a word";
    EXPECT_GE(_read.size(), 15u) << "the rulers spoke";
    EXPECT_GE(_broken.size(), 3u) << "lines long enough to break";
    std::cout << fmt::format("{} lines read, {} of them in more than one row\n", _read.size(), _broken.size());
}

} // namespace
} // namespace qm::test
