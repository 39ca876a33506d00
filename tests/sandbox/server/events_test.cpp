/*
 * Follows the global event through its stages: running, shop, announced, then running again with
 * another kind. The event is a job in the player's own list, and tests jump from stage to stage by
 * waiting exactly as long as the current one has left. Each batch pushed on the way is compared
 * with the player's onyx, bonus and total, with the camp's cell on the map and with the list of
 * leaders. Raids are won by calling eventCampWon directly, with no march or battle.
 */
#include "sandbox/server/content.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

constexpr int POPUP_EVENT_BEGUN = 40;
constexpr int POPUP_EVENT_ENDED = 41;
constexpr int NEW_LEGENDARY_LETTER = 15;
/// Sold in the event shop for 60 onyx.
constexpr int ONYX_ITEM = 3;

class EventsTest : public SandboxTest {
protected:
    // Changes the player's state with no client command, so the batch returned holds what the
    // server pushes by itself.
    Heard changed(const std::function<void(Turn&)>& work) {
        server->change(work);
        rest();
        return wire->take();
    }

    // The job's subject is the kind of event and its ends the close of the current stage. The
    // reference points into the job list, which a stage change alters, so tests call this anew
    // after each wait.
    const Job& event() const {
        for (const Job& job : player().jobs) {
            if (job.kind == GLOBAL_EVENT) return job;
        }
        // A reference cannot stand for no event, so a player without one ends the test with an
        // exception.
        throw std::logic_error("no event");
    }

    // Counted from the player's last update, so wait(left()) lands right on the end of the stage.
    Time left() const { return event().ends - player().updated; }

    /// A stage change removes the old record before it adds the new one, in the same batch.
    static void expectOneChange(const Heard& heard, int stage) {
        // Gathers all the event commands, so an update or a list of leaders in the same batch
        // would fail the check too.
        std::vector<std::string> order;
        for (const Json& command : heard.commands) {
            const std::string name = command["e"].text();
            if (name.starts_with("evn.")) order.push_back(name);
        }
        EXPECT_THAT(order, ElementsAre("evn.rmv", "evn.add"));
        EXPECT_EQ(heard["evn.add"]["sid"], stage);
        EXPECT_GT(heard["evn.add"]["t"].toNumber(), 0);
    }

    static std::vector<int> popupsOf(const Heard& heard) {
        std::vector<int> ids;
        const Json popups = heard["pup.add"]["pup"];
        for (const Json& popup : popups.items()) ids.push_back(popup["pid"].toInt());
        return ids;
    }
};

TEST_F(EventsTest, TheVeteranIsInARunningEventWithOnyxAndTheCampsPlace) {
    const Heard login = play(PlayerKind::VETERAN);
    const Json added = login["evn.add"];
    EXPECT_EQ(added["sid"], EVENT_RUNNING);
    EXPECT_EQ(added["m"], 1200);
    EXPECT_EQ(added["bid"], 0);
    EXPECT_EQ(added["lcn"]["lid"], 10);
    EXPECT_TRUE(login["evn.ldr"].isNull()) << "the leaders go out only once asked for";
}

TEST_F(EventsTest, TheStagesFollowInTurnEachAOneBatchChangeAndOnyxIsSpentOnlyWhileTheShopIsOpen) {
    play(PlayerKind::VETERAN);
    // Copied before the stages move on, to compare with the kind announced later.
    const int kind = event().subject;
    // A total this high puts the player first when the event ends, which the letter below depends
    // on.
    changed([](Turn& turn) { turn.player.eventTotal = 10'000'000; });

    const Heard ended = wait(left());
    expectOneChange(ended, EVENT_SHOP);
    EXPECT_THAT(popupsOf(ended), Contains(POPUP_EVENT_ENDED));
    EXPECT_EQ(std::ranges::count(player().letters, NEW_LEGENDARY_LETTER, &Letter::subtype), 1) << "first place";
    EXPECT_FALSE(ended["evn.add"].has("lcn")) << "the camp shows only while the event runs";
    // Read once the shop is open; the purchase takes 60 from it, so 1200 would become 1140.
    const int onyx = player().eventMoney;
    EXPECT_FALSE(ask("act.itb", {{"iid", ONYX_ITEM}, {"m", false}}).refusal());
    EXPECT_EQ(player().eventMoney, onyx - 60);

    const Heard announced = wait(left());
    expectOneChange(announced, EVENT_ANNOUNCED);
    EXPECT_NE(event().subject, kind) << "the next kind";
    // Once the shop has closed, both buying and asking for the leaders are refused.
    EXPECT_EQ(ask("act.itb", {{"iid", ONYX_ITEM}, {"m", false}}).refusal(), Refusal::NO_EVENT);
    EXPECT_EQ(ask("act.eld").refusal(), Refusal::NO_EVENT);
    // Onyx left over outlasts the announced stage and is cleared only when the next event begins.
    EXPECT_EQ(player().eventMoney, onyx - 60);

    const Heard begun = wait(left());
    expectOneChange(begun, EVENT_RUNNING);
    EXPECT_THAT(popupsOf(begun), Contains(POPUP_EVENT_BEGUN));
    EXPECT_EQ(player().eventMoney, 0) << "each event's onyx starts at nothing";
    EXPECT_EQ(begun["evn.add"]["m"], 0);
}

TEST_F(EventsTest, TheCampsCellShowsOnlyWhileThePlayersEventRuns) {
    play(PlayerKind::VETERAN);
    // Copied at the start, so that one and the same cell is watched through all the stages.
    const Site camp = player().eventCampSite;
    // The type of the camp's cell in what the world map is told now, and -1 when the batch leaves it out.
    const auto toldType = [&](const Heard& heard) {
        const Json cells = heard["wld.upd"]["cs"];
        for (const Json& cell : cells.items()) {
            if (cell["lx"] == camp.x && cell["ly"] == camp.y) return cell["lid"].toInt();
        }
        return -1;
    };
    const Rules rules{Content(options.pack)};
    // What a look at the sector is told.
    const auto listedType = [&] { return cellRecord(rules, server->realm(), camp, 0, "en")["lid"].toInt(); };
    EXPECT_EQ(listedType(), EVENT_CAMP);

    const Heard shop = wait(left());
    // The land's own type is not fixed here: it is taken from this batch and must then hold until
    // the camp returns.
    const int hidden = toldType(shop);
    EXPECT_NE(hidden, -1) << "the map is told when the camp goes";
    EXPECT_NE(hidden, EVENT_CAMP);
    EXPECT_EQ(listedType(), hidden) << "the land beneath it";

    const Heard announced = wait(left());
    EXPECT_EQ(toldType(announced), -1) << "nothing changed on the map";
    EXPECT_EQ(listedType(), hidden);

    const Heard begun = wait(left());
    EXPECT_EQ(toldType(begun), EVENT_CAMP) << "back with the next running stage";
    EXPECT_EQ(listedType(), EVENT_CAMP);
}

TEST_F(EventsTest, AWonRaidOnTheCampBringsOnyxRaisedByTheBonusWhichClimbsForAWhile) {
    play(PlayerKind::VETERAN);
    // The bonus level climbs by one with each raid: 1, 2, 3.
    int levelBefore = 0;
    for (int raid = 1; raid <= 3; ++raid) {
        const int before = player().eventMoney;
        const Heard heard = changed([](Turn& turn) { eventCampWon(turn, 2); });
        const int won = player().eventMoney - before;
        EXPECT_GE(won, 50) << raid;
        EXPECT_EQ(player().eventBonus, levelBefore + 1);
        EXPECT_EQ(heard["evn.upd"]["bid"], raid);
        EXPECT_GT(heard["evn.upd"]["bt"].toNumber(), 0);
        levelBefore = player().eventBonus;
    }
    // One second past the hour without another win, and the bonus is back at 0.
    const Heard lapsed = wait(HOUR + 1);
    EXPECT_EQ(lapsed["evn.upd"]["bid"], 0);
}

TEST_F(EventsTest, TheLeadersAreRankedOnceAskedForAndPushedOnChange) {
    play(PlayerKind::VETERAN);
    const Heard asked = ask("act.eld");
    const Json list = asked["evn.ldr"];
    ASSERT_FALSE(list.isNull());
    EXPECT_GT(list["ldr"].size(), 0u);
    EXPECT_EQ(list["um"], player().eventTotal);
    // Starts at 1 because each entry is compared with the one before it; equal scores may stand
    // side by side.
    for (std::size_t index = 1; index < list["ldr"].size(); ++index) {
        EXPECT_GE(list["ldr"][index - 1]["m"].toNumber(), list["ldr"][index]["m"].toNumber());
    }
    // The request above is what turns these pushes on: at login the leaders were left out.
    const Heard raided = changed([](Turn& turn) { eventCampWon(turn, 1); });
    EXPECT_FALSE(raided["evn.ldr"].isNull()) << "pushed on change once asked for";
    EXPECT_GT(raided["evn.ldr"]["um"].toInt(), 0);
}

TEST_F(EventsTest, TwoRealmsOfOneSeedGiveTheSameLeaders) {
    // Each call plays from the start, so the two lists come from separate realms.
    const auto leaders = [&] {
        play(PlayerKind::VETERAN);
        return ask("act.eld")["evn.ldr"]["ldr"];
    };
    const Json first = leaders();
    EXPECT_EQ(leaders(), first);
    // Another seed has to give other leaders, or the equality above would also hold for a fixed
    // list.
    options.seed = options.seed + 1;
    EXPECT_NE(leaders(), first);
}

} // namespace
} // namespace qm::sandbox
