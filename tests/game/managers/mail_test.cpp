/*
 * Covers MailManager's chat, bans, black list, mail and private conversations. Tests speak as the
 * player through say(), as others through hear(), and as the server through push(), then check the
 * stored lists, the requests and the notices that views listen to. Two rules run through the later
 * tests: each list keeps only its newest entries up to a fixed size, and a push causes at most one
 * notice of a kind, however many records it brings. The word list and the opened conversation are
 * static state, so the fixture resets them around each test.
 */
#include "game/managers/mail/mail_manager.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/events/game.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/moderator_dialog.hpp"
#include "game/managers/game/game_manager.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/mail.hpp"
#include "support/harness/faults.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using namespace model;
using namespace ManagerStream;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MailManagerTest : public ManagerTest {
protected:
    // The word list is emptied before "knave" goes in, so that it is the only word a test has to
    // mind. The callback given to the manager just counts its calls.
    MailManagerTest() {
        WordsAnalyzer::reset();
        WordsAnalyzer::createList("knave");
        start<MailManager>([this] { ++focusCleared; });
    }
    ~MailManagerTest() override {
        WordsAnalyzer::reset();
        // The opened conversation is static too. Left set, it would make a later test's incoming
        // lines count as read at once.
        MailManager::setOpenenedMailDialogID(MailManager::NO_CONVERSATION);
    }

    static void say(std::string text) { dispatch(UserActionStream::SEND_CHAT_MESSAGE, {std::move(text), 0}); }
    // A chat line is JSON within JSON: the line is dumped to text first and then travels as the
    // string "m" of the outer message. Channel 0 fills listChatMsgAll, 1 listChatMsgHelp and 2
    // listChatMsgAlliance.
    void hear(int channel, int userId, std::string text = "hail") {
        const Json line = Json::object({{"t", channel}, {"u", userId}, {"m", std::move(text)}});
        push(Json::object({{"e", "usr.cht"}, {"m", line.dump()}}).dump());
    }
    /// A conversation with player 8, read.
    MailHeader& converse() {
        // "u" is the unread mark, so false makes the conversation read. The result refers to the
        // first header in the list, so call this before other conversations are added, and do not
        // use the reference after the header is removed.
        push(R"({"e":"prv.add","prv":[{"mkk":"p","gid":3,"tid":2,"u":false,"usr":{"uid":8,"fn":"Bo"}}]})");
        return *user().mailHeaders.at(0);
    }

    int focusCleared = 0;
};

// The limit is a sliding minute and not a count reset on the minute. One line leaves at 0 s and
// nine at 30 s, so an eleventh at 59 s is refused. At 60 s the first line drops out and frees one
// place, which "in time" takes, and the next is refused again.
TEST_F(MailManagerTest, AtMostTenLinesLeaveInAMinute) {
    say("first");
    advance(30s);
    for (int line = 0; line < 9; ++line) say("more");
    EXPECT_EQ(server->takeSent().size(), 10u);
    // The player's own lines are only sent; they reach the list when the server returns them.
    EXPECT_THAT(game->listChatMsgAll, IsEmpty());

    advance(29s);
    say("too soon");
    EXPECT_TRUE(refused(Language::alertDialogDescription::chatRestrictionMessagesLimit()));
    // Only the refused line has called the callback so far, not the ten that were sent.
    EXPECT_EQ(focusCleared, 1);

    advance(1s);
    say("in time");
    say("too soon again");
    const auto requests = server->takeSent();
    ASSERT_EQ(requests.size(), 1u);
    // The request holds the line as serialised text, so it is parsed back before comparing.
    EXPECT_EQ(ChatMessageInfo::parse(requests[0]["m"].text())->text, "in time");
}

// The first offence keeps the line back and shows the word. The second asks the server for a ban
// and quotes the line. The ban itself begins only with the server's "ban.add".
TEST_F(MailManagerTest, ABadWordWarnsOnceAndThenBans) {
    say("you knave");
    EXPECT_TRUE(sent("[]"));
    EXPECT_THAT(windows.alert().description, HasSubstr("knave"));

    say("knave again");
    const Json request = Json::object(
        {{"e", "act.bns"}, {"bt", 1}, {"t", Language::moderatorDialog::userBanChat()}, {"m", "knave again"}});
    EXPECT_TRUE(asked(request.dump()));

    // The first ban has no "bt" and counts as type 1, with a countdown of 600 seconds under key
    // "1". The second, of type 2, becomes the current banData but leaves that countdown as it was.
    push(R"([{"e":"act.bns"},{"e":"ban.add","ban":{"d":600}},{"e":"ban.add","ban":{"d":5,"bt":2}}])");
    EXPECT_FALSE(waiting());
    EXPECT_EQ(task(Task::BAN, "1")->totalTimeSecond(), 600);
    EXPECT_EQ(game->banData->type, 2);
    say("sorry");
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(windows.alert().caption, Language::moderatorDialog::subjectLetter());

    // Once the ban is lifted the same line goes out, so the bad words used earlier do not hold it
    // back.
    push(R"({"e":"ban.del"})");
    say("sorry");
    EXPECT_EQ(server->takeSent().size(), 1u);
}

// Both managers run here, since the wait belongs to one and the reply is answered with the other
// present.
TEST_F(MailManagerTest, TheReplyToAModeratorsBanEndsTheGameManagersWait) {
    start<GameManager>();
    BusRecorder notices(GAME_SUCCESS_BAN);
    dispatch(UserActionStream::BAN_USER, {8, 1, "rude"});
    EXPECT_TRUE(waiting());
    push(R"({"e":"act.ban"})");
    EXPECT_FALSE(waiting());
    EXPECT_THAT(notices.take(), ElementsAre("gameSuccessBan"));
}

TEST_F(MailManagerTest, AChannelKeepsItsLastThreeHundredSoundLines) {
    BusRecorder removed(REMOVE_CHAT_MESSAGE);
    // Counts from 0 to 300, which is 301 lines, so exactly one, "0", has to go, with one notice.
    for (int line = 0; line <= 300; ++line) hear(1, 8, std::to_string(line));
    ASSERT_EQ(game->listChatMsgHelp.size(), 300u);
    EXPECT_EQ(game->listChatMsgHelp.front()->text, "1");
    EXPECT_EQ(removed.take().size(), 1u);

    hear(5, 8);
    EXPECT_TRUE(reported("chat type not found"));
    // The first text does not parse and is dropped. The second has neither channel nor sender and
    // still arrives, on channel 0.
    push(R"([{"e":"usr.cht","m":"{broken"},{"e":"usr.cht","m":"{\"m\":\"whole\"}"}])");
    EXPECT_EQ(game->listChatMsgAll.size(), 1u);
}

TEST_F(MailManagerTest, ABannedPlayersPublicLinesAreWithdrawn) {
    // Player 8 speaks twice on channel 0 and once each on 1 and 2, and player 9 once on 0.
    for (int channel : {0, 0, 1, 2}) hear(channel, 8);
    hear(0, 9);
    push(R"({"e":"usr.chb","ban":{"uid":8,"fn":"Bo","ln":"Ash"}})");
    // What is left is player 9's line and the notice of the ban, which comes last. The help
    // channel is emptied too, but the alliance's line stays.
    ASSERT_EQ(game->listChatMsgAll.size(), 2u);
    EXPECT_THAT(game->listChatMsgAll[1]->text, HasSubstr("Bo Ash"));
    EXPECT_THAT(game->listChatMsgHelp, IsEmpty());
    EXPECT_EQ(game->listChatMsgAlliance.size(), 1u);

    // The notices count among the channel's lines.
    for (int ban = 0; ban < 300; ++ban) push(R"({"e":"usr.chb","ban":{"uid":7,"fn":"Cy","ln":"Oak"}})");
    EXPECT_EQ(game->listChatMsgAll.size(), 300u);
}

TEST_F(MailManagerTest, TheBlackListSilencesAPlayer) {
    dispatch(UserActionStream::ADD_BLACK_LIST, {8, "Bo", "Ash"});
    // Asking is not enough to silence anyone: the player goes on the list with the server's
    // "blk.add".
    EXPECT_TRUE(asked(R"({"e":"act.bla","uid":8})"));
    push(R"([{"e":"blk.add","blk":[{"uid":8}]},{"e":"act.bla"}])");
    hear(0, 8);
    EXPECT_THAT(game->listChatMsgAll, IsEmpty());

    // An empty action must neither send a request nor leave the manager waiting for an answer.
    dispatch(UserActionStream::REMOVE_BLACK_LIST, {});
    EXPECT_TRUE(sent("[]"));
    EXPECT_FALSE(waiting());
    push(R"({"e":"blk.rmv","blk":[{"uid":8}]})");
    hear(0, 8);
    // Only the new line is there. The one heard while the player was silenced was not kept for
    // later.
    EXPECT_EQ(game->listChatMsgAll.size(), 1u);
}

// However many players a server puts on the black list, it keeps the newest; those that the views had are told gone.
TEST_F(MailManagerTest, TheBlackListKeepsItsSize) {
    // Builds one push that names count players with consecutive ids from first on.
    const auto players = [](int first, int count) {
        Json list = Json::array();
        for (int player = first; player < first + count; ++player) list.push(Json::object({{"uid", player}}));
        return Json::object({{"e", "blk.add"}, {"blk", list}}).dump();
    };
    constexpr auto MOST = static_cast<int>(MailManager::MAX_BLACK_LIST);
    std::vector<int> gone;
    Scope ears;
    int notices = 0;
    listen(ears, GAME_REMOVE_BLACK_LIST, [&](const std::vector<int>& players) {
        ++notices;
        gone.insert(gone.end(), players.begin(), players.end());
    });
    // This leaves one place free. Naming player 1 again takes no place, and then three newcomers
    // are two too many, so 1 and 2 go.
    push(players(1, MOST - 1));
    push(players(1, 1));
    push(players(5'000, 3));
    EXPECT_EQ(game->blackList.size(), MailManager::MAX_BLACK_LIST);
    EXPECT_THAT(gone, ElementsAre(1, 2)) << "named again, the first kept its place";
    EXPECT_TRUE(game->blackList.contains(3));
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("2 players of the black list beyond the {} kept", MOST)));

    // A push beyond the size: all that stood there goes, and of the push the newest stay.
    gone.clear();
    push(players(10'000, MOST + 4));
    EXPECT_EQ(game->blackList.size(), MailManager::MAX_BLACK_LIST);
    // The push itself is four too long, so its own first four, 10000 to 10003, are left out. They
    // were never on the list and so are not among those told gone.
    EXPECT_EQ(game->blackList.begin()->first, 10'004);
    EXPECT_EQ(gone.size(), MailManager::MAX_BLACK_LIST);
    push(R"({"e":"blk.rmv","blk":[{"uid":10004}]})");
    push(players(20'000, 1));
    EXPECT_EQ(game->blackList.size(), MailManager::MAX_BLACK_LIST);
    EXPECT_EQ(gone.size(), MailManager::MAX_BLACK_LIST + 1) << "a removed player left room, and only he was told gone";
    // The three are the push of newcomers, the oversized push and the removal. Pushes that fitted
    // gave none.
    EXPECT_EQ(notices, 3) << "one notice for each push that took players off";
}

// A push that takes many off the list is one notice of those that were on it, since the black list tab builds all its
// rows anew on each.
TEST_F(MailManagerTest, ARemovalPushIsOneNoticeOfThePlayersThatWent) {
    push(R"({"e":"blk.add","blk":[{"uid":3},{"uid":4},{"uid":5}]})");
    std::vector<std::vector<int>> heard;
    Scope ears;
    listen(ears, GAME_REMOVE_BLACK_LIST, [&](const std::vector<int>& players) { heard.push_back(players); });
    Json list = Json::array();
    // The ids run downwards, so the notice must list 5, 4, 3: the order of the push, not that of
    // the list. The other 9,997 ids were not on the list and are passed over.
    for (int player = 10'000; player > 0; --player) list.push(Json::object({{"uid", player}}));
    push(Json::object({{"e", "blk.rmv"}, {"blk", list}}).dump());
    EXPECT_THAT(heard, ElementsAre(ElementsAre(5, 4, 3)));
    EXPECT_THAT(game->blackList, IsEmpty());

    push(R"({"e":"blk.rmv","blk":[{"uid":3}]})");
    EXPECT_EQ(heard.size(), 1u) << "nobody went";
    push(R"({"e":"blk.add","blk":[{"uid":3}]})");
    EXPECT_EQ(game->blackList.size(), 1u);
}

// Both mails have the key "a" and differ only in group, so each later message has to match on the
// two together. The update marks the one in group 3 as read and must leave the report in group 1
// unread.
TEST_F(MailManagerTest, KeyAndGroupTogetherNameAMail) {
    push(R"([{"e":"mal.add","mal":[{"mkk":"a","gid":1,"tid":3,"u":true},{"mkk":"a","gid":3,"tid":2,"u":true}]},
             {"e":"mal.upd","mal":[{"mkk":"a","gid":3}]},{"e":"mal.opn","mal":[{"mkk":"a","gid":1,"tid":3,"rid":2}]}])");
    ASSERT_EQ(user().listMail.size(), 2u);
    // Type 3 makes a BattleMail, and a failed cast would give null here. Opening fills in the
    // result and sets loaded, but does not mark the report read.
    const auto report = std::dynamic_pointer_cast<BattleMail>(user().listMail[0]);
    EXPECT_FALSE(report->read);
    EXPECT_TRUE(report->loaded);
    EXPECT_EQ(report->result, BattleMail::BATTLE_LOST);
    EXPECT_TRUE(user().listMail[1]->read);

    converse();
    // Removing a group takes the private mails and the conversations of that group together, and
    // leaves the report.
    push(R"({"e":"mal.rmg","gid":3})");
    EXPECT_THAT(user().listMail, ElementsAre(report));
    EXPECT_THAT(user().mailHeaders, IsEmpty());
    // Key "a" in group 2 exists nowhere and is ignored, while the next record in the same push
    // still removes the report.
    push(R"({"e":"mal.rmv","mal":[{"mkk":"a","gid":2},{"mkk":"a","gid":1}]})");
    EXPECT_THAT(user().listMail, IsEmpty());
}

TEST_F(MailManagerTest, ARemovalPushIsOneNoticeOfTheRecordsItTookInTheirOrder) {
    push(R"({"e":"mal.add","mal":[{"mkk":"1","gid":4,"tid":2},{"mkk":"2","gid":4,"tid":2},{"mkk":"3","gid":4,"tid":2},
                                   {"mkk":"2","gid":1,"tid":3}]})");
    // A copy of the shared pointers, so that the removed records can still be compared by
    // identity.
    const auto all = user().listMail;
    ASSERT_EQ(all.size(), 4u);
    std::vector<std::vector<std::shared_ptr<Mail>>> notices;
    Scope ears;
    listen(ears, ManagerStream::USER_MAIL_REMOVE, [&](const auto& removed) { notices.push_back(removed); });

    // Named out of order, one unknown, one of another group's key: the known ones go, in the list's order.
    push(R"({"e":"mal.rmv","mal":[{"mkk":"3","gid":4},{"mkk":"9","gid":4},{"mkk":"1","gid":4},{"mkk":"2","gid":3}]})");
    ASSERT_EQ(notices.size(), 1u);
    // Mails "1" and "3" go, reported in the list's order although "3" was named first. Key "2"
    // stays in both groups, since it was named with group 3.
    EXPECT_THAT(notices[0], ElementsAre(all[0], all[2]));
    EXPECT_THAT(user().listMail, ElementsAre(all[1], all[3]));

    // A push that names nothing at hand tells of nothing.
    push(R"({"e":"mal.rmv","mal":[{"mkk":"1","gid":4}]})");
    EXPECT_EQ(notices.size(), 1u);
}

// debugMode makes the undefined type 99 throw, and the records after it must still be read. Mail
// "b" has a text that does not parse and is nevertheless kept, so the list ends as "b" and "c".
TEST_F(MailManagerTest, ABadMailSpoilsOnlyItself) {
    ExpectedFaults faults;
    NewError::debugMode = true;
    push(R"({"e":"mal.add","mal":[{"mkk":"a","tid":99},{"mkk":"b","tid":1,"p":5,"s":"{broken"},{"mkk":"c","tid":2}]})");
    EXPECT_THAT(faults.take(), ElementsAre(HasSubstr("Message type undefined")));
    ASSERT_EQ(user().listMail.size(), 2u);
    EXPECT_EQ(user().listMail[1]->key, "c");
}

TEST_F(MailManagerTest, OnlyAReceivedMessageMakesAConversationUnread) {
    const MailHeader& head = converse();
    // "did" tells whose line it is: 1 is the player's own, which moves the date but leaves the
    // conversation read, and 2 is the other's, which marks it unread.
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":1,"c":50}]})");
    EXPECT_TRUE(head.read);
    EXPECT_EQ(head.date, 50);
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2,"c":60}]})");
    EXPECT_FALSE(head.read);
    // The lines of this conversation were not loaded, and new ones must not create a partial list
    // that would pass for the whole.
    EXPECT_TRUE(head.mails.absent());
}

TEST_F(MailManagerTest, AConversationOnScreenIsReadAtOnce) {
    const MailHeader& head = converse();
    push(R"({"e":"prv.msg","mkk":"p","gid":3,"msg":[{"did":1,"s":"hail"},{"did":2,"s":"well met"}]})");
    ASSERT_EQ(head.mails.size(), 2u);
    // A conversation's lines get their names from the sender: Ada for the player, Bo for the
    // other.
    EXPECT_EQ(head.mails[0]->firstName, "Ada");
    EXPECT_EQ(head.mails[1]->firstName, "Bo");

    // The opened conversation is named by the other player's id, 8, and not by its key "p". A line
    // that arrives now is acknowledged with "act.mlr" at once and the header stays read.
    MailManager::setOpenenedMailDialogID(8);
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2}]})");
    EXPECT_TRUE(sent(R"({"e":"act.mlr","k":["p"],"gid":3})"));
    EXPECT_TRUE(head.read);

    // Two lines at once are one request, however many a push brings.
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2},{"did":1},{"did":2}]})");
    EXPECT_TRUE(sent(R"({"e":"act.mlr","k":["p"],"gid":3})"));

    MailManager::setOpenenedMailDialogID(MailManager::NO_CONVERSATION);
    BusRecorder notices(MAIL_PRIVATE_HEADER_LIST_INSER, USER_MAIL_UPDATE);
    // With the dialog closed the same kind of push marks the conversation unread, and two lines
    // still cause one notice of each kind.
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2},{"did":2}]})");
    EXPECT_THAT(notices.take(), ElementsAre("mailPrivateHeaderListInser", "userMailUpdate"));
    EXPECT_FALSE(head.read);
    push(R"({"e":"prv.upd","mal":[{"mkk":"p"}]})");
    EXPECT_TRUE(head.read);
}

// However many records a push brings, the views hear of them once: the additions, the marks and the lines of a
// conversation, each in the push's order, and a record that a push names twice once.
TEST_F(MailManagerTest, APushOfManyRecordsIsOneNoticeOfThem) {
    std::vector<std::vector<std::string>> added, updated;
    std::vector<std::size_t> inserted;
    Scope ears;
    // Writes a mail as "group/key", since the key alone does not identify it.
    const auto keysOf = [](const std::vector<std::shared_ptr<Mail>>& mails) {
        std::vector<std::string> keys;
        for (const auto& mail : mails) keys.push_back(fmt::format("{}/{}", mail->groupId, mail->key));
        return keys;
    };
    listen(ears, USER_MAIL_ADD, [&](const auto& mails) { added.push_back(keysOf(mails)); });
    listen(ears, USER_MAIL_UPDATE, [&](const auto& mails) { updated.push_back(keysOf(mails)); });
    listen(ears, MAIL_PRIVATE_HEADER_LIST_INSER, [&](const auto& lines) { inserted.push_back(lines.messages.size()); });

    // The third record repeats the first and the fourth is new, so the notice names three. In the
    // next push "3" is repeated and "9" is unknown, which leaves two.
    push(R"({"e":"mal.add","mal":[{"mkk":"1","gid":4,"tid":2},{"mkk":"2","gid":1,"tid":3},{"mkk":"1","gid":4,"tid":2},
                                   {"mkk":"3","gid":4,"tid":2}]})");
    push(R"({"e":"mal.upd","mal":[{"mkk":"3","gid":4},{"mkk":"9","gid":4},{"mkk":"1","gid":4},{"mkk":"3","gid":4}]})");
    push(R"({"e":"prv.add","prv":[{"mkk":"p","gid":3,"tid":2,"u":true,"usr":{"uid":8}},
                                   {"mkk":"q","gid":3,"tid":2,"u":true,"usr":{"uid":9}}]})");
    push(R"({"e":"prv.upd","mal":[{"mkk":"q"},{"mkk":"p"},{"mkk":"q"}]})");
    push(R"({"e":"prv.msg","mkk":"p","gid":3,"msg":[{"did":1}]})");
    // Lines have no key, so the two from player 2 both count: three are inserted and, with the one
    // loaded before, the conversation has four.
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2},{"did":1},{"did":2}]})");
    // A push that changes nothing tells of nothing.
    push(R"({"e":"mal.upd","mal":[{"mkk":"9","gid":4}]})");
    push(R"({"e":"mal.add","mal":[{"mkk":"2","gid":1,"tid":3}]})");

    // Conversations are announced through the same add and update notices as mails. The last
    // update, "3/p", comes from the inserted lines, which made the conversation unread again.
    EXPECT_THAT(added, ElementsAre(ElementsAre("4/1", "1/2", "4/3"), ElementsAre("3/p", "3/q")));
    EXPECT_THAT(updated, ElementsAre(ElementsAre("4/3", "4/1"), ElementsAre("3/q", "3/p"), ElementsAre("3/p")));
    EXPECT_THAT(inserted, ElementsAre(3u));
    EXPECT_EQ(user().mailHeaders.at(0)->mails.size(), 4u);
}

// A server may send any number of records, and the client keeps the newest at the box's sizes: the oldest go with a
// line in the log and a removal notice, in one push or in many, and a record that would go at once is never told of.
TEST_F(MailManagerTest, TheBoxKeepsItsNewestRecordsAtItsSizes) {
    // Consecutive keys make it plain which records remain: the first key in the list tells how
    // many were dropped.
    const auto mails = [](int first, int count) {
        Json list = Json::array();
        for (int key = first; key < first + count; ++key)
            list.push(Json::object({{"mkk", std::to_string(key)}, {"gid", 4}, {"tid", 2}}));
        return Json::object({{"e", "mal.add"}, {"mal", list}}).dump();
    };
    std::size_t told = 0, removed = 0;
    Scope ears;
    listen(ears, USER_MAIL_ADD, [&](const auto& added) { told += added.size(); });
    listen(ears, USER_MAIL_REMOVE, [&](const auto& gone) { removed += gone.size(); });

    constexpr int MOST = static_cast<int>(MailManager::MAX_MAILS);
    push(mails(0, MOST - 10));
    // The box holds MOST - 10 mails, and 30 more make 20 too many. Mails 0 to 19 go, which leaves
    // "20" to MOST + 19. They had been told of when they came, so told counts them as well.
    push(mails(MOST - 10, 30));
    ASSERT_EQ(user().listMail.size(), MailManager::MAX_MAILS);
    EXPECT_EQ(user().listMail.front()->key, "20");
    EXPECT_EQ(user().listMail.back()->key, std::to_string(MOST + 19));
    EXPECT_EQ(told, MailManager::MAX_MAILS + 20);
    EXPECT_EQ(removed, 20u);
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("20 mails beyond the {} kept", MOST)));

    // More than the box holds in one push: only its newest are made and told of, and all that was there goes.
    told = removed = 0;
    push(mails(10'000, MOST + 5));
    EXPECT_EQ(user().listMail.front()->key, "10005");
    // The five oldest of this push are neither added nor removed as far as the views know, so both
    // counts are exactly the size of the box.
    EXPECT_EQ(told, MailManager::MAX_MAILS);
    EXPECT_EQ(removed, MailManager::MAX_MAILS);

    Json heads = Json::array();
    // One conversation too many, so that of user 0 goes. The first one left has key "1" and user
    // 1, which the following messages address.
    for (std::size_t user = 0; user < MailManager::MAX_CONVERSATIONS + 1; ++user)
        heads.push(Json::object({{"mkk", std::to_string(user)}, {"gid", 3}, {"usr", Json::object({{"uid", user}})}}));
    push(Json::object({{"e", "prv.add"}, {"prv", heads}}).dump());
    ASSERT_EQ(user().mailHeaders.size(), MailManager::MAX_CONVERSATIONS);
    EXPECT_EQ(user().mailHeaders.front()->key, "1");

    // A conversation keeps its latest lines, loaded or continued.
    Json lines = Json::array();
    for (std::size_t line = 0; line < MailManager::MAX_CONVERSATION_LINES + 3; ++line)
        lines.push(Json::object({{"did", 2}, {"s", std::to_string(line)}}));
    push(Json::object({{"e", "prv.msg"}, {"mkk", "1"}, {"gid", 3}, {"msg", lines}}).dump());
    // This reference is used to the end of the test, so no push below may remove the first
    // conversation.
    const auto& head = *user().mailHeaders.front();
    ASSERT_EQ(head.mails.size(), MailManager::MAX_CONVERSATION_LINES);
    EXPECT_EQ(head.mails.front()->text, "3");
    push(Json::object({{"e", "prv.ins"}, {"sid", 1}, {"msg", Json::array({Json::object({{"did", 2}, {"s", "new"}})})}})
             .dump());
    // One more line pushes out one old one, so the first moves from "3" to "4".
    ASSERT_EQ(head.mails.size(), MailManager::MAX_CONVERSATION_LINES);
    EXPECT_EQ(head.mails.front()->text, "4");
    EXPECT_EQ(head.mails.back()->text, "new");

    // Continued by more lines than it keeps, it makes and tells of only the newest of them.
    std::vector<std::string> inserted;
    listen(ears, MAIL_PRIVATE_HEADER_LIST_INSER, [&](const PrivateMessageInsert& lines) {
        for (const auto& line : lines.messages) inserted.push_back(line->text);
    });
    lines = Json::array();
    for (std::size_t line = 0; line < MailManager::MAX_CONVERSATION_LINES + 50; ++line)
        lines.push(Json::object({{"did", 2}, {"s", fmt::format("more {}", line)}}));
    push(Json::object({{"e", "prv.ins"}, {"sid", 1}, {"msg", lines}}).dump());
    ASSERT_EQ(head.mails.size(), MailManager::MAX_CONVERSATION_LINES);
    // The push alone is 50 lines too long, so all the earlier lines go, and its own first 50,
    // "more 0" to "more 49", are left out.
    EXPECT_EQ(head.mails.front()->text, "more 50");
    ASSERT_EQ(inserted.size(), MailManager::MAX_CONVERSATION_LINES);
    EXPECT_EQ(inserted.front(), "more 50");
    EXPECT_EQ(inserted.back(), fmt::format("more {}", MailManager::MAX_CONVERSATION_LINES + 49));
    // The 350 are the 300 lines that were held plus the 50 of the push that did not fit. The
    // figures are literals, so they change with MAX_CONVERSATION_LINES.
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("350 lines of a conversation beyond the {} kept", 300)));
}

} // namespace
} // namespace qm::test
