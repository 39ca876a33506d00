/*
 * Plays a private conversation between the player and one bot ruler, from the chat, the mailbox
 * and the contacts, and checks the screen against the server's conversations, contacts and block
 * list. A test starts in the open chat, where a line pushed as the ruler's gives something to tap.
 * The ruler's answer is a job waiting on the server: the tests write until one is queued and then
 * move the clock on, with the dialog open, closed or the ruler blocked, to see what becomes of it.
 */
#include "game/core/panel_manager.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/kit/text_input.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qm::test {
namespace {

using namespace testing;

// The ruler's id in the realm. He must exist there, since bot() looks him up with at(), which
// throws for an unknown id.
constexpr int BOT = 1002;

class Conversation : public Scenario, public WithParamInterface<PixelSize> {
protected:
    // Without the veteran's own contacts, so that the contacts page has one row, the one the test adds.
    Conversation()
        : Scenario({.prepare = [](sandbox::Turn& turn) { turn.player.contacts.clear(); }, .size = GetParam()}) {}

    void SetUp() override {
        start();
        tap("#chatStrip");
        wait("chatDialog");
    }
    void look(std::string_view name) { saveShot(fmt::format("conversation_{}_{}", name, GetParam().width)); }
    const sandbox::Player& bot() { return server().realm().players.at(BOT); }
    /// His name on a mail row, after his alliance's tag: the strip's line names him too.
    std::string rowTitle() {
        // Gives "[TAG] First Last", or the bare name for a ruler without an alliance. The empty
        // std::string() keeps both branches of the choice the same type.
        const auto* alliance = sandbox::allianceOf(server().realm(), BOT);
        return (alliance ? "[" + alliance->tag + "] " : std::string()) + bot().firstName + " " + bot().lastName;
    }
    /// The ruler's line, as the server sends it.
    void hearBot(const std::string& words) {
        // The chat line travels as JSON text inside the event's own JSON, hence the dump() below:
        // the outer "m" is a string, not an object.
        const Json line = Json::object(
            {{"t", 0}, {"m", words}, {"u", BOT}, {"f", bot().firstName}, {"l", bot().lastName}, {"x", 12}, {"y", -7}});
        push(Json::object({{"e", "usr.cht"}, {"m", line.dump()}}));
    }
    // Null as long as the two have not written to each other, which the tests use to show that
    // nothing was sent. The pointer leads into the realm's own list, so it is fetched anew after
    // each step rather than kept.
    const sandbox::Conversation* withBot() {
        const int me = server().player().id;
        return findIf(server().realm().conversations, [&](const sandbox::Conversation& each) {
            // A pair is stored with the lower id first, whoever wrote first: a player 7 and the
            // ruler 1002 are found as 7 and 1002, never the other way round.
            return each.first == std::min(me, BOT) && each.second == std::max(me, BOT);
        });
    }
    /// A line as the English reader sees it: a ruler's is the realm's phrase, a player's his own text.
    std::string words(const sandbox::PrivateLine& line) {
        return line.said.key.empty() ? line.text : sandbox::wordedIn(server().realm(), "en", line.said);
    }
    // The answer exists as a job on the ruler before it is a line in the conversation; this looks
    // at the job, so it turns true before anything shows on screen.
    bool answerWaits() {
        return std::ranges::any_of(bot().jobs, [](const sandbox::Job& job) { return job.kind == "botAnswer"; });
    }
    void writeOnWall(const std::string& text) {
        tap("#wallInput");
        type(text);
        tap("#wallSend");
    }
    void openConversationFromChat() {
        // The pushed line has to be there first: tapping it brings up the buttons, and #write
        // among them leads to the conversation.
        hearBot("Good morrow, neighbours.");
        tap("Good morrow, neighbours.");
        tap("#write");
        wait("mailPrivateDialog");
    }
    /// Writes until the dice give the ruler a mind to answer.
    void writeUntilAnswerWaits() {
        // The condition is checked before each line, so nothing is written if an answer is waiting
        // already. At most eight lines go out, numbered 0 to 7 so that no two are alike.
        for (int tries = 0; tries < 8 && !answerWaits(); ++tries) writeOnWall(fmt::format("Anyone home? {}", tries));
        ASSERT_TRUE(answerWaits());
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Conversation, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Conversation, WritingToARulerFromTheChatShowsTheOwnLineThenHisAnswerAndGoesBackToTheChat) {
    openConversationFromChat();
    EXPECT_FALSE(isOpen("chatDialog"));
    EXPECT_TRUE(sees(bot().firstName + " " + bot().lastName));
    EXPECT_TRUE(sees("No messages yet. Write the first!"));
    look("empty");

    // Blanks alone are not sent, and the check that follows shows that they do not even create the
    // conversation.
    writeOnWall("   ");
    EXPECT_FALSE(withBot());
    writeOnWall("Greetings, neighbour");
    EXPECT_TRUE(sees("Greetings, neighbour"));
    // Stops the test here if there is no conversation, since the next line goes through the
    // pointer.
    ASSERT_TRUE(withBot());
    EXPECT_EQ(withBot()->lines.front().text, "Greetings, neighbour");
    EXPECT_FALSE(sees("No messages yet. Write the first!"));

    // The greeting itself may already have earned an answer, in which case this adds no line.
    writeUntilAnswerWaits();
    advance(std::chrono::seconds(100));
    // Looked up after the clock has moved, when the answer is the newest line; the sender is
    // checked next, so that a missing answer is not mistaken for the player's own last line.
    const auto& answer = withBot()->lines.back();
    ASSERT_EQ(answer.from, BOT);
    const std::string said = words(answer);
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(sees(said));
    // Open while it came: read on the server at once.
    EXPECT_EQ(valueAt(withBot()->readUpTo, server().player().id, 0), withBot()->lastSeq);
    look("both");

    // Tapping a line of his brings up its buttons, the one for adding a contact among them.
    tap(said);
    look("buttons");
    // The fixture clears the contacts, but comparing with the count before keeps the check
    // independent of that.
    const std::size_t before = server().player().contacts.size();
    tap("#wallAddContact");
    EXPECT_EQ(server().player().contacts.size(), before + 1);

    tap("#backButton");
    wait("chatDialog");
    EXPECT_FALSE(isOpen("mailPrivateDialog"));
}

// A keyboard's Enter sends the line, as the button does; Shift+Enter breaks it first.
TEST_P(Conversation, EnterSendsALineThatShiftEnterBroke) {
    openConversationFromChat();
    tap("#wallInput");
    type("Iron for grain,");
    key("shift+enter");
    type("at your price");
    // Shift+Enter must only break the line: had it sent the first half, the conversation would
    // exist by now.
    EXPECT_FALSE(withBot());
    key("enter");
    ASSERT_TRUE(withBot());
    EXPECT_EQ(withBot()->lines.front().text, "Iron for grain,\nat your price");
    EXPECT_TRUE(sees("Iron for grain,\nat your price"));
    // Sending must also empty the field, or the next line would be appended to this one.
    const auto* field = dynamic_cast<const TextInput*>(sandbox::Screen::findNamed("wallInput"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "");
    look("sent_by_enter");
}

// A line too wide for its balloon breaks between words, each word whole on one row.
TEST_P(Conversation, ALongLineBreaksBetweenItsWords) {
    openConversationFromChat();
    const std::string words = "Send word when your walls are up, neighbour; we could trade iron for timber before the "
                              "winter comes down from the fells and the roads close.";
    writeOnWall(words);
    // Found by its opening words, because the shown text holds line breaks that the written one
    // does not.
    const auto shown = sandbox::Screen::findText("Send word when");
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->text.find('\n'), std::string::npos) << "it takes more than one row";
    std::string joined = shown->text;
    // Turning the breaks back into blanks must restore the text exactly. "walls\nare" becomes
    // "walls are", while a break inside a word, "wal\nls", would leave "wal ls" and fail.
    std::ranges::replace(joined, '\n', ' ');
    EXPECT_EQ(joined, words) << "every break stands where a blank was";
    look("long_line");
}

TEST_P(Conversation, AnAnswerWhileClosedMarksTheConversationUnreadAndOpeningItReadsIt) {
    openConversationFromChat();
    // The answer has to be queued before the dialogs are closed, so that it arrives while nobody
    // is looking at the conversation.
    writeUntilAnswerWaits();
    tap("#backButton");
    wait("chatDialog");
    tap("#backButton");
    advance(std::chrono::seconds(100));
    const int me = server().player().id;
    ASSERT_EQ(withBot()->lines.back().from, BOT);
    // The player's mark stays behind the conversation's last number, which is what makes it
    // unread. A player without a mark counts as 0.
    EXPECT_LT(valueAt(withBot()->readUpTo, me, 0), withBot()->lastSeq);
    // Kept in a variable of its own, because the iterator found below points into it.
    const auto headers = UserProxy::mailHeaders();
    const auto header = std::ranges::find(headers, withBot()->key, &model::Mail::key);
    ASSERT_NE(header, headers.end());
    EXPECT_FALSE((*header)->read);

    tap("#mailButton");
    wait("mailDialog");
    look("unread");
    tap("Personal");
    // The row's full title is needed here: the name by itself also stands in the chat strip's
    // line.
    tap(rowTitle());
    wait("mailPrivateDialog");
    const std::string said = words(withBot()->lines.back());
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(sees(said));
    EXPECT_EQ(valueAt(withBot()->readUpTo, me, 0), withBot()->lastSeq);
    look("from_mail");
    key("back");
    EXPECT_TRUE(isOpen("mailDialog"));
}

TEST_P(Conversation, ABlockedRulerAnswersNoMoreAndIsUnblockedOnTheBlackListPage) {
    openConversationFromChat();
    // An answer is already on its way when the block falls. Without it, the silence checked below
    // would prove nothing.
    writeUntilAnswerWaits();
    tap("#backButton");
    wait("chatDialog");
    tap("Good morrow, neighbours.");
    tap("#block");
    EXPECT_TRUE(server().player().blocked.contains(BOT));
    advance(std::chrono::seconds(100));
    // The time for the answer has passed and the last line is still the player's own, so the block
    // also stops what was queued before it.
    EXPECT_EQ(withBot()->lines.back().from, server().player().id);
    hearBot("Still there, neighbour?");
    EXPECT_FALSE(sees("Still there, neighbour?"));

    tap("#backButton");
    tap("#mailButton");
    wait("mailDialog");
    tap("Blocked");
    EXPECT_TRUE(sees(bot().firstName + " " + bot().lastName));
    tap("Edit");
    // Takes in whoever else is on the list, which is why the server's list must be empty
    // afterwards and not merely lack this ruler.
    tap("Select all");
    look("blocked_edit");
    tap("Unblock");
    EXPECT_TRUE(server().player().blocked.empty());
    EXPECT_TRUE(sees("You have not blocked anyone"));
}

TEST_P(Conversation, AContactIsRenamedInTheEditorAndWrittenToFromHisRow) {
    hearBot("Good morrow, neighbours.");
    tap("Good morrow, neighbours.");
    const std::size_t before = server().player().contacts.size();
    tap("#addContact");
    ASSERT_EQ(server().player().contacts.size(), before + 1);
    tap("#backButton");
    tap("#mailButton");
    wait("mailDialog");
    tap("Contacts");
    tap("#contactRename");
    wait("editContactDialog");
    look("editor");
    tap("#contactName");
    // Selects the old name, so that typing replaces it instead of adding to it.
    key("ctrl+a");
    type("  Old    Osric  ");
    tap("#saveContact");
    // The blanks at both ends are cut and each run of them inside becomes one: "  Old    Osric  "
    // is stored as "Old Osric".
    EXPECT_EQ(server().player().contacts.back().name, "Old Osric");
    EXPECT_TRUE(isOpen("editContactDialog"));

    tap("#contactName");
    key("ctrl+a");
    // Nothing is left of four blanks after that tidying, so the editor answers with an alert and
    // the server keeps the former name.
    type("    ");
    tap("#saveContact");
    wait("alertDialog");
    look("editor_alert");
    EXPECT_EQ(server().player().contacts.back().name, "Old Osric");
    tap("Close");
    // A tap in the screen's corner, outside the editor, closes it; saving alone left it open.
    tap(Point(20, 20));
    EXPECT_FALSE(isOpen("editContactDialog"));
    EXPECT_TRUE(sees("Old Osric"));

    tap("#contactAnswer");
    wait("mailPrivateDialog");
    EXPECT_TRUE(sees("Old Osric"));
    look("from_contact");
}

// The contacts page finds a contact by part of his name in any case, and its edit bar removes him on the server.
TEST_P(Conversation, AContactIsFoundByPartOfHisNameAndRemovedThroughTheEditBar) {
    hearBot("Good morrow, neighbours.");
    tap("Good morrow, neighbours.");
    tap("#addContact");
    ASSERT_EQ(server().player().contacts.size(), 1u);
    tap("#backButton");
    tap("#mailButton");
    wait("mailDialog");
    tap("Contacts");
    const std::string name = bot().firstName + " " + bot().lastName;
    const auto search = [&](const std::string& words) {
        tap("#contactSearch");
        key("ctrl+a");
        // Typing an empty text would leave the selected old words in the field, so they are
        // deleted by key.
        if (words.empty()) key("backspace");
        type(words);
        // The page filters on this button, not while the words are typed.
        tap(Language::tabAllianceList::captionBtnSearch());
    };
    // The row's title alone, not the strip's line that names him too.
    const auto listed = [&] {
        return std::ranges::any_of(texts(), [&](const std::string& shown) { return text::trim(shown) == name; });
    };
    search("qzx");
    EXPECT_FALSE(listed());
    // Two letters from inside the name, in capitals: "Osric" would give "SR". One search thus
    // covers both the partial match and the letter case.
    search(text::toUpper(name.substr(1, 2)));
    EXPECT_TRUE(listed());
    look("contact_found");
    search("");
    EXPECT_TRUE(listed());

    tap("Edit");
    // In edit mode a tap on the row selects it for the bar's buttons instead of opening it.
    tap(name);
    tap(Language::mailDialogMobile::deleteSelected());
    EXPECT_TRUE(server().player().contacts.empty());
    EXPECT_TRUE(sees(Language::mailDialog::noContacts()));
}

// Blocked from the personal page's edit mode, the ruler is heard no more: neither in the chat nor by letter.
TEST_P(Conversation, ARulerBlockedFromThePersonalPagesEditModeIsHeardNoMore) {
    openConversationFromChat();
    writeUntilAnswerWaits();
    tap("#backButton");
    wait("chatDialog");
    tap("#backButton");
    // His conversation alone on the page.
    change([](sandbox::Turn& turn) {
        const int me = turn.player.id;
        std::erase_if(turn.realm.conversations, [&](const sandbox::Conversation& each) {
            // Drops the player's conversations with others and keeps those between other rulers.
            // For a player 7, the pair 7 and 1030 goes, while 7 and 1002 stays. #rowBlock below
            // can then only be this ruler's.
            return (each.first == me || each.second == me) && each.first != BOT && each.second != BOT;
        });
    });
    tap("#mailButton");
    wait("mailDialog");
    tap("Personal");
    EXPECT_TRUE(sees(bot().firstName + " " + bot().lastName));
    tap("Edit");
    look("personal_edit");
    tap("#rowBlock");
    EXPECT_TRUE(server().player().blocked.contains(BOT));
    advance(std::chrono::seconds(100));
    // The answer queued before the block must not have come, so the last line is still the
    // player's.
    EXPECT_EQ(withBot()->lines.back().from, server().player().id);

    // Clears the way to the chat strip, which the open mail dialogs would cover.
    PanelManager::closeAllDialog();
    settle();
    tap("#chatStrip");
    wait("chatDialog");
    hearBot("Still there, neighbour?");
    EXPECT_FALSE(sees("Still there, neighbour?"));
}

} // namespace
} // namespace qm::test
