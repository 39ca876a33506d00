#include "game/core/events/chat.hpp"
#include "game/core/events/game.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/buildings.hpp"
#include "game/language/common.hpp"
#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/building_data.hpp"
#include "platform/base/json.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/markup.hpp"
#include "platform/display/text/text_block.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/hud/attack_panel.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/hud/city_progress_panel.hpp"
#include "view/hud/countdown_icon_panels.hpp"
#include "view/hud/edit_bars.hpp"
#include "view/hud/quest_icon_panel.hpp"
#include "view/hud/resources_panel.hpp"
#include "view/hud/state_icon_panels.hpp"
#include "view/hud/top_bars.hpp"
#include "view/windows/base_dialog.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "hud_test.hpp"

namespace qm {
namespace {

using namespace testing;
using B = BuildingData;
using model::ChatMessageInfo;
using model::Task;

// --- The level ring

// The fill picture is 90 high, with a clear rim of 10 above and 9 below.
TEST_F(HudTest, TheLevelRingFillsFromTheBottomByTheShareOfTheLevelsExperience) {
    const auto ring = show<LevelProgress>();
    const auto fill = ring->find<Image>("levelFill");
    const std::vector<std::tuple<double, double, double>> tops{
        {0, 100, 81}, {50, 100, 45.5}, {100, 100, 10}, {250, 100, 0}, {10, 0, 81}};
    for (const auto& [xp, figure, top] : tops) {
        ring->update(7, xp, figure);
        EXPECT_EQ(fill->y(), top) << xp << " of " << figure;
        EXPECT_EQ(fill->y() + fill->height(), 90) << xp << " of " << figure;
    }
    EXPECT_TRUE(shows("7"));
}

// --- The chat strip

class ChatStripTest : public HudTest {
protected:
    using HudTest::HudTest;

    static std::shared_ptr<ChatMessageInfo> line(std::string firstName, std::string text, int userId = 77) {
        return std::make_shared<ChatMessageInfo>(
            ChatMessageInfo{.userId = userId, .firstName = std::move(firstName), .text = std::move(text)});
    }
    static void say(const std::shared_ptr<ChatMessageInfo>& line) { dispatch(ManagerStream::ADD_CHAT_MESSAGE, line); }
    void dockOnTheCityBar() {
        open<BottomPanel>(Panels::BOTTOM_PANEL);
        ChatPanel::addToBottomPanel();
        runFrames(2);
    }
};

TEST_F(ChatStripTest, KeepsLinesFromItsOpeningAndDropsThoseThatAreWithdrawn) {
    open<ChatPanel>(Panels::CHAT_PANEL);
    const auto early = line("Aldric", "Anyone selling stone?");
    say(early); // before any bar has shown the strip
    EXPECT_THAT(UserProxy::iPhoneChatMessages(), ElementsAre(early));

    dockOnTheCityBar();
    EXPECT_TRUE(shows("Anyone selling stone?"));
    const auto rude = line("Grub", "you all stink");
    say(rude);
    runFrames(2);
    EXPECT_TRUE(shows("you all stink"));

    dispatch(ManagerStream::REMOVE_CHAT_MESSAGE, rude);
    runFrames(2);
    EXPECT_THAT(UserProxy::iPhoneChatMessages(), ElementsAre(early));
    EXPECT_FALSE(shows("you all stink"));
    EXPECT_TRUE(shows("Anyone selling stone?"));
    saveScreenshot("chat_strip");
}

TEST_F(ChatStripTest, ShowsWhatAnotherPlayerTypedAsHeTypedItAndOpensTheChatAtATap) {
    open<ChatPanel>(Panels::CHAT_PANEL);
    dockOnTheCityBar();
    say(line("<b>Lord</b>", "</b>bow <b>down"));
    runFrames(2);
    EXPECT_THAT(plainTexts(), Contains("<b>Lord</b>: </b>bow <b>down"));

    registerPanel<BaseDialog>(Panels::CHAT_DIALOG);
    tap(Point(300, LogicalStage::height() - BottomBar::HEIGHT - ChatPanel::HEIGHT / 2));
    EXPECT_TRUE(PanelManager::isOpen(Panels::CHAT_DIALOG));
}

/// The strip's lines, newest first.
std::vector<const MessageChatLittle*> stripLines(const Sprite& stage) {
    const auto strip = stage.find<ChatPanelUI>("chatStrip");
    return strip ? strip->lines() : std::vector<const MessageChatLittle*>{};
}

/// What a line of the strip shows, without its markup, as cut.
std::string shownText(const MessageChatLittle& line) {
    return line.label() ? line.label()->shownText() : "";
}

// The strip shows the newest lines in whole rows, and of a line with more rows than are left its first, the last of
// them ending in an ellipsis: who speaks and how he begins, never a row cut by the window's edge.
TEST_F(ChatStripTest, ShowsTheHeadOfTheNewestLinesInWholeRows) {
    open<ChatPanel>(Panels::CHAT_PANEL);
    dockOnTheCityBar();
    const std::string tale = "They say the old mill has a cellar, and every spring some fool digs for gold under it "
                             "and finds only clay, stones and the bones of the last fool who dug.";
    struct Shown {
        std::string start;
        std::string end;
    };
    struct Said {
        std::shared_ptr<ChatMessageInfo> line;
        std::vector<Shown> shown; ///< the strip's lines from the top
    };
    const std::vector<Said> table{
        {line("Helga", "Good hunting."), {{"Helga: Good hunting.", "Good hunting."}}},
        {line("Helga", tale), {{"Helga: They say the old mill", "\u2026"}}},
        {line("Aldric", "Aye."), {{"Helga: They say", "\u2026"}, {"Aldric: Aye.", "Aye."}}},
        {line("Aldric", "Two rows of words from old Aldric, who never says a thing short"),
         {{"Aldric: Two rows", "a thing short"}}},
    };
    for (const auto& [said, expected] : table) {
        say(said);
        runFrames(2);
        auto lines = stripLines(stage());
        std::ranges::reverse(lines);
        ASSERT_EQ(lines.size(), expected.size()) << said->text;
        int rows = 0;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            std::string text = shownText(*lines[index]);
            std::erase(text, '\n');
            rows += lines[index]->rows();
            EXPECT_GE(lines[index]->y(), -2) << "the top of a line lies within the window: " << text;
            EXPECT_TRUE(text.starts_with(expected[index].start)) << text;
            EXPECT_TRUE(text.ends_with(expected[index].end)) << text;
            EXPECT_EQ(text.find("..."), std::string::npos) << text;
        }
        EXPECT_LE(rows, ChatPanelUI::ROWS) << said->text;
        if (said->text == tale) saveScreenshot("chat_strip_long");
        if (said->text == tale) EXPECT_GT(lines.front()->wholeRows(), ChatPanelUI::ROWS) << "the tale is longer";
    }
}

/// The strip's line's text.
const BitmapText* textOf(const MessageChatLittle& line) {
    return line.label();
}

/// The strip's fonts at its size; the colours do not matter here.
const TextStyle& stripStyle() {
    static const TextStyle style = TextStyle::narrow(31).withBold(TextStyle::white(31));
    return style;
}

/// The advances of a piece of markup at the strip's size, without kerning: of the characters that its fonts have,
/// those of the bold run in the bold font; the markers, which are not drawn, take none.
double fontAdvance(std::u32string_view text, const TextStyle& style) {
    double sum = 0;
    bool bold = false;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(U"<b>") || text.substr(at).starts_with(U"</b>")) {
            bold = text[at + 1] == U'b';
            at += bold ? 3 : 4;
            continue;
        }
        const BitmapFont& font = bold ? *style.bold->font : *style.font;
        sum += font.glyph(text[at]) ? font.advance(text[at]) * style.scale() : 0;
        ++at;
    }
    return sum;
}

std::u32string_view withoutEndingBlanks(std::u32string_view row) {
    while (row.ends_with(U' ')) row.remove_suffix(1);
    return row;
}

std::u32string_view firstWordOf(std::u32string_view row) {
    return row.substr(0, row.find(U' '));
}

/// The rows of a text as laid out, markers included.
std::vector<std::u32string> rowsOfText(const BitmapText& text) {
    std::vector<std::u32string> rows(1);
    for (const char32_t code : text::toUtf32(text.text())) {
        if (code == U'\n') {
            rows.emplace_back();
        } else {
            rows.back().push_back(code);
        }
    }
    return rows;
}

/// The part of a line within the strip's list: where its words begin, and how far its widest row reaches.
double rightEdgeOf(const MessageChatLittle& line) {
    const auto* text = textOf(line);
    return text ? line.x() + text->x() + text->textSize().width : 0;
}

// A line that shows fewer rows than it has ends the last row it shows in an ellipsis within the row's room: after the
// row's last word where the ellipsis has room after it, else after the words before it, or within a row of one word.
// The rows here are the line's own, each just short of the room, so that the ellipsis has none left after them.
TEST_F(ChatStripTest, EndsTheLastRowThatItShowsInAnEllipsisWithinItsRoom) {
    open<ChatPanel>(Panels::CHAT_PANEL);
    dockOnTheCityBar();
    const double list = LogicalStage::WIDTH - 140;
    const auto style = TextStyle::narrow(31);
    // The longest text of `piece` repeated that is narrower than the list.
    const auto fill = [&](const std::string& piece) {
        std::string row;
        while (make<BitmapText>(row + piece, style)->width() < list - 2) row += piece;
        return row;
    };
    for (const std::string& row : {fill("mm "), fill("m")}) {
        SCOPED_TRACE(row);
        const bool ofWords = row.ends_with(' ');
        say(line("Helga", "Hi\n" + row + "\nand more"));
        runFrames(2);
        const auto lines = stripLines(stage());
        ASSERT_FALSE(lines.empty());
        const auto& shown = *lines.front();
        EXPECT_EQ(shown.rows(), ChatPanelUI::ROWS);
        EXPECT_EQ(shown.wholeRows(), 3);
        EXPECT_LE(rightEdgeOf(shown), list) << "the ellipsis is within the room";
        const std::string text = shownText(shown);
        const std::string last = text.substr(text.find('\n') + 1);
        ASSERT_TRUE(last.ends_with("\u2026")) << text;
        const std::string kept = last.substr(0, last.size() - std::string("\u2026").size());
        EXPECT_TRUE(row.starts_with(kept)) << text;
        EXPECT_GT(kept.size(), row.size() / 2) << text;
        if (ofWords) EXPECT_EQ(row.substr(kept.size(), 1), " ") << "cut after a word: " << text;
    }
}

// However a line is made, the strip shows its head, the speaker first, in at most its rows and within its room, and
// in a time that grows with the line's length alone: a name with no words, a name longer than its rows, breaks in
// the text, a word longer than a row, letters written with a combining mark, which a cut leaves whole, a script that
// the font lacks, and lines of a hundred thousand characters, blanks among them.
TEST_F(ChatStripTest, ShowsTheHeadOfAnyLineWithinItsRowsAndItsRoom) {
    const double list = LogicalStage::WIDTH - 140;
    const auto repeated = [](std::string_view piece, std::size_t times) {
        std::string text;
        for (std::size_t count = 0; count < times; ++count) text += piece;
        return text;
    };
    // A row of letters that leaves the ellipsis no room after them.
    std::string full;
    while (fontAdvance(text::toUtf32(full + "m"), stripStyle()) < list - 2) full += 'm';
    const struct {
        std::string name;
        std::string words;
    } cases[] = {
        {"Helga", ""},
        {std::string(100, 'M'), ""},
        {"Helga", "a\nb\nc"},
        {"Helga", "\n\n\n"},
        {"Helga", std::string(200, 'm')},
        {"Helga", repeated("e\u0301", 400)},
        {"Helga", repeated("e\u0301\u0323", 300)},
        {"Helga", repeated("\u05E9\u05DC\u05D5\u05DD ", 300)},
        {"Helga", std::string(100000, 'm')},
        {"Helga", repeated("mm ", 33000)},
        {"Helga", repeated("\u4E00", 100000)},
        {"Helga", std::string(40, 'm') + repeated("\u4E00", 100000) + std::string(100, 'm')},
        {"Helga", "Quoi" + std::string(100000, ' ') + "?"},
        // A row that its font's letters fill, and then a hundred thousand letters that the font lacks.
        {"Helga", "Hi\n" + full + repeated("\u4E00", 100000) + "\nand more"},
    };
    for (const auto& [name, words] : cases) {
        SCOPED_TRACE(name.substr(0, 12) + ": " + words.substr(0, 24) + " (" + std::to_string(words.size()) + ")");
        const auto started = std::chrono::steady_clock::now();
        const auto shown = make<MessageChatLittle>(line(name, words), list, ChatPanelUI::ROWS);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_LE(shown->rows(), ChatPanelUI::ROWS);
        EXPECT_LE(rightEdgeOf(*shown), list) << "within the room";
        std::string seen = shownText(*shown);
        std::erase(seen, '\n');
        std::string whole = name + ": " + words;
        std::erase(whole, '\n');
        const std::string ellipsis = "\u2026";
        const bool cut = shown->wholeRows() > shown->rows();
        EXPECT_EQ(seen.ends_with(ellipsis), cut) << seen.substr(0, 80);
        if (cut) seen.resize(seen.size() - ellipsis.size());
        ASSERT_TRUE(whole.starts_with(seen)) << seen.substr(0, 80);
        EXPECT_GE(seen.size(), std::min({whole.size(), name.size() + 2, std::size_t(40)}))
            << "the speaker shows: " << seen;
        // No letter is shown without the marks that it is written with.
        const std::u32string rest = text::toUtf32(whole.substr(seen.size()));
        if (!rest.empty()) EXPECT_FALSE(rest.front() >= 0x300 && rest.front() < 0x370) << seen.substr(0, 80);
    }
}

// A line is left whole up to 720, or up to the room that the list leaves its words where that is less, so that the
// list's edge never cuts a row; a wider line is broken before the word at which its characters' advances, at the size
// drawn, pass 0.88 of 720, or that width less the blank that ends a row where that is less. On a list 940 wide the
// figures are 720 and 633.6; on the 628 of a 768 wide stage a line between 628 and 720 wide is broken too, which the
// list's clip would otherwise cut, and a row holds up to 612, or 572 after an alliance's picture.
TEST_F(ChatStripTest, BreaksALineWiderThanItsRoomBeforeTheWordWhereItsCharactersAsDrawnPassTheMark) {
    const auto& style = stripStyle();
    struct Case {
        double list;
        int type;
        double whole;   ///< the widest row left whole
        double atLeast; ///< of the line's natural width
        bool broken;
    };
    constexpr int WORLD = ChatMessageInfo::TYPE_WORLD;
    constexpr int ALLIANCE = ChatMessageInfo::TYPE_ALLIANCE;
    const Case cases[] = {
        {940, WORLD, 720, 695, false},   {940, WORLD, 720, 721, true},     {940, ALLIANCE, 720, 695, false},
        {940, ALLIANCE, 720, 721, true}, {628, WORLD, 628, 603, false},    {628, WORLD, 628, 629, true},
        {628, WORLD, 628, 695, true},    {628, ALLIANCE, 588, 563, false}, {628, ALLIANCE, 588, 589, true},
        {628, ALLIANCE, 588, 695, true},
    };
    for (const auto& [list, type, whole, atLeast, broken] : cases) {
        const std::string trace = fmt::format("list {}, type {}, at least {}", list, type, atLeast);
        SCOPED_TRACE(trace);
        EXPECT_DOUBLE_EQ(MessageChatLittle::wholeWidth(list, type == ALLIANCE), whole);
        // The first of a growing text whose natural width reaches the mark.
        const auto natural = TextStyle::narrow(31).withBold(TextStyle::white(31));
        std::string words = "Who rides with me";
        while (make<BitmapText>("<b>Helga: </b>" + words, natural)->width() < atLeast)
            words += words.size() % 6 ? "o" : " ";
        auto said = line("Helga", words);
        said->type = type;
        const auto shown = make<MessageChatLittle>(said, list, 10);
        const auto& text = *textOf(*shown);
        const std::string plain = "Helga: " + said->text;
        std::string seen = text.shownText();
        std::erase(seen, '\n');
        EXPECT_EQ(seen, plain) << "nothing is cut or lost";
        EXPECT_LE(rightEdgeOf(*shown), list) << "no row runs past the list";
        const auto rows = rowsOfText(text);
        EXPECT_EQ(rows.size() > 1, broken) << text.text();
        if (!broken) continue;
        EXPECT_DOUBLE_EQ(text.width(), whole);
        const double breakAt = std::min(0.88 * 720, whole - 16);
        // Its words are shorter than a row: each row ends with a blank, and the next row's first word would have
        // passed the mark.
        for (std::size_t index = 0; index < rows.size(); ++index) {
            EXPECT_LE(fontAdvance(withoutEndingBlanks(rows[index]), style), breakAt) << index;
            if (index + 1 == rows.size()) continue;
            EXPECT_TRUE(rows[index].ends_with(U' ')) << text::toUtf8(rows[index]);
            EXPECT_GT(fontAdvance(rows[index], style) + fontAdvance(firstWordOf(rows[index + 1]), style), breakAt)
                << index;
        }
    }
}

// A French sign keeps to its word across the blank before it, as a word keeps to its «: each line here passes its
// mark at its sign, or right after its «, and the next row takes the sign's word along; of a word longer than a row,
// the characters that the sign keeps to, where the word began on the row before.
TEST_F(ChatStripTest, NoRowBeginsWithAFrenchSignOrEndsWithItsOpeningQuote) {
    const auto& style = stripStyle();
    const std::u32string name = U"<b>Helga\u00A0: </b>";
    const struct {
        std::u32string words;
        std::size_t breakBefore; ///< the character of the words that the row's end reaches into
        std::vector<std::u32string> rows;
    } cases[] = {
        {U"Tu viens demain ?", 16, {name + U"Tu viens ", U"demain ?"}},
        {U"Tu viens demain\u00A0?", 16, {name + U"Tu viens ", U"demain\u00A0?"}},
        {U"Tu viens demain\u202F?", 15, {name + U"Tu viens ", U"demain\u202F?"}},
        {U"Au pont ; vite", 8, {name + U"Au ", U"pont ; vite"}},
        {U"Pillé 62 %", 9, {name + U"Pillé ", U"62 %"}},
        {U"Il dit « oui »", 9, {name + U"Il dit ", U"« oui »"}},
        {U"Il dit «\u00A0oui\u00A0»", 13, {name + U"Il dit ", U"«\u00A0oui\u00A0»"}},
        {U"Il dit oui", 7, {name + U"Il dit ", U"oui"}},
        // A name whose colon would begin a row, and whose first word began on no row before: the name is broken by
        // its characters, and the words after it go on at the blank.
        {U"Salut", 0, {U"<b>Helg", U"a\u00A0: ", U"</b>Salut"}},
    };
    for (const auto& [words, breakBefore, rows] : cases) {
        const std::u32string markup = name + words;
        // The name's colon, as the case with no words before its break has it.
        const std::size_t at = breakBefore > 0 ? name.size() + breakBefore : name.find(U':');
        const double breakAt = fontAdvance(markup.substr(0, at), style) + fontAdvance(markup.substr(at, 1), style) / 2;
        EXPECT_THAT(rowsByAdvance(markup, style, breakAt), ElementsAreArray(rows)) << text::toUtf8(words);
    }
}

/// The mark that the font's own advances pass at the character of the markup at `at`: halfway through it.
double markAt(std::u32string_view markup, std::size_t at, const TextStyle& style) {
    return fontAdvance(markup.substr(0, at), style) + fontAdvance(markup.substr(at, 1), style) / 2;
}

// A line is broken before the word at which its count passes the mark, in every language, the name's run too: a marker
// goes with the word after it, a blank calls for no break, and a character that the font lacks counts nothing but
// belongs to its word. A word longer than a row is broken by its characters, as many as a row holds.
TEST_F(ChatStripTest, BreaksBeforeTheWordThatPassesTheMark) {
    const auto& style = stripStyle();
    const auto& font = *style.font;
    constexpr char32_t LACKED = U'\u4E00';
    ASSERT_EQ(font.glyph(LACKED), nullptr);
    const std::u32string name = U"<b>Helga: </b>";
    const std::u32string longWord(60, U'm');
    const struct {
        std::u32string markup;
        std::u32string passesAt; ///< the first piece of the markup that begins with the character that passes the mark
        std::vector<std::u32string> rows;
    } cases[] = {
        {name + U"Who took the last cart of wood?", U"e last", {name + U"Who took ", U"the last cart of ", U"wood?"}},
        {name + U"They will not try again.", U"n.", {name + U"They will not try ", U"again."}},
        {name + U"die Knochen des letzten Narren", U"n des", {name + U"die ", U"Knochen des ", U"letzten Narren"}},
        {name + U"Говорят, терпение — добродетель", U"ль", {name + U"Говорят, терпение — ", U"добродетель"}},
        // The word after the name begins at its closing marker.
        {name + U"sur la lande", U"ur la", {U"<b>Helga: ", U"</b>sur la ", U"lande"}},
        {U"<b>Helga the Tall: </b>Hi", U"ll:", {U"<b>Helga the ", U"Tall: </b>Hi"}},
        // The blank that passes the mark ends its row.
        {name + U"Who took the last", U" the", {name + U"Who took ", U"the last"}},
        {name + U"Who took th" + LACKED + U"e last",
         U"e last",
         {name + U"Who took ", U"th" + std::u32string(1, LACKED) + U"e last"}},
        // Two blanks end the row together; a no-break space and a hyphen join their words into one.
        {name + U"Who took  the last", U"e last", {name + U"Who took  ", U"the last"}},
        {name + U"Who took\u00A0the last", U"e last", {name + U"Who ", U"took\u00A0the last"}},
        {name + U"Who took the Nord-Ost-Tor", U"Ost", {name + U"Who took the ", U"Nord-Ost-Tor"}},
        // A break in the text starts a row, whose count starts anew.
        {name + U"Who took\nthe last cart", U"e last", {name + U"Who took", U"the last cart"}},
        // A word longer than a row is broken after its last hyphen or dash on the row, where it has one, but not
        // after the hyphen that is written not to break.
        {U"Kreuzritterhauptmann-Stellvertreterin da", U"tellv", {U"Kreuzritterhauptmann-", U"Stellvertreterin da"}},
        {U"Stellvertreter\u2014Kreuzritterhauptmann", U"ann", {U"Stellvertreter\u2014", U"Kreuzritterhauptmann"}},
        {U"Kreuzritterhauptmann\u2011Stellvertreterin", U"tellv", {U"Kreuzritterhauptmann\u2011S", U"tellvertreterin"}},
        // What fits stays whole, up to the mark itself.
        {name + U"Who took it?", U"", {name + U"Who took it?"}},
    };
    for (const auto& [markup, passesAt, rows] : cases) {
        const double mark = passesAt.empty() ? fontAdvance(markup, style)
                                             : markAt(markup, markup.find(passesAt, name.size() - 4), style);
        EXPECT_THAT(rowsByAdvance(markup, style, mark), ElementsAreArray(rows)) << text::toUtf8(markup);
    }

    // A word longer than a row goes to a row of its own, where it is broken by its characters.
    const std::u32string overlong = name + U"Hi " + longWord + U" ok";
    const double mark = markAt(overlong, overlong.find(U'm') + 4, style);
    const auto perRow = static_cast<std::size_t>(mark / fontAdvance(U"m", style));
    std::vector<std::u32string> expected{name + U"Hi "};
    for (std::size_t at = 0; at < longWord.size(); at += perRow) expected.push_back(longWord.substr(at, perRow));
    if (fontAdvance(expected.back() + U" ok", style) <= mark) {
        expected.back() += U" ok";
    } else {
        expected.back() += U" ";
        expected.emplace_back(U"ok");
    }
    EXPECT_THAT(rowsByAdvance(overlong, style, mark), ElementsAreArray(expected));

    // A sign held to its word across a long run of blanks, as a thumb left on the space bar types it, is laid out in
    // one walk: in a blink, and with every character kept.
    const std::u32string held = name + U"Quoi" + std::u32string(20000, U' ') + U"?";
    const auto started = std::chrono::steady_clock::now();
    const auto heldRows = rowsByAdvance(held, style, 633.6);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    std::u32string joined;
    for (const auto& row : heldRows) joined += row;
    EXPECT_EQ(joined, held);

    // A long line at the strip's own mark: its words whole, each row ended by a blank, and no row that the next
    // row's first word would have fitted on.
    const double breakAt = MessageChatLittle::breakAt(MessageChatLittle::WHOLE_WIDTH);
    EXPECT_DOUBLE_EQ(breakAt, 633.6);
    const std::u32string tale = U"<b>Helga: </b>They say the old mill has a cellar, and every spring some fool digs "
                                U"for gold under it and finds only clay, stones and the bones of the last fool.";
    const auto told = rowsByAdvance(tale, style, breakAt);
    ASSERT_GE(told.size(), 3u);
    std::u32string whole;
    for (std::size_t index = 0; index < told.size(); ++index) {
        whole += told[index];
        EXPECT_LE(fontAdvance(withoutEndingBlanks(told[index]), style), breakAt) << index;
        if (index + 1 == told.size()) continue;
        EXPECT_TRUE(told[index].ends_with(U' ')) << text::toUtf8(told[index]);
        EXPECT_GT(fontAdvance(told[index], style) + fontAdvance(firstWordOf(told[index + 1]), style), breakAt) << index;
    }
    EXPECT_EQ(whole, tale) << "a break takes no character";
}

// The markers take no room, and a break never falls within one: not in a name longer than a row either, which is
// broken by its characters.
TEST_F(ChatStripTest, BreaksANameLongerThanARowBetweenItsCharactersAndNeverWithinAMarker) {
    const auto& style = stripStyle();
    const double breakAt = MessageChatLittle::breakAt(MessageChatLittle::WHOLE_WIDTH);
    // Names long enough that the mark falls about the name's closing marker, for one length or another.
    for (int length = 40; length < 70; ++length) {
        const std::u32string markup = U"<b>" + std::u32string(length, U'm') + U": </b>and the rest of the words";
        std::size_t at = 0;
        for (const auto& row : rowsByAdvance(markup, style, breakAt)) {
            at += row.size();
            for (const std::u32string_view marker : {U"<b>", U"</b>"}) {
                const auto start = markup.find(marker, 1);
                if (start != std::u32string::npos) EXPECT_FALSE(at > start && at < start + marker.size()) << length;
            }
        }
    }

    open<ChatPanel>(Panels::CHAT_PANEL);
    dockOnTheCityBar();
    say(line(std::string(100, 'M'), "Aye."));
    runFrames(2);
    const auto lines = stripLines(stage());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->rows(), ChatPanelUI::ROWS);
    const auto& shown = *textOf(*lines.front());
    std::string seen = shown.shownText();
    std::erase(seen, '\n');
    EXPECT_EQ(seen.find_first_not_of('M'), seen.size() - std::string("\u2026").size()) << seen;
    EXPECT_GE(seen.size(), 40u) << seen;
    EXPECT_TRUE(shown.text().starts_with("<b>")) << "the head of a long name is in its bold: " << shown.text();
}

// The lines of the realm's rulers in Russian and French, on both shapes of screen: the strip shows the head of the
// newest, whole or broken into its rows, and no row runs past the strip's list.
class ChatStripOnScreen : public ChatStripTest, public WithParamInterface<PixelSize> {
protected:
    ChatStripOnScreen() : ChatStripTest(LOADED, GetParam()) {}
};

TEST_P(ChatStripOnScreen, ShowsTheHeadOfTheRulersLinesInRussianAndFrench) {
    struct Said {
        std::string language;
        std::vector<std::string> lines; ///< of Osric, of Cedric in his alliance's channel, of Osric again
    };
    const Said said[] = {
        {"ru",
         {"Говорят, терпение\u00A0— добродетель; мои катапульты с этим не согласны.",
          "Не верьте тому, чьи стены выше его амбара.", "Мы их кормим. Им у нас нравится."}},
        {"fr",
         {"Ne vous fiez jamais à qui bâtit ses murs plus haut que son grenier.",
          "On me dit que la patience est une vertu ; mes catapultes ne sont pas d'accord.", "Nous les nourrissons."}},
    };
    for (const auto& [language, lines] : said) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-" + language + ".json")));
        UserProxy::iPhoneChatMessages().clear();
        open<ChatPanel>(Panels::CHAT_PANEL);
        dockOnTheCityBar();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const bool ofCedric = index == 1;
            auto spoken = line(ofCedric ? "Cedric" : "Osric", lines[index]);
            spoken->lastName = ofCedric ? "the Tall" : "Crowe";
            if (ofCedric) spoken->type = ChatMessageInfo::TYPE_ALLIANCE;
            if (ofCedric) spoken->teg = "[WLF] ";
            say(spoken);
            runFrames(2);
            const auto shown = stripLines(stage());
            ASSERT_FALSE(shown.empty());
            std::string seen = shownText(*shown.front());
            std::erase(seen, '\n');
            const std::string whole = spoken->teg + spoken->firstName + " " + spoken->lastName +
                                      Language::common::doubleDot() + " " + spoken->text;
            if (seen.ends_with("\u2026")) seen.resize(seen.size() - std::string("\u2026").size());
            EXPECT_TRUE(whole.starts_with(seen)) << seen;
            EXPECT_GE(seen.size(), spoken->text.size() / 2) << seen;
            for (const auto* strip : shown) {
                const auto& text = *textOf(*strip);
                const Rect window = strip->parent()->transformTo(nullptr).apply(*strip->parent()->clipRect());
                for (const Rect& row : text.selectionRects(0, text::toUtf32(text.shownText()).size())) {
                    const Rect letters = text.transformTo(nullptr).apply(row);
                    EXPECT_TRUE(window.contains(letters))
                        << text.shownText() << ": " << letters.y << ".." << letters.bottom() << " of " << window.y
                        << ".." << window.bottom();
                }
            }
            saveScreenshot(fmt::format("chat_strip_{}_{}_{}", language, GetParam().width, index));
        }
        PanelManager::closeAll();
        settle();
    }
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

INSTANTIATE_TEST_SUITE_P(Screens, ChatStripOnScreen, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

// A message of many lines, or a ban that takes many back, is laid out once when it has been handled: each line built
// the strip anew, so that a server's message of ten thousand lines built twenty thousand of them.
TEST_F(ChatStripTest, LaysItselfOutOnceForAMessageOfManyLinesAsForTheLastOfThem) {
    open<ChatPanel>(Panels::CHAT_PANEL);
    dockOnTheCityBar();
    Scope scope;
    int built = 0;
    stage().on(scope, Events::ADDED, [&](const DisplayEvent& added) {
        if (dynamic_cast<const MessageChatLittle*>(&added.target())) ++built;
    });
    std::vector<std::shared_ptr<ChatMessageInfo>> said;
    for (int number = 0; number < 500; ++number) said.push_back(line("Helga", fmt::format("Word {}", number)));
    for (const auto& each : said) say(each);
    // The newest go again, as a ban takes its player's lines back.
    for (auto each = said.end() - 100; each != said.end(); ++each) dispatch(ManagerStream::REMOVE_CHAT_MESSAGE, *each);
    runFrames(2);
    EXPECT_LE(built, ChatPanelUI::ROWS);
    const auto lines = stripLines(stage());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(shownText(*lines.front()), "Helga: Word 399");
    EXPECT_EQ(UserProxy::iPhoneChatMessages().size(), 400u);
}

// --- The city's bottom bar

TEST_F(HudTest, TheCampButtonOpensTheCampOrOffersToBuildOne) {
    registerPanel<BaseDialog>(Panels::BUILDING_DIALOG);
    const auto bar = open<BottomPanel>(Panels::BOTTOM_PANEL);
    const auto camp = bar->find<Button>("campButton");
    tap(camp);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, Language::alertDialogDescription::notEnoughtTrainingCamp());
    tapText("No");
    EXPECT_FALSE(alert());

    build(B::TRAINING_CAMP_1, 3);
    tap(camp);
    EXPECT_TRUE(PanelManager::isOpen(Panels::BUILDING_DIALOG));
    EXPECT_TRUE(camp->isSelected());
    EXPECT_TRUE(bar->find("closeDialogsButton")->visible());
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, B::TRAINING_CAMP_1)),
              "1");

    tap(bar->find("closeDialogsButton"));
    EXPECT_FALSE(PanelManager::isOpen(Panels::BUILDING_DIALOG));
    EXPECT_FALSE(camp->isSelected());
    EXPECT_TRUE(bar->find("worldButton")->visible());
}

// --- The list of running work

struct WorkWithoutItsBuilding {
    int taskType;
    std::string_view tile;
    int building;
};

class ProgressTileTest : public HudTest, public WithParamInterface<WorkWithoutItsBuilding> {
protected:
    void startWork() {
        const model::Queue head(1, "w", 600, 900);
        if (GetParam().taskType == Task::RESEARCH) {
            user().queueResearches.push_back(std::make_shared<model::QueueResearch>(head, "r", 1));
            tasks().startTask(Task::RESEARCH, user().queueResearches.back());
        } else {
            user().queueArmors.push_back(std::make_shared<model::QueueArmors>(head, 1));
            tasks().startTask(Task::ARMOR, user().queueArmors.back());
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Work, ProgressTileTest,
                         Values(WorkWithoutItsBuilding{Task::RESEARCH, "researchTile", B::ACADEMY},
                                WorkWithoutItsBuilding{Task::ARMOR, "craftTile", B::FORGE_1}));

TEST_P(ProgressTileTest, OpensItsBuildingOnlyWhereTheCityHasOne) {
    registerPanel<BaseDialog>(Panels::BUILDING_DIALOG);
    startWork();
    const auto panel = open<CityProgressPanel>(Panels::CITY_PROGRESS_PANEL);
    advance(1s);
    const auto tile = panel->find(GetParam().tile);
    ASSERT_TRUE(tile);

    tap(centerOf(tile) - Point(100, 0));
    EXPECT_FALSE(PanelManager::isOpen(Panels::BUILDING_DIALOG));

    build(GetParam().building);
    tap(centerOf(tile) - Point(100, 0));
    EXPECT_TRUE(PanelManager::isOpen(Panels::BUILDING_DIALOG));
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, GetParam().building)),
              "1");
}

TEST_F(HudTest, AProgressTileEmptiesItsBarOnceItHasLeftSoThatWorkWithoutACountdownShowsNoneOfTheOld) {
    user().queueResearches.push_back(std::make_shared<model::QueueResearch>(model::Queue(1, "w", 600, 900), "r", 1));
    tasks().startTask(Task::RESEARCH, user().queueResearches.back());
    const auto panel = open<CityProgressPanel>(Panels::CITY_PROGRESS_PANEL);
    advance(2s);
    const auto tile = panel->find<Sprite>("researchTile");
    ASSERT_TRUE(tile);
    const auto bar = tile->find<LabeledProgressBar>("progressBar");
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->value(), 0);

    user().queueResearches.clear();
    tasks().removeTask(1, Task::RESEARCH, "w");
    advance(2s);
    EXPECT_FALSE(tile->visible());
    EXPECT_EQ(bar->value(), 0);

    // The next research is known before its countdown is: the tile comes back with an empty bar.
    user().queueResearches.push_back(std::make_shared<model::QueueResearch>(model::Queue(1, "x", 600, 900), "r", 1));
    user().queueArmors.push_back(std::make_shared<model::QueueArmors>(model::Queue(1, "a", 600, 900), 1));
    tasks().startTask(Task::ARMOR, user().queueArmors.back());
    advance(2s);
    EXPECT_TRUE(tile->visible());
    EXPECT_EQ(tile->x(), 0);
    EXPECT_EQ(bar->value(), 0);
}

// --- Beneath a dialog over the whole screen

// Left out of the picture, the panels write no figures and countdowns for nobody, and from the first second that finds
// them so they do not even hear the seconds; seen again, before any picture and without waiting for the next second,
// they show the stock and the times left as they are then, and go on following them.
TEST_F(HudTest, PanelsLeftOutOfThePictureShowTheirFiguresAndTimesAsTheyAreOnceSeenAgain) {
    user().queueResearches.push_back(std::make_shared<model::QueueResearch>(model::Queue(1, "w", 600, 900), "r", 1));
    tasks().startTask(Task::RESEARCH, user().queueResearches.back());
    city().listDailyBonus.push_back(std::make_shared<model::DailyBonusInfo>(model::DailyBonusInfo{"d", 1, 1, 1}));
    tasks().startTask(Task::DAILY_BONUS, std::make_shared<model::Queue>(1, "d", 300, 86400));
    const auto research = UserProxy::findTask(1, Task::RESEARCH, "w");
    const auto chestTask = UserProxy::getDailyBonusTask();
    ASSERT_TRUE(research && chestTask);
    const std::vector<Ref<DisplayObject>> panels{
        open<RightResourcesPanel>(Panels::RIGHT_RESOURCES_PANEL), open<ChestIconPanel>(Panels::CHEST_PANEL),
        open<CityProgressPanel>(Panels::CITY_PROGRESS_PANEL), open<BoostIconPanel>(Panels::BOOST_PANEL),
        open<AttackPanel>(Panels::ATTACK_PANEL)};
    // The game's clock, which is not running here.
    const auto seconds = [this](int count) {
        for (int second = 0; second < count; ++second) {
            advance(1s);
            dispatch(ManagerStream::UPDATE_TIME);
        }
    };
    const auto listeners = [] { return ManagerStream::Bus::dispatcher().listenerCount(); };
    seconds(1);
    const auto figure = [](double value) { return MathEX::numberToString(toInt(value)); };
    auto& stock = city().resources.value;
    stock.set(GameConstants::WOOD, 1234);
    seconds(1);
    ASSERT_TRUE(shows(figure(1234))) << PrintToString(plainTexts());
    const std::string chestBefore = GameUtils::getTimeToStringUniversal(chestTask->timeLeftSecond());
    ASSERT_TRUE(shows(chestBefore));
    const std::size_t listening = listeners();

    for (const auto& panel : panels) display().setUnseen(*panel, true);
    stock.set(GameConstants::WOOD, 56789);
    seconds(1);
    EXPECT_EQ(listeners(), listening - panels.size()) << "each panel hears the seconds no more";
    seconds(2);
    EXPECT_EQ(listeners(), listening - panels.size());
    for (const auto& panel : panels) display().setUnseen(*panel, false);
    EXPECT_EQ(listeners(), listening) << "each panel hears the seconds again";
    const std::string chestNow = GameUtils::getTimeToStringUniversal(chestTask->timeLeftSecond());
    EXPECT_NE(chestNow, chestBefore);
    for (const auto& wanted : {figure(56789), chestNow, GameUtils::getFullTime(research->timeLeftSecond())}) {
        EXPECT_TRUE(shows(wanted)) << wanted << " in " << PrintToString(plainTexts());
    }

    stock.set(GameConstants::WOOD, 4321);
    seconds(1);
    for (const auto& wanted : {figure(4321), GameUtils::getTimeToStringUniversal(chestTask->timeLeftSecond())}) {
        EXPECT_TRUE(shows(wanted)) << "a second later, " << wanted << " in " << PrintToString(plainTexts());
    }
}

// The strip slides up out of the way while a building is placed, and comes back five lower than where it was built.
TEST_F(HudTest, TheResourceStripComesBackFiveLowerThanItWasBuilt) {
    const auto strip = open<RightResourcesPanel>(Panels::RIGHT_RESOURCES_PANEL);
    EXPECT_EQ(strip->y(), 100);
    PanelManager::hidePanel();
    advance(300ms);
    runFrames(2);
    EXPECT_EQ(strip->y(), -strip->width() - 30);
    PanelManager::showPanel();
    advance(50ms);
    runFrames(1);
    EXPECT_LT(strip->y(), 105) << "on its way down";
    advance(100ms);
    runFrames(2);
    EXPECT_EQ(strip->y(), 105);
    PanelManager::hidePanel();
    PanelManager::showPanel();
    advance(200ms);
    runFrames(2);
    EXPECT_EQ(strip->y(), 105) << "and again after every pause";
}

// The boosts' icon steps below the event's icon while there is one; left out of the picture it waits, and stands in
// its place as it shows again.
TEST_F(HudTest, TheBoostsIconTakesItsSlotAsItShowsAgain) {
    const auto boosts = open<BoostIconPanel>(Panels::BOOST_PANEL);
    runFrames(2);
    const double plainY = boosts->y();
    display().setUnseen(*boosts, true);
    tasks().startTask(Task::GLOBAL_EVENT, std::make_shared<model::Queue>(1, "e", 0, 3600));
    for (int second = 0; second < 3; ++second) {
        advance(1s);
        dispatch(ManagerStream::UPDATE_TIME);
    }
    display().setUnseen(*boosts, false);
    EXPECT_EQ(boosts->y(), plainY + 120) << "below the event's icon before any frame";
    tasks().removeTask(1, Task::GLOBAL_EVENT, "e");
    dispatch(ManagerStream::UPDATE_TIME);
    advance(1s);
    EXPECT_EQ(boosts->y(), plainY) << "in sight, as before";
}

// --- The daily chest

TEST_F(HudTest, AnOpenedChestWithNoBonusLeftGoesDown) {
    city().listDailyBonus.push_back(std::make_shared<model::DailyBonusInfo>(model::DailyBonusInfo{"d", 1, 1, 1}));
    tasks().startTask(Task::DAILY_BONUS, std::make_shared<model::Queue>(1, "d", 0, 86400));
    const auto chest = open<ChestIconPanel>(Panels::CHEST_PANEL);
    advance(1s);
    const double shownY = chest->y();
    ASSERT_LT(shownY, LogicalStage::height());

    test::BusRecorder awards(UserActionStream::GET_DAILY_AWARD);
    tap(chest);
    tap(chest); // during the opening
    EXPECT_THAT(awards.take(), SizeIs(1));

    tasks().removeTask(1, Task::DAILY_BONUS, "d"); // the bonus has been taken, and no new one has come
    runFrames(2);
    EXPECT_EQ(chest->y(), shownY); // it stays while it opens
    advance(2s);
    EXPECT_EQ(chest->y(), LogicalStage::height());
}

// Only quests that the player still holds wait to be shown as new, however many a server has added and taken away.
TEST_F(HudTest, TheNewQuestsAreOnlyThoseStillHeld) {
    const auto quest = [](std::string key) {
        return std::make_shared<model::QuestInfo>(model::QuestInfo{.key = std::move(key), .id = 101});
    };
    const auto kept = quest("kept");
    user().listQuests = {kept};
    open<QuestIconPanel>(Panels::QUEST_PANEL);
    dispatch(ManagerStream::QUEST_ADD, kept);
    for (int number = 0; number < 50; ++number) dispatch(ManagerStream::QUEST_ADD, quest(std::to_string(number)));
    EXPECT_THAT(UserProxy::newQuests(), ElementsAre(kept));
}

// --- The edit bars

// The bar names the building as its language quotes a name; a language file whose rows have no place of the name's own
// takes a blank and the name where the older row puts them.
TEST_F(HudTest, TheBuildBannerQuotesTheBuildingAsItsLanguageQuotesAName) {
    const std::string nbsp = "\u00a0";
    struct Said {
        std::string language;
        std::string build, move;
    };
    const Said said[] = {
        {"en", "Tap a free plot to build the Command Center", "Choose a free plot for the Command Center"},
        {"ru", "Нажмите на участок для здания «Командный центр»",
         "Выберите новый участок для здания «Командный центр»"},
        {"de", "Tippe auf einen Bauplatz für das Gebäude „Kommandozentrale“",
         "Wähle einen freien Platz für das Gebäude „Kommandozentrale“"},
        {"fr", "Touchez un emplacement libre pour le bâtiment «" + nbsp + "Centre de commandement" + nbsp + "»",
         "Choisissez un emplacement libre pour le bâtiment «" + nbsp + "Centre de commandement" + nbsp + "»"},
    };
    for (const auto& [language, build, move] : said) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-" + language + ".json")));
        EXPECT_EQ(HintBuildingPanel::selectionHint({.id = B::COMMAND_CENTER_1, .build = true}), build);
        EXPECT_EQ(HintBuildingPanel::selectionHint({.id = B::COMMAND_CENTER_1, .build = false}), move);
    }

    Json file = Json::object();
    const auto put = [&](const char* topic, const char* getter, std::size_t position, const std::string& text) {
        file.set("id" + std::to_string(Language::findGetter(topic, getter)->keys[position]), text);
    };
    put("hintBuildingPanel", "clickForBuild", 0, "Touchez un emplacement pour le bâtiment{0}");
    put("buildings", "name", 0, "Atelier");
    ASSERT_TRUE(Language::initialize(file.dump()));
    EXPECT_EQ(HintBuildingPanel::selectionHint({.id = 0, .build = true}),
              "Touchez un emplacement pour le bâtiment Atelier");
    // Without a name, nothing stands where it would.
    EXPECT_EQ(HintBuildingPanel::selectionHint({.id = 1, .build = true}), "Touchez un emplacement pour le bâtiment");
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

// The longest names, quoted, still fit the band on one line, for a new building and for one that moves.
TEST_F(HudTest, EveryBuildingsBannerStaysOnOneLineInEveryLanguage) {
    for (const std::string language : {"en", "ru", "de", "fr"}) {
        ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-" + language + ".json")));
        open<HintBuildingPanel>(Panels::HINT_BUILDING_PANEL);
        advance(1s);
        for (int id = 0; id < std::ssize(Language::buildings::nameKeys); ++id) {
            if (Language::buildings::name(id).empty()) continue;
            for (const bool build : {true, false}) {
                const EditSelection building{.id = id, .build = build};
                dispatch(UserActionStream::CHANGE_EDIT_STATE_MOVE_SELECT, building);
                runFrames(1);
                const std::string hint = HintBuildingPanel::selectionHint(building);
                const auto onScreen = texts();
                const auto shown = std::ranges::find(onScreen, hint, &test::ShownText::text);
                ASSERT_NE(shown, onScreen.end()) << language << " " << hint;
                EXPECT_EQ(dynamic_cast<const TextBlock&>(*shown->object).numLines(), 1) << language << " " << hint;
            }
        }
        PanelManager::closeAll();
        settle();
    }
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

} // namespace
} // namespace qm
