/*
 * Hires, dresses and undresses a veteran's marshals through the client's requests, and checks both
 * the commands that come back and the records that the realm then holds. Pieces move between the
 * chest and what a marshal wears. Putting one on takes effect at once, while taking one off starts
 * an "undress" job, which the tests then cancel, speed up or wait out on the clock. The job's key
 * exists only once the removal has begun, so a test asks for the removal before it reads the key.
 * Rules are reached through server->change, which also puts the realm into states that the
 * requests alone would not give.
 */
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

// Ids of an item and of pieces of armour. A piece's id is not the number of its slot: on marshal 1
// the hood, 17, sits in slot 3 and the dagger in slot 1.
constexpr int HOURGLASS_5_MIN = 26;
constexpr int HOOD = 17;
constexpr int DAGGER = 1;
constexpr int LEATHER_ARMOUR = 11;
constexpr int LIGHT_HELM = 18;

class MarshalsTest : public SandboxTest {
protected:
    void SetUp() override { play(PlayerKind::VETERAN); }

    // Finds by id, not by place in the list, and expects a hit: the marshal must be hired when
    // this is called.
    const Marshal& marshal(int id) const {
        return *findIf(player().marshals, [&](const Marshal& m) { return m.id == id; });
    }
    /// The key of a piece in the chest.
    std::string chestKey(int armorId) const { return std::ranges::find(player().armors, armorId, &Armor::id)->key; }
    // Keeps the order of the pieces, on which the exact lists of the tests and the text of state()
    // depend.
    static std::vector<int> ids(const std::vector<Armor>& pieces) {
        std::vector<int> all;
        for (const Armor& piece : pieces) all.push_back(piece.id);
        return all;
    }
    /// All that a marshal's request may change.
    std::string state() const {
        // One text lets a single comparison cover everything. Of the resources only food is in it,
        // and of the jobs only their number.
        std::string text =
            fmt::format("money {} food {} jobs {};", player().money, city().resources.at(FOOD), player().jobs.size());
        for (const Marshal& each : player().marshals) {
            text += fmt::format(" {}:{}:{}:{}", each.id, each.state, each.level, fmt::join(ids(each.worn), ","));
        }
        return text + fmt::format(" chest {}", fmt::join(ids(player().armors), ","));
    }
    // Takes the slot, not the piece. A refusal is not checked here, so a caller who needs the
    // removal relies on the piece being in that slot.
    Heard takeOff(int marshalId, int slot) { return ask("act.gar", {{"gid", marshalId}, {"pid", slot}}); }
    // Needs a running removal, since it reads the first one without asking whether there is any.
    std::string removalKey() const { return jobsOf(player(), "undress").front()->key; }
};

TEST_F(MarshalsTest, HiresUpToTheRoomOfTheStaffForResourcesOrTheFirstCrystalPrice) {
    // The seat of the marshal who stands at the alliance's wonder, and one more level of the staff, which seats as many
    // marshals as its level.
    server->change([](Turn& turn) {
        leaveTheWonder(turn);
        for (Building& building : turn.city().buildings) {
            // Four marshals stay after the wonder is left, and the two hired below fill the staff,
            // so the third request finds no room.
            if (typeOf(turn.rules, building) == GENERAL_STAFF) ++building.level;
        }
    });
    EXPECT_EQ(player().marshals.size(), 4u);
    const double food = city().resources.at(FOOD);
    // Blanks at both ends go, and each run of blanks, tabs and line breaks within becomes one
    // blank.
    const Heard hired = ask("act.gnb", {{"m", false}, {"n", "  Cedric\tthe\nTall  "}});
    EXPECT_THAT(hired.names(), IsSupersetOf({"gnr.add", "gnr.arm", "rss.upd", "act.gnb"}));
    EXPECT_EQ(hired["gnr.add"]["gnr"][0]["gid"], 5);
    EXPECT_EQ(marshal(5).name, "Cedric the Tall");
    EXPECT_LT(city().resources.at(FOOD), food);
    EXPECT_THAT(hired["gnr.arm"]["gnr"][0]["arm"].items(), IsEmpty());

    const int money = player().money;
    // These are 40 characters. The cut to 30 leaves the 29 letters and the blank behind them,
    // which must go as well.
    const Heard bought = ask("act.gnb", {{"m", true}, {"n", std::string(29, 'x') + " " + std::string(10, 'y')}});
    EXPECT_FALSE(bought.refusal());
    int price = 0;
    server->change([&](Turn& turn) {
        // The price is that of the sixth marshal, the one just bought, read from the rules so that
        // a change of prices does not break the test. That it is above zero is checked apart, or a
        // free hire would pass unnoticed.
        price = pathOf(Rules::record(turn.rules["generals"], 6, "type"), true)["prices"][0]["value"].toInt();
    });
    EXPECT_GT(price, 0);
    EXPECT_EQ(player().money, money - price);
    EXPECT_EQ(marshal(6).name, std::string(29, 'x')) << "cut to 30, with no blank left at the end";
    EXPECT_EQ(ask("act.gnb", {{"m", false}, {"n", "   "}}).refusal(), Refusal::TOO_MANY_MARSHALS);
}

TEST_F(MarshalsTest, WhatCannotBeDoneIsRefusedWithItsCodeAndChangesNothing) {
    // The keys read here are used after each start() below, so a freshly started veteran must have
    // the same keys for the same pieces.
    const std::string weapon = chestKey(DAGGER);
    const std::string body = chestKey(LEATHER_ARMOUR);
    const std::string helm = chestKey(LIGHT_HELM);
    takeOff(1, 3);
    struct Case {
        const char* what;
        Json request;
        Refusal code;
        void (*before)(Turn&) = nullptr;
    };
    // In each round marshal 1 is already taking off slot 3, so he is busy. The first case sets his
    // state back to 1, or he would be refused as busy before the filled slot counted; the second
    // case relies on his being busy.
    const Case cases[] = {
        {"a slot that is filled", command("act.gaa", {{"gid", 1}, {"akk", weapon}}), Refusal::SLOT_TAKEN,
         [](Turn& turn) { turn.player.marshals[0].state = 1; }},
        {"a marshal taking a piece off", command("act.gaa", {{"gid", 1}, {"akk", helm}}), Refusal::MARSHAL_BUSY},
        {"a piece above his level", command("act.gaa", {{"gid", 2}, {"akk", body}}), Refusal::MARSHAL_LEVEL_TOO_LOW},
        {"a piece not in the chest", command("act.gaa", {{"gid", 2}, {"akk", "k0"}}), Refusal::NO_ITEM},
        {"a marshal who is not hired", command("act.gaa", {{"gid", 9}, {"akk", helm}}), Refusal::NOT_NOW},
        {"a marshal on a march", command("act.gaa", {{"gid", 2}, {"akk", helm}}), Refusal::MARSHAL_BUSY,
         [](Turn& turn) { turn.player.marshals[1].state = 3; }},
        {"undressing a marshal on a march", command("act.gar", {{"gid", 1}, {"pid", 1}}), Refusal::MARSHAL_BUSY,
         [](Turn& turn) { turn.player.marshals[0].state = 2; }},
        {"an empty slot", command("act.gar", {{"gid", 2}, {"pid", 3}}), Refusal::NOT_NOW},
        {"a slot coming off already", command("act.gar", {{"gid", 1}, {"pid", 3}}), Refusal::NOT_NOW},
        {"a removal that has ended", command("act.gac", {{"gkk", "k0"}}), Refusal::WORK_FINISHED},
        {"a speed-up of another kind", command("act.gas", {{"gkk", ""}, {"iid", 1}, {"m", false}}),
         Refusal::CANNOT_USE},
        // A seat is freed first, since the veteran's staff seats his marshals and no more.
        {"crystals that are not there", command("act.gnb", {{"m", true}, {"n", "X"}}), Refusal::NO_MONEY,
         [](Turn& turn) {
             leaveTheWonder(turn);
             turn.player.money = 0;
         }},
        {"resources that are not there", command("act.gnb", {{"m", false}, {"n", "X"}}), Refusal::NO_RESOURCES,
         [](Turn& turn) {
             leaveTheWonder(turn);
             turn.city().resources[FOOD] = 0;
         }},
        {"a staff without room", command("act.gnb", {{"m", false}, {"n", "X"}}), Refusal::TOO_MANY_MARSHALS,
         [](Turn& turn) { turn.city().buildings.erase(std::ranges::find(turn.city().buildings, 3, &Building::id)); }},
    };
    // Each case is a copy, because the speed-up's request is completed inside the loop.
    for (Case each : cases) {
        start(PlayerKind::VETERAN);
        logIn();
        takeOff(1, 3);
        if (each.before) server->change(each.before);
        // The key of this round's own removal goes in, so that the refusal rests on the item and
        // not on an unknown key.
        if (each.request["e"] == "act.gas") each.request.set("gkk", removalKey());
        // Taken after the removal and the case's own change, so that a difference can come only
        // from the refused request.
        const std::string before = state();
        EXPECT_EQ(ask(each.request).refusal(), each.code) << each.what;
        EXPECT_EQ(state(), before) << each.what;
    }
}

TEST_F(MarshalsTest, PiecesGoOnAndComeOffWithTheWholeListEachTime) {
    const std::string helm = chestKey(LIGHT_HELM);
    const Heard dressed = ask("act.gaa", {{"gid", 2}, {"akk", helm}});
    EXPECT_THAT(dressed.names(), ElementsAre("arm.del", "gnr.arm", "act.gaa"));
    EXPECT_EQ(dressed["gnr.arm"]["gnr"][0]["gid"], 2);
    EXPECT_EQ(dressed["gnr.arm"]["gnr"][0]["arm"][0]["akk"], helm);

    // The hood comes off in five minutes a class; cancelled, the marshal is free again.
    const Heard started = takeOff(1, 3);
    EXPECT_THAT(started.names(), ElementsAre("gnr.upd", "grr.add", "act.gar"));
    // The update tells the new state without a list of pieces, since the hood stays on until the
    // removal ends.
    EXPECT_FALSE(started["gnr.upd"]["gnr"][0].has("arm"));
    EXPECT_EQ(started["gnr.upd"]["gnr"][0]["st"], 4);
    EXPECT_EQ(started["grr.add"]["grr"][0]["t"], 300);
    EXPECT_EQ(started["grr.add"]["grr"][0]["pid"], 3);
    const Heard cancelled = ask("act.gac", {{"gkk", removalKey()}});
    EXPECT_THAT(cancelled.names(), ElementsAre("grr.del", "gnr.upd", "act.gac"));
    EXPECT_EQ(marshal(1).state, 1);
    EXPECT_THAT(ids(marshal(1).worn), ElementsAre(DAGGER, HOOD));

    // Sped up to its end, the hood is back in the chest at once.
    takeOff(1, 3);
    // One hourglass covers the 300 seconds of the removal, so the job ends within the request and
    // one hourglass is spent.
    const int hourglasses = player().items.at(HOURGLASS_5_MIN);
    const Heard sped = ask("act.gas", {{"gkk", removalKey()}, {"iid", HOURGLASS_5_MIN}, {"m", false}});
    EXPECT_THAT(sped.names(), IsSupersetOf({"grr.del", "arm.add", "gnr.arm", "gnr.upd", "act.gas"}));
    EXPECT_THAT(sped["gnr.arm"]["gnr"][0]["arm"].items(), SizeIs(1));
    EXPECT_EQ(player().items.at(HOURGLASS_5_MIN), hourglasses - 1);
    EXPECT_THAT(ids(marshal(1).worn), ElementsAre(DAGGER));
    EXPECT_THAT(ids(player().armors), Contains(HOOD));
    EXPECT_EQ(marshal(1).state, 1);
}

TEST_F(MarshalsTest, ARemovalEndsOnTheClockAndTheMarshalStaysBusyWhileAnotherRuns) {
    // The hood is due at 300 seconds. The dagger, begun at 100, is due at 400. Waiting 100 and 199
    // reaches 299, where nothing has come off yet; one second more brings the hood, and another
    // 100 the dagger.
    takeOff(1, 3);
    wait(100);
    takeOff(1, 1);
    EXPECT_TRUE(wait(199)["arm.add"].isNull());
    const Heard first = wait(1);
    EXPECT_EQ(first["arm.add"]["arm"][0]["aid"], HOOD);
    // The dagger's removal still runs, so the end of the hood's must not free him.
    EXPECT_EQ(marshal(1).state, 4);
    const Heard second = wait(100);
    EXPECT_EQ(second["arm.add"]["arm"][0]["aid"], DAGGER);
    EXPECT_EQ(second["gnr.upd"]["gnr"][0]["st"], 1);
    EXPECT_THAT(second["gnr.arm"]["gnr"][0]["arm"].items(), IsEmpty());
}

} // namespace
} // namespace qm::sandbox
