/*
 * Plays the sandbox server through its city commands and checks both the answers a client hears
 * and the realm that the server keeps. A test calls play first, which logs a new or a veteran
 * player in, then sends requests with ask, lets time pass with wait, or edits the realm directly
 * inside server->change. An answer is a Heard: its names keep the order of sending, and its rows
 * are looked up by command name. Steps within a test build on the stocks, builders and items that
 * earlier steps left, so their order matters.
 */
#include "platform/base/text.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

class CityTest : public SandboxTest {
protected:
    // The key is looked up anew at each call, so the building must stand already. With premium the
    // level is bought outright and no work is queued.
    Heard upgrade(int id, bool premium = false) {
        return ask("act.bdu", {{"cid", 1}, {"bkk", building(id).key}, {"m", premium}});
    }
    // Reads the city itself and not an answer, so that a test can set what the client was told
    // against what is held.
    double stock(Resource resource) const { return city().resources.at(resource); }
};

// The client offers every empty slot to the player, also one that is kept for the wall or a tower.
TEST_F(CityTest, EveryReservedSlotIsTakenFromTheStart) {
    for (const auto kind : {PlayerKind::NEW, PlayerKind::VETERAN}) {
        play(kind);
        server->change([](Turn& turn) {
            for (const Json& record : turn.rules["common"]["cities"].items()) {
                const int id = record["id"].toInt();
                // The main city exists from the start; the others of the plan are founded here on
                // a random site, so that their starting buildings are checked by the same loop.
                const City& city = id == MAIN_CITY ? turn.city() : foundCity(turn, id, "Outpost", randomSite(turn));
                EXPECT_FALSE(keepLevel(turn.rules, city).isNull()) << id;
                for (const Slot& slot : turn.rules.slots(id)) {
                    // A slot without types is a free plot and may well be empty.
                    if (slot.types.empty()) continue;
                    std::vector<int> standing;
                    for (const Building& each : city.buildings) {
                        if (each.x == slot.x && each.y == slot.y) standing.push_back(typeOf(turn.rules, each));
                    }
                    // One matcher inside ElementsAre demands exactly one building: an empty slot
                    // fails, and so do two buildings on the same spot.
                    EXPECT_THAT(standing, ElementsAre(AnyOfArray(slot.types))) << id;
                }
            }
        });
    }
}

// A realm saved under an older plan keeps its buildings where the plan no longer has a slot: on loading each moves to
// the nearest free slot of its zone, and those on slots stay.
TEST_F(CityTest, ABuildingWhereNoSlotIsNowMovesToTheNearestFreeOne) {
    play(PlayerKind::VETERAN);
    server->change([](Turn& turn) {
        const auto& slots = turn.rules.slots(MAIN_CITY);
        // Free means both that no type is reserved for the slot and that no building has its
        // coordinates.
        const auto isFree = [&](const Slot& slot) {
            return slot.types.empty() && !findIf(turn.city().buildings, [&](const Building& each) {
                       return each.x == slot.x && each.y == slot.y;
                   });
        };
        const Slot* free = findIf(slots, isFree);
        // A failed ASSERT leaves only this lambda, which is enough because nothing follows the
        // change.
        ASSERT_TRUE(free) << "the veteran leaves a slot free";
        // Picks a building that the free slot's zone admits and that does not stand on a reserved
        // slot, since settling treats those with a kept slot differently.
        Building* moved = findIf(turn.city().buildings, [&](const Building& each) {
            return turn.rules.building(each.id)["zone"].toInt() == free->zone && !findIf(slots, [&](const Slot& slot) {
                       return slot.x == each.x && slot.y == each.y && !slot.types.empty();
                   });
        });
        ASSERT_TRUE(moved);
        // Kept for the failure message, as the next lines overwrite the position.
        const Site was{moved->x, moved->y};
        // Beside the free slot, where the plan has none.
        moved->x = free->x + 1;
        moved->y = free->y + 1;
        // A copy taken after the move and before settling, so every other building is compared
        // with the state that settleOnSlots was given.
        const auto others = turn.city().buildings;

        settleOnSlots(turn.rules, turn.realm);
        EXPECT_EQ((Site{moved->x, moved->y}), (Site{free->x, free->y})) << "from " << was.x << ", " << was.y;
        for (std::size_t index = 0; index < others.size(); ++index) {
            // The moved building is told by its address. That holds only while settling edits the
            // buildings in place; a vector that grew or was reordered would make the pointer and
            // this test wrong.
            if (&turn.city().buildings[index] == moved) continue;
            EXPECT_EQ(turn.city().buildings[index], others[index]);
        }
    });
}

// A building with a slot kept for it, as the wall or a tower, goes back to that slot and never to a free plot.
TEST_F(CityTest, AStrandedBuildingWithAKeptSlotGoesBackToIt) {
    play(PlayerKind::VETERAN);
    server->change([](Turn& turn) {
        auto& buildings = turn.city().buildings;
        const auto& slots = turn.rules.slots(MAIN_CITY);
        // A slot with a single type is kept for that one building, so there is no doubt where it
        // belongs.
        const Slot* kept = findIf(slots, [](const Slot& slot) { return slot.types.size() == 1; });
        ASSERT_TRUE(kept);
        // A plot of its zone made free, and the kept building put beside it, far nearer to it than to its own slot.
        const Slot* plot =
            findIf(slots, [&](const Slot& slot) { return slot.zone == kept->zone && slot.types.empty(); });
        ASSERT_TRUE(plot);
        // This has to come before the stranded building is looked up: erasing shifts the later
        // elements, and a pointer taken earlier would then show another building.
        std::erase_if(buildings, [&](const Building& each) { return each.x == plot->x && each.y == plot->y; });
        Building* stranded =
            findIf(buildings, [&](const Building& each) { return each.x == kept->x && each.y == kept->y; });
        ASSERT_TRUE(stranded);
        stranded->x = plot->x + 1;
        stranded->y = plot->y;

        settleOnSlots(turn.rules, turn.realm);
        EXPECT_EQ((Site{stranded->x, stranded->y}), (Site{kept->x, kept->y}));
    });
}

TEST_F(CityTest, AnUpgradeIsChargedTakesItsTimeAndBringsTheLevel) {
    play(PlayerKind::VETERAN);
    const double wood = stock(WOOD);
    const Heard started = upgrade(FARM);
    // The order is part of the check: the queued work, then the stock after paying, then the echo
    // of the request that closes the answer.
    EXPECT_THAT(started.names(), ElementsAre("blq.add", "rss.upd", "act.bdu"));
    EXPECT_LT(stock(WOOD), wood);
    EXPECT_EQ(started["rss.upd"]["rss"][0]["v"], stock(WOOD));
    EXPECT_EQ(upgrade(FARM).refusal(), Refusal::BUILDING_BUSY);

    // Stops one second short of the end, so for work of 600 seconds it waits 599 and expects no
    // new level; the single second after it must bring the level.
    EXPECT_TRUE(wait(started["blq.add"]["blq"][0]["t"].toInt() - 1)["bld.upd"].isNull());
    const Heard finished = wait(1);
    EXPECT_EQ(finished.names().front(), "blq.del");
    // The 9 depends on the level at which the veteran's farm is seeded.
    EXPECT_EQ(finished["bld.upd"]["bld"][0]["l"], 9);
    EXPECT_THAT(finished.names(), IsSupersetOf({"usr.upd", "pwr.upd", "pop.upd", "pup.add"}));
}

TEST_F(CityTest, WhatTheRulesForbidIsRefusedByName) {
    play(PlayerKind::NEW);
    // Only the plot's x is spoilt in a request that is otherwise good, so the refusal can come
    // from nothing else.
    EXPECT_EQ(ask(buildRequest(FARM).set("x", 1)).refusal(), Refusal::BAD_PLOT);
    EXPECT_EQ(ask(buildRequest(FARM).set("bid", STASH)).refusal(), Refusal::BAD_PLOT);
    EXPECT_EQ(ask(buildRequest(GENERAL_STAFF)).refusal(), Refusal::REQUIREMENTS);
    EXPECT_EQ(ask("act.bdd", {{"cid", 1}, {"bkk", building(CASTLE).key}}).refusal(), Refusal::BUILDING_FIXED);

    // This one goes through and occupies the builder, on which the next refusals depend.
    EXPECT_FALSE(ask(buildRequest(STASH)).refusal());
    // Bought outright, so the busy builder does not matter and the limit on the number of stashes
    // is what refuses it. The plain request for a farm after it does need the builder.
    EXPECT_EQ(ask(buildRequest(STASH, true)).refusal(), Refusal::TOO_MANY_BUILDINGS);
    EXPECT_EQ(ask(buildRequest(FARM)).refusal(), Refusal::BUILDERS_BUSY);
    // Eight more houses fill the allowance. They are bought outright too, since a plain request
    // would be refused for want of a builder before the limit was reached.
    for (int plot = 0; plot < 8; ++plot) EXPECT_FALSE(ask(buildRequest(HOUSE, true)).refusal());
    EXPECT_EQ(ask(buildRequest(HOUSE, true)).refusal(), Refusal::TOO_MANY_BUILDINGS);

    // The wood is there and the stone is not: nothing may be taken.
    wait(HOUR);
    ask("adm.rsd", {{"cid", 1}, {"rid", STONE}});
    ask("adm.mnd");
    // Read after the two adm commands, so that the comparison at the end covers only the two
    // refused requests.
    const double wood = stock(WOOD);
    EXPECT_EQ(ask(buildRequest(ACADEMY)).refusal(), Refusal::NO_RESOURCES);
    // The premium way needs money in place of stone, so the same building is refused for another
    // reason.
    EXPECT_EQ(ask(buildRequest(ACADEMY, true)).refusal(), Refusal::NO_MONEY);
    EXPECT_EQ(stock(WOOD), wood);
}

TEST_F(CityTest, WorkCanBeCancelledSpedUpFinishedOrBoughtOutright) {
    play(PlayerKind::VETERAN);
    // A copy of all the resources, as the cancelling must give back the whole price and not only
    // the wood.
    const auto before = city().resources;
    const Json site = ask(buildRequest(HOUSE))["blq.add"]["blq"][0];
    EXPECT_THAT(ask("act.bdn", {{"cid", 1}, {"ckk", site["ckk"]}}).names(),
                ElementsAre("blq.del", "bld.del", "rss.upd", "act.bdn"));
    EXPECT_EQ(city().resources, before);

    const Json work = upgrade(CASTLE)["blq.add"]["blq"][0];
    // The same members name the work in each request below, from the first early try to the one
    // after its end.
    const Json::Members job{{"cid", 1}, {"ckk", work["ckk"]}};
    // Too much time is left for a finish by act.bdc; further down the same request passes with 299
    // seconds to go.
    EXPECT_EQ(ask("act.bdc", job).refusal(), Refusal::NOT_NOW);
    EXPECT_EQ(ask(command("act.bds", job).add("iid", 35)).refusal(), Refusal::CANNOT_USE);
    const Heard faster = ask(command("act.bds", job).add("iid", 26));
    // Item 26 takes 300 seconds off the remaining time, while item 35 above cannot be used on this
    // work.
    EXPECT_EQ(faster["blq.upd"]["blq"][0]["t"], work["t"].toInt() - 300);
    EXPECT_EQ(faster["itm.upd"]["itm"][0], Json::object({{"iid", 26}, {"v", 5}}));
    // Leaves 299 seconds. Work of 4000 seconds is at 3700 after the item, and waiting 3401 brings
    // it to 299.
    wait(work["t"].toInt() - 300 - 299);
    EXPECT_EQ(ask("act.bdc", job)["bld.upd"]["bld"][0]["l"], 10);
    EXPECT_EQ(ask("act.bdc", job).refusal(), Refusal::WORK_FINISHED);

    const Heard bought = upgrade(FARM, true);
    // The level and the change of money come in the same answer, and no work is queued.
    EXPECT_THAT(bought.names(), AllOf(IsSupersetOf({"bld.upd", "usr.mny"}), Not(Contains("blq.add"))));
    EXPECT_FALSE(ask("act.bdd", {{"cid", 1}, {"bkk", building(FARM).key}})["bld.del"].isNull());
}

TEST_F(CityTest, ProductionFollowsEachChangeOfRateFromItsOwnMomentAndStopsAtTheCapacity) {
    play(PlayerKind::VETERAN);
    server->change([](Turn& turn) {
        // Emptied first, so that the stock later on is nothing but what was produced.
        turn.city().resources[WOOD] = 0;
        startBoost(turn, WOOD, 100, 100);
    });
    rest();
    const Json wood = wire->take()["rss.upd"]["rss"][0];
    // The boost adds as much as the base rate, which is what 100 per cent means.
    EXPECT_EQ(wood["b"], wood["t"]);

    EXPECT_FALSE(wait(300)["bst.del"].isNull());
    // The boost lasts 100 of the 300 seconds. With a boosted rate g of 3 and a boost b of 1 that
    // is 100 * 3 + 200 * 2 = 700, the same as 300 * 3 - 200 * 1. Applying the change of rate only
    // at the end of the wait would give another sum.
    EXPECT_NEAR(stock(WOOD), 300 * wood["g"].toNumber() - 200 * wood["b"].toNumber(), 1e-6);
    wait(30 * DAY);
    // Thirty days are far more than the store can hold, and the stock must stop exactly at c.
    EXPECT_EQ(stock(WOOD), wood["c"].toNumber());
}

TEST_F(CityTest, TheMarketTradesWithinADaysAllowance) {
    const Json day = play(PlayerKind::VETERAN)["xch.add"]["xch"][0];
    const auto trade = [&](int amount) {
        return ask("act.xch", {{"cid", 1}, {"rsf", FOOD}, {"rst", METAL}, {"t", amount}});
    };
    const Heard traded = trade(1000);
    EXPECT_THAT(traded.names(), ElementsAre("rss.upd", "xch.upd", "pup.add", "act.xch"));
    // These two figures rest on the veteran's seeded stocks and on the rate of exchange; a change
    // to either has to be followed here.
    EXPECT_EQ(stock(FOOD), 79'000);
    EXPECT_EQ(stock(METAL), 45'625);
    // Asks for the full day's amount when 1000 of it is spent, so it is the running total that
    // refuses the trade.
    EXPECT_EQ(trade(day["c"].toInt()).refusal(), Refusal::MARKET_LIMIT);
    EXPECT_EQ(wait(DAY)["xch.add"]["xch"][0]["c"], day["c"]);
}

TEST_F(CityTest, ACityIsRenamedMovedStaffedAndJoinedByAnother) {
    play(PlayerKind::VETERAN);
    // The spaces around the name are cut off, and letters outside ASCII are kept.
    EXPECT_EQ(ask("act.ctr", {{"cid", 1}, {"n", " Дол "}})["cty.nam"]["nam"], "Дол");
    const Site free = freeSiteNear(server->realm(), {-5, 7});
    const Json::Members move{{"cid", 1}, {"lx", free.x}, {"ly", free.y}};
    EXPECT_THAT(ask("act.ctp", move).names(), IsSupersetOf({"cty.cod", "itm.del"}));
    // The same site a second time is taken, by the city that has just moved there.
    EXPECT_EQ(ask("act.ctp", move).refusal(), Refusal::BAD_SITE);
    EXPECT_EQ(ask("act.blq", {{"cid", 1}, {"br", 3}})["blr.upd"]["cnt"], 3);
    EXPECT_EQ(ask("act.blq", {{"cid", 1}, {"br", 4}}).refusal(), Refusal::NO_MORE_BUILDERS);

    const Site other = freeSiteNear(server->realm(), {-20, 7});
    const Json::Members second{{"lx", other.x}, {"ly", other.y}, {"n", "Outpost"}};
    EXPECT_EQ(ask("act.cta", second).refusal(), Refusal::NO_ITEM);
    // Founding a city takes an item, which the refusal above shows; buying item 46 twice supplies
    // what is needed.
    for (int more = 0; more < 2; ++more) ask("act.itb", {{"iid", 46}, {"m", true}});
    EXPECT_EQ(ask("act.cta", second)["bld.add"]["cid"], 2);
}

TEST_F(CityTest, ANameThatAnotherCityBearsIsRefusedWhateverItsCase) {
    play(PlayerKind::VETERAN);
    const auto& rulers = server->realm().players;
    // Any ruler run by the server will do, as long as he has a main city with a name.
    const auto ruler = std::ranges::find_if(rulers, [](const auto& each) { return each.second.bot; });
    ASSERT_NE(ruler, rulers.end());
    const std::string theirs = ruler->second.cities.at(MAIN_CITY).name;
    // The name as it is, in capitals, and in small letters with spaces around it: both the case
    // and the spaces must be ignored in the comparison.
    for (const std::string& name : {theirs, text::toUpper(theirs), " " + text::toLower(theirs) + " "}) {
        EXPECT_EQ(ask("act.ctr", {{"cid", 1}, {"n", name}}).refusal(), Refusal::NAME_TAKEN) << name;
    }
    EXPECT_EQ(city().name, "Highmoor");
    // His own name again, in other letters, is his to give.
    EXPECT_EQ(ask("act.ctr", {{"cid", 1}, {"n", "HIGHMOOR"}})["cty.nam"]["nam"], "HIGHMOOR");

    // The items come first, or the founding would be refused for want of them and tell nothing
    // about the name.
    for (int more = 0; more < 2; ++more) ask("act.itb", {{"iid", 46}, {"m", true}});
    const Site other = freeSiteNear(server->realm(), {-20, 7});
    const Json::Members taken{{"lx", other.x}, {"ly", other.y}, {"n", theirs}};
    EXPECT_EQ(ask("act.cta", taken).refusal(), Refusal::NAME_TAKEN);
    EXPECT_FALSE(player().cities.contains(2));
}

} // namespace
} // namespace qm::sandbox
