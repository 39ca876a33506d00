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

class UserManagerTest : public ManagerTest {
protected:
    UserManagerTest() {
        start<UserManager>([this](const std::string& chosen) { extension = chosen; });
        listen(scope(), RESET_WORLD, [this](const ResetWorld& cell) {
            cells.push_back(fmt::format("{} {},{}", cell.reset ? "fetch" : "draw", cell.x, cell.y));
        });
    }

    std::string extension;
    std::vector<std::string> cells;
};

TEST_F(UserManagerTest, OnlyALevelUpIsCelebrated) {
    BusRecorder notices(USER_UPDATE_XP, USER_LEVEL_UPDATE, USER_LEVEL_UP);
    push(R"({"e":"usr.upd","xp":40,"lvl":2})");
    EXPECT_EQ(user().xp, 40);
    EXPECT_THAT(windows.openNames(), IsEmpty());

    push(R"([{"e":"usr.lvl","lvl":3},{"e":"usr.lvl","lvl":4}])");
    EXPECT_EQ(user().level, 4);
    EXPECT_THAT(windows.openNames(), ElementsAre("newLevelDialog", "newLevelDialog"));
    EXPECT_THAT(notices.take(), ElementsAre("userUpdateXp", "userLevelUpdate", "userLevelUp", "userLevelUp"));
}

TEST_F(UserManagerTest, AnAchievementsNewLevelLeavesItsKnownProgress) {
    push(R"([{"e":"acv.upd","acv":[{"tid":1,"l":0,"xp":3}]},{"e":"acv.upd","acv":[{"tid":1,"l":1,"xp":5}]},
             {"e":"acv.lvu","acv":[{"tid":1,"l":2,"xp":99},{"tid":2,"l":1,"xp":8}]}])");
    const auto& held = user().listAchievements;
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(std::pair(held[0]->level, held[0]->progress), std::pair(2, 5));
    EXPECT_EQ(std::pair(held[1]->level, held[1]->progress), std::pair(1, 8));
    EXPECT_EQ(windows.timesOpened(Panels::NEW_ACHIVMENTS_DIALOG), 2);

    BusRecorder notices(USER_LEGEND_ACHIEVES_UPDATE, USER_STATISTIC_UPDATE);
    push(R"([{"e":"lac.upd","sts":[{"sid":1,"s":2},{"sid":1,"s":3}]},{"e":"lac.upd","lac":[{"lid":4,"c":1}]}])");
    EXPECT_THAT(notices.take(), ElementsAre("userStatisticUpdate", "userLegendAchievesUpdate"));
    ASSERT_EQ(user().listStatistic.size(), 1u);
    EXPECT_EQ(user().listStatistic[0]->success, 3);
}

TEST_F(UserManagerTest, TitlesAreReplacedAndRevoked) {
    push(R"({"e":"dgn.del","dgn":[{"did":1}]})");
    EXPECT_TRUE(reported("user.listDignityNegativ == null"));

    push(R"([{"e":"dgp.add","dgp":[{"did":9}]},{"e":"dgp.add","dgp":[{"did":1},{"did":2}]},
             {"e":"dgp.del","dgp":[{"did":1}]},{"e":"dgp.del","dgp":[]},{"e":"usr.dgp","dgp":[{"did":5}]}])");
    ASSERT_EQ(user().listDignityPositiv.size(), 1u);
    EXPECT_EQ(user().listDignityPositiv[0]->id, 2);
}

TEST_F(UserManagerTest, EachOfferIsOneCountdown) {
    const std::tuple<int, const char*, const char*> offers[]{
        {Task::FIRST_DEPOSIT, R"({"e":"dof.add","dof":{"ft":60,"pi":"1"}})", R"({"e":"dof.del"})"},
        {Task::PAYMANT_ACTIONS, R"({"e":"pa.add","pa":{"at":1,"ft":60,"pi":"1"}})", R"({"e":"pa.del"})"},
        {Task::HELP_SHARE, R"({"e":"hlp.add","hlp":[{"ft":60,"id":3}]})", R"({"e":"hlp.rmv"})"},
        {Task::VIP, R"({"e":"vps.add","vps":{"d":60,"id":1,"tid":2}})", R"({"e":"vps.del"})"},
        {Task::PROMOTION, R"({"e":"prm.add","prm":{"ft":60,"did":1,"pid":2}})", R"({"e":"prm.del"})"},
        {Task::FIRST_BONUS, R"({"e":"fbn.add","fbn":{"bt":60,"bid":1}})", R"({"e":"fbn.del"})"},
    };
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
    for (const char* command : {"usr.mny", "pwr.upd", "vps.add", "prm.add", "fbn.add", "pa.add", "hlp.add"}) {
        push(fmt::format(R"({{"e":"{}"}})", command));
        EXPECT_TRUE(reported("a message without")) << command;
    }
    EXPECT_EQ(user().money, 5);
}

TEST_F(UserManagerTest, AVipStatusIsPaidInPoints) {
    const int price = HelperUserInfo::getVipPrice(1, 2);
    ASSERT_GT(price, 3);
    BusRecorder notices(ITEM_UPDATE, USER_VIP_POINTS_UPDATE);
    push(R"({"e":"usr.vpp","vpp":3})");
    EXPECT_EQ(user().items[176], 3);
    EXPECT_THAT(notices.take(), ElementsAre("userItemUpdate", "userVipPointsUpdate"));

    dispatch(UserActionStream::VIP_BUY, {1, 2});
    EXPECT_TRUE(sent("[]"));
    EXPECT_EQ(windows.alert().description, Language::alertDialogDescription::notEnoughVIPscores());
    windows.press(&AlertDialogData::yes);
    EXPECT_EQ(windows.dataOf(Panels::SHOP_ITEM_DIALOG).count, price - 3);

    user().vipPoints = price;
    dispatch(UserActionStream::VIP_BUY, {1, 2});
    EXPECT_TRUE(sent(R"({"e":"act.vps","id":1,"tid":2})"));
    EXPECT_FALSE(waiting());

    push(R"([{"e":"vps.add","vps":{"d":60,"id":1,"tid":2}},{"e":"vps.upd","vps":{"d":500,"id":2,"tid":3}}])");
    EXPECT_EQ(task(Task::VIP, "1")->queueAs<QueueVip>()->type, 3);
    EXPECT_GE(task(Task::VIP, "1")->timeLeftSecond(), 500);
}

TEST_F(UserManagerTest, AHelpSharePostCountsOnlyWhileItsOfferRuns) {
    std::function<void()> posted;
    listen(scope(), PUBLISH, [&](const PublishMessage& post) { posted = post.callback; });
    push(R"({"e":"hlp.add","hlp":[{"ft":60,"id":3}]})");

    user().profile.network = "local";
    dispatch(UserActionStream::HELP_SHARE_POST);
    EXPECT_TRUE(asked(R"({"e":"act.hlu","hid":3})"));

    push(R"([{"e":"act.hlu"},{"e":"hlp.rmv"}])");
    posted();
    EXPECT_TRUE(sent("[]"));
    EXPECT_FALSE(waiting());
}

TEST_F(UserManagerTest, SettingsTravelAsText) {
    dispatch(USER_SETTINGS_SAVE, "{}");
    EXPECT_TRUE(sent(R"({"e":"act.uss","s":"{}"})"));

    BusRecorder notices(USER_SETTINGS_LOAD);
    push(R"({"e":"usr.uss","s":""})");
    EXPECT_FALSE(extension.empty());
    EXPECT_EQ(notices.take().size(), 1u);

    // A copy that is no JSON leaves the settings as they are, and is no fault.
    push(R"({"e":"usr.uss","s":"{broken"})");
    EXPECT_EQ(notices.take().size(), 1u);
}

TEST_F(UserManagerTest, MoneyWaitsUntilTheWheelStopsOrTheSpinIsRefused) {
    for (const auto& end : {ROULETTE_STOP, WARNING, ManagerStream::ERROR}) {
        user().money = 1;
        dispatch(UserActionStream::ROLLETETE_GET_AWARD);
        EXPECT_TRUE(asked(R"({"e":"act.rlt"})"));
        push(R"([{"e":"rlt.awd","awd":{"aid":4}},{"e":"usr.mny","mny":51}])");
        EXPECT_EQ(user().rolete.roleteIdAward, 4);
        EXPECT_EQ(user().money, 1);
        dispatch(end);
        EXPECT_EQ(user().money, 51) << end.name();
    }
}

TEST_F(UserManagerTest, ACellHasOneBookmark) {
    game->gameStart = false;
    push(R"({"e":"bkm.add","bkm":[{"bkk":"old","x":3,"y":4}]})");
    EXPECT_THAT(cells, IsEmpty());
    game->gameStart = true;

    dispatch(UserActionStream::ADD_BOOKMARK, {3, 4, 2, "Mill", "  rich   and weak "});
    EXPECT_TRUE(asked(R"({"e":"act.bka","x":3,"y":4,"bt":2,"n":"Mill","m":"rich and weak"})"));
    push(R"([{"e":"bkm.add","bkm":[{"bkk":"new","x":3,"y":4}]},{"e":"act.bka"},
             {"e":"bkm.upd","bkm":[{"bkk":"old","bt":1},{"bkk":"new","bt":5}]}])");
    EXPECT_FALSE(waiting());
    ASSERT_EQ(user().listBookmark.size(), 1u);
    EXPECT_EQ(user().listBookmark["3#4"]->type, 5);

    push(R"({"e":"bkm.del","bkm":[{"bkk":"old"},{"bkk":"new"}]})");
    EXPECT_THAT(user().listBookmark, IsEmpty());
    EXPECT_THAT(cells, ElementsAre("draw 3,4", "draw 3,4", "draw 3,4"));
}

// However many bookmarks a server sends, the player keeps at most his hundred, the oldest going first; a cell that one
// push names many times is drawn again once.
TEST_F(UserManagerTest, TheBookmarksKeepTheirHundred) {
    const auto bookmarks = [](int first, int count, int copies = 1) {
        Json list = Json::array();
        for (int cell = first; cell < first + count; ++cell) {
            for (int copy = 0; copy < copies; ++copy)
                list.push(Json::object({{"bkk", fmt::format("b{}", cell)}, {"x", cell}, {"y", 1}}));
        }
        return Json::object({{"e", "bkm.add"}, {"bkm", list}}).dump();
    };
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

TEST_F(UserManagerTest, AHeldLocationMayArriveBeforeItsCity) {
    push(R"([{"e":"lcn.add","cid":2,"lcn":[{"lkk":"f","lid":5,"lx":6,"ly":7}]},
             {"e":"lcn.del","cid":3,"lcn":[{"lkk":"f"}]}])");
    EXPECT_EQ(city(2).listLocations.size(), 1u);
    push(R"({"e":"lcn.del","cid":2,"lcn":[{"lkk":"f"}]})");
    EXPECT_THAT(city(2).listLocations, IsEmpty());
    EXPECT_THAT(cells, ElementsAre("fetch 6,7", "fetch 6,7"));
}

TEST_F(UserManagerTest, BoostsCountDownAndReloadThePlacedCities) {
    city(2);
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
