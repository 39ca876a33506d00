/*
 * Sends armies, spies and help across the sandbox world and checks the answers, the reports and
 * the realm that they leave. A march request returns a row with the squad's key and the whole time
 * of its way; waiting that long brings the squad to its target, where a battle, a report or a
 * failure follows, and waiting as long again brings the survivors home. What a test changes
 * directly in a server turn is also told to the client, so the tests rest and empty the wire
 * before the next request. A request can replace the realm, so references into it are read again
 * afterwards or copied beforehand. The rules of battle are also tested alone, on armies made up on
 * the spot.
 */
#include "sandbox/server/content.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/battle.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/places.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/realm_file.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

#include <functional>

namespace qm::sandbox {
namespace {

using namespace testing;

// The veteran already has wars of his own: a field that he holds with his squad on it, a squad in
// another city, allied squads in his own city and a foreign spy squad on its way to him. Many
// tests look these up instead of making them.
class WarTest : public SandboxTest {
protected:
    void SetUp() override {
        play(PlayerKind::VETERAN);
        // Without the mailbox that he is founded with, so that each test counts the reports of its own battles.
        server->change([](Turn& turn) { turn.player.reports.clear(); });
        // Whatever the change above made the server send is taken off the wire here, so that the
        // first answer a test reads holds only its own commands.
        rest();
        wire->take();
    }

    Site home() const { return {city().x, city().y}; }

    /// The nearest standing camp of that level that is not the player's quest camp.
    Site campOfLevel(int level) const {
        const Time now = unixTimeMs() / 1000;
        std::optional<Site> best;
        double nearest = 0;
        // Looks at the whole square of 161 by 161 cells around the city and keeps the nearest
        // match. A camp that still burns is passed over, because an attack on it would be refused.
        for (int dy = -80; dy <= 80; ++dy) {
            for (int dx = -80; dx <= 80; ++dx) {
                const Site site{home().x + dx, home().y + dy};
                const Place land = landAt(server->realm(), site);
                if (land.type != CAMP || land.level != level || site == player().campSite ||
                    restoresAt(server->realm(), land, now) > 0)
                    continue;
                const double distance = std::hypot(dx, dy);
                // Strictly nearer, so of two camps at the same distance the first one scanned is
                // kept, and repeated calls agree as long as the land is the same.
                if (!best || distance < nearest) {
                    best = site;
                    nearest = distance;
                }
            }
        }
        // The function returns a value, so it cannot end the test with an ASSERT; it notes the
        // failure and returns the empty site.
        EXPECT_TRUE(best.has_value()) << "no camp of level " << level << " near home";
        return best.value_or(Site{});
    }

    // Marshal 0 sends the army without one. The answer's "mrq.add" row holds the key "mkk" and the
    // whole time "s", with which the tests follow the march.
    Heard march(int type, Site target, Json units, int marshal = 0) {
        return ask("act.mra",
                   {{"cid", 1}, {"gid", marshal}, {"mid", type}, {"x", target.x}, {"y", target.y}, {"unt", units}});
    }

    // Rows are kept as given, in order and with repeats, so a test can name one unit twice or send
    // a count of zero or less.
    static Json army(std::initializer_list<std::pair<int, int>> counts) {
        Json list = Json::array();
        for (const auto& [unit, count] : counts) list.push(Json::object({{"uid", unit}, {"c", count}}));
        return list;
    }

    /// A joint attack from the main city by its first marshal with 40 of the fourth unit, taking the squads of those
    /// keys.
    Heard jointAttack(Site target, Json keys) {
        return ask("act.cmr", {{"cid", 1},
                               {"gid", 1},
                               {"x", target.x},
                               {"y", target.y},
                               {"unt", army({{4, 40}})},
                               {"dks", std::move(keys)}});
    }

    // Null once the squad is home or dead. The pointer leads into the realm's own list, so it must
    // not be held across a request or a wait.
    const Squad* squad(const std::string& key) const {
        return findIf(server->realm().squads, [&](const Squad& each) { return each.key == key; });
    }

    // New reports are added at the end, so the last one belongs to the latest event. The body is
    // kept as text and parsed here; an empty mailbox fails the test and gives null.
    Json lastReportBody() const {
        EXPECT_FALSE(player().reports.empty());
        return player().reports.empty() ? Json() : Json::parse(player().reports.back().body);
    }

    /// A look at the state with the server's rules at hand.
    template <class F>
    auto withRules(F look) {
        // The look's value is carried out of the turn in this variable, so its type must be
        // default-made and assignable.
        decltype(look(std::declval<Turn&>())) result{};
        server->change([&](Turn& turn) { result = look(turn); });
        // The look runs as a change, and it may really be one. Its news is dropped here, so that
        // it does not turn up in the answer to the next request.
        rest();
        wire->take();
        return result;
    }

    /// A ruler of the world outside every alliance.
    int stranger() {
        // Gives 0 if there is no such ruler, and the tests that attack him check for that first.
        // An ally would not do, as an attack on one is refused.
        return withRules([](Turn& turn) {
            for (const auto& [id, player] : turn.realm.players) {
                if (id > FIRST_RULER && !allianceOf(turn.realm, id)) return id;
            }
            return 0;
        });
    }
};

// Follows one attack through both of its ways: the units leave the city and the marshal is busy,
// the battle is fought on arrival, the loot travels with the squad, and only the return puts
// survivors and loot into the city.
TEST_F(WarTest, AnAttackOnACampMarchesFightsBurnsItAndComesHomeWithLootAndExperience) {
    const Site camp = campOfLevel(4);
    const int swordsmen = city().units.at(1);
    const int marshalXp = player().marshals.front().xp;
    const double food = city().resources.at(FOOD);
    const Heard sent = march(ATTACK, camp, army({{1, 300}, {4, 50}}), 1);
    ASSERT_EQ(sent.refusal(), std::nullopt);
    EXPECT_THAT(sent.names(), Contains("act.mra"));
    const Json row = sent["mrq.add"]["mrq"][0];
    // The time is the client's sum: the slowest unit over the distance, less research 5 and the marshal's armour.
    const Time expected = withRules([&](Turn& turn) {
        const double slowest = std::min(unitLevel(turn.rules, turn.player, 1)["speed"].toNumber(),
                                        unitLevel(turn.rules, turn.player, 4)["speed"].toNumber());
        // Cut to whole seconds before the bonuses and rounded down again after them. At a speed of
        // 7 over a distance of 10 the plain way is 5142.86 s, so the bonuses work on 5142; a
        // single rounding at the end could differ by a second.
        const auto plain = static_cast<Time>(3600 / slowest * std::hypot(camp.x - home().x, camp.y - home().y));
        return static_cast<Time>(
            std::floor(static_cast<double>(plain) * (1 - researchBonus(turn.rules, turn.player, 5)) *
                       (1 - armorBonus(turn.rules, turn.player, 1, 21))));
    });
    const std::string key = row["mkk"].text();
    // The direction of the march: 1 on the way out, 2 while it stands at its target, 3 on the way
    // home.
    EXPECT_EQ(row["d"], 1);
    EXPECT_EQ(row["gid"], 1);
    EXPECT_EQ(city().units.at(1), swordsmen - 300);
    // A marshal's state is 2 on the march and 1 at home; the tests on standing squads find 3
    // there.
    EXPECT_EQ(player().marshals.front().state, 2);

    EXPECT_EQ(row["s"].toInt64(), expected);
    // Nothing of the way is behind it yet, so the time left is the whole time.
    EXPECT_EQ(row["t"], row["s"]);

    const Heard arrival = wait(expected);
    // Other rows may change with it: the squad on the held field names its holder, whose level the battle raised.
    const Json updated = arrival["mrq.upd"]["mrq"];
    const auto* turned = findIf(updated.items(), [&](const Json& each) { return each["mkk"] == key; });
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ((*turned)["d"], 3);
    EXPECT_THAT(arrival.names(), Contains("mal.add"));
    const Json report = lastReportBody();
    EXPECT_EQ(report["gid"], 1);
    EXPECT_EQ(report["tid"], 3);
    EXPECT_EQ(report["p"], 1);
    EXPECT_EQ(report["rid"], 1) << report.dump();
    EXPECT_GT(report["def"]["unt"][0]["d"].toInt(), 0);
    EXPECT_FALSE(report["rss"].items().empty());
    // The spoils: a quarter of what the survivors carry of each resource, the camp holding more than that.
    const double load = withRules([&](Turn& turn) {
        // The surviving army is put together again from the report: the groups that set out, with
        // unit, level and count, and the fallen of each group at the same index.
        Fighter survivors{.owner = &turn.player, .marshal = 1};
        for (const Json& each : report["atc"]["unt"].items()) {
            survivors.units.push_back({each["uid"].toInt(), each["l"].toInt(), each["t"].toInt()});
            survivors.died.push_back(each["d"].toInt());
        }
        return loadOf(turn.rules, survivors);
    });
    // The camp must hold more than a quarter of the load of each resource, or its stores and not
    // the army would set the loot, and the sum below would not apply.
    ASSERT_LT(load / 4, campStores(4));
    EXPECT_EQ(report["rss"].size(), 4u);
    // Each of the four resources gets an equal share, rounded down: a load of 1002 gives 250 of
    // each, and the rest is left behind.
    for (const Json& each : report["rss"].items()) EXPECT_EQ(each["v"].toNumber(), std::floor(load / 4));
    EXPECT_GT(restoresAt(server->realm(), landAt(server->realm(), camp), unixTimeMs() / 1000), 0) << "it burns";
    const Squad* back = squad(key);
    ASSERT_NE(back, nullptr);
    // The loot is still with the squad here; the city's food is compared only after the way home.
    EXPECT_FALSE(back->loot.empty());

    const Heard returned = wait(expected);
    EXPECT_THAT(returned.names(), Contains("mrq.del"));
    EXPECT_EQ(squad(key), nullptr);
    // Some may have fallen, so the count need not be the old one again, but it must be above what
    // was left at home.
    EXPECT_LE(city().units.at(1), swordsmen);
    EXPECT_GT(city().units.at(1), swordsmen - 300);
    EXPECT_GT(city().resources.at(FOOD), food);
    EXPECT_EQ(player().marshals.front().state, 1);
    // A rise in level may leave the experience at its old figure by chance, so a level above 6
    // counts as a gain too.
    EXPECT_TRUE(player().marshals.front().xp != marshalXp || player().marshals.front().level > 6);
}

TEST_F(WarTest, AMarchIsRefusedForEachReasonAndChangesNothing) {
    const Site camp = campOfLevel(4);
    const Site weak = campOfLevel(2);
    // The first cell of the world's changes that belongs to the player. The result is read without
    // a check, so this relies on the veteran holding a field.
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == player().id;
                       })->second.site;
    const Site wasteland = freeSiteNear(server->realm(), {home().x + 20, home().y + 20});
    // Enough swordsmen to go beyond the command centre's limit, which no boost or armour changes here.
    const int limit = withRules([](Turn& turn) {
        // The limit comes from the highest command centre in the city. One swordsman above it is
        // refused as too large an army, and not as too few troops, because a hundred thousand
        // stand at home.
        const int level = topLevel(turn.rules, turn.city(), COMMAND_CENTER);
        turn.city().units[1] = 100'000;
        return Rules::level(turn.rules.buildingOfType(1, COMMAND_CENTER), level)["maxUnits"].toInt();
    });
    struct Case {
        const char* what;
        int type;
        Site target;
        Json units;
        int marshal;
        Refusal refusal;
    };
    const std::vector<Case> cases{
        {"more troops than at home", ATTACK, camp, army({{2, 100'000}}), 0, Refusal::TOO_FEW_TROOPS},
        {"no troops", ATTACK, camp, army({}), 0, Refusal::TOO_FEW_TROOPS},
        {"more than the command centre allows", ATTACK, camp, army({{1, limit + 1}}), 0, Refusal::ARMY_TOO_LARGE},
        {"nothing there", ATTACK, wasteland, army({{1, 10}}), 0, Refusal::NOTHING_THERE},
        {"his own field", ATTACK, field, army({{1, 10}}), 0, Refusal::OWN_OR_ALLY},
        {"a camp far beneath him", ATTACK, weak, army({{1, 10}}), 0, Refusal::CAMP_TOO_WEAK},
        {"a spy march of swordsmen", SPY, camp, army({{1, 10}}), 0, Refusal::NOT_NOW},
        {"help for a camp", REINFORCEMENT, camp, army({{1, 10}}), 0, Refusal::NOT_ALLIED},
        {"help for open land", REINFORCEMENT, wasteland, army({{1, 10}}), 0, Refusal::NOTHING_THERE},
        {"an unknown marshal", ATTACK, camp, army({{1, 10}}), 9, Refusal::NOT_NOW},
        {"off the world", ATTACK, {1200, 0}, army({{1, 10}}), 0, Refusal::NOT_NOW},
    };
    // A copy and not a reference, since it has to show the realm as it was before the marches
    // below.
    const Realm before = server->realm();
    // The order of the cases does not matter, since none of them is meant to get through. The
    // number of squads at the end shows whether one did.
    for (const Case& each : cases) {
        EXPECT_EQ(march(each.type, each.target, each.units, each.marshal).refusal(), each.refusal) << each.what;
    }
    // A busy marshal.
    ASSERT_EQ(march(ATTACK, camp, army({{1, 10}}), 2).refusal(), std::nullopt);
    EXPECT_EQ(march(ATTACK, camp, army({{1, 10}}), 2).refusal(), Refusal::MARSHAL_BUSY);
    // Only the accepted march added a squad; the refused cases and the second order for the busy
    // marshal added none.
    EXPECT_EQ(server->realm().squads.size(), before.squads.size() + 1);
}

/// The rules of a fight, on armies made up here.
TEST_F(WarTest, TheBattleRulesWeighAttackTimesHealthWithWallBoostsAndArmour) {
    EXPECT_EQ(lossOf(10, 0.25), 3) << "2.5 rounds up";
    // 1.5 becomes 2: a half is rounded up, against the side that suffers the loss.
    EXPECT_EQ(lossOf(3, 0.5), 2);
    EXPECT_EQ(lossOf(7, 0.0), 0);
    // A share above one is held to the whole group, so no more can fall than were there.
    EXPECT_EQ(lossOf(5, 2.0), 5);
    EXPECT_EQ(lossOf(0, 0.5), 0);
    EXPECT_EQ(woundedOf(10), 4);
    EXPECT_EQ(woundedOf(9), 3) << "40 % rounds down";

    // Both armies are given as groups of unit, level and count. The wall is a percentage that
    // helps defenders who are at home.
    struct Case {
        const char* what;
        std::vector<UnitGroup> attackers;
        std::vector<UnitGroup> defenders;
        bool atHome;
        double wall;
        bool attackerWins;
        std::vector<int> attackersDied;
        std::vector<int> defendersLost;
    };
    // Equal armies: the defender wins, and at R = 1 each side loses half, halves up.
    const std::vector<Case> cases{
        {"equal strength", {{1, 1, 11}}, {{1, 1, 11}}, false, 0, false, {6}, {6}},
        {"empty defence", {{1, 1, 11}}, {}, false, 0, true, {0}, {}},
        {"many against few", {{4, 5, 100}}, {{1, 1, 10}}, false, 0, true, {0}, {10}},
        {"the wall turns equal armies", {{1, 1, 20}}, {{1, 1, 20}}, true, 100, false, {20}, {5}},
    };
    // The rules are needed outside the turn, so their address is taken out of it. This test makes
    // no further call to the server while it uses them.
    const Rules* rules = nullptr;
    server->change([&](Turn& turn) { rules = &turn.rules; });
    for (const Case& each : cases) {
        Side attackers{.fighters = {{.units = each.attackers}}};
        Side defenders{.fighters = {{.units = each.defenders, .atHome = each.atHome}}, .wall = each.wall};
        const Outcome outcome = fight(*rules, attackers, defenders);
        EXPECT_EQ(outcome.attackerWins, each.attackerWins) << each.what;
        EXPECT_EQ(attackers.fighters[0].died, each.attackersDied) << each.what;
        // The attackers here have no owner, so their whole loss counts as dead. Defenders at home
        // have part of theirs wounded, so dead and wounded are added to get the loss. With an
        // empty defence the list stays empty.
        std::vector<int> lost;
        for (std::size_t index = 0; index < each.defenders.size(); ++index) {
            lost.push_back(defenders.fighters[0].died[index] + defenders.fighters[0].wounded[index]);
        }
        EXPECT_EQ(lost, each.defendersLost) << each.what;
    }

    // With the wall of 100 %, R = 2 for the defender: he loses 1/4 (5 of 20), the attacker all; 40 % of each player's
    // losses go to the hospital, the attacker's too, but the outlaws of a camp have none.
    const Player raider{.id = 9};
    Side attackers{.fighters = {{.owner = &raider, .units = {{1, 1, 20}}}}};
    Side defenders{.fighters = {{.units = {{1, 1, 20}}, .atHome = true}}, .wall = 100};
    fight(*rules, attackers, defenders);
    // Of the 5 lost, 40 % are 2 wounded, which leaves 3 dead.
    EXPECT_EQ(defenders.fighters[0].wounded, std::vector<int>{2});
    EXPECT_EQ(defenders.fighters[0].died, std::vector<int>{3});
    // The attacker loses all 20: 8 are wounded and 12 dead.
    EXPECT_EQ(attackers.fighters[0].wounded, std::vector<int>{8});
    EXPECT_EQ(attackers.fighters[0].died, std::vector<int>{12});
    Side outlaws{.fighters = {{.units = campGarrison(1)}}};
    Side alone{.fighters = {{.owner = &raider, .units = {{1, 1, 1}}}}};
    fight(*rules, alone, outlaws);
    // The garrison of a camp of level 1 has three groups, none of which has an owner or is at
    // home, so nobody is wounded in them.
    EXPECT_EQ(outlaws.fighters[0].wounded, std::vector<int>(3, 0));

    // A boost of the owner and the armour of his marshal raise a side; the enemy's armour lowers it.
    Player strong{.id = 7, .marshals = {{.id = 1, .worn = {{"a", 2}}}}};
    // A boost of 50 % to the attack. Its end lies far in the past, but the strength is reckoned
    // without a clock, so a boost counts as long as its job is there.
    strong.jobs.push_back({.kind = BOOST, .subject = 8, .amount = 50, .key = "b", .ends = 1});
    const Side plain{.fighters = {{.units = {{1, 1, 10}}}}};
    // The same owner without a marshal: his boost counts, but what the marshal wears does not,
    // which keeps the two effects apart.
    const Side boosted{.fighters = {{.owner = &strong, .units = {{1, 1, 10}}}}};
    const Side armoured{.fighters = {{.owner = &strong, .marshal = 1, .units = {{1, 1, 10}}}}};
    const double base = strengthOf(*rules, plain, plain).attack;
    EXPECT_DOUBLE_EQ(strengthOf(*rules, boosted, plain).attack, base * 1.5);
    // Boost and armour are added and not multiplied: with 50 % and, say, 10 % the attack is 1.6
    // times the base, not 1.65 times.
    EXPECT_DOUBLE_EQ(strengthOf(*rules, armoured, plain).attack, base * (1.5 + armorBonus(*rules, strong, 1, 6)));
    EXPECT_GT(armorBonus(*rules, strong, 1, 6), 0) << "the war axe raises every attack";
    // Armour that raises its own side's attack takes nothing from the enemy's health.
    EXPECT_DOUBLE_EQ(strengthOf(*rules, plain, plain).health, strengthOf(*rules, plain, armoured).health);
    // The enemy marshal's armour lowers a side: the skull mask every attack, the arbalest every health; of two
    // marshals on the enemy's side, the stronger one's counts.
    Player foe{
        .id = 8,
        .marshals = {{.id = 1, .worn = {{"m", 19}}}, {.id = 2, .worn = {{"n", 7}}}, {.id = 3, .worn = {{"o", 14}}}}};
    const Side masked{.fighters = {{.owner = &foe, .marshal = 1, .units = {{1, 1, 10}}}}};
    const Side archers{.fighters = {{.owner = &foe, .marshal = 2, .units = {{1, 1, 10}}}}};
    // Two fighters of one owner under different marshals, whose pieces both lower the enemy's
    // attack.
    const Side both{.fighters = {{.owner = &foe, .marshal = 3, .units = {{1, 1, 10}}},
                                 {.owner = &foe, .marshal = 1, .units = {{1, 1, 10}}}}};
    const double mask = armorBonus(*rules, foe, 1, 16);
    const double arbalest = armorBonus(*rules, foe, 2, 11);
    ASSERT_GT(mask, 0);
    ASSERT_GT(arbalest, 0);
    const double health = strengthOf(*rules, plain, plain).health;
    EXPECT_DOUBLE_EQ(strengthOf(*rules, plain, masked).attack, base * (1 - mask));
    // The mask works on the attack alone; the health stays as it was without it.
    EXPECT_DOUBLE_EQ(strengthOf(*rules, plain, masked).health, health);
    EXPECT_DOUBLE_EQ(strengthOf(*rules, plain, archers).health, health * (1 - arbalest));
    const double spikes = armorBonus(*rules, foe, 3, 16);
    ASSERT_GT(spikes, 0);
    // Only the larger of the two cuts is applied: with 10 % and 20 % the attack falls by 20 %, not
    // by 30 %.
    EXPECT_DOUBLE_EQ(strengthOf(*rules, plain, both).attack, base * (1 - std::max(mask, spikes)));

    // Spies get through when their attack beats the watchers' health, else all of them die.
    Side many{.fighters = {{.units = {{3, 1, 100}}}}};
    Side few{.fighters = {{.units = {{3, 1, 1}}}}};
    const Side watchers{.fighters = {{.units = {{3, 1, 10}}}}};
    EXPECT_TRUE(spyGetsThrough(*rules, many, watchers));
    EXPECT_EQ(many.fighters[0].died, std::vector<int>{0});
    EXPECT_FALSE(spyGetsThrough(*rules, few, watchers));
    EXPECT_EQ(few.fighters[0].died, std::vector<int>{1});

    // Experience beyond a level raises the marshal by the ladder.
    Marshal marshal{.id = 1, .level = 1, .xp = 0};
    // One call may carry the marshal over several levels: from level 1 he must come out above 2.
    trainMarshal(*rules, marshal, 1'000'000);
    EXPECT_GT(marshal.level, 2);
    EXPECT_EQ(campGarrison(3)[0].count, 18);
    EXPECT_EQ(campBurnTime(3), 3 * HOUR);
}

// The raid is started from inside a turn, as a ruler of the world would send it, so its news is
// read from the wire and not from an answer.
TEST_F(WarTest, ARaidOnHighmoorIsNoticedFoughtAtHomeAndTakesOnlyWhatTheStashDoesNotKeep) {
    const int neighbour = stranger();
    ASSERT_NE(neighbour, 0);
    const int swordsmen = city().units.at(1);
    const int wounded = valueAt(city().wounded, 1);
    server->change([&](Turn& turn) {
        // Puts the food far above what the stash keeps, so that there is something to take.
        turn.city().resources[FOOD] = 500'000;
        // Large enough to beat the veteran's troops at home, since the report below has to tell a
        // lost defence.
        startRaid(turn, neighbour, ATTACK, {turn.city().x, turn.city().y}, {{1, 5000}, {4, 2000}});
    });
    rest();
    const Heard noticed = wire->take();
    const Json notice = noticed["ntc.add"]["ntc"][0];
    ASSERT_FALSE(notice.isNull()) << "the watchtower sees it coming";
    EXPECT_EQ(notice["mid"], ATTACK);
    EXPECT_EQ(notice["usr"]["uid"], neighbour);
    EXPECT_FALSE(notice["usr"]["lcn"].isNull());
    EXPECT_EQ(notice["unt"].size(), 2u);
    EXPECT_TRUE(notice["bst"].isArray());
    // The whole time of the raid's way; waiting for it brings the battle about.
    const Time way = notice["s"].toInt64();

    const Heard arrival = wait(way);
    EXPECT_THAT(arrival.names(), Contains("ntc.del"));
    const Json report = lastReportBody();
    EXPECT_EQ(report["p"], DEFENDED);
    EXPECT_EQ(report["rid"], LOST);
    // Counts dead and wounded together, as both are gone from the units at home.
    const int lost = swordsmen - city().units.at(1);
    EXPECT_GT(lost, 0);
    // The losses are counted from the city and the wounded checked against them: 9 lost swordsmen
    // would add 3 to the hospital, not 4.
    EXPECT_EQ(valueAt(city().wounded, 1) - wounded, woundedOf(lost)) << "40 % of the losses at home, rounded down";
    // The stash keeps its capacity of every resource; the raiders took at most what lay above it.
    const double kept = withRules([](Turn& turn) {
        const int level = topLevel(turn.rules, turn.city(), STASH);
        return Rules::level(turn.rules.buildingOfType(1, STASH), level)["capacity"].toNumber();
    });
    EXPECT_LT(city().resources.at(FOOD), 500'000);
    // The lower of the stash's capacity and 45,000: where the capacity is above that figure, the
    // store is only held to the 45,000.
    for (const int resource : {WOOD, METAL, STONE}) EXPECT_GE(city().resources.at(resource), std::min(kept, 45'000.0));
    double carried = 0;
    for (const Json& each : report["rss"].items()) carried += each["v"].toNumber();
    EXPECT_GT(carried, 0);
    EXPECT_GT(report["gp"].toNumber(), 0);
}

TEST_F(WarTest, AnAttackBetweenTwoPeopleIsSettledOnceByWhoeverCatchesUpFirst) {
    // Taken before Bob logs in, because from then on the player and his home are Bob's.
    const int ann = player().id;
    const Site highmoor = home();
    logIn("bob");
    const int bob = player().id;
    ASSERT_NE(bob, ann);
    // Takes Bob out of the alliances, since an attack on a member of his own would be refused.
    server->change(bob, [&](Turn& turn) {
        for (auto& [id, alliance] : turn.realm.alliances) alliance.members.erase(bob);
    });
    rest();
    wire->take();
    std::string key;
    // Started directly in Bob's turn; the key is kept, because it ties his march to the copy among
    // Ann's jobs.
    server->change(bob, [&](Turn& turn) { key = startMarch(turn, {.target = highmoor, .units = {{4, 50}}}).key; });
    rest();
    // Counts the jobs by which Ann knows of this one march. There must be one while it is on its
    // way and none after the battle.
    const auto copies = [&] {
        return std::ranges::count_if(server->realm().players.at(ann).jobs,
                                     [&](const Job& job) { return job.kind == MARCH_IN && job.target == key; });
    };
    EXPECT_EQ(copies(), 1) << "the target's owner holds the way out too";
    const Time way = wire->take()["mrq.add"]["mrq"][0]["s"].toInt64();
    // Looks the player up again on each call, so that the counts are those of the realm after the
    // wait.
    const auto reports = [&](int id) { return server->realm().players.at(id).reports.size(); };
    const std::size_t annBefore = reports(ann);
    const std::size_t bobBefore = reports(bob);

    // Bob catches up first: his march arrives, and Ann, caught up with it, is told.
    wait(way);
    // The battle takes both legs away: Ann's copy is gone here, and Bob has no way out left below.
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(reports(bob), bobBefore + 1);
    EXPECT_EQ(reports(ann), annBefore + 1);
    EXPECT_FALSE(hasJob(server->realm().players.at(bob), MARCH_OUT));

    // Ann finds it done.
    logIn("ann");
    // Her login must not fight the battle a second time, which would give her another report.
    EXPECT_EQ(reports(ann), annBefore + 1);
    EXPECT_EQ(Json::parse(server->realm().players.at(ann).reports.back().body)["p"], DEFENDED);
}

TEST_F(WarTest, SpiesThatOutnumberTheWatchersReportStoresAndTroopsAndOthersDie) {
    const Site target = withRules([](Turn& turn) {
        for (const auto& [id, player] : turn.realm.players) {
            // The target must be a ruler whom spies can really reach: no ally and not under a
            // peace pact, since either would turn them back. Rulers who hold a title are passed
            // over as well.
            if (id > FIRST_RULER && !allianceOf(turn.realm, id) && !hasJob(player, "title")) {
                const bool pact =
                    std::ranges::any_of(jobsOf(player, BOOST), [](const Job* b) { return b->subject == 7; });
                if (!pact) return Site{player.cities.at(1).x, player.cities.at(1).y};
            }
        }
        return Site{};
    });
    // Enough spies at home for both marches, the thousand that get through and the one that does
    // not.
    server->change([](Turn& turn) { turn.city().units[3] = 5000; });
    rest();
    wire->take();
    const Heard sent = march(SPY, target, army({{3, 1000}}));
    ASSERT_EQ(sent.refusal(), std::nullopt);
    wait(sent["mrq.add"]["mrq"][0]["s"].toInt64());
    // Assigned again below for the second march, so that the same name stands for the latest
    // report.
    Json report = lastReportBody();
    EXPECT_EQ(report["p"], SPIED);
    EXPECT_EQ(report["rid"], WON);
    EXPECT_EQ(report["rss"].size(), 4u) << "the stores";
    EXPECT_GT(report["def"]["unt"].size(), 1u) << "every troop at home";
    EXPECT_FALSE(report["def"]["usr"]["lcn"]["bst"].isNull());

    // The same target again, now with a single spy, who cannot beat the watchers.
    const Heard caught = march(SPY, target, army({{3, 1}}));
    ASSERT_EQ(caught.refusal(), std::nullopt);
    const std::string key = caught["mrq.add"]["mrq"][0]["mkk"].text();
    wait(caught["mrq.add"]["mrq"][0]["s"].toInt64());
    report = lastReportBody();
    EXPECT_EQ(report["rid"], LOST);
    EXPECT_EQ(report["atc"]["unt"][0]["d"], 1);
    EXPECT_TRUE(report["rss"].items().empty());
    // With no survivor there is no way home, so the squad is gone as soon as it has arrived.
    EXPECT_EQ(squad(key), nullptr) << "the spies died";
}

// The reports on the events' camp name the kind of its event, by which the mailbox names the camp; once the event is
// over, a march meets the land that the map shows there.
TEST_F(WarTest, ReportsOnTheEventsCampNameItsEvent) {
    const Site camp = player().eventCampSite;
    // The kind is the subject of the running event's job; 0 stands for no event.
    const int kind = withRules([](Turn& turn) {
        const auto events = jobsOf(turn.player, GLOBAL_EVENT);
        return events.empty() ? 0 : events.front()->subject;
    });
    ASSERT_GT(kind, 0) << "the veteran's event runs";
    server->change([](Turn& turn) {
        turn.city().units[3] = 5000;
        // A camp of his own level, which he may attack.
        turn.realm.world.changes[cellKey(turn.player.eventCampSite)].level =
            keepLevel(turn.rules, turn.city())["id"].toInt();
    });
    rest();
    wire->take();
    // Spies and attackers go one after the other to the same camp, and each report must name the
    // event, whatever the type of march.
    for (const auto& [type, units] : {std::pair{SPY, army({{3, 1000}})}, std::pair{ATTACK, army({{1, 300}})}}) {
        const Heard sent = march(type, camp, units);
        ASSERT_EQ(sent.refusal(), std::nullopt) << type;
        wait(sent["mrq.add"]["mrq"][0]["s"].toInt64());
        const Json report = lastReportBody();
        EXPECT_EQ(report["def"]["usr"]["lcn"]["lid"], EVENT_CAMP) << type;
        EXPECT_EQ(report["eid"], kind) << type;
        rest();
        wire->take();
    }

    // On to the event's shop, when the camp goes from the map.
    wait(withRules([](Turn& turn) { return jobsOf(turn.player, GLOBAL_EVENT).front()->ends - turn.now(); }));
    // Made from the content pack itself, so that the map's record can be read outside a turn.
    const Rules rules{Content(options.pack)};
    // What the map shows at that place now that the camp is gone; the march must meet the same
    // land.
    const int beneath = cellRecord(rules, server->realm(), camp, 0, "en")["lid"].toInt();
    ASSERT_NE(beneath, EVENT_CAMP);
    EXPECT_EQ(march(SPY, camp, army({{3, 1000}})).refusal(), Refusal::NOTHING_THERE) << "the land beneath, " << beneath;
}

TEST_F(WarTest, AMarchRowNamesTheOwnerOfTheCityOrFieldThatItGoesTo) {
    const int neighbour = stranger();
    ASSERT_NE(neighbour, 0);
    // A copy, because the request that follows may replace the realm; the reference to his city
    // below leads into this copy.
    const Player owner = server->realm().players.at(neighbour);
    const City& theirs = owner.cities.at(1);
    const Heard sent = march(SPY, {theirs.x, theirs.y}, army({{3, 10}}));
    ASSERT_EQ(sent.refusal(), std::nullopt);
    const Json target = sent["mrq.add"]["mrq"][0]["lcn"];
    EXPECT_EQ(target["ln"], theirs.name);
    EXPECT_EQ(target["usr"]["uid"], owner.id);
    EXPECT_EQ(target["usr"]["fn"], owner.firstName);
    EXPECT_EQ(target["usr"]["ln"], owner.lastName);

    // His own squad on his field names him as the field's holder; a camp has none.
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == player().id;
                       })->second.site;
    // A login tells the whole state again, so the squads that were standing before this test come
    // as rows too.
    const Heard state = logIn();
    const Json rows = state["mrq.add"]["mrq"];
    bool seen = false;
    for (const Json& row : rows.items()) {
        const Json& place = row["lcn"];
        if (place["lx"] != field.x || place["ly"] != field.y) continue;
        // Without this flag the loop would pass even if no row for the field were sent.
        seen = true;
        EXPECT_EQ(place["usr"]["uid"], player().id);
    }
    EXPECT_TRUE(seen) << "the squad on the field is a waiting march";
    const Heard raid = march(ATTACK, campOfLevel(4), army({{1, 10}}));
    ASSERT_EQ(raid.refusal(), std::nullopt);
    // A camp belongs to nobody, so the field for the owner is left out altogether.
    EXPECT_FALSE(raid["mrq.add"]["mrq"][0]["lcn"].has("usr"));
}

TEST_F(WarTest, NoticesAndStandingSquadsNameTheirOwnersLevelsAlliancesAndMarshals) {
    const auto levelOf = [&](const Json& user) { return server->realm().players.at(user["uid"].toInt()).level; };
    // Null for a player without an alliance, which equals the missing tag in his row, so one
    // comparison serves both cases.
    const auto tagOf = [&](const Json& user) {
        const Alliance* alliance = allianceOf(server->realm(), user["uid"].toInt());
        return alliance ? Json(alliance->tag) : Json();
    };
    const Heard state = logIn();
    const Json notice = state["ntc.add"]["ntc"][0]["usr"];
    const Json defences = state["def.add"]["def"];
    const Json helpers = state["rnf.add"]["rnf"];
    ASSERT_FALSE(notice.isNull());
    EXPECT_GT(notice["ul"].toInt(), 0);
    EXPECT_EQ(notice["ul"], levelOf(notice));
    ASSERT_GT(defences.size(), 0u);
    EXPECT_EQ(notice["aln"]["t"], tagOf(notice));
    // Counts the rows of other members who carry a tag. At least two are needed, so that the
    // checks are not made on the player's own squads alone.
    int allies = 0;
    for (const Json& row : defences.items()) {
        EXPECT_EQ(row["usr"]["ul"], levelOf(row["usr"]));
        // The members who stand in his places carry their alliance's tag, as he does on his own squads.
        EXPECT_EQ(row["usr"]["aln"]["t"], tagOf(row["usr"]));
        // Every squad that stands there came under a marshal, the ally's on the field beside his own as well.
        EXPECT_GT(row["gnr"]["gid"].toInt(), 0) << row.dump();
        if (row["usr"]["uid"] != player().id && !tagOf(row["usr"]).isNull()) ++allies;
    }
    EXPECT_GE(allies, 2);
    for (const Json& row : helpers.items()) {
        // Some reinforcements stand where there is no owner to name, so the level is compared only
        // where a user is given.
        if (row.has("usr")) EXPECT_EQ(row["usr"]["ul"], levelOf(row["usr"]));
    }
}

TEST_F(WarTest, TheVeteransWarsAreSquadsAwayANeighboursSquadAtHomeSpiesOnTheWayAndTwoReports) {
    // Founded anew, with the whole mailbox.
    play(PlayerKind::VETERAN);
    // A reference into the server: it and the pointers found through it are used only up to the
    // login further down.
    const Realm& realm = server->realm();
    const Site field = std::ranges::find_if(realm.world.changes, [&](const auto& each) {
                           return each.second.owner == player().id;
                       })->second.site;
    const auto ownAt = [&](Site site) {
        return findIf(realm.squads, [&](const Squad& each) { return each.owner == player().id && each.place == site; });
    };
    const Squad* onField = ownAt(field);
    ASSERT_NE(onField, nullptr);
    EXPECT_EQ(onField->march, REINFORCEMENT);
    // A squad of his that stands in a city other than his own, which is his help for a neighbour.
    const Squad* abroad = findIf(realm.squads, [&](const Squad& each) {
        return each.owner == player().id && cityAt(realm, each.place).city && !(each.place == home());
    });
    ASSERT_NE(abroad, nullptr);
    // Two marshals, since one cannot stand in two places at once.
    EXPECT_NE(onField->marshal, abroad->marshal);
    for (const int marshal : {onField->marshal, abroad->marshal}) {
        // State 3 marks a marshal who stands with his squad away from home.
        EXPECT_EQ(findIf(player().marshals, [&](const Marshal& each) { return each.id == marshal; })->state, 3);
    }
    const Squad* guest = findIf(realm.squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == REINFORCEMENT;
    });
    ASSERT_NE(guest, nullptr);
    const Squad* spies = findIf(realm.squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == SPY;
    });
    ASSERT_NE(spies, nullptr);
    // Finds a report by the title that the player would read, built from its header in the way the
    // server tells it.
    const auto titled = [&](std::string_view title) -> const Report* {
        return findIf(player().reports, [&](const Report& each) {
            return reportFields(realm, player(), each, each.header)["t"] == title;
        });
    };
    const Report* camp = titled("Battle at the Outlaw Camp");
    const Report* help = titled("Help arrived");
    ASSERT_NE(camp, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(camp->unread);
    EXPECT_FALSE(help->unread);
    // The keys are copied, because the pointers to the reports do not outlive the requests below.
    const std::string key = camp->key;
    const std::string helpKey = help->key;
    const std::size_t filed = player().reports.size();

    // The login shows all of it.
    const Heard state = logIn();
    EXPECT_EQ(state["ntc.add"]["ntc"][0]["mid"], SPY);
    // The spies still have two hours to go, which the test on the peace pact also relies on.
    EXPECT_EQ(state["ntc.add"]["ntc"][0]["t"], 2 * HOUR);
    const Json defence = state["def.add"]["def"];
    EXPECT_EQ(defence.size(), 4u) << "two members' squads in Highmoor, one on his field, and his own there";
    EXPECT_EQ(state["rnf.add"]["rnf"].size(), 3u) << "on his field, in a neighbour's city and at the wonder";
    const auto reports = std::ranges::count_if(state.commands, [](const Json& each) {
        return each["e"] == "mal.add" && each.dump().find("\"gid\":1") != std::string::npos;
    });
    EXPECT_GE(reports, 1);

    // A report opens with its sides.
    const Heard opened = ask("act.obm", {{"mkk", key}});
    EXPECT_THAT(opened.names(), ElementsAre("mal.opn", "act.obm"));
    EXPECT_EQ(opened["mal.opn"]["mal"][0]["mkk"], key);
    EXPECT_FALSE(opened["mal.opn"]["mal"][0]["atc"]["unt"].isNull());
    EXPECT_EQ(ask("act.obm", {{"mkk", "nothing"}}).refusal(), Refusal::NOT_NOW);
    // Looks the report up anew on each call; it is needed both before and after requests that
    // change the mailbox.
    const auto helpReport = [&] {
        return findIf(player().reports, [&](const Report& each) { return each.key == helpKey; });
    };
    // The report was founded as read, so it is set back to unread first; otherwise marking it read
    // would prove nothing.
    server->change([&](Turn& turn) {
        findIf(turn.player.reports, [&](const Report& each) { return each.key == helpKey; })->unread = true;
    });
    rest();
    wire->take();
    ask("act.mlr", {{"gid", 2}, {"k", Json::array({helpKey})}});
    ASSERT_NE(helpReport(), nullptr);
    EXPECT_FALSE(helpReport()->unread);
    // Deletes the other report, so exactly one fewer is left than was filed at the start.
    ask("act.mld", {{"gid", 1}, {"k", Json::array({key})}});
    EXPECT_EQ(player().reports.size(), filed - 1);
}

TEST_F(WarTest, HelpStandsWhereThereIsRoomIsCalledBackAndIsSentHome) {
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == player().id;
                       })->second.site;
    // The field holds his squad and an ally's; there is room for one more.
    const Heard first = march(REINFORCEMENT, field, army({{1, 10}}));
    ASSERT_EQ(first.refusal(), std::nullopt);
    const std::string key = first["mrq.add"]["mrq"][0]["mkk"].text();
    EXPECT_LE(first["mrq.add"]["mrq"][0]["s"].toInt64(), HOUR) << "help for the own alliance takes an hour at most";
    // The first squad is still on its way but already takes the last place, so a second one is
    // refused at once and not only on arrival.
    EXPECT_EQ(march(REINFORCEMENT, field, army({{1, 10}})).refusal(), Refusal::NO_ROOM);

    const Heard arrived = wait(first["mrq.add"]["mrq"][0]["s"].toInt64());
    // No reason for a failure: the help found its place.
    EXPECT_EQ(lastReportBody()["fr"], Json()) << lastReportBody().dump();
    // The squad now stands at its target instead of turning back, which is direction 2.
    EXPECT_EQ(arrived["mrq.upd"]["mrq"][0]["d"], 2);
    // Looks for the squad's key anywhere in the command, and also asks that the named list is
    // there, so that a key in another field is not enough.
    const auto listed = [&](const Heard& heard, const char* name, const char* list) {
        return heard[name].dump().find(key) != std::string::npos && !heard[name][list].isNull();
    };
    EXPECT_TRUE(listed(arrived, "def.add", "def")) << "on his own field it is both a defence";
    EXPECT_TRUE(listed(arrived, "rnf.add", "rnf")) << "and a reinforcement";
    EXPECT_EQ(lastReportBody()["tid"], HELP_REPORT);
    EXPECT_EQ(lastReportBody()["did"], HELP_ARRIVED);

    // Called back, it goes home and says so.
    EXPECT_EQ(ask("act.rnr", {{"cid", 1}, {"rkk", "k0"}}).refusal(), Refusal::WORK_FINISHED) << "none such";
    // The way out is over, yet the squad can still be called back: its row turns to direction 3
    // and it is no longer listed as a reinforcement.
    const Heard back = ask("act.rnr", {{"cid", 1}, {"rkk", key}});
    EXPECT_EQ(back.refusal(), std::nullopt);
    EXPECT_THAT(back.names(), Contains("rnf.del"));
    EXPECT_EQ(lastReportBody()["did"], HELP_LEFT);
    EXPECT_EQ(back["mrq.upd"]["mrq"][0]["d"], 3);

    // The neighbour's squad in Highmoor is sent home.
    const Squad guest = *findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == REINFORCEMENT;
    });
    // The field is his as well, but the guest does not stand there; the place that is named has to
    // be the one where the squad is.
    EXPECT_EQ(ask("act.dfr", {{"dkk", guest.key}, {"lx", field.x}, {"ly", field.y}}).refusal(), Refusal::NOT_YOUR_LAND);
    const Heard dismissed = ask("act.dfr", {{"dkk", guest.key}, {"lx", home().x}, {"ly", home().y}});
    EXPECT_EQ(dismissed.refusal(), std::nullopt);
    EXPECT_THAT(dismissed.names(), Contains("def.del"));
    // Sent home is not gone: the owner now has a march for the same squad.
    EXPECT_TRUE(hasMarchOf(server->realm().players.at(guest.owner), guest.key));
}

// A player's might counts his troops wherever they are: an attack on its way, help that stands on his field, and the
// way home leave it as it was, and so do the client's figures; only the fallen take theirs away.
TEST_F(WarTest, TroopsThatMarchOutOrStandElsewhereKeepTheirMight) {
    // Reckoned on the server each time, from troops at home and away alike.
    const auto might = [&] {
        return withRules([](Turn& turn) { return mightOf(turn.rules, turn.realm, turn.player); });
    };
    const double before = might();
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == player().id;
                       })->second.site;

    const Heard attack = march(ATTACK, campOfLevel(4), army({{1, 300}}), 1);
    ASSERT_EQ(attack.refusal(), std::nullopt);
    // No news of the might is sent, because nothing about it changed, although three hundred
    // swordsmen left the city.
    EXPECT_THAT(attack.names(), Not(Contains("pwr.upd"))) << "the client's might stays";
    EXPECT_EQ(might(), before);
    const Heard help = march(REINFORCEMENT, field, army({{1, 10}}));
    ASSERT_EQ(help.refusal(), std::nullopt);
    EXPECT_THAT(help.names(), Not(Contains("pwr.upd")));
    EXPECT_EQ(might(), before);

    const Time way = attack["mrq.add"]["mrq"][0]["s"].toInt64();
    wait(way);
    ASSERT_FALSE(player().reports.empty());
    const Json report = lastReportBody();
    // Only the dead are counted. The wounded lie in the hospital and still belong to the might.
    int fallen = 0;
    for (const Json& unit : report["atc"]["unt"].items()) fallen += unit["d"].toInt();
    // One figure is enough, because the attack was made of swordsmen alone.
    const double perSwordsman =
        withRules([](Turn& turn) { return unitLevel(turn.rules, turn.player, 1)["power"].toNumber(); });
    EXPECT_DOUBLE_EQ(might(), before - fallen * perSwordsman) << "only the fallen are gone";
    EXPECT_TRUE(findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner == player().id && each.place == field && each.march == REINFORCEMENT;
    })) << "the help stands on the field";
    // The new measure for the way home: the survivors pass from the squad into the city, which
    // must neither add to the might nor take from it.
    const double afterBattle = might();
    wait(way);
    EXPECT_EQ(might(), afterBattle) << "home again";
}

// Every page that shows a might tells the same one, the player's and his alliance's, at home and with troops out: his
// power parts, his row in the member lists and in the might ratings, his alliance's card, its row in the alliance
// list and its standing.
TEST_F(WarTest, EveryPageTellsTheSameMightAtHomeAndWithTroopsOut) {
    const int me = player().id;
    // Gives null when no row matches, so a page that leaves the player or his alliance out fails
    // the comparison and does not crash the test.
    const auto inList = [](const Json& list, auto matches) -> Json {
        const Json* row = findIf(list.items(), matches);
        return row ? *row : Json();
    };
    const auto mine = [&](const Json& row) { return row["uid"] == me; };
    const auto ours = [&](const Json& row) { return row["aln"]["aid"] == VETERANS_ALLIANCE; };
    const auto category = [](int id) { return [id](const Json& row) { return row["rid"] == id; }; };
    // The parts may have fractions. They are added first and rounded down once, like the might
    // that they are compared with.
    const auto sumOfParts = [](const Json& parts) {
        double sum = 0;
        for (const Json& part : parts.items()) sum += part["v"].toNumber();
        return Json(std::floor(sum));
    };

    using Page = std::pair<const char*, std::function<Json(const Heard& state)>>;
    // Each page is read by a function that is given the state told at login. Pages that the login
    // does not show ignore it and send a request of their own.
    const std::vector<Page> his{
        {"power parts", [&](const Heard& state) { return sumOfParts(state["pwr.upd"]["pws"]); }},
        {"own member row", [&](const Heard& state) { return inList(state["mmb.add"]["mbl"], mine)["pwt"]; }},
        {"card's member list",
         [&](const Heard&) {
             return inList(ask("act.ain", {{"aid", VETERANS_ALLIANCE}})["aln.inf"]["mbl"], mine)["pwt"];
         }},
        {"own rating", [&](const Heard& state) { return inList(state["rtn.upd"]["rt"], category(MIGHT))["rt"]; }},
        {"week's list",
         [&](const Heard&) {
             return inList(ask("act.rtw", {{"rid", MIGHT}})["rtn.rtw"]["rtn"]["lst"], mine)["r"];
         }},
        {"all time list",
         [&](const Heard&) {
             return inList(ask("act.rtt", {{"rid", MIGHT}})["rtn.rtt"]["rtn"]["lst"], mine)["r"];
         }},
    };
    // The alliance's might, on its own card as told at login, on the card that can be asked for,
    // as its rating and in the list of alliances.
    const std::vector<Page> alliance{
        {"own card", [&](const Heard& state) { return state["aln.add"]["aln"]["r"]; }},
        {"card",
         [&](const Heard&) {
             return ask("act.ain", {{"aid", VETERANS_ALLIANCE}})["aln.inf"]["aln"]["r"];
         }},
        {"own rating", [&](const Heard& state) { return inList(state["rtn.upd"]["rt"], category(ALLIANCES))["rt"]; }},
        {"alliance list", [&](const Heard&) { return inList(ask("act.rat")["rtn.alt"]["alt"]["lst"], ours)["r"]; }},
    };
    // What the pages must show: the player's might rounded down, and his alliance's as the server
    // reckons it.
    const auto truth = [&] {
        return withRules([](Turn& turn) {
            return std::pair{std::floor(mightOf(turn.rules, turn.realm, turn.player)),
                             allianceMight(turn.rules, turn.realm, turn.realm.alliances.at(VETERANS_ALLIANCE))};
        });
    };
    const auto expectAlike = [&](const char* when) {
        const auto [own, allied] = truth();
        EXPECT_GT(own, 0) << when;
        // The alliance has other members with a might of their own, so its figure must be the
        // larger. This also keeps the two from being mixed up unnoticed.
        EXPECT_GT(allied, own) << when;
        // A fresh login for each round, so that the pages show the present state and not what was
        // told before the troops left.
        const Heard state = logIn();
        for (const auto& [page, read] : his) EXPECT_EQ(read(state), Json(own)) << when << ": his might, " << page;
        for (const auto& [page, read] : alliance)
            EXPECT_EQ(read(state), Json(allied)) << when << ": the alliance's might, " << page;
        // Handed back so that the round with troops out can be compared with the one at home;
        // alike on all pages is not enough if both had sunk.
        return std::pair{own, allied};
    };

    const auto atHome = expectAlike("at home");
    ASSERT_EQ(march(ATTACK, campOfLevel(4), army({{1, 300}}), 1).refusal(), std::nullopt);
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == me;
                       })->second.site;
    ASSERT_EQ(march(REINFORCEMENT, field, army({{1, 100}})).refusal(), std::nullopt);
    const auto marching = expectAlike("with troops out");
    EXPECT_EQ(marching, atHome) << "troops on the march are still his";
}

TEST_F(WarTest, AMarchIsRecalledWithinItsWindowAndSpedUpBySpurs) {
    // A far camp, so that the march takes longer than the window and the spurs.
    const Site far = withRules([&](Turn& turn) {
        for (int dy = -20; dy <= 20; ++dy) {
            // Starts 120 cells away, since a near camp would be reached too soon. Camps below
            // level 4 are passed over, because the veteran is refused at those that are too weak.
            for (int dx = 120; dx < 400; ++dx) {
                const Site site{home().x + dx, home().y + dy};
                const Place land = landAt(turn.realm, site);
                if (land.type == CAMP && land.level >= 4 && restoresAt(turn.realm, land, turn.now()) == 0) return site;
            }
        }
        return Site{};
    });
    const Heard sent = march(ATTACK, far, army({{1, 10}}));
    ASSERT_EQ(sent.refusal(), std::nullopt) << far.x;
    const Json row = sent["mrq.add"]["mrq"][0];
    const std::string key = row["mkk"].text();
    // The spurs take 900 s and the wait below another 100 s, so the march must still be on its way
    // after both.
    ASSERT_GT(row["s"].toInt64(), 1300);

    // Spurs take 900 s off the way.
    const int spurs = valueAt(player().items, 35);
    const Heard spurred = ask("act.mrs", {{"cid", 1}, {"mkk", key}, {"iid", 35}, {"m", false}});
    EXPECT_EQ(spurred.refusal(), std::nullopt);
    EXPECT_EQ(spurred["mrq.upd"]["mrq"][0]["t"].toInt64(), row["s"].toInt64() - 900);
    EXPECT_EQ(valueAt(player().items, 35), spurs - 1);
    // The drill that speeds up a training is no use to a march, and the march keeps its time.
    EXPECT_EQ(ask("act.mrs", {{"cid", 1}, {"mkk", key}, {"iid", 37}, {"m", false}}).refusal(), Refusal::CANNOT_USE);

    // Within the window it turns back, as far as it came.
    wait(100);
    const Heard recalled = ask("act.mrc", {{"cid", 1}, {"mkk", key}});
    EXPECT_EQ(recalled.refusal(), std::nullopt);
    EXPECT_EQ(recalled["mrq.upd"]["mrq"][0]["d"], 3);
    // It walked for 100 s and needs 100 s back; the 900 s that the spurs saved are not walked
    // again.
    EXPECT_EQ(recalled["mrq.upd"]["mrq"][0]["s"], 100);
    // It is on its way home already, so there is no march out left to recall.
    EXPECT_EQ(ask("act.mrc", {{"cid", 1}, {"mkk", key}}).refusal(), Refusal::WORK_FINISHED);

    // After the window, it does not.
    const std::string late = march(ATTACK, far, army({{1, 10}}))["mrq.add"]["mrq"][0]["mkk"].text();
    // A second march, without spurs, that has been on its way for 301 s, just beyond the window.
    wait(301);
    EXPECT_EQ(ask("act.mrc", {{"cid", 1}, {"mkk", late}}).refusal(), Refusal::TOO_LATE);
}

TEST_F(WarTest, AMarchWhoseTargetChangedComesBackWholeWithItsReason) {
    const Site camp = campOfLevel(4);
    const Heard sent = march(ATTACK, camp, army({{1, 20}}));
    ASSERT_EQ(sent.refusal(), std::nullopt);
    const int swordsmen = city().units.at(1);
    server->change([&](Turn& turn) {
        // An untouched camp may have no entry among the world's changes, so its present land is
        // written there first and then set on fire.
        Place& burning = turn.realm.world.changes[cellKey(camp)] = landAt(turn.realm, camp);
        burning.restores = turn.now() + DAY;
    });
    rest();
    wire->take();
    const Time way = sent["mrq.add"]["mrq"][0]["s"].toInt64();
    // The army arrives at a camp that burns for another day, so no battle is fought and it turns
    // round.
    wait(way);
    const Json report = lastReportBody();
    EXPECT_EQ(report["tid"], FAILED_ATTACK);
    EXPECT_EQ(report["fr"], 6) << "the camp burns";
    // The same march sent now is not even let out, with the matching refusal.
    EXPECT_EQ(march(ATTACK, camp, army({{1, 20}})).refusal(), Refusal::CAMP_IN_RUINS);
    wait(way);
    // The count was taken after the army had left, so the twenty are added to it.
    EXPECT_EQ(city().units.at(1), swordsmen + 20) << "whole";
}

/// A peace pact begun while spies are on their way turns them back where they are: they leave the player's incoming
/// marches at once and walk home whole, as far as they came, with nothing fought or seen; and while it holds, no ruler
/// of the realm is one to set out against him.
TEST_F(WarTest, APactTurnsBackWhatIsOnItsWayAndKeepsTheRulersAway) {
    static constexpr int PACT_ITEM = 57;
    // A copy of the squad as it was, with which its later place and number are compared after the
    // realm has changed.
    const Squad spies = *findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == SPY;
    });
    // Counted in the first city of the spies' owner, where the squad returns to.
    const auto spiesAtHome = [&] {
        return valueAt(server->realm().players.at(spies.owner).cities.begin()->second.units, 3);
    };
    // Tells whether the realm has a ruler who could set out against the player. Its own news is
    // dropped, so that it can be asked between requests.
    const auto foeNear = [&] {
        bool any = false;
        server->change([&](Turn& turn) { any = nearestFoe(turn.realm, turn.player) != nullptr; });
        rest();
        wire->take();
        return any;
    };
    const int before = spiesAtHome();
    EXPECT_TRUE(foeNear());
    server->change([](Turn& turn) { turn.player.items[PACT_ITEM] = 1; });
    rest();
    wire->take();
    // The spies need two hours, so after half an hour they are well on their way and half an
    // hour's walk from home.
    wait(HOUR / 2);

    const Heard used = ask("act.itu", {{"cid", 1}, {"iid", PACT_ITEM}});
    ASSERT_EQ(used.refusal(), std::nullopt);
    EXPECT_TRUE(hasPact(player()));
    EXPECT_NE(used["ntc.del"].dump().find(spies.key), std::string::npos) << "gone from his incoming marches";
    const auto homeward = jobsOf(server->realm().players.at(spies.owner), MARCH_HOME);
    // The jobs come as a list of pointers, so what is found is a pointer to one of them, and null
    // if the spies did not turn.
    const auto* leg = findIf(homeward, [&](const Job* each) { return each->target == spies.key; });
    ASSERT_NE(leg, nullptr) << "turned back";
    EXPECT_EQ((*leg)->duration, HOUR / 2) << "as far as they came";
    ASSERT_NE(squad(spies.key), nullptr);
    EXPECT_EQ(squad(spies.key)->units.front().count, spies.units.front().count) << "whole";
    EXPECT_EQ(player().reports.size(), 0u) << "nothing was fought or seen";
    EXPECT_FALSE(foeNear()) << "no ruler sets out against a pact";

    // The way back lasts as long as the way that they had come, half an hour.
    wait(HOUR / 2);
    server->wake();
    rest();
    EXPECT_EQ(squad(spies.key), nullptr) << "home";
    EXPECT_EQ(spiesAtHome(), before + spies.units.front().count);
}

/// Whatever changed at the target while a march was on its way there, it comes back whole with the reason in its
/// report, and the same march sent now is refused for that reason.
TEST_F(WarTest, EachChangeAtTheTargetTurnsAMarchBackWholeWithItsReasonAndRefusesTheNext) {
    // A ruler whom the veteran may attack at first: outside every alliance, with a city, and
    // without a title.
    const int neighbour = withRules([](Turn& turn) {
        for (const auto& [id, player] : turn.realm.players) {
            if (id > FIRST_RULER && !allianceOf(turn.realm, id) && !player.cities.empty() && !hasJob(player, "title"))
                return id;
        }
        return 0;
    });
    ASSERT_NE(neighbour, 0);
    const int alliance = withRules([](Turn& turn) {
        const Alliance* own = allianceOf(turn.realm, turn.player.id);
        return own ? own->id : 0;
    });
    ASSERT_NE(alliance, 0) << "the veteran is in an alliance";
    // Looks the city up anew on each call, since the realm is replaced along the way.
    const auto theirs = [&]() -> const City& { return server->realm().players.at(neighbour).cities.begin()->second; };
    // A copy of the place, which stays the target even after the last case has moved the city away
    // from it.
    const Site seat{theirs().x, theirs().y};
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == player().id;
                       })->second.site;
    // Makes a change that begins or ends the neighbour's pact. An old pact is removed in both
    // cases, so that beginning one never leaves two.
    const auto pact = [&](bool on) {
        return [=](Turn& turn) {
            Player& them = turn.realm.players.at(neighbour);
            std::erase_if(them.jobs, [](const Job& job) { return job.kind == BOOST && job.subject == 7; });
            if (on) them.jobs.push_back({.kind = BOOST, .subject = 7, .key = turn.newKey(), .ends = turn.now() + DAY});
        };
    };
    // Makes a change that takes the neighbour into the player's alliance or out of it again.
    const auto ally = [&](bool on) {
        return [=](Turn& turn) {
            auto& members = turn.realm.alliances.at(alliance).members;
            if (on) {
                members[neighbour] = 9;
            } else {
                members.erase(neighbour);
            }
        };
    };
    // The neighbour must be open to attack at the start, and there must be enough swordsmen and
    // spies to send ten for each case.
    server->change([&](Turn& turn) {
        pact(false)(turn);
        turn.city().units[1] = std::max(valueAt(turn.city().units, 1), 1000);
        turn.city().units[3] = std::max(valueAt(turn.city().units, 3), 1000);
    });
    rest();
    wire->take();

    // One change at the target, with what undoes it, the kind of report and the reason expected on
    // arrival, and the refusal that the same march meets afterwards.
    struct Case {
        const char* what;
        int type;
        Site target;
        int unit;
        std::function<void(Turn&)> change;
        std::function<void(Turn&)> undo;
        int report;
        int reason;
        Refusal refusal;
    };
    const auto none = [](Turn&) {};
    const std::vector<Case> cases{
        {"an attack meets a pact", ATTACK, seat, 1, pact(true), pact(false), FAILED_ATTACK, 5, Refusal::PACT},
        {"spies meet a pact", SPY, seat, 3, pact(true), pact(false), FAILED_SPYING, 2, Refusal::PACT},
        {"an attack on one become an ally", ATTACK, seat, 1, ally(true), ally(false), FAILED_ATTACK, 1,
         Refusal::OWN_OR_ALLY},
        {"spies at one become an ally", SPY, seat, 3, ally(true), ally(false), FAILED_SPYING, 3, Refusal::OWN_OR_ALLY},
        {"help finds the field full", REINFORCEMENT, field, 1,
         [&](Turn& turn) {
             // Fills the field up to the limit in the rules. Counted are the squads that have
             // arrived there and for which the player has no march under way, so the squad that is
             // just coming does not take a place.
             while (std::ranges::count_if(turn.realm.squads, [&](const Squad& each) {
                        return each.place == field && each.arrived > 0 && !hasMarchOf(turn.player, each.key);
                    }) < turn.rules["common"]["maxWildReinforces"].toInt()) {
                 // The made-up squads have keys with a beginning of their own, by which the undo
                 // finds them again and leaves the real ones alone.
                 turn.realm.squads.push_back({.key = "crowd" + turn.newKey(),
                                              .owner = neighbour,
                                              .units = {{1, 1, 5}},
                                              .place = field,
                                              .march = REINFORCEMENT,
                                              .arrived = turn.now()});
             }
         },
         [](Turn& turn) {
             std::erase_if(turn.realm.squads, [](const Squad& each) { return each.key.starts_with("crowd"); });
         },
         FAILED_HELP, 2, Refusal::NO_ROOM},
        {"help finds the field given up", REINFORCEMENT, field, 1, [&](Turn& turn) { releaseField(turn.realm, field); },
         none, FAILED_HELP, 1, Refusal::NOT_ALLIED},
        {"the city has moved away", ATTACK, seat, 1,
         [&](Turn& turn) {
             // The city moves out from under the march. This and the field given up are not
             // undone, so they come after the cases that still need the city or the field.
             City& moved = turn.realm.players.at(neighbour).cities.begin()->second;
             const Site away = freeSiteNear(turn.realm, {seat.x + 30, seat.y + 30});
             moved.x = away.x;
             moved.y = away.y;
         },
         none, FAILED_ATTACK, 3, Refusal::NOTHING_THERE},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Read before the units leave, so that it is the count to which the city must come back.
        const int home = city().units.at(each.unit);
        const Heard sent = march(each.type, each.target, army({{each.unit, 10}}));
        ASSERT_EQ(sent.refusal(), std::nullopt);
        const Time way = sent["mrq.add"]["mrq"][0]["s"].toInt64();
        const std::string key = sent["mrq.add"]["mrq"][0]["mkk"].text();
        // The change is made after the march was accepted and before it arrives, so it is the
        // arrival that has to notice it.
        server->change(each.change);
        rest();
        wire->take();
        wait(way);
        const Json report = lastReportBody();
        EXPECT_EQ(report["tid"], each.report) << report.dump();
        EXPECT_EQ(report["fr"], each.reason);
        ASSERT_NE(squad(key), nullptr) << "on its way home";
        // Nothing was fought, so all ten are on their way home.
        EXPECT_EQ(squad(key)->units.front().count, 10);
        EXPECT_EQ(march(each.type, each.target, army({{each.unit, 10}})).refusal(), each.refusal);
        // Waits for the way home before the change is undone, so that the next case starts with
        // its units in the city.
        wait(way);
        EXPECT_EQ(squad(key), nullptr);
        EXPECT_EQ(city().units.at(each.unit), home) << "whole";
        server->change(each.undo);
        rest();
        wire->take();
    }
}

TEST_F(WarTest, TheWatchtowerFindsPlacesOfATypeAndLevelsNearestFirstWithoutTheOwnCities) {
    // Asks for camps from level 4 to 6; the answer repeats the type and the two bounds beside the
    // cells found.
    const Heard found = ask("act.gwl", {{"cid", 1}, {"lid", CAMP}, {"i", 4}, {"a", 6}});
    EXPECT_THAT(found.names(), ElementsAre("wld.lcn", "act.gwl"));
    const Json answer = found["wld.lcn"];
    EXPECT_EQ(answer["lid"], CAMP);
    EXPECT_EQ(answer["min"], 4);
    EXPECT_EQ(answer["max"], 6);
    ASSERT_GT(answer["cs"].size(), 1u);
    double last = 0;
    // How far the tower sees depends on its level, so the radius is read from the rules and not
    // written down here.
    const double radius = withRules([](Turn& turn) {
        const int level = topLevel(turn.rules, turn.city(), WATCHTOWER);
        return Rules::level(turn.rules.buildingOfType(1, WATCHTOWER), level)["searchRadius"].toNumber();
    });
    for (const Json& cell : answer["cs"].items()) {
        EXPECT_EQ(cell["lid"], CAMP);
        EXPECT_GE(cell["lv"].toInt(), 4);
        EXPECT_LE(cell["lv"].toInt(), 6);
        const double distance = std::hypot(cell["lx"].toInt() - home().x, cell["ly"].toInt() - home().y);
        EXPECT_LE(distance, radius);
        // Never nearer than the cell before it, so the list is sorted by distance; two at the same
        // distance are allowed.
        EXPECT_GE(distance, last);
        last = distance;
    }
    // A range wide enough to hold each castle's level, to get the cities within reach whatever
    // their level.
    const Json cities = ask("act.gwl", {{"cid", 1}, {"lid", CITY_CELL}, {"i", 0}, {"a", 100}})["wld.lcn"]["cs"];
    ASSERT_GT(cities.size(), 0u);
    // The player's own city is the nearest of all, so it would be in the list if it were not left
    // out.
    EXPECT_EQ(cities.dump().find(fmt::format("\"lx\":{},\"ly\":{}", home().x, home().y)), std::string::npos);
    // Cities are found by the castle's level that their cells show, range by range.
    std::map<int, std::size_t> byLevel;
    for (const Json& cell : cities.items()) ++byLevel[cell["lv"].toInt()];
    for (const auto& [level, count] : byLevel) {
        // With both bounds at one level the tower must find just as many cities as showed that
        // level in the wide search.
        const Json same = ask("act.gwl", {{"cid", 1}, {"lid", CITY_CELL}, {"i", level}, {"a", level}})["wld.lcn"]["cs"];
        EXPECT_EQ(same.size(), count) << "castles of level " << level;
        for (const Json& cell : same.items()) EXPECT_EQ(cell["lv"], level);
    }
    const int highest = byLevel.rbegin()->first;
    // One above the highest level found, so there is nothing to find.
    EXPECT_TRUE(ask("act.gwl", {{"cid", 1}, {"lid", CITY_CELL}, {"i", highest + 1}, {"a", 100}})["wld.lcn"]["cs"]
                    .items()
                    .empty());
    server->change([](Turn& turn) {
        std::erase_if(turn.city().buildings,
                      [&](const Building& each) { return typeOf(turn.rules, each) == WATCHTOWER; });
    });
    rest();
    wire->take();
    // Without a tower the request is still answered, with an empty list and not with a refusal.
    EXPECT_TRUE(ask("act.gwl", {{"cid", 1}, {"lid", CAMP}, {"i", 1}, {"a", 15}})["wld.lcn"]["cs"].items().empty());
}

TEST_F(WarTest, TheStashHidesUnitsWithinItsCapacityAndGivesThemBack) {
    // Some may be hidden already, so the test counts from there.
    const int stashed = valueAt(city().stashed, 1);
    const int home = city().units.at(1);
    EXPECT_EQ(ask("act.wla", {{"cid", 1}, {"unt", army({{1, 10}})}}).refusal(), std::nullopt);
    EXPECT_EQ(valueAt(city().stashed, 1), stashed + 10);
    EXPECT_EQ(city().units.at(1), home - 10);
    // Only home - 10 are left outside, so home + 1 is too many, even if those just hidden were
    // counted again.
    EXPECT_EQ(ask("act.wla", {{"cid", 1}, {"unt", army({{1, home + 1}})}}).refusal(), Refusal::TOO_FEW_TROOPS);
    // A million at home, so that the next request fails for the stash's capacity and not for want
    // of troops.
    server->change([](Turn& turn) { turn.city().units[1] = 1'000'000; });
    rest();
    wire->take();
    EXPECT_EQ(ask("act.wla", {{"cid", 1}, {"unt", army({{1, 900'000}})}}).refusal(), Refusal::STASH_FULL);
    // Hidden are stashed + 10, so this asks for one too many; the next request takes exactly what
    // is there.
    EXPECT_EQ(ask("act.wld", {{"cid", 1}, {"unt", army({{1, stashed + 11}})}}).refusal(), Refusal::TOO_FEW_TROOPS);
    const Heard out = ask("act.wld", {{"cid", 1}, {"unt", army({{1, stashed + 10}})}});
    EXPECT_EQ(out.refusal(), std::nullopt);
    // Nothing of that unit is left in the stash, so its row is deleted and not updated.
    EXPECT_THAT(out.names(), Contains("wll.del"));
    EXPECT_EQ(valueAt(city().stashed, 1), 0);
}

TEST_F(WarTest, TheStashRefusesCountsOfNothingBotUnitsAndUnitsThatAreElsewhere) {
    int bot = 0;
    // Finds a unit that the rules mark with accessory 2 and puts five of it both in the city and
    // in the stash, so that its refusals cannot come from a lack of units.
    server->change([&](Turn& turn) {
        for (const Json& unit : turn.rules["units"].items())
            if (unit["accessory"].toInt() == 2) bot = unit["id"].toInt();
        turn.city().units[bot] = 5;
        turn.city().stashed[bot] = 5;
    });
    ASSERT_GT(bot, 0);
    rest();
    wire->take();
    // The case that names the unit twice asks for home + 1 in two rows, each of which alone could
    // be met.
    const int home = city().units.at(1);
    struct Case {
        const char* what;
        const char* command;
        Json units;
        Refusal code;
    };
    const Case cases[] = {
        {"a count of 0", "act.wla", army({{1, 0}}), Refusal::NOT_NOW},
        {"a count below 0", "act.wld", army({{1, -3}}), Refusal::NOT_NOW},
        {"nothing at all", "act.wla", Json::array(), Refusal::NOT_NOW},
        {"a bot's units", "act.wla", army({{bot, 1}}), Refusal::NOT_NOW},
        {"a bot's units out", "act.wld", army({{bot, 1}}), Refusal::NOT_NOW},
        {"a unit the rules lack", "act.wla", army({{9999, 1}}), Refusal::NOT_NOW},
        {"more than are at home, twice named", "act.wla", army({{1, home}, {1, 1}}), Refusal::TOO_FEW_TROOPS},
        {"a unit not hidden", "act.wld", army({{4, 1}}), Refusal::TOO_FEW_TROOPS},
    };
    // Copies both lists, at home and hidden, since a wrong move could change either of them.
    const auto troops = [&] { return std::pair(city().units, city().stashed); };
    for (const Case& each : cases) {
        const auto before = troops();
        EXPECT_EQ(ask(each.command, {{"cid", 1}, {"unt", each.units}}).refusal(), each.code) << each.what;
        EXPECT_EQ(troops(), before) << each.what;
    }
    // The stash is told before the units at home, so that a client that redraws on the latter sees both.
    const Heard hidden = ask("act.wla", {{"cid", 1}, {"unt", army({{1, 5}})}});
    ASSERT_EQ(hidden.refusal(), std::nullopt);
    // Kept in a variable, because the two iterators below lead into it and are compared by their
    // place in it.
    const auto names = hidden.names();
    const auto stash = std::ranges::find_if(names, [](const std::string& name) { return name.starts_with("wll."); });
    const auto units = std::ranges::find_if(names, [](const std::string& name) { return name.starts_with("unt."); });
    ASSERT_NE(stash, names.end());
    ASSERT_NE(units, names.end());
    EXPECT_LT(stash, units);
}

TEST_F(WarTest, AJointAttackTakesTheAlliedSquadsOfTheCityAlongAndBringsThemBack) {
    // The wonder, a target far from home that the veteran may attack together with his allies.
    const Site wonder{-150, 260};
    const Squad guest = *findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == REINFORCEMENT;
    });
    const auto joint = [&](Json keys) { return jointAttack(wonder, std::move(keys)); };
    // A key that belongs to no squad in the city is refused before anything leaves.
    EXPECT_EQ(joint(Json::array({"k0"})).refusal(), static_cast<Refusal>(1071)) << "squads that are not there";
    // The ally plays too, so he has a mailbox of his own; the other member whose squad stands there is a ruler.
    const Squad other = *findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner != player().id && each.owner != guest.owner && each.place == home() &&
               each.march == REINFORCEMENT;
    });
    // A login of his own makes the ally a player with a mailbox. His old reports are cleared, so
    // that the one from this battle can be counted.
    server->change([&](Turn& turn) {
        Player& ally = turn.realm.players.at(guest.owner);
        ally.loginId = "ally";
        ally.reports.clear();
    });
    rest();
    wire->take();
    // The realm is another after each request.
    const auto alliance = [&]() -> const Alliance& { return *allianceOf(server->realm(), player().id); };
    const std::size_t listed = alliance().attacks.size();
    const Heard sent = joint(Json::array({guest.key, other.key}));
    ASSERT_EQ(sent.refusal(), std::nullopt);
    const Json row = sent["mrq.add"]["mrq"][0];
    EXPECT_EQ(row["mid"], JOINT_ATTACK);
    EXPECT_EQ(row["cop"][0]["usr"]["uid"], guest.owner);
    // An allied squad that marches with him no longer defends his city, so its row there goes.
    EXPECT_THAT(sent.names(), Contains("def.del")) << "the ally's squad left the city with the march";

    wait(row["s"].toInt64());
    const Json report = lastReportBody();
    EXPECT_EQ(report["p"], ATTACKED_TOGETHER);
    // One side for each of the two partners; the player himself leads and is told apart from them.
    EXPECT_EQ(report["ats"].size(), 2u);
    // Each owner with a mailbox has his report of the one battle; the ruler has none to keep it in.
    const auto& allysReports = server->realm().players.at(guest.owner).reports;
    ASSERT_EQ(allysReports.size(), 1u);
    const Json allys = Json::parse(allysReports.front().body);
    EXPECT_EQ(allys["p"], ATTACKED_TOGETHER);
    // Both owners are told the same leading side, so the battle was fought once and its report
    // shared out.
    EXPECT_EQ(allys["atc"], report["atc"]) << "the same battle, led by the player";
    EXPECT_EQ(allys["ats"][0]["usr"]["uid"], guest.owner);
    // Every owner gains the experience of the fallen, and each side tells its owner's, which his report shows him.
    EXPECT_GT(report["atc"]["xp"].toNumber(), 0);
    for (const Json& partner : report["ats"].items()) EXPECT_EQ(partner["xp"], report["atc"]["xp"]);
    EXPECT_TRUE(allysReports.front().unread);
    // The ruler has no login, so he is left without a report although his squad took part.
    EXPECT_TRUE(server->realm().players.at(other.owner).reports.empty());
    // Their alliance lists the battle once, though two of its members were told of it.
    ASSERT_EQ(alliance().attacks.size(), std::min(listed + 1, Alliance::REPORTS_KEPT));
    EXPECT_EQ(alliance().attacks.back().key, player().reports.back().key);
    wait(row["s"].toInt64());
    const Squad* back = findIf(server->realm().squads, [&](const Squad& each) { return each.key == guest.key; });
    // The squad may have fallen to the last man, and then there is nothing to come back.
    if (back) {
        EXPECT_EQ(back->place, home()) << "what is left of it stands in Highmoor again";
        EXPECT_EQ(back->march, REINFORCEMENT);
    }
}

/// The allies who went along come back with the march to the sender's city; if he has left their alliance meanwhile,
/// they do not stand in it again but go on to their own homes, and the sender's list of guests no longer has them.
TEST_F(WarTest, AJointAttacksAlliesGoToTheirOwnHomesWhenTheSenderHasLeftTheirAlliance) {
    const Site wonder{-150, 260};
    const Squad guest = *findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == REINFORCEMENT;
    });
    // Strong enough to come through the battle.
    server->change([&](Turn& turn) {
        // Replaces the guest's units by 5000 swordsmen, so that some are left to walk home; with
        // no survivors the test would have nothing to follow.
        for (Squad& each : turn.realm.squads) {
            if (each.key == guest.key) each.units = {{1, 1, 5000}};
        }
    });
    rest();
    wire->take();
    const Heard sent = jointAttack(wonder, Json::array({guest.key}));
    ASSERT_EQ(sent.refusal(), std::nullopt);
    // The player leaves the alliance while the joint march is still on its way out.
    ASSERT_EQ(ask("act.alv").refusal(), std::nullopt);
    const Time way = sent["mrq.add"]["mrq"][0]["s"].toInt64();
    wait(way);
    // The second way brings the march to the sender's city, and this answer is the one that could
    // wrongly list the guest again.
    const Heard back = wait(way);

    const Squad* partner = squad(guest.key);
    ASSERT_NE(partner, nullptr) << "the ally's squad came through the battle";
    // The ally's own way home from there, tied to his squad by its key.
    const auto homeward = jobsOf(server->realm().players.at(guest.owner), MARCH_HOME);
    EXPECT_TRUE(std::ranges::any_of(homeward, [&](const Job* leg) { return leg->target == guest.key; }))
        << "on its way to its own home";
    EXPECT_EQ(back["def.add"].dump().find(guest.key), std::string::npos) << "not his guest again";
    // His city may lie far away, so a whole day is given for the last way.
    wait(DAY);
    server->wake();
    rest();
    EXPECT_EQ(squad(guest.key), nullptr) << "home";
}

TEST_F(WarTest, AJointAttackAlsoTakesAnAlliedSquadFromAFieldOfTheSenders) {
    const Site wonder{-150, 260};
    const auto field = std::ranges::find_if(server->realm().world.changes,
                                            [&](const auto& each) { return each.second.owner == player().id; });
    ASSERT_NE(field, server->realm().world.changes.end());
    const Site site = field->second.site;
    const Squad guest = *findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == REINFORCEMENT;
    });
    // Moves the guest from the city to the field. The squad keeps its key, so the request below is
    // the same as for one in the city.
    server->change([&](Turn& turn) {
        for (Squad& each : turn.realm.squads) {
            if (each.key == guest.key) each.place = site;
        }
    });
    rest();
    wire->take();
    const Heard sent = jointAttack(wonder, Json::array({guest.key}));
    ASSERT_EQ(sent.refusal(), std::nullopt);
    // The ally is named as a partner of the march, so his squad was found on the field too.
    EXPECT_EQ(sent["mrq.add"]["mrq"][0]["cop"][0]["usr"]["uid"], guest.owner);
}

TEST_F(WarTest, AWonAttackOnAFreeFieldMakesItTheCitysAndCountsTheQuest) {
    // Takes the first free field that the scan meets, not the nearest. Its level is held to 3, so
    // that fifty swordsmen win, and a cell with a city on it is passed over.
    const Site field = withRules([&](Turn& turn) {
        for (int dy = -30; dy <= 30; ++dy) {
            for (int dx = -30; dx <= 30; ++dx) {
                const Site site{home().x + dx, home().y + dy};
                const Place land = landAt(turn.realm, site);
                // Relies on the field types being numbered one after another, from food to stone.
                if (land.type >= FOOD_FIELD && land.type <= STONE_FIELD && land.owner == 0 && land.level <= 3 &&
                    !cityAt(turn.realm, site).city)
                    return site;
            }
        }
        return Site{};
    });
    const std::size_t held = std::ranges::count_if(server->realm().world.changes,
                                                   [&](const auto& each) { return each.second.owner == player().id; });
    // The achievement that counts fields taken; the veteran may already have some progress in it.
    const double taken = valueAt(player().achievements, 15).progress;
    const Heard sent = march(ATTACK, field, army({{1, 50}}));
    ASSERT_EQ(sent.refusal(), std::nullopt);
    const Heard arrival = wait(sent["mrq.add"]["mrq"][0]["s"].toInt64());
    EXPECT_EQ(lastReportBody()["rid"], WON);
    EXPECT_EQ(landAt(server->realm(), field).owner, player().id);
    // The field belongs to the city that sent the army, not only to the player.
    EXPECT_EQ(landAt(server->realm(), field).ownerCity, 1);
    EXPECT_THAT(arrival.names(), Contains("lcn.add"));
    // Exactly one more than before: the new field is added and the one that he had stays his.
    EXPECT_EQ(std::ranges::count_if(server->realm().world.changes,
                                    [&](const auto& each) { return each.second.owner == player().id; }),
              static_cast<std::ptrdiff_t>(held + 1));
    EXPECT_EQ(player().achievements.at(15).progress, taken + 1);
}

TEST_F(WarTest, TheStateFileKeepsMarchesAndReportsAndAnOlderOneLoadsWithout) {
    // Founded anew, with the whole mailbox.
    play(PlayerKind::VETERAN);
    const Site camp = campOfLevel(4);
    ASSERT_EQ(march(ATTACK, camp, army({{1, 100}}), 1).refusal(), std::nullopt);
    const std::filesystem::path file = dataDirectory() / "realm.json";
    ASSERT_TRUE(saveRealm(file, server->realm()));
    // Read back into a realm of its own, so that it can be laid beside the one that is still
    // running.
    const Realm loaded = loadRealm(file);
    const Player& again = loaded.players.at(player().id);
    ASSERT_EQ(again.reports.size(), player().reports.size());
    ASSERT_FALSE(again.reports.empty());
    EXPECT_EQ(again.reports.front().body, player().reports.front().body);
    ASSERT_EQ(loaded.squads.size(), server->realm().squads.size());
    // Compared index by index, so the order of the squads has to survive as well.
    for (std::size_t index = 0; index < loaded.squads.size(); ++index) {
        const Squad& was = server->realm().squads[index];
        const Squad& is = loaded.squads[index];
        EXPECT_EQ(is.key, was.key);
        EXPECT_EQ(is.sent, was.sent);
        EXPECT_EQ(is.arrived, was.arrived);
        EXPECT_EQ(is.partners, was.partners);
        EXPECT_EQ(is.loot, was.loot);
        EXPECT_EQ(is.units.size(), was.units.size());
    }

    // A file written before there were reports and arrivals.
    Json old = Json::parse(stateText(server->realm()));
    Json players = Json::object();
    for (const auto& [id, each] : old["players"].members()) {
        Json record = each;
        record.erase("reports");
        players.add(id, record);
    }
    old.set("players", players);
    Json squads = Json::array();
    for (const Json& each : old["squads"].items()) {
        // Each record is copied, stripped and put into a new list, which then takes the place of
        // the old one.
        Json record = each;
        for (const char* field : {"sent", "arrived", "partners", "loot"}) record.erase(field);
        squads.push(record);
    }
    old.set("squads", squads);
    test::writeFile(file, old.dump());
    const Realm older = loadRealm(file);
    EXPECT_TRUE(older.players.at(player().id).reports.empty());
    EXPECT_EQ(older.squads.size(), server->realm().squads.size());
    // A missing arrival is read as 0 and not refused.
    EXPECT_EQ(older.squads.front().arrived, 0);
}

TEST_F(WarTest, AFieldGivenUpSendsHomeEveryoneWhoStoodThere) {
    const auto& changes = server->realm().world.changes;
    const auto held = std::ranges::find_if(changes, [&](const auto& each) { return each.second.owner == player().id; });
    // Key and place are copied before the request, since giving the field up removes the entry
    // that they come from.
    const int key = held->first;
    const Site field = held->second.site;
    // The neighbour whose squad stands in Highmoor has another on the field.
    const Squad guest = *findIf(server->realm().squads, [&](const Squad& each) {
        return each.owner != player().id && each.place == home() && each.march == REINFORCEMENT;
    });
    std::string allys;
    server->change([&](Turn& turn) {
        // The new squad is like the guest in all but key and place; with a key of its own it can
        // be told apart from the one in the city.
        Squad& copy = turn.realm.squads.emplace_back(guest);
        copy.key = allys = turn.newKey();
        copy.place = field;
    });
    rest();
    // The change is told on the wire, and the new squad must be listed among the defences before
    // the field is given up.
    EXPECT_THAT(wire->take()["def.add"].dump(), HasSubstr(allys));
    // The field is named by the key of its cell among the world's changes, sent as text.
    const Heard given = ask("act.lcd", {{"lkk", std::to_string(key)}, {"cid", 1}});
    EXPECT_EQ(given.refusal(), std::nullopt);
    EXPECT_THAT(given.names(), Contains("lcn.del"));
    for (const Squad& squad : server->realm().squads) {
        // A squad keeps the field as its place while it walks, so what shows that it goes home is
        // a march among its owner's jobs.
        if (squad.place == field) {
            EXPECT_TRUE(hasMarchOf(server->realm().players.at(squad.owner), squad.key)) << squad.key << " goes home";
        }
    }
    EXPECT_EQ(lastReportBody()["did"], HELP_LEFT);
}

} // namespace
} // namespace qm::sandbox
