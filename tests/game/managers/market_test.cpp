/*
 * Plays the server and the player against the market managers: a test starts the managers it
 * needs, pushes JSON messages or dispatches user actions, then reads the city's queues, the
 * running tasks and the requests that went out. The exchange is followed from request to removal,
 * the black market from offer to purchase, and the regular poll by moving the clock. Messages in
 * one push are taken in their order, so a later expectation rests on the state that earlier pushes
 * left.
 */
#include "game/core/events/market.hpp"
#include "game/core/panels/unregistered.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/game/game_manager.hpp"
#include "game/managers/market/black_market_manager.hpp"
#include "game/managers/market/market_manager.hpp"
#include "platform/runtime/main_loop.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using MarketTest = ManagerTest;

TEST_F(MarketTest, AnExchangeLivesFromItsPushToItsRemoval) {
    start<MarketManager>();
    dispatch(UserActionStream::MARKET_EXCHANGE, {1, 2, 50});
    EXPECT_TRUE(asked(R"({"e":"act.xch","cid":1,"rsf":1,"rst":2,"t":50})"));
    push(R"([{"e":"xch.add","cid":1,"xch":[{"ekk":"x","c":50,"t":90}]},{"e":"act.xch"},
             {"e":"xch.upd","cid":1,"xch":[{"ekk":"x","c":70,"t":30}]}])");
    EXPECT_FALSE(waiting());
    EXPECT_EQ(city().queueMarket.at(0)->count, 70);
    // The update's 30 seconds read back as 31, one more than the server's figure.
    EXPECT_EQ(task(Task::MARKET, "x")->timeLeftSecond(), 31);

    push(R"({"e":"xch.add","cid":1,"xch":[{"ekk":"x","c":1,"t":1}]})");
    EXPECT_TRUE(reported("the task already exists"));
    push(R"({"e":"xch.del","cid":1,"xch":[{"ekk":"x"}]})");
    EXPECT_THAT(city().queueMarket, testing::IsEmpty());
    EXPECT_FALSE(task(Task::MARKET, "x"));

    // City 9 is not among the user's cities, and neither message may create it.
    push(R"([{"e":"xch.upd","cid":9,"xch":[{"ekk":"x"}]},{"e":"xch.del","cid":9,"xch":[{"ekk":"x"}]}])");
    EXPECT_TRUE(reported("task not found"));
    EXPECT_FALSE(user().city(9));
}

TEST_F(MarketTest, AProposalShowsNothingAndIsBoughtForItsPrice) {
    windows.unregistered.emplace(Panels::BLACK_MARKET_PANEL.name);
    start<GameManager>();
    start<BlackMarketManager>();
    push(R"({"e":"prp.add","prp":[{"id":17,"m":40,"om":90,"ft":600}]})");
    EXPECT_THAT(windows.takeCalls(), testing::ElementsAre("open blackMarketPanel"));
    EXPECT_THAT(windows.openNames(), testing::IsEmpty());

    const BlackMarketBuy purchase{city().queueBlakMarket.at(0)};
    // One below the price of 40 is refused, while exactly 40 is enough.
    user().money = 39;
    dispatch(UserActionStream::BLACK_MARKET_BUY, purchase);
    EXPECT_TRUE(refused(Language::alertDialogDescription::crystalShortageDescription()));
    user().money = 40;
    dispatch(UserActionStream::BLACK_MARKET_BUY, purchase);
    EXPECT_TRUE(asked(R"({"e":"act.prb","pid":17})"));
    push(R"([{"e":"prp.rmv","prp":[{"id":17}]},{"e":"act.prb"}])");
    EXPECT_FALSE(waiting() || task(Task::BLACK_MARKET, "17"));
}

TEST_F(MarketTest, TheBlackMarketAsksForChangesEveryTenMinutes) {
    mainLoop().setFrameRate(1);
    start<BlackMarketManager>();
    advance(599s);
    EXPECT_TRUE(sent("[]"));
    // The two steps add up to 1201 seconds, past the marks at 600 and 1200, hence two requests.
    advance(602s);
    EXPECT_TRUE(sent(R"([{"e":"act.gch"},{"e":"act.gch"}])"));
}

} // namespace
} // namespace qm::test
