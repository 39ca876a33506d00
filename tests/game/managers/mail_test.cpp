#include "game/managers/mail/mail_manager.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/events/game.hpp"
#include "game/core/events/mail.hpp"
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
    MailManagerTest() {
        WordsAnalyzer::reset();
        WordsAnalyzer::createList("knave");
        start<MailManager>([this] { ++focusCleared; });
    }
    ~MailManagerTest() override {
        WordsAnalyzer::reset();
        MailManager::setOpenenedMailDialogID(MailManager::NO_CONVERSATION);
    }

    static void say(std::string text) { dispatch(UserActionStream::SEND_CHAT_MESSAGE, {std::move(text), 0}); }
    void hear(int channel, int userId, std::string text = "hail") {
        const Json line = Json::object({{"t", channel}, {"u", userId}, {"m", std::move(text)}});
        push(Json::object({{"e", "usr.cht"}, {"m", line.dump()}}).dump());
    }
    /// A conversation with player 8, read.
    MailHeader& converse() {
        push(R"({"e":"prv.add","prv":[{"mkk":"p","gid":3,"tid":2,"u":false,"usr":{"uid":8,"fn":"Bo"}}]})");
        return *user().mailHeaders.at(0);
    }

    int focusCleared = 0;
};

TEST_F(MailManagerTest, AtMostTenLinesLeaveInAMinute) {
    say("first");
    advance(30s);
    for (int line = 0; line < 9; ++line) say("more");
    EXPECT_EQ(server->takeSent().size(), 10u);
    EXPECT_THAT(game->listChatMsgAll, IsEmpty());

    advance(29s);
    say("too soon");
    EXPECT_TRUE(refused(Language::alertDialogDescription::chatRestrictionMessagesLimit()));
    EXPECT_EQ(focusCleared, 1);

    advance(1s);
    say("in time");
    say("too soon again");
    const auto requests = server->takeSent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ChatMessageInfo::parse(requests[0]["m"].text())->text, "in time");
}

TEST_F(MailManagerTest, ABadWordWarnsOnceAndThenBans) {
    say("you knave");
    EXPECT_TRUE(sent("[]"));
    EXPECT_THAT(windows.alert().description, HasSubstr("knave"));

    say("knave again");
    const Json request = Json::object(
        {{"e", "act.bns"}, {"bt", 1}, {"t", Language::moderatorDialog::userBanChat()}, {"m", "knave again"}});
    EXPECT_TRUE(asked(request.dump()));

    push(R"([{"e":"act.bns"},{"e":"ban.add","ban":{"d":600}},{"e":"ban.add","ban":{"d":5,"bt":2}}])");
    EXPECT_FALSE(waiting());
    EXPECT_EQ(task(Task::BAN, "1")->totalTimeSecond(), 600);
    EXPECT_EQ(game->banData->type, 2);
    say("sorry");
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(windows.alert().caption, Language::moderatorDialog::subjectLetter());

    push(R"({"e":"ban.del"})");
    say("sorry");
    EXPECT_EQ(server->takeSent().size(), 1u);
}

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
    for (int line = 0; line <= 300; ++line) hear(1, 8, std::to_string(line));
    ASSERT_EQ(game->listChatMsgHelp.size(), 300u);
    EXPECT_EQ(game->listChatMsgHelp.front()->text, "1");
    EXPECT_EQ(removed.take().size(), 1u);

    hear(5, 8);
    EXPECT_TRUE(reported("chat type not found"));
    push(R"([{"e":"usr.cht","m":"{broken"},{"e":"usr.cht","m":"{\"m\":\"whole\"}"}])");
    EXPECT_EQ(game->listChatMsgAll.size(), 1u);
}

TEST_F(MailManagerTest, ABannedPlayersPublicLinesAreWithdrawn) {
    for (int channel : {0, 0, 1, 2}) hear(channel, 8);
    hear(0, 9);
    push(R"({"e":"usr.chb","ban":{"uid":8,"fn":"Bo","ln":"Ash"}})");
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
    EXPECT_TRUE(asked(R"({"e":"act.bla","uid":8})"));
    push(R"([{"e":"blk.add","blk":[{"uid":8}]},{"e":"act.bla"}])");
    hear(0, 8);
    EXPECT_THAT(game->listChatMsgAll, IsEmpty());

    dispatch(UserActionStream::REMOVE_BLACK_LIST, {});
    EXPECT_TRUE(sent("[]"));
    EXPECT_FALSE(waiting());
    push(R"({"e":"blk.rmv","blk":[{"uid":8}]})");
    hear(0, 8);
    EXPECT_EQ(game->listChatMsgAll.size(), 1u);
}

TEST_F(MailManagerTest, KeyAndGroupTogetherNameAMail) {
    push(R"([{"e":"mal.add","mal":[{"mkk":"a","gid":1,"tid":3,"u":true},{"mkk":"a","gid":3,"tid":2,"u":true}]},
             {"e":"mal.upd","mal":[{"mkk":"a","gid":3}]},{"e":"mal.opn","mal":[{"mkk":"a","gid":1,"tid":3,"rid":2}]}])");
    ASSERT_EQ(user().listMail.size(), 2u);
    const auto report = std::dynamic_pointer_cast<BattleMail>(user().listMail[0]);
    EXPECT_FALSE(report->read);
    EXPECT_TRUE(report->loaded);
    EXPECT_EQ(report->result, BattleMail::BATTLE_LOST);
    EXPECT_TRUE(user().listMail[1]->read);

    converse();
    push(R"({"e":"mal.rmg","gid":3})");
    EXPECT_THAT(user().listMail, ElementsAre(report));
    EXPECT_THAT(user().mailHeaders, IsEmpty());
    push(R"({"e":"mal.rmv","mal":[{"mkk":"a","gid":2},{"mkk":"a","gid":1}]})");
    EXPECT_THAT(user().listMail, IsEmpty());
}

TEST_F(MailManagerTest, ARemovalPushIsOneNoticeOfTheRecordsItTookInTheirOrder) {
    push(R"({"e":"mal.add","mal":[{"mkk":"1","gid":4,"tid":2},{"mkk":"2","gid":4,"tid":2},{"mkk":"3","gid":4,"tid":2},
                                   {"mkk":"2","gid":1,"tid":3}]})");
    const auto all = user().listMail;
    ASSERT_EQ(all.size(), 4u);
    std::vector<std::vector<std::shared_ptr<Mail>>> notices;
    Scope ears;
    listen(ears, ManagerStream::USER_MAIL_REMOVE, [&](const auto& removed) { notices.push_back(removed); });

    // Named out of order, one unknown, one of another group's key: the known ones go, in the list's order.
    push(R"({"e":"mal.rmv","mal":[{"mkk":"3","gid":4},{"mkk":"9","gid":4},{"mkk":"1","gid":4},{"mkk":"2","gid":3}]})");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], ElementsAre(all[0], all[2]));
    EXPECT_THAT(user().listMail, ElementsAre(all[1], all[3]));

    // A push that names nothing at hand tells of nothing.
    push(R"({"e":"mal.rmv","mal":[{"mkk":"1","gid":4}]})");
    EXPECT_EQ(notices.size(), 1u);
}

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
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":1,"c":50}]})");
    EXPECT_TRUE(head.read);
    EXPECT_EQ(head.date, 50);
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2,"c":60}]})");
    EXPECT_FALSE(head.read);
    EXPECT_TRUE(head.mails.absent());
}

TEST_F(MailManagerTest, AConversationOnScreenIsReadAtOnce) {
    const MailHeader& head = converse();
    push(R"({"e":"prv.msg","mkk":"p","gid":3,"msg":[{"did":1,"s":"hail"},{"did":2,"s":"well met"}]})");
    ASSERT_EQ(head.mails.size(), 2u);
    EXPECT_EQ(head.mails[0]->firstName, "Ada");
    EXPECT_EQ(head.mails[1]->firstName, "Bo");

    MailManager::setOpenenedMailDialogID(8);
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2}]})");
    EXPECT_TRUE(sent(R"({"e":"act.mlr","k":["p"],"gid":3})"));
    EXPECT_TRUE(head.read);

    MailManager::setOpenenedMailDialogID(MailManager::NO_CONVERSATION);
    BusRecorder notices(MAIL_PRIVATE_HEADER_LIST_INSER, USER_MAIL_UPDATE);
    push(R"({"e":"prv.ins","sid":8,"msg":[{"did":2},{"did":2}]})");
    EXPECT_THAT(notices.take(),
                ElementsAre("mailPrivateHeaderListInser", "userMailUpdate", "mailPrivateHeaderListInser"));
    EXPECT_FALSE(head.read);
    push(R"({"e":"prv.upd","mal":[{"mkk":"p"}]})");
    EXPECT_TRUE(head.read);
}

} // namespace
} // namespace qm::test
