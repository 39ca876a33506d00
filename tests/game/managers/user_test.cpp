/*
 * Exercises the user manager: server messages go in, and the tests check the user's model, the
 * notices told, the dialogs opened and the map cells to be drawn again. The fixture records the
 * extension that the manager chooses and writes each cell's reset as a line of text, "fetch" or
 * "draw" with its place. Small tests cover levels, achievements, titles, offers, settings, money
 * and bookmarks one by one. The larger ones send thousands of entries, to check that each list
 * keeps its size and that one push gives one notice.
 */
#include "game/managers/user/user_manager.hpp"

#include "game/core/events/bookmark.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/events/social.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/model/helper_user_info.hpp"
#include "support/managers/manager_test.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace model;
using namespace ManagerStream;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The wild places that the sample realm's prefecture lets a city hold at its highest level.
constexpr std::size_t HELD_IN_SAMPLE = 8;

class UserManagerTest : public ManagerTest {
protected:
    UserManagerTest() {
        start<UserManager>([this](const std::string& chosen) { extension = chosen; });
        // Listening starts with the fixture, so a test that wants the cells of a single push
        // clears the list just before it.
        listen(scope(), RESET_WORLD, [this](const ResetWorld& cell) {
            cells.push_back(fmt::format("{} {},{}", cell.reset ? "fetch" : "draw", cell.x, cell.y));
        });
    }

    std::string extension;
    std::vector<std::string> cells;
};

TEST_F(UserManagerTest, OnlyALevelUpIsCelebrated) {
    BusRecorder notices(USER_UPDATE_XP, USER_LEVEL_UPDATE, USER_LEVEL_UP);
    // This message changes the level too, but it opens no dialog; that is left to usr.lvl.
    push(R"({"e":"usr.upd","xp":40,"lvl":2})");
    EXPECT_EQ(user().xp, 40);
    EXPECT_THAT(windows.openNames(), IsEmpty());

    push(R"([{"e":"usr.lvl","lvl":3},{"e":"usr.lvl","lvl":4}])");
    EXPECT_EQ(user().level, 4);
    // Two level-ups in one push are not merged: each has its dialog and its notice.
    EXPECT_THAT(windows.openNames(), ElementsAre("newLevelDialog", "newLevelDialog"));
    EXPECT_THAT(notices.take(), ElementsAre("userUpdateXp", "userLevelUpdate", "userLevelUp", "userLevelUp"));
}

TEST_F(UserManagerTest, AnAchievementsNewLevelLeavesItsKnownProgress) {
    // Achievement 1 goes from level 0 with 3 to level 1 with 5. Then acv.lvu raises it to level 2
    // but leaves the 5, ignoring the 99. Achievement 2 is not known yet, so its record is made
    // with the 8 that came.
    push(R"([{"e":"acv.upd","acv":[{"tid":1,"l":0,"xp":3}]},{"e":"acv.upd","acv":[{"tid":1,"l":1,"xp":5}]},
             {"e":"acv.lvu","acv":[{"tid":1,"l":2,"xp":99},{"tid":2,"l":1,"xp":8}]}])");
    const auto& held = user().listAchievements;
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(std::pair(held[0]->level, held[0]->progress), std::pair(2, 5));
    EXPECT_EQ(std::pair(held[1]->level, held[1]->progress), std::pair(1, 8));
    EXPECT_EQ(windows.timesOpened(Panels::NEW_ACHIVMENTS_DIALOG), 2);

    BusRecorder notices(USER_LEGEND_ACHIEVES_UPDATE, USER_STATISTIC_UPDATE);
    push(R"([{"e":"lac.upd","sts":[{"sid":1,"s":2},{"sid":1,"s":3}]},{"e":"lac.upd","lac":[{"lid":4,"c":1}]}])");
    // One command serves two lists, and the notice follows the list that the message carries. The
    // statistic named twice stays one record with the later value, 3.
    EXPECT_THAT(notices.take(), ElementsAre("userStatisticUpdate", "userLegendAchievesUpdate"));
    ASSERT_EQ(user().listStatistic.size(), 1u);
    EXPECT_EQ(user().listStatistic[0]->success, 3);
}

TEST_F(UserManagerTest, TitlesAreReplacedAndRevoked) {
    // No list of titles has come yet, so there is nothing to delete from, and this is reported.
    push(R"({"e":"dgn.del","dgn":[{"did":1}]})");
    EXPECT_TRUE(reported("user.listDignityNegativ == null"));

    // The second add replaces the list, so 9 goes and 1 and 2 stay. Deleting 1 leaves 2, the empty
    // delete changes nothing, and the title 5 sent by usr.dgp does not enter this list.
    push(R"([{"e":"dgp.add","dgp":[{"did":9}]},{"e":"dgp.add","dgp":[{"did":1},{"did":2}]},
             {"e":"dgp.del","dgp":[{"did":1}]},{"e":"dgp.del","dgp":[]},{"e":"usr.dgp","dgp":[{"did":5}]}])");
    ASSERT_EQ(user().listDignityPositiv.size(), 1u);
    EXPECT_EQ(user().listDignityPositiv[0]->id, 2);
}

TEST_F(UserManagerTest, EachOfferIsOneCountdown) {
    // The seconds come under a different name from row to row ("ft", "d" or "bt") and the ids
    // differ, yet each offer must end as one countdown of 60 under the key "1".
    const std::tuple<int, const char*, const char*> offers[]{
        {Task::FIRST_DEPOSIT, R"({"e":"dof.add","dof":{"ft":60,"pi":"1"}})", R"({"e":"dof.del"})"},
        {Task::PAYMANT_ACTIONS, R"({"e":"pa.add","pa":{"at":1,"ft":60,"pi":"1"}})", R"({"e":"pa.del"})"},
        {Task::HELP_SHARE, R"({"e":"hlp.add","hlp":[{"ft":60,"id":3}]})", R"({"e":"hlp.rmv"})"},
        {Task::VIP, R"({"e":"vps.add","vps":{"d":60,"id":1,"tid":2}})", R"({"e":"vps.del"})"},
        {Task::PROMOTION, R"({"e":"prm.add","prm":{"ft":60,"did":1,"pid":2}})", R"({"e":"prm.del"})"},
        {Task::FIRST_BONUS, R"({"e":"fbn.add","fbn":{"bt":60,"bid":1}})", R"({"e":"fbn.del"})"},
    };
    // Each offer is removed before the next one is added, and the message streamed into a check
    // tells which row failed.
    for (const auto& [type, add, remove] : offers) {
        push(add);
        ASSERT_TRUE(task(type, "1")) << add;
        EXPECT_EQ(task(type, "1")->queue()->timeLeft, 60) << add;
        EXPECT_FALSE(task(type, "1")->freeze()) << add;
        push(remove);
        EXPECT_FALSE(task(type, "1")) << remove;
    }
}

TEST_F(UserManagerTest, APushWithoutItsRecordChangesNothing) {
    user().money = 5;
    // Each message has a command and nothing else. It must be reported and leave the model alone;
    // usr.mny, for one, must not turn the 5 into 0.
    for (const char* command : {"usr.mny", "pwr.upd", "vps.add", "prm.add", "fbn.add", "pa.add", "hlp.add"}) {
        push(fmt::format(R"({{"e":"{}"}})", command));
        EXPECT_TRUE(reported("a message without")) << command;
    }
    EXPECT_EQ(user().money, 5);
}

TEST_F(UserManagerTest, AVipStatusIsPaidInPoints) {
    const int price = HelperUserInfo::getVipPrice(1, 2);
    // The test goes on with 3 points, so a price of 3 or less would leave nothing to refuse.
    ASSERT_GT(price, 3);
    BusRecorder notices(ITEM_UPDATE, USER_VIP_POINTS_UPDATE);
    push(R"({"e":"usr.vpp","vpp":3})");
    // The points are held a second time as item 176, which is why an item notice comes before the
    // one about points.
    EXPECT_EQ(user().items[176], 3);
    EXPECT_THAT(notices.take(), ElementsAre("userItemUpdate", "userVipPointsUpdate"));

    dispatch(UserActionStream::VIP_BUY, {1, 2});
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(windows.alert().description, Language::alertDialogDescription::notEnoughVIPscores());
    windows.press(&AlertDialogData::yes);
    // The shop is opened for the points still missing, the price less the 3 held.
    EXPECT_EQ(windows.dataOf(Panels::SHOP_ITEM_DIALOG).count, price - 3);

    user().vipPoints = price;
    dispatch(UserActionStream::VIP_BUY, {1, 2});
    EXPECT_TRUE(sent(R"({"e":"act.vps","id":1,"tid":2})"));
    // The purchase is sent without a wait, though no answer has come.
    EXPECT_FALSE(waiting());

    // The update changes the running countdown: key "1" stays, while the type becomes 3 and the
    // time at least 500.
    push(R"([{"e":"vps.add","vps":{"d":60,"id":1,"tid":2}},{"e":"vps.upd","vps":{"d":500,"id":2,"tid":3}}])");
    EXPECT_EQ(task(Task::VIP, "1")->queueAs<QueueVip>()->type, 3);
    EXPECT_GE(task(Task::VIP, "1")->timeLeftSecond(), 500);
}

TEST_F(UserManagerTest, AHelpSharePostCountsOnlyWhileItsOfferRuns) {
    std::function<void()> posted;
    // The callback is kept and not called, so the test can choose the moment at which the post
    // counts as made.
    listen(scope(), PUBLISH, [&](const PublishMessage& post) { posted = post.callback; });
    push(R"({"e":"hlp.add","hlp":[{"ft":60,"id":3}]})");

    user().profile.network = "local";
    dispatch(UserActionStream::HELP_SHARE_POST);
    // The request has gone out although the test has not called the callback; the network was set
    // to "local" just before.
    EXPECT_TRUE(asked(R"({"e":"act.hlu","hid":3})"));

    push(R"([{"e":"act.hlu"},{"e":"hlp.rmv"}])");
    // Calling an empty std::function would throw, so this also shows that a post was published.
    // The offer has been removed by now, so the late callback must neither send nor wait.
    posted();
    EXPECT_TRUE(sent("[]"));
    EXPECT_FALSE(waiting());
}

TEST_F(UserManagerTest, SettingsTravelAsText) {
    dispatch(USER_SETTINGS_SAVE, "{}");
    // The settings go out as a string inside the message and not as a nested object.
    EXPECT_TRUE(sent(R"({"e":"act.uss","s":"{}"})"));

    BusRecorder notices(USER_SETTINGS_LOAD);
    push(R"({"e":"usr.uss","s":""})");
    // Empty text still leads to a chosen extension and to one notice that the settings are loaded.
    EXPECT_FALSE(extension.empty());
    EXPECT_EQ(notices.take().size(), 1u);

    // A copy that is no JSON leaves the settings as they are, and is no fault.
    push(R"({"e":"usr.uss","s":"{broken"})");
    EXPECT_EQ(notices.take().size(), 1u);
}

TEST_F(UserManagerTest, MoneyWaitsUntilTheWheelStopsOrTheSpinIsRefused) {
    // The three ways in which a spin can end. The money is set back to 1 in each pass, so each of
    // them must release the held amount by itself.
    for (const auto& end : {ROULETTE_STOP, WARNING, ManagerStream::ERROR}) {
        user().money = 1;
        dispatch(UserActionStream::ROLLETETE_GET_AWARD);
        EXPECT_TRUE(asked(R"({"e":"act.rlt"})"));
        push(R"([{"e":"rlt.awd","awd":{"aid":4}},{"e":"usr.mny","mny":51}])");
        EXPECT_EQ(user().rolete.roleteIdAward, 4);
        // The award's id is stored at once, but the new sum of 51 is held back until the spin has
        // ended.
        EXPECT_EQ(user().money, 1);
        dispatch(end);
        EXPECT_EQ(user().money, 51) << end.name();
    }
}

TEST_F(UserManagerTest, ACellHasOneBookmark) {
    // Before the game has started the bookmark is stored without drawing its cell.
    game->gameStart = false;
    push(R"({"e":"bkm.add","bkm":[{"bkk":"old","x":3,"y":4}]})");
    EXPECT_THAT(cells, IsEmpty());
    game->gameStart = true;

    dispatch(UserActionStream::ADD_BOOKMARK, {3, 4, 2, "Mill", "  rich   and weak "});
    // The note loses its outer spaces, and the run of spaces inside becomes one.
    EXPECT_TRUE(asked(R"({"e":"act.bka","x":3,"y":4,"bt":2,"n":"Mill","m":"rich and weak"})"));
    // "new" lies on the same cell as "old" and takes its place. The update for "old" then finds
    // nothing, and the one for "new" sets type 5 on the bookmark held under "3#4".
    push(R"([{"e":"bkm.add","bkm":[{"bkk":"new","x":3,"y":4}]},{"e":"act.bka"},
             {"e":"bkm.upd","bkm":[{"bkk":"old","bt":1},{"bkk":"new","bt":5}]}])");
    EXPECT_FALSE(waiting());
    ASSERT_EQ(user().listBookmark.size(), 1u);
    EXPECT_EQ(user().listBookmark["3#4"]->type, 5);

    push(R"({"e":"bkm.del","bkm":[{"bkk":"old"},{"bkk":"new"}]})");
    EXPECT_THAT(user().listBookmark, IsEmpty());
    // One draw each for the add, the update and the removal; "old", named again in the last two,
    // adds none.
    EXPECT_THAT(cells, ElementsAre("draw 3,4", "draw 3,4", "draw 3,4"));
}

// However many bookmarks a server sends, the player keeps at most his hundred, the oldest going first; a cell that one
// push names many times is drawn again once.
TEST_F(UserManagerTest, TheBookmarksKeepTheirHundred) {
    // Builds one bkm.add message for a row of cells, x from first upwards and y 1, with each entry
    // repeated as often as copies says.
    const auto bookmarks = [](int first, int count, int copies = 1) {
        Json list = Json::array();
        for (int cell = first; cell < first + count; ++cell) {
            for (int copy = 0; copy < copies; ++copy)
                list.push(Json::object({{"bkk", fmt::format("b{}", cell)}, {"x", cell}, {"y", 1}}));
        }
        return Json::object({{"e", "bkm.add"}, {"bkm", list}}).dump();
    };
    // Two short of the limit, so 98 are held. The five new cells make 103, and the three oldest,
    // at x 0, 1 and 2, have to go. The 300 copies of each new cell must not push out more.
    push(bookmarks(0, GameConstants::MAX_BOOKMARK - 2));
    cells.clear();
    push(bookmarks(500, 5, 300));
    ASSERT_EQ(user().listBookmark.size(), std::size_t(GameConstants::MAX_BOOKMARK));
    EXPECT_FALSE(user().listBookmark.contains("0#1"));
    EXPECT_FALSE(user().listBookmark.contains("2#1"));
    EXPECT_TRUE(user().listBookmark.contains("3#1"));
    EXPECT_TRUE(user().listBookmark.contains("504#1"));
    EXPECT_EQ(cells.size(), 3u + 5u) << "each cell that went and came drawn once";
    EXPECT_THAT(Logger::text(), HasSubstr("3 bookmarks beyond the 100 kept"));
}

TEST_F(UserManagerTest, ContactsAndFriendsAreKeptByPlayer) {
    // Contact "a" is removed, the unknown "x" is passed over and "b" gets its new name, so player
    // 9 is left. The friend sent twice is kept once.
    push(R"([{"e":"cnt.add","cnt":[{"ckk":"a","uid":8,"n":"Bo"},{"ckk":"b","uid":9,"n":"Cy"}]},
             {"e":"cnt.upd","cnt":[{"ckk":"x","n":"?"},{"ckk":"b","n":"Cyril"}]},{"e":"cnt.del","cnt":[{"ckk":"a"}]},
             {"e":"frd.upd","frd":{"uid":8}},{"e":"frd.upd","frd":{"uid":8}},{"e":"frd.nex","nex":{"lid":"77"}}])");
    ASSERT_EQ(user().listContact.size(), 1u);
    EXPECT_EQ(user().listContact[9]->name, "Cyril");
    EXPECT_EQ(user().friends.size(), 1u);
    EXPECT_THAT(user().friendsExist, ElementsAre("77"));

    dispatch(UserActionStream::REMOVE_CONTACT, {{"b"}});
    EXPECT_TRUE(asked(R"({"e":"act.cnd","ckk":["b"]})"));
}

/// The server keys that one notice of each kind carried, in its order.
template <class Record>
void record(Scope& ears, const Event<Bus, std::vector<std::shared_ptr<Record>>>& notice,
            std::vector<std::vector<std::string>>& told) {
    // Each notice adds one list of keys, so the length of told is the number of notices. It is
    // held by reference and must be alive whenever a notice comes.
    listen(ears, notice, [&told](const std::vector<std::shared_ptr<Record>>& records) {
        std::vector<std::string> keys;
        for (const auto& each : records) keys.push_back(each->key);
        told.push_back(std::move(keys));
    });
}

/// A message of the command with these entries.
std::string message(std::string_view command, std::string_view field, const std::vector<Json>& entries) {
    Json list = Json::array();
    for (const auto& entry : entries) list.push(entry);
    return Json::object({{"e", std::string(command)}, {std::string(field), list}}).dump();
}

// A push of many bookmarks or contacts, the same cells and players named over and over, is one pass and one notice of
// the records, each once, and leaves what a message for each entry would have left.
TEST_F(UserManagerTest, APushOfManyBookmarksOrContactsIsOneNoticeAndEndsAsOneByOne) {
    // Each of the 40 places is named 250 times, and its last entry must win.
    constexpr int ENTRIES = 10'000, PLACES = 40;
    std::vector<Json> bookmarks, contacts, renamed, gone;
    for (int number = 0; number < ENTRIES; ++number) {
        // Entry 9960 falls on place 0 and 9999 on place 39, so after all the adds the keys 9960 to
        // 9999 are the ones held.
        const int place = number % PLACES;
        bookmarks.push_back(Json::object(
            {{"bkk", fmt::format("b{}", number)}, {"x", place}, {"y", 2}, {"bt", 1 + number % 5}, {"n", "Mill"}}));
        contacts.push_back(Json::object(
            {{"ckk", fmt::format("c{}", number)}, {"uid", 100 + place}, {"n", fmt::format("{}", number)}}));
        // Names just those last 40 contacts, since the earlier keys have been replaced by then,
        // and each of them 250 times.
        renamed.push_back(Json::object({{"ckk", fmt::format("c{}", ENTRIES - PLACES + place)}, {"n", "again"}}));
        // Just four keys, b9960 to b9963, are named over and over, so 36 bookmarks must survive
        // the removal.
        gone.push_back(Json::object({{"bkk", fmt::format("b{}", ENTRIES - PLACES + place % 4)}}));
    }
    // Writes both books out as text, with place, key and type or name, so that the two ways of
    // sending can be compared after each command.
    const auto held = [this] {
        std::vector<std::string> shown;
        for (const auto& [cell, bookmark] : user().listBookmark)
            shown.push_back(fmt::format("{} {} {}", cell, bookmark->key, bookmark->type));
        for (const auto& [player, contact] : user().listContact)
            shown.push_back(fmt::format("{} {} {}", player, contact->key, contact->name));
        return shown;
    };
    const std::pair<std::string_view, std::string_view> commands[] = {
        {"bkm.add", "bkm"}, {"cnt.add", "cnt"}, {"cnt.upd", "cnt"}, {"bkm.del", "bkm"}};
    const std::vector<Json>* lists[] = {&bookmarks, &contacts, &renamed, &gone};

    std::vector<std::vector<std::string>> oneByOne;
    for (int command = 0; command < 4; ++command) {
        // The commands must run in this order, as the renames and removals name records that the
        // adds have made. Here each entry is a message of its own, and the state is noted after
        // each command.
        for (const auto& entry : *lists[command])
            push(message(commands[command].first, commands[command].second, {entry}));
        oneByOne.push_back(held());
    }
    // Empties both books through the manager itself, so that the second run starts from nothing,
    // as the first did.
    push(message("bkm.del", "bkm", bookmarks));
    push(message("cnt.del", "cnt", contacts));
    ASSERT_TRUE(user().listBookmark.empty() && user().listContact.empty());
    cells.clear();

    Scope ears;
    std::vector<std::vector<std::string>> told;
    // All four notices write into one list, so told follows the order of the pushes and not of
    // these lines: bookmarks added, contacts added, contacts renamed, bookmarks removed.
    record(ears, USER_BOOKMARK_ADD, told);
    record(ears, USER_BOOKMARK_REMOVE, told);
    record(ears, USER_CONTACT_ADD, told);
    record(ears, USER_CONTACT_UPDATE, told);
    std::vector<std::vector<std::string>> together;
    for (int command = 0; command < 4; ++command) {
        push(message(commands[command].first, commands[command].second, *lists[command]));
        together.push_back(held());
    }
    EXPECT_EQ(together, oneByOne);
    ASSERT_EQ(told.size(), 4u) << "one notice a push";
    EXPECT_EQ(told[0].size(), std::size_t(PLACES));
    EXPECT_EQ(told[0].front(), fmt::format("b{}", ENTRIES - PLACES)) << "the last entry of each cell";
    EXPECT_EQ(told[1].size(), std::size_t(PLACES));
    EXPECT_EQ(told[2].size(), std::size_t(PLACES)) << "each renamed contact once";
    EXPECT_EQ(told[3].size(), 4u);
    // The adds draw 40 cells and the removal 4; the contacts draw none.
    EXPECT_EQ(cells.size(), std::size_t(PLACES + 4)) << "each cell drawn once a push";
}

// However many the server sends, the client keeps no more contacts, friends, boosts and held locations than it may
// have: the oldest go with a line in the log, and only what the views were told of is told gone.
TEST_F(UserManagerTest, ContactsFriendsAndHeldLocationsKeepTheirSizes) {
    const auto contacts = [](int first, int count) {
        std::vector<Json> entries;
        for (int player = first; player < first + count; ++player)
            entries.push_back(Json::object({{"ckk", fmt::format("c{}", player)}, {"uid", player}}));
        return message("cnt.add", "cnt", entries);
    };
    constexpr auto MOST = static_cast<int>(UserManager::MAX_CONTACTS);
    Scope ears;
    std::vector<std::vector<std::string>> removed;
    record(ears, USER_CONTACT_REMOVE, removed);
    // Two free places are left, and five more contacts arrive. Players 1, 2 and 3 go, and a single
    // notice names all three.
    push(contacts(1, MOST - 2));
    push(contacts(10'000, 5));
    ASSERT_EQ(user().listContact.size(), UserManager::MAX_CONTACTS);
    EXPECT_FALSE(user().listContact.contains(3));
    EXPECT_TRUE(user().listContact.contains(4));
    EXPECT_THAT(removed, ElementsAre(ElementsAre("c1", "c2", "c3")));
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("3 contacts beyond the {} kept", MOST)));
    // More than the book holds in one push: all that was there goes, and only the newest of the push are made.
    removed.clear();
    push(contacts(20'000, MOST + 7));
    // Seven entries more than fit: players 20000 to 20006 are not kept, and the removal notice
    // counts just the contacts that were there before.
    EXPECT_EQ(user().listContact.begin()->first, 20'007);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].size(), UserManager::MAX_CONTACTS);

    // A friend comes one a message.
    const auto friends = [](int first, int count) {
        Json messages = Json::array();
        for (int player = first; player < first + count; ++player)
            messages.push(Json::object({{"e", "frd.upd"}, {"frd", Json::object({{"uid", player}})}}));
        return messages.dump();
    };
    push(friends(1, static_cast<int>(UserManager::MAX_FRIENDS)));
    // Friends already known neither add to the list nor count as newer. If they moved to the end,
    // the front below would be 11 and not 3.
    push(friends(1, 10));
    push(friends(90'000, 2));
    ASSERT_EQ(user().friends.size(), UserManager::MAX_FRIENDS);
    EXPECT_EQ(user().friends.front()->id, 3);
    EXPECT_EQ(user().friends.back()->id, 90'001);
    Json strangers = Json::array();
    // Two logins too many, so n0 and n1 go, the first to arrive.
    for (int login = 0; login < static_cast<int>(UserManager::MAX_FRIENDS) + 2; ++login)
        strangers.push(Json::object({{"e", "frd.nex"}, {"nex", Json::object({{"lid", fmt::format("n{}", login)}})}}));
    push(strangers.dump());
    EXPECT_EQ(user().friendsExist.size(), UserManager::MAX_FRIENDS);
    EXPECT_FALSE(user().friendsExist.contains("n1"));
    EXPECT_TRUE(user().friendsExist.contains("n2"));

    // A boost a code: the oldest go with their countdowns.
    Json boosts = Json::array();
    for (int code = 1; code <= static_cast<int>(UserManager::MAX_BOOSTS) + 4; ++code)
        boosts.push(Json::object({{"bid", code}, {"t", 60}, {"v", 5}}));
    // Boost 900 comes first, and then as many as are allowed plus 4. That is five too many, so 900
    // and 1 to 4 go, and 5 is the new front.
    push(R"({"e":"bst.add","bst":[{"bid":900,"t":60,"v":5}]})");
    push(Json::object({{"e", "bst.add"}, {"bst", boosts}}).dump());
    ASSERT_EQ(user().listBoosts.size(), UserManager::MAX_BOOSTS);
    EXPECT_EQ(user().listBoosts.front()->id, 5);
    EXPECT_FALSE(task(Task::BOOST, "900"));
    EXPECT_TRUE(task(Task::BOOST, "5"));
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("5 boosts beyond the {} kept", UserManager::MAX_BOOSTS)));

    // A city holds no more wild places than the rules let a prefecture hold at its highest level.
    const auto fields = [](int first, int last) {
        Json list = Json::array();
        for (int field = first; field < last; ++field)
            list.push(Json::object({{"lkk", fmt::format("f{}", field)}, {"lid", 5}, {"lx", field}, {"ly", 1}}));
        return Json::object({{"e", "lcn.add"}, {"cid", 1}, {"lcn", list}}).dump();
    };
    push(fields(0, 5));
    cells.clear();
    push(fields(5, 30));
    const auto& held = city(1).listLocations;
    // Of the 30 fields sent in the two pushes the last eight stay, f22 to f29.
    ASSERT_EQ(held.size(), HELD_IN_SAMPLE);
    EXPECT_EQ(held.back()->key, "f29");
    EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("held locations beyond the {} kept", HELD_IN_SAMPLE)));
    // The five that went were on the map; of the new ones only those that stay are fetched.
    EXPECT_EQ(cells.size(), 5u + HELD_IN_SAMPLE);
}

TEST_F(UserManagerTest, AHeldLocationMayArriveBeforeItsCity) {
    // City 2 has not been announced, yet the location is kept for it. The removal names the same
    // key under city 3 and must not touch it.
    push(R"([{"e":"lcn.add","cid":2,"lcn":[{"lkk":"f","lid":5,"lx":6,"ly":7}]},
             {"e":"lcn.del","cid":3,"lcn":[{"lkk":"f"}]}])");
    EXPECT_EQ(city(2).listLocations.size(), 1u);
    push(R"({"e":"lcn.del","cid":2,"lcn":[{"lkk":"f"}]})");
    EXPECT_THAT(city(2).listLocations, IsEmpty());
    EXPECT_THAT(cells, ElementsAre("fetch 6,7", "fetch 6,7"));
}

TEST_F(UserManagerTest, BoostsCountDownAndReloadThePlacedCities) {
    city(2);
    // The update gives boost 1 its new time but leaves the value at 25, not 99, and the unknown
    // boost 7 is not made. Boost 2 goes together with its countdown.
    push(R"([{"e":"bst.add","bst":[{"bid":1,"t":60,"v":25},{"bid":2,"t":60,"v":10}]},
             {"e":"bst.upd","bst":[{"bid":1,"t":900,"v":99},{"bid":7,"t":1}]},{"e":"bst.del","bst":[{"bid":2}]}])");
    ASSERT_EQ(user().listBoosts.size(), 1u);
    EXPECT_EQ(user().listBoosts[0]->value, 25);
    EXPECT_GE(task(Task::BOOST, "1")->timeLeftSecond(), 900);
    EXPECT_FALSE(task(Task::BOOST, "2"));
    EXPECT_THAT(cells, ElementsAre("fetch 10,20", "fetch 10,20"));
}

} // namespace
} // namespace qm::test
