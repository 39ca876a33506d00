#include "game/model/chat_message_info.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/chat.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/language_screens.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/windows/logical_stage.hpp"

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

/// The room of a row of the strip: its list, beside the button, is the stage less 140 wide, and an alliance line's
/// words begin after its picture.
constexpr double LIST_WIDTH = LogicalStage::WIDTH - 140;
constexpr double ALLIANCE_PICTURE = 40;

/// The realm's rulers speak in the world's chat and in the veteran's alliance's while he looks at his city, in each
/// language that the client offers, on the narrow phone and the tablet: each line of the strip begins with its
/// speaker, each row ends between two words and within its room, and a line with more rows than the strip shows ends
/// its last row shown in an ellipsis.
class ChatStripRows : public LanguageScreensInLanguage {
protected:
    /// Notes the lines that the strip shows now: each read, those shown in more than one row, the rows of those that
    /// end within a word, their breaks as " / ", the lines that do not begin with their speaker or do not show that
    /// they go on, and the rows that run past their room.
    void readStrip() {
        const auto* strip = dynamic_cast<const ChatPanelUI*>(sandbox::Screen::findNamed("chatStrip"));
        ASSERT_NE(strip, nullptr);
        for (const auto* shown : strip->lines()) {
            ASSERT_NE(shown->label(), nullptr);
            const BitmapText& label = *shown->label();
            const std::u32string rows = text::toUtf32(label.shownText());
            _read.insert(shown->line().text);
            if (shown->rows() > 1) _broken.insert(shown->line().text);
            if (shown->wholeRows() > 2) _longer.insert(shown->line().text);
            const std::string told = text::replaceAll(text::toUtf8(rows), "\n", " / ");
            for (std::size_t at = rows.find(U'\n'); at != std::u32string::npos; at = rows.find(U'\n', at + 1)) {
                if (at > 0 && at + 1 < rows.size() && isOfAWord(rows[at - 1]) && isOfAWord(rows[at + 1]))
                    _cut.insert(told);
            }
            // The head of what was said, its speaker first; where rows are left out, an ellipsis says so.
            std::string seen = text::toUtf8(rows);
            std::erase(seen, '\n');
            const std::string speaker = chatLineLook(shown->line(), ChatPalette::STRIP).sender;
            if (!seen.starts_with(speaker)) _headless.insert(told);
            if (shown->wholeRows() > shown->rows() && !seen.ends_with("\u2026")) _endless.insert(told);
            const bool ofAlliance = shown->line().type == model::ChatMessageInfo::TYPE_ALLIANCE;
            const double room = LIST_WIDTH - (ofAlliance ? ALLIANCE_PICTURE : 0);
            for (const Rect& row : label.selectionRects(0, rows.size())) {
                const double right = label.x() + row.right() - (ofAlliance ? ALLIANCE_PICTURE : 0);
                if (right > room + 0.5) _wide.insert(fmt::format("{} ({:.0f} of {:.0f})", told, right, room));
            }
        }
    }

    /// The strip's line of these words, if it shows them.
    static const MessageChatLittle* shownLine(const std::string& words) {
        const auto* strip = dynamic_cast<const ChatPanelUI*>(sandbox::Screen::findNamed("chatStrip"));
        if (!strip) return nullptr;
        for (const auto* line : strip->lines()) {
            if (line->line().text == words) return line;
        }
        return nullptr;
    }

    /// Of the server's rulers among `ids`, the one with the longest name as the strip shows it.
    static const sandbox::Player* longestNamed(const sandbox::Realm& realm, const std::vector<int>& ids) {
        const sandbox::Player* longest = nullptr;
        std::size_t length = 0;
        for (const int id : ids) {
            const auto found = realm.players.find(id);
            if (found == realm.players.end() || !found->second.bot) continue;
            const sandbox::Alliance* alliance = sandbox::allianceOf(realm, id);
            const std::size_t own =
                text::length((alliance ? alliance->tag : "") + found->second.firstName + found->second.lastName);
            if (own > length) longest = &found->second;
            length = std::max(length, own);
        }
        return longest;
    }

    std::set<std::string> _read;
    std::set<std::string> _broken;
    std::set<std::string> _longer;
    std::set<std::string> _cut;
    std::set<std::string> _headless;
    std::set<std::string> _endless;
    std::set<std::string> _wide;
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
    EXPECT_GE(_read.size(), 15u) << "the rulers spoke";
    EXPECT_GE(_broken.size(), 3u) << "lines long enough to break";

    // Then every line that the rulers have, of the world's chat and of the alliance's, said by the one of them whose
    // name takes the most room.
    const std::size_t worldLines = sandbox::realmPlan().chat.size();
    const std::size_t allianceLines = sandbox::realmPlan().allianceChat.size();
    std::size_t fed = 0;
    std::set<std::string> longerFed;
    bool longPictured = false;
    for (std::size_t row = 0; row < worldLines + allianceLines; ++row) {
        const bool ofAlliance = row >= worldLines;
        std::string words;
        change([&](sandbox::Turn& turn) {
            // The rulers hold their own tongues meanwhile, so that no line of theirs pushes this one off the strip.
            for (auto& [id, ruler] : turn.realm.players) {
                std::erase_if(ruler.jobs, [](const sandbox::Job& job) {
                    return job.kind == "botWorldLine" || job.kind == "botAllianceLine";
                });
            }
            std::vector<int> ids;
            if (ofAlliance) {
                const sandbox::Alliance* alliance = sandbox::allianceOf(turn.realm, turn.player.id);
                if (!alliance) return;
                for (const auto& [id, rank] : alliance->members) ids.push_back(id);
            } else {
                for (const auto& [id, ruler] : turn.realm.players) ids.push_back(id);
            }
            const sandbox::Player* speaker = longestNamed(turn.realm, ids);
            if (!speaker) return;
            const auto phrase =
                sandbox::spokenBy(sandbox::said(ofAlliance ? sandbox::lineKey("alliance_chat", row - worldLines)
                                                           : sandbox::lineKey("chat", row)),
                                  speaker->id);
            words = sandbox::wordedIn(turn.realm, _code, phrase);
            if (ofAlliance) {
                sandbox::sayInAlliance(turn, *speaker, phrase);
            } else {
                sandbox::say(turn, *speaker, 0, phrase);
            }
        });
        ASSERT_FALSE(words.empty()) << "a ruler to say line " << row;
        // The realm tells it with the next view that the client asks for; the rulers may speak meanwhile.
        for (Clock::Duration waited{}; waited < 2min && !shownLine(words); waited += 1s) advance(1s);
        const MessageChatLittle* shown = shownLine(words);
        ASSERT_NE(shown, nullptr) << "the strip shows " << words;
        readStrip();
        ++fed;
        if (shown->wholeRows() > 2) longerFed.insert(words);
        if (!longPictured && shown->wholeRows() > 2) {
            check("chat_strip_head");
            tap("#chatStrip");
            wait("chatDialog");
            check("chat_strip_window");
            closeAll();
            longPictured = true;
        }
    }
    check("chat_strip_fed");
    EXPECT_EQ(fed, worldLines + allianceLines);

    EXPECT_THAT(_cut, IsEmpty()) << "rows of the strip that end within a word";
    EXPECT_THAT(_headless, IsEmpty()) << "lines of the strip that do not begin with who speaks";
    EXPECT_THAT(_endless, IsEmpty()) << "lines of the strip cut short without an ellipsis";
    EXPECT_THAT(_wide, IsEmpty()) << "rows of the strip wider than their room";
    std::cout << fmt::format("{} lines read, {} of them in more than one row; of the {} lines of the rulers, {} take "
                             "more than two rows in {} at {}:\n",
                             _read.size(), _broken.size(), fed, longerFed.size(), _code, std::get<0>(GetParam()).width);
    for (const auto& line : longerFed) std::cout << "  " << line << "\n";
}

} // namespace
} // namespace qm::test
