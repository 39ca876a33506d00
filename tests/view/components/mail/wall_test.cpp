/*
 * Tests the message wall from three sides: how a record writes its time and date, which texts may
 * be sent, and how the shown wall orders, fills and trims its rows and answers taps. The fixture
 * makes the player user 7 and collects each send event in _sent, so a test can tap the button and
 * read the outcome at once. Tests read either the wall's records, through texts(), or the drawn
 * row, through rowAt(), which runs a frame first. Most lines come from line(), whose author id
 * decides whether a row counts as the player's own.
 */
#include "game/core/buses.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/mail.hpp"
#include "game/language/language.hpp"
#include "support/view/in_time_zone.hpp"
#include "support/view/view_test.hpp"
#include "view/components/mail/wall.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using model::ChatMessageInfo;

// The fixture gives this id to the player, so a line with it is drawn as the player's own; OTHER
// is both the default author and the id that each wall is opened with.
constexpr int ME = 7;
constexpr int OTHER = 1002;

class Wall : public ViewTest {
protected:
    Wall() {
        user().profile.id = ME;
        listen(_scope, UserActionStream::SEND_MAIL_MESSAGE, [this](const MailSend& send) { _sent.push_back(send); });
    }

    // The key is the text itself, so lines that must count as different messages need different
    // texts. The default time is the 09:07 UTC moment that the date test below uses too.
    static std::shared_ptr<ChatMessageInfo> line(std::string text, int userId = OTHER, int time = 1394010420) {
        auto made = std::make_shared<ChatMessageInfo>();
        made->text = std::move(text);
        made->userId = userId;
        made->firstName = userId == ME ? "Me" : "Osric";
        made->lastName = "of the Fen";
        made->key = made->text;
        made->time = time;
        made->posX = 12;
        made->posY = -7;
        return made;
    }

    Ref<MessageWall> wall(const WallKind& kind = WallKind::PRIVATE) { return show<MessageWall>(kind, OTHER, 720, 900); }

    // Reads the records rather than the drawn rows, so it needs no frame; the top row comes first.
    std::vector<std::string> texts(const MessageWall& shown) {
        std::vector<std::string> result;
        for (const auto& row : shown.rows()) result.push_back(row.message);
        return result;
    }

    // The frame lets the list bring its renderers up to date with records set just before. The
    // reference stays with the renderer, not with the message: after setItemAt the same row may
    // show another record. A renderer of another type makes the cast throw.
    WallMessage& rowAt(MessageWall& shown, int index) {
        runFrames(1);
        return dynamic_cast<WallMessage&>(*shown.list()->rendererAt(index));
    }

    std::vector<MailSend> _sent;
    // Declared after _sent and so destroyed before it: the listener's scope ends while the vector
    // it writes to still exists.
    Scope _scope;
};

// In the form of a language file that has no pattern of a date.
TEST(WallRecord, WritesTimeAndDateInLocalTimeByTheTwoDigitRule) {
    Language::reset();
    struct Case {
        const char* zone;
        int seconds;
        const char* time;
        const char* date;
    };
    // In these zone strings the number is what is added to local time to reach UTC, so EST5 lies
    // west and MSK-3 east. 1704056400 is 21:00 UTC on 31 December 2023, and three hours more make
    // it midnight of 1 January 2024.
    const Case cases[] = {
        {"UTC0", 1394010420, "09:07", "05.03.14"},  // 5 March 2014, 09:07
        {"EST5", 1394010420, "04:07", "05.03.14"},  // the same moment in the west
        {"UTC0", 1104537600, "00:00", "01.01.05"},  // a year's last two digits, the zero among them
        {"MSK-3", 1704056400, "00:00", "01.01.24"}, // already the new year in the east
    };
    for (const auto& [zone, seconds, time, date] : cases) {
        InTimeZone local(zone);
        ChatMessageInfo line;
        line.time = seconds;
        const auto record = WallRecord::of(line, true);
        EXPECT_EQ(record.timeString, time) << zone;
        EXPECT_EQ(record.dateString, date) << zone;
    }
}

TEST(WallSending, BlanksAndCarriageReturnsAloneAreNothingToSendButALineFeedIs) {
    struct Case {
        const char* text;
        bool sendable;
    };
    // A line feed counts as content even among blanks: " \r\r \r" is refused, while " \n \r\n"
    // passes.
    const Case cases[] = {
        {"", false},     {"   ", false}, {" \r\r \r", false}, {"\r", false},      {"a", true},      {"  a  ", true},
        {"\n.\n", true}, {"<b>", true},  {"\n", true},        {" \n \r\n", true}, {"\n\n\n", true},
    };
    for (const auto& [text, sendable] : cases) EXPECT_EQ(MessageWall::isSendable(text), sendable) << text;
}

TEST_F(Wall, ShowsTheLastLineOfAListFirstAndALaterLineOnTopAndALoadReplacesTheRows) {
    const auto shown = wall();
    EXPECT_TRUE(shown->emptyShown());
    // Lists are handed over oldest first and shown newest first, so C, the last given, is on top.
    shown->createTiles({line("A"), line("B"), line("C")});
    EXPECT_THAT(texts(*shown), ElementsAre("C", "B", "A"));
    EXPECT_FALSE(shown->emptyShown());
    shown->addTile(line("D"));
    EXPECT_THAT(texts(*shown), ElementsAre("D", "C", "B", "A"));

    // The conversation loaded again: the same lines, not twice as many.
    shown->replaceTiles({line("A"), line("B"), line("C"), line("D")});
    EXPECT_THAT(texts(*shown), ElementsAre("D", "C", "B", "A"));
    // The list's own length is checked beside the records, since both have to drop the old rows:
    // four, not eight.
    EXPECT_EQ(shown->list()->length(), 4);
}

// A push of many lines, as a hostile server may send, goes on top in one step and leaves the wall as the same lines
// one by one would: the newest first, as many as it keeps.
TEST_F(Wall, ManyLinesAtOnceShowAsTheyWouldOneByOne) {
    // With "before" there are 101 lines. Keeping 30 leaves numbers 70 to 99, so "before" has to go
    // as well.
    constexpr std::size_t MOST = 30;
    std::vector<std::shared_ptr<ChatMessageInfo>> lines;
    for (int number = 0; number < 100; ++number) lines.push_back(line(fmt::format("line {}", number)));
    const auto together = wall();
    together->createTiles({line("before")});
    together->addTiles(lines);
    together->keepNewest(MOST);
    runFrames(1);
    auto expected = texts(*together);

    const auto single = wall();
    single->createTiles({line("before")});
    for (const auto& each : lines) {
        single->addTile(each);
        // Trimmed after each line here but only once above; both ways must end with the same rows.
        single->keepNewest(MOST);
    }
    EXPECT_EQ(texts(*single), expected);
    ASSERT_EQ(expected.size(), MOST);
    EXPECT_EQ(expected.front(), "line 99");
    EXPECT_EQ(expected.back(), "line 70");
    EXPECT_EQ(together->list()->length(), static_cast<int>(MOST));
    EXPECT_EQ(rowAt(*together, 0).shownText(), "line 99");
    EXPECT_EQ(rowAt(*together, static_cast<int>(MOST) - 1).shownText(), "line 70");
}

TEST_F(Wall, ARowFollowsEachRecordInColourSideAndButtons) {
    const auto shown = wall();
    shown->createTiles({line("mine", ME)});
    auto& row = rowAt(*shown, 0);
    EXPECT_TRUE(row.green());
    // Own balloons end at the row's right edge; another's, further down, starts at 0.
    EXPECT_DOUBLE_EQ(row.balloonBounds().right(), WallMessage::WIDTH);
    // The player's own message on the private wall has no buttons to show.
    row.setButtonsVisiblity(true);
    EXPECT_THAT(row.visibleButtons(), IsEmpty());
    EXPECT_TRUE(row.dateShown());

    // The same renderer given another's message.
    shown->list()->setItemAt(0, WallRecord::of(*line("theirs"), true));
    // An ASSERT, because all that follows reads through the old reference and would say nothing
    // about the new record if the list had made another renderer.
    ASSERT_EQ(&rowAt(*shown, 0), &row);
    EXPECT_FALSE(row.green());
    EXPECT_DOUBLE_EQ(row.balloonBounds().x, 0);
    row.setButtonsVisiblity(true);
    EXPECT_THAT(row.visibleButtons(), ElementsAre("wallLook", "wallAddContact"));
    // The date gives way to the buttons: it stays on the player's own row, which has none to show,
    // and goes once another's row opens them.
    EXPECT_FALSE(row.dateShown());
}

TEST_F(Wall, OnTheAllianceWallOnlyTheTopRanksMayDeleteAndOpenTheirOwnMessages) {
    // The loop writes each role through this pointer, so the alliance has to exist first.
    user().alliance = std::make_shared<model::AllianceInfo>(AllianceDataObject{});
    struct Case {
        int role;
        bool own;
        std::vector<std::string> buttons;
    };
    // Rank 1 stands for the top ranks and 9 for the others. Rank 1 adds "wallDelete" to another's
    // message and has it as the one button on its own; rank 9 gets no button on its own message.
    const Case cases[] = {
        {1, false, {"wallLook", "wallAnswer", "wallAddContact", "wallDelete"}},
        {1, true, {"wallDelete"}},
        {9, false, {"wallLook", "wallAnswer", "wallAddContact"}},
        {9, true, {}},
    };
    const auto shown = wall(WallKind::ALLIANCE);
    shown->createTiles({line("x")});
    auto& row = rowAt(*shown, 0);
    for (const auto& [role, own, buttons] : cases) {
        user().alliance->role = role;
        shown->list()->setItemAt(0, WallRecord::of(*line("x", own ? ME : OTHER), false));
        // Applies the new record at once, so the row held from before the loop can be asked
        // without running a frame.
        shown->list()->validate();
        row.setButtonsVisiblity(true);
        EXPECT_EQ(row.visibleButtons(), buttons) << role << own;
    }
}

TEST_F(Wall, TapsMoveTheButtonsBetweenRowsAndAContactSwapsItsButton) {
    const auto shown = wall();
    shown->createTiles({line("first"), line("second")});
    auto& top = rowAt(*shown, 0);
    auto& below = rowAt(*shown, 1);
    const auto tapBalloon = [&](WallMessage& row) {
        // Bounds are in the row's own coordinates, hence the conversion, and are read anew for
        // each tap because the row may have changed since the last.
        const Rect balloon = row.balloonBounds();
        tap(row.localToGlobal(balloon.center()));
    };
    tapBalloon(top);
    EXPECT_TRUE(top.buttonsVisiblity());
    tapBalloon(top);
    EXPECT_FALSE(top.buttonsVisiblity());
    // Opened a third time so that the next tap, on the other row, has something to close: one row
    // at most keeps its buttons.
    tapBalloon(top);
    tapBalloon(below);
    EXPECT_TRUE(below.buttonsVisiblity());
    EXPECT_FALSE(top.buttonsVisiblity());
    EXPECT_TRUE(top.dateShown());

    auto contact = std::make_shared<model::ContactInfo>(model::ContactInfo{"c1", OTHER, "Osric", ""});
    // The contact is in the player's list before the event goes out, so whatever handles the event
    // finds it there. Open buttons close on the event and offer removal when opened again.
    user().listContact[OTHER] = contact;
    dispatch(ManagerStream::USER_CONTACT_ADD, {contact});
    EXPECT_FALSE(below.buttonsVisiblity());
    below.setButtonsVisiblity(true);
    EXPECT_THAT(below.visibleButtons(), ElementsAre("wallLook", "wallRemoveContact"));
}

TEST_F(Wall, LongTextsBreakWithinTheTextWidthAndShortOnesKeepTheirOwn) {
    const auto shown = wall();
    std::string breaks;
    for (int each = 0; each < 300; ++each) breaks += "row\n";
    // The last line given is on top, so the indices run backwards: 0 is the text with markers, 1
    // the 300 short rows, 2 the long word and 3 "hi".
    shown->createTiles({line("hi"), line(std::string(2000, 'm')), line(breaks), line("<b>x</b> a lone </b>")});
    for (int index = 0; index < 4; ++index) {
        auto& row = rowAt(*shown, index);
        EXPECT_LE(row.balloonBounds().width, WallMessage::WIDTH) << index;
        EXPECT_GE(row.balloonBounds().x, 0) << index;
    }
    EXPECT_THAT(rowAt(*shown, 0).shownText(), "<b>x</b> a lone </b>");
    EXPECT_LT(rowAt(*shown, 3).balloonBounds().width, 200);
    // The long word is broken by hand into lines within the text's width.
    const std::string& word = rowAt(*shown, 2).shownText();
    // The word was sent without a line feed, so each one counted here was put in by the wall.
    EXPECT_GT(std::count(word.begin(), word.end(), '\n'), 10);
}

TEST_F(Wall, SendsWhatPassesTheCheckAndEmptiesTheFieldEitherWay) {
    const auto shown = wall();
    auto& input = *shown->input();
    input.setMessage("   ");
    tap(input.find<DisplayObject>("wallSend"));
    EXPECT_THAT(_sent, IsEmpty());
    // A refused text is cleared too, so blanks don't stay behind in the field.
    EXPECT_EQ(input.message(), "");

    input.setMessage("Good  morrow");
    tap(input.find<DisplayObject>("wallSend"));
    // An ASSERT, since the next lines index the vector.
    ASSERT_EQ(_sent.size(), 1u);
    EXPECT_EQ(_sent[0].userId, OTHER);
    // The two blanks typed between the words arrive as one.
    EXPECT_EQ(_sent[0].msg, "Good morrow");
    EXPECT_EQ(input.message(), "");
}

} // namespace
} // namespace qm::test
