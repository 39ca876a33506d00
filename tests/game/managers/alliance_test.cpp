/*
 * Drives the alliance manager from both of its sides: tests dispatch what the player does on the
 * user action stream and push JSON messages as the server would send them. They then check the
 * requests sent, the refusals shown, the windows opened, the log and the notices that reach the
 * views. The state in between is the user's alliance record with its lists of members, wall lines,
 * reports, territories and wishes. Most tests first push an alliance in with a chosen rank, since
 * the rank decides which actions go through. Requests that need a yes wait for the dialog button,
 * and the server's reply is pushed by hand.
 */
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/alliance_wall.hpp"
#include "game/core/events/chat.hpp"
#include "game/core/events/world.hpp"
#include "game/core/logger.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/string_utils.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::AllianceInfo;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointee;
using testing::SizeIs;
using namespace ManagerStream;
using namespace UserActionStream;
namespace Texts = Language::alertDialogDescription;

// Starts the manager anew for each test, so lists fetched or filled in one test are absent again
// in the next.
class AllianceTest : public ManagerTest {
protected:
    // The word list is static and outlives the fixture, so a word banned by one test would
    // otherwise still be refused in later ones.
    ~AllianceTest() override { WordsAnalyzer::reset(); }

    /// With the player (7), a soldier of level 9 (8) and one of level 1 (9).
    void join(int role) {
        // The doubled braces are literal ones for fmt. The role fills both places marked {0}, the
        // alliance's own rid and that of member 7, so the two agree. A test may call this again to
        // change the player's rank midway.
        push(fmt::format(R"([{{"e":"aln.add","aln":{{"aid":1,"n":"Larks","t":"LRK","rid":{0},"sid":1}}}},
            {{"e":"mmb.add","mbl":[{{"uid":7,"rid":{0}}},{{"uid":8,"rid":9,"ul":9,"s":"x"}},{{"uid":9,"rid":9,"ul":1}}]}}])",
                         role));
    }
    // Dereferences the user's alliance, so it is valid only after an aln.add and no longer after
    // aln.rmv.
    AllianceInfo& own() { return *user().alliance; }
    // Gives an empty pointer when no member has the id, which is how the tests see that somebody
    // has been removed.
    std::shared_ptr<UserDataObject> member(int id) { return firstWith(own().listMember, &UserDataObject::id, id); }

    Ref<AllianceManager> manager = start<AllianceManager>();
};

// The checks run in a fixed order: level, then crystals, then the form itself. Each step below
// mends one fault so that the next one shows.
TEST_F(AllianceTest, FoundingIsRefusedForTheFirstFault) {
    WordsAnalyzer::reset();
    WordsAnalyzer::createList("toad");
    // The level comes before the price, so that nobody is sent to buy crystals for a founding still barred to him.
    user().money = 0;
    dispatch(ALLIANCE_CREATE, {"Larks", "LRK"});
    EXPECT_TRUE(refused(StringUtils::format(Texts::notEnoughLevelForCreateAlliance(), 5)));
    user().level = 5;
    dispatch(ALLIANCE_CREATE, {"Larks", "LRK"});
    EXPECT_TRUE(refused(Texts::crystalShortageDescription()));
    // Even an empty form meets the level refusal first, so the player is not asked to fill in a
    // name that he could not use yet.
    user().level = 1;
    enrich();
    dispatch(ALLIANCE_CREATE, {});
    EXPECT_TRUE(refused(StringUtils::format(Texts::notEnoughLevelForCreateAlliance(), 5)));

    // With level and crystals in order, only the form is left to fail. A name of one blank counts
    // as empty, while a bad length, a bad tag and a listed word in the description all share one
    // refusal.
    user().level = 5;
    const std::pair<AllianceCreate, std::string> cases[] = {
        {{" ", "LRK"}, Texts::allianceNameEmpty()},
        {{"Larks", ""}, Texts::allianceTagEmpty()},
        {{"Яр", "LRK"}, Texts::nameOrTagNotCorrect()},
        {{std::string(21, 'a'), "LRK"}, Texts::nameOrTagNotCorrect()},
        {{"Larks", "LARKS "}, Texts::nameOrTagNotCorrect()},
        {{"Larks", "LRK", "no toad here"}, Texts::nameOrTagNotCorrect()},
    };
    for (const auto& [form, refusal] : cases) {
        dispatch(ALLIANCE_CREATE, form);
        EXPECT_TRUE(refused(refusal)) << form.name;
    }

    dispatch(UserActionStream::ALLIANCE_CHECK_UNIQUE_TAG, {"ЖАВОР"});
    // The tag check went out before the money fell to 199. The name check after it adds nothing,
    // so the tag's request is the only one found.
    user().money = 199;
    dispatch(UserActionStream::ALLIANCE_CHECK_UNIQUE_NAME, {"Larks"});
    EXPECT_TRUE(sent(R"({"e":"act.act","t":"ЖАВОР"})"));
}

TEST_F(AllianceTest, FromFoundingToDissolving) {
    enrich();
    user().level = 5;
    // A player without an alliance has the placeholder as his only chat entry. Founding empties
    // the list and dissolving puts the placeholder back.
    game->listChatMsgAlliance = {AllianceManager::chatPlaceholder()};
    dispatch(ALLIANCE_CREATE, {"Larks ", "LRK", "Up early"});
    // The blank after the name is cut off before sending.
    EXPECT_TRUE(asked(R"({"e":"act.acr","n":"Larks","t":"LRK","g":"","d":"Up early"})"));
    // The alliance's records come first and the reply act.acr after them; the congratulation is
    // expected once both have arrived.
    join(AllianceInfo::ROLE_MAIN);
    push(R"({"e":"act.acr"})");
    EXPECT_THAT(windows.openNames(), ElementsAre("congratulateAllianceDialog"));
    EXPECT_THAT(game->listChatMsgAlliance, SizeIs(0));

    dispatch(ALLIANCE_STATUS_CHANGE, {1});
    // The leader cannot walk out of his own alliance: the attempt ends in a log line, and
    // dissolving is his way out.
    dispatch(ALLIANCE_LEAVE, member(7));
    EXPECT_TRUE(reported("operation leave aliance"));
    dispatch(ALLIANCE_REMOVE);
    windows.press(&AlertDialogData::yes);
    push(R"({"e":"act.arm"})");
    EXPECT_TRUE(asked(R"({"e":"act.arm"})"));
    push(R"({"e":"aln.rmv"})");
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(user().alliance);
    // Compares the message itself, not the pointer.
    EXPECT_THAT(game->listChatMsgAlliance, ElementsAre(Pointee(*AllianceManager::chatPlaceholder())));
}

TEST_F(AllianceTest, ADeputyExpelsOnlyWhileSheIsOneAndMayLeave) {
    join(AllianceInfo::ROLE_DEPUTY);
    dispatch(ALLIANCE_LEAVE, member(8));
    // The callback is kept beyond its window on purpose, to be called again after the deputy has
    // lost her rank and after the manager has been finalized.
    const auto expel = windows.dataOf(Panels::LEAVE_ALLIANCE_DIALOG).callback;
    expel(8, "Farewell");
    EXPECT_TRUE(asked(R"({"e":"act.afa","uid":8,"m":"Farewell"})"));
    // One push answers the request, takes out member 8 and lowers the player to rank 9.
    push(R"([{"e":"act.afa"},{"e":"mmb.rmv","mbl":[{"uid":8}]},{"e":"aln.upd","aln":{"aid":1,"rid":9}}])");
    EXPECT_FALSE(member(8));
    // The rank is looked at when the callback runs, not when the window opened, so a demoted
    // deputy is refused instead of sending a second act.afa.
    expel(9, "");
    dispatch(ALLIANCE_LEADER_SEND_REQUEST, {"Come", 11});
    EXPECT_TRUE(refused(Texts::alliancePlayerStatusChanged()));

    dispatch(ALLIANCE_LEAVE, member(7));
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.alv"})"));

    // After finalize a callback still held by a window must send nothing.
    manager->finalize();
    expel(7, "");
    EXPECT_TRUE(sent("[]"));
}

TEST_F(AllianceTest, ApplyingAndAcceptingInvitations) {
    const auto larks = std::make_shared<AllianceInfo>(AllianceDataObject{.id = 1, .status = 1});
    dispatch(ALLIANCE_SEND_REQUEST, {larks});
    EXPECT_TRUE(refused(StringUtils::format(Texts::allianceJoinNotEnoughLevel(), 3)));
    user().level = 3;
    dispatch(ALLIANCE_SEND_REQUEST, {larks});
    windows.dataOf(Panels::REQUIREST_ALLIANCE_DIALOG).callback(1, "Hello");
    EXPECT_TRUE(asked(R"({"e":"act.asr","aid":1,"m":"Hello"})"));
    // The first message marks alliances 1 and 2 as applied to; the removal turns 1 to false but
    // keeps its entry, so the map holds both.
    push(R"([{"e":"act.asr"},{"e":"alr.upd","alr":[{"aid":1},{"aid":2}]},{"e":"alr.rmv","alr":[{"aid":1}]}])");
    EXPECT_THAT(user().myListSendRequestAliances, ElementsAre(testing::Pair(1, false), testing::Pair(2, true)));

    // However many alliances a server names, the list tells of the newest only.
    Json many = Json::array();
    // Adds ids 3 to 1002 to the two entries already there, 1002 in all. With 1000 kept, 1 and 2
    // drop out and 3 is the oldest left.
    for (int alliance = 3; alliance < 3 + static_cast<int>(AllianceManager::MAX_APPLICATIONS); ++alliance)
        many.push(Json::object({{"aid", alliance}}));
    push(Json::object({{"e", "alr.upd"}, {"alr", many}}).dump());
    ASSERT_EQ(user().myListSendRequestAliances.size(), AllianceManager::MAX_APPLICATIONS);
    EXPECT_FALSE(user().myListSendRequestAliances.contains(2));
    EXPECT_TRUE(user().myListSendRequestAliances.contains(3));
    EXPECT_THAT(Logger::text(), HasSubstr("2 applications to alliances beyond the 1000 kept"));

    join(AllianceInfo::ROLE_MAIN);
    // A leader is refused outright. As a soldier he is refused only for alliance 1, his own, and
    // for alliance 2 is asked to confirm leaving before act.rac goes out.
    dispatch(ALLIANCE_START_ALLIANCE_TO_REQUEST, {"i", 2});
    EXPECT_TRUE(refused(Texts::chiefCannotJoinNewAlliance()));
    join(AllianceInfo::ROLE_SOLDIER);
    dispatch(ALLIANCE_START_ALLIANCE_TO_REQUEST, {"i", 1});
    EXPECT_TRUE(refused(Texts::playerInThatAlliance()));
    dispatch(ALLIANCE_START_ALLIANCE_TO_REQUEST, {"i", 2});
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.rac","mkk":"i"})"));
}

TEST_F(AllianceTest, RanksAndTheHandOver) {
    join(AllianceInfo::ROLE_MAIN);
    // Changing one's own rank is only logged; no refusal is shown for it.
    dispatch(ALLIANCE_UPDATE_ROLE, {member(7), 2});
    EXPECT_TRUE(reported("not imposible"));
    // Rank 1 is the leader's. Member 9 is of level 1 and cannot take it, whereas member 8 of level
    // 9 can, further down.
    dispatch(ALLIANCE_UPDATE_ROLE, {member(9), 1});
    EXPECT_TRUE(refused(Texts::playerCannotBeChiefAlliance()));
    // A new rank goes out as two requests in one batch, the rank itself and an act.asp with empty
    // text.
    dispatch(ALLIANCE_UPDATE_ROLE, {member(9), 2});
    EXPECT_TRUE(asked(R"([{"e":"act.ars","uid":9,"rid":2},{"e":"act.asp","uid":9,"s":""}])"));
    // The unknown member 99 is passed over without spoiling the change to member 9 in the same
    // message.
    push(R"([{"e":"act.ars"},{"e":"mmb.upd","mbl":[{"uid":9,"rid":2},{"uid":99}]},{"e":"aln.uon","uid":9}])");
    EXPECT_EQ(member(9)->role, 2);
    EXPECT_TRUE(member(9)->online);

    // Giving rank 1 hands the alliance over, so it needs a yes and is sent as act.ald, not as the
    // act.ars of other ranks.
    dispatch(ALLIANCE_UPDATE_ROLE, {member(8), 1});
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.ald","uid":8})"));
}

TEST_F(AllianceTest, AListIsFetchedOnceAndTakesChangesOnlyThen) {
    BusRecorder notices(ALLIANCE_LIST_RECIEVED_REQUEST_INSERT, ALLIANCE_LIST_RECIEVED_REQUEST_REMOVE);
    // Without an alliance there is nowhere to keep the list, so neither this request nor the
    // answer after it may leave a trace.
    dispatch(ALLIANCE_GET_LIST_RECIEVED_REQUEST);
    push(R"({"e":"rta.add","req":[]})");
    join(AllianceInfo::ROLE_MAIN);
    // A change that comes before the list was fetched is dropped, as the full list will hold it
    // anyway; "early" must not turn up below.
    push(R"({"e":"rta.upd","req":[{"mkk":"early"}]})");
    dispatch(ALLIANCE_GET_LIST_RECIEVED_REQUEST);
    EXPECT_TRUE(asked(R"({"e":"act.rta"})"));

    // An empty answer still counts as fetched, so opening the list again sends no second request.
    push(R"({"e":"rta.add","req":[]})");
    dispatch(ALLIANCE_GET_LIST_RECIEVED_REQUEST);
    EXPECT_TRUE(sent("[]"));
    // Two records inserted make one notice, and so does the key removed twice. Only "b" is left,
    // and the list of sent requests stays absent because nobody fetched it.
    push(R"([{"e":"rta.upd","req":[{"mkk":"a"},{"mkk":"b"}]},{"e":"rta.rmv","req":[{"mkk":"a"},{"mkk":"a"}]}])");
    EXPECT_THAT(notices.take(), ElementsAre("allianceListRecievedRequestInsert", "allianceListRecievedRequestRemove"));
    EXPECT_EQ(own().listRequestRecieved.at(0)->key, "b");
    EXPECT_TRUE(own().listRequestSend.absent());
}

TEST_F(AllianceTest, AMalformedWallLineSpoilsOnlyItself) {
    join(AllianceInfo::ROLE_SOLDIER);
    // The text of a line is JSON inside a string. Line "b" does not parse and "c" is a bare
    // number, so both are dropped; "a" is removed again, which leaves "d" alone.
    push(R"([{"e":"wll.add","wll":[{"mkk":"a","m":"{\"m\":\"one\"}"},{"mkk":"b","m":"{oops"}]},
             {"e":"wll.ins","wll":[{"mkk":"c","m":"7"},{"mkk":"d","m":"{\"m\":\"two\"}"}]},
             {"e":"wll.rmv","wll":[{"mkk":"a"}]}])");
    ASSERT_THAT(own().listWallMsg, SizeIs(1));
    EXPECT_EQ(own().listWallMsg[0]->text, "two");
    // A soldier may not remove a line from the wall, so nothing is sent.
    dispatch(ALLIANCE_WALL_LEADER_REMOVE_MESSAGE, {"d"});
    EXPECT_TRUE(sent("[]"));
}

// A server may send a list's entries again, and any number of them: each list keeps one record of a key, and no more
// than the realm does, the oldest going first with a line in the log and one removal notice.
TEST_F(AllianceTest, AListKeepsOneRecordOfAKeyAndNoMoreThanTheRealm) {
    join(AllianceInfo::ROLE_SOLDIER);
    const auto lines = [](const char* command, int first, int count) {
        Json list = Json::array();
        for (int key = first; key < first + count; ++key)
            list.push(Json::object({{"mkk", std::to_string(key)}, {"m", R"({"m":"hail"})"}}));
        return Json::object({{"e", command}, {"wll", list}}).dump();
    };
    // Keys 0 to 102 make 103 lines; with 100 kept, 0, 1 and 2 go and "3" stands first.
    push(lines("wll.add", 0, 103));
    ASSERT_THAT(own().listWallMsg, SizeIs(100));
    EXPECT_EQ(own().listWallMsg.front()->key, "3");
    EXPECT_THAT(Logger::text(), HasSubstr("3 lines of the wall beyond the 100 kept"));

    // Records from here on, so the first filling of the wall is not counted.
    BusRecorder notices(ALLIANCE_WALL_MESSAGE_INSERT, ALLIANCE_WALL_MESSAGE_REMOVE);
    // Keys 50 to 52 are on the wall already: no notice, only a log line.
    push(lines("wll.ins", 50, 3));
    EXPECT_THAT(notices.take(), IsEmpty());
    EXPECT_THAT(Logger::text(), HasSubstr("3 lines of the wall came again"));
    // Two new keys on a full wall push out "3" and "4". The views hear of the removal before the
    // insertion.
    push(lines("wll.ins", 200, 2));
    EXPECT_THAT(notices.take(), ElementsAre("allianceWallMessageRemove", "allianceWallMessageInsert"));
    ASSERT_THAT(own().listWallMsg, SizeIs(100));
    EXPECT_EQ(own().listWallMsg.front()->key, "5");
    EXPECT_EQ(own().listWallMsg.back()->key, "201");

    Json members = Json::array();
    const int most = DictionaryInfo::maxMembersAliance();
    for (int id = 100; id < 100 + most; ++id) members.push(Json::object({{"uid", id}, {"rid", 9}}));
    // Had the 500 copies of member 100 been appended, they would have pushed out the others, and
    // the last id would be 100 instead of 99 + most.
    for (int copy = 0; copy < 500; ++copy) members.push(Json::object({{"uid", 100}, {"rid", 9}}));
    push(Json::object({{"e", "mmb.ins"}, {"mbl", members}}).dump());
    ASSERT_THAT(own().listMember, SizeIs(most));
    EXPECT_EQ(own().listMember.back()->id, 99 + most);
}

// However many records a push changes, the views hear of them in one notice that carries them in the list's order.
TEST_F(AllianceTest, APushIsOneNoticeOfAllTheRecordsItChanged) {
    join(AllianceInfo::ROLE_DEPUTY);
    Scope scope;
    std::vector<std::vector<std::string>> inserted, removed;
    std::vector<std::vector<int>> updated;
    const auto keysOf = [](const auto& records) {
        std::vector<std::string> keys;
        for (const auto& record : records) keys.push_back(record->key);
        return keys;
    };
    listen(scope, ALLIANCE_REPORTS_ATTACK_INSERT,
           [&](const SharedList<model::Mail>& mails) { inserted.push_back(keysOf(mails)); });
    listen(scope, ALLIANCE_REPORTS_ATTACK_REMOVE,
           [&](const SharedList<model::Mail>& mails) { removed.push_back(keysOf(mails)); });
    listen(scope, ALLIANCE_MEMBER_UPDATE, [&](const SharedList<UserDataObject>& members) {
        std::vector<int> ids;
        for (const auto& each : members) ids.push_back(each->id);
        updated.push_back(ids);
    });
    const auto reports = [](const char* command, int first, int count) {
        Json list = Json::array();
        for (int key = first; key < first + count; ++key)
            list.push(Json::object({{"mkk", std::to_string(key)}, {"tid", 3}, {"c", key}}));
        return Json::object({{"e", command}, {"msg", list}}).dump();
    };
    push(reports("bat.add", 0, 48));
    // Key 47 is a repeat, so four of the five are new: 48 + 4 = 52, two over the 50 kept, and "0"
    // and "1" go.
    push(reports("bat.ins", 47, 5));
    EXPECT_THAT(removed, ElementsAre(ElementsAre("0", "1")));
    EXPECT_THAT(inserted, ElementsAre(ElementsAre("48", "49", "50", "51")));
    ASSERT_THAT(own().listAttackReports, SizeIs(50));
    EXPECT_EQ(own().listAttackReports.front()->key, "2");

    removed.clear();
    // The push names 9, 3, 9 and an unknown key; the notice carries 3 and 9 once each, in list
    // order.
    push(R"({"e":"bat.rmv","msg":[{"mkk":"9"},{"mkk":"3"},{"mkk":"9"},{"mkk":"none"}]})");
    EXPECT_THAT(removed, ElementsAre(ElementsAre("3", "9")));
    EXPECT_THAT(own().listAttackReports, SizeIs(48));
    push(R"({"e":"bat.rmv","msg":[{"mkk":"none"}]})");
    EXPECT_THAT(removed, SizeIs(1)) << "nothing taken out, nothing told";

    // Member 9 is named twice but told once, with the later rank 3, and the unknown 99 does not
    // appear in the notice.
    push(R"({"e":"mmb.upd","mbl":[{"uid":9,"rid":2},{"uid":99},{"uid":8,"rid":3},{"uid":9,"rid":3}]})");
    EXPECT_THAT(updated, ElementsAre(ElementsAre(9, 8)));
    EXPECT_EQ(member(9)->role, 3) << "the last entry of a member has the last word";
}

TEST_F(AllianceTest, AReportsContentArrivesLater) {
    join(AllianceInfo::ROLE_SOLDIER);
    BusRecorder notices(ALLIANCE_REPORTS_UPDATEED_CONTENT);
    // The report comes first as a bare header. Removing "a" from the other list of reports must
    // not touch it, and content for the unknown "z" is ignored without a notice.
    push(R"([{"e":"bat.add","msg":[{"mkk":"a","tid":3}]},{"e":"bdf.rmv","msg":[{"mkk":"a"}]},
             {"e":"aml.opn","msg":[{"mkk":"z"}]},{"e":"aml.opn","msg":[{"mkk":"a","gp":40}]}])");
    // The cast to a reference throws if the record with tid 3 was not made a battle mail, so the
    // test fails here instead of reading a wrong type.
    const auto& report = dynamic_cast<model::BattleMail&>(*own().listAttackReports.at(0));
    EXPECT_TRUE(report.loaded);
    EXPECT_EQ(report.grabPercent, 40);
    EXPECT_THAT(notices.take(), SizeIs(1));
}

TEST_F(AllianceTest, TerritoryChangesReachTheListTheDetailAndBothMaps) {
    join(AllianceInfo::ROLE_MAIN);
    // This list belongs to alliance 2, not the player's own, so his list must stay unfetched.
    push(R"({"e":"alc.add","aln":{"aid":2},"alc":[]})");
    EXPECT_TRUE(own().listPrefecturelocations.absent());
    // The territory at wx 5 is now held twice, in the list and as the opened detail; the update
    // below has to reach both.
    push(R"([{"e":"alc.add","aln":{"aid":1},"alc":[]},{"e":"alc.ins","alc":[{"lcn":{"wx":5}}]},
             {"e":"lcn.inf","inf":{"lcn":{"wx":5}}}])");

    BusRecorder notices(ALLIANCE_LOCATION_INFO_UPDATE, RESET_ALLIANCE_MAP, RESET_WORLD);
    push(R"({"e":"alc.upd","alc":[{"lcn":{"wx":5,"l":2}}]})");
    EXPECT_EQ(own().listPrefecturelocations.at(0)->level, 2);
    EXPECT_EQ(own().locationInfo->level, 2);
    EXPECT_THAT(notices.take(), ElementsAre("allianceLocationInfoUpdate", "allianceMapReload", "resetWorld"));
    push(R"({"e":"alc.del","alc":[{"lcn":{"wx":5}}]})");
    EXPECT_THAT(own().listPrefecturelocations, SizeIs(0));

    dispatch(ALLIANCE_LOCATION_UPGRADE, {.level = 99, .locationId = 12});
    EXPECT_TRUE(sent("[]"));
}

TEST_F(AllianceTest, ThePageOfWishesKeepsTheNewestNine) {
    join(AllianceInfo::ROLE_SOLDIER);
    push(R"({"e":"itr.add","cnt":0,"itr":[]})");
    // Ten wishes for nine places: "0" drops out at the last. Deleting it again does nothing,
    // deleting "9" leaves eight, and "8" in front shows that the newest stands first.
    for (int key = 0; key < 10; ++key) push(fmt::format(R"({{"e":"itr.ins","itr":[{{"rkk":"{}"}}]}})", key));
    push(R"({"e":"itr.del","itr":[{"rkk":"0"},{"rkk":"9"}]})");
    EXPECT_THAT(own().listWants, SizeIs(8));
    EXPECT_EQ(own().maxRequirestLength, 9);
    dispatch(ALLIANCE_WANTS_COMPLETE, {own().listWants.front(), false});
    EXPECT_TRUE(asked(R"({"e":"act.irc","rkk":"8","cn":false})"));
}

TEST_F(AllianceTest, PushesWithoutTheirRecordsChangeNothing) {
    join(AllianceInfo::ROLE_MAIN);
    // These commands need a record to work on, and each logs its absence.
    for (const auto* command : {"aln.add", "aln.upd", "aln.inf", "aln.upm", "lcn.inf"}) {
        push(fmt::format(R"({{"e":"{}"}})", command));
        EXPECT_TRUE(reported("a message without")) << command;
    }
    // These come without their lists or ids and must pass without harm; the alliance keeps its
    // name and no window opens.
    for (const auto* command :
         {"aml.opn", "hsm.ins", "alc.add", "alc.ins", "alc.upd", "alc.del", "itr.ins", "ith.ins", "aln.uon"}) {
        push(fmt::format(R"({{"e":"{}"}})", command));
    }
    EXPECT_EQ(own().name, "Larks");
    EXPECT_THAT(windows.openNames(), ElementsAre());
}

} // namespace
} // namespace qm::test
