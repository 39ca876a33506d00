#include "sandbox/server/features/battle.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

class WarTest : public SandboxTest {
protected:
    void SetUp() override {
        play(PlayerKind::VETERAN);
        wire->take();
    }

    Site home() const { return {city().x, city().y}; }

    /// The nearest standing camp of that level that is not the player's quest camp.
    Site campOfLevel(int level) const {
        const Time now = unixTimeMs() / 1000;
        std::optional<Site> best;
        double nearest = 0;
        for (int dy = -80; dy <= 80; ++dy) {
            for (int dx = -80; dx <= 80; ++dx) {
                const Site site{home().x + dx, home().y + dy};
                const Place land = landAt(server->realm(), site);
                if (land.type != CAMP || land.level != level || site == player().campSite ||
                    restoresAt(server->realm(), land, now) > 0)
                    continue;
                const double distance = std::hypot(dx, dy);
                if (!best || distance < nearest) {
                    best = site;
                    nearest = distance;
                }
            }
        }
        EXPECT_TRUE(best.has_value()) << "no camp of level " << level << " near home";
        return best.value_or(Site{});
    }

    Heard march(int type, Site target, Json units, int marshal = 0) {
        return ask("act.mra",
                   {{"cid", 1}, {"gid", marshal}, {"mid", type}, {"x", target.x}, {"y", target.y}, {"unt", units}});
    }

    static Json army(std::initializer_list<std::pair<int, int>> counts) {
        Json list = Json::array();
        for (const auto& [unit, count] : counts) list.push(Json::object({{"uid", unit}, {"c", count}}));
        return list;
    }

    const Squad* squad(const std::string& key) const {
        return findIf(server->realm().squads, [&](const Squad& each) { return each.key == key; });
    }

    Json lastReportBody() const {
        EXPECT_FALSE(player().reports.empty());
        return player().reports.empty() ? Json() : Json::parse(player().reports.back().body);
    }

    /// A look at the state with the server's rules at hand.
    template <class F>
    auto withRules(F look) {
        decltype(look(std::declval<Turn&>())) result{};
        server->change([&](Turn& turn) { result = look(turn); });
        rest();
        wire->take();
        return result;
    }
};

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
        const auto plain = static_cast<Time>(3600 / slowest * std::hypot(camp.x - home().x, camp.y - home().y));
        return static_cast<Time>(
            std::floor(static_cast<double>(plain) * (1 - researchBonus(turn.rules, turn.player, 5)) *
                       (1 - armorBonus(turn.rules, turn.player, 1, 21))));
    });
    const std::string key = row["mkk"].text();
    EXPECT_EQ(row["d"], 1);
    EXPECT_EQ(row["gid"], 1);
    EXPECT_EQ(city().units.at(1), swordsmen - 300);
    EXPECT_EQ(player().marshals.front().state, 2);

    EXPECT_EQ(row["s"].toInt64(), expected);
    EXPECT_EQ(row["t"], row["s"]);

    const Heard arrival = wait(expected);
    EXPECT_EQ(arrival["mrq.upd"]["mrq"][0]["d"], 3);
    EXPECT_THAT(arrival.names(), Contains("mal.add"));
    const Json report = lastReportBody();
    EXPECT_EQ(report["gid"], 1);
    EXPECT_EQ(report["tid"], 3);
    EXPECT_EQ(report["p"], 1);
    EXPECT_EQ(report["rid"], 1) << report.dump();
    EXPECT_GT(report["def"]["unt"][0]["d"].toInt(), 0);
    EXPECT_FALSE(report["rss"].items().empty());
    EXPECT_GT(restoresAt(server->realm(), landAt(server->realm(), camp), unixTimeMs() / 1000), 0) << "it burns";
    const Squad* back = squad(key);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->loot.empty());

    const Heard returned = wait(expected);
    EXPECT_THAT(returned.names(), Contains("mrq.del"));
    EXPECT_EQ(squad(key), nullptr);
    EXPECT_LE(city().units.at(1), swordsmen);
    EXPECT_GT(city().units.at(1), swordsmen - 300);
    EXPECT_GT(city().resources.at(FOOD), food);
    EXPECT_EQ(player().marshals.front().state, 1);
    EXPECT_TRUE(player().marshals.front().xp != marshalXp || player().marshals.front().level > 6);
}

TEST_F(WarTest, AMarchIsRefusedForEachReasonAndChangesNothing) {
    const Site camp = campOfLevel(4);
    const Site weak = campOfLevel(2);
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == player().id;
                       })->second.site;
    const Site wasteland = freeSiteNear(server->realm(), {home().x + 20, home().y + 20});
    // Enough swordsmen to go beyond the command centre's limit, which no boost or armour changes here.
    const int limit = withRules([](Turn& turn) {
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
        {"help for a camp", REINFORCEMENT, camp, army({{1, 10}}), 0, Refusal::NOTHING_THERE},
        {"an unknown marshal", ATTACK, camp, army({{1, 10}}), 9, Refusal::NOT_NOW},
        {"off the world", ATTACK, {1200, 0}, army({{1, 10}}), 0, Refusal::NOT_NOW},
    };
    const Realm before = server->realm();
    for (const Case& each : cases) {
        EXPECT_EQ(march(each.type, each.target, each.units, each.marshal).refusal(), each.refusal) << each.what;
    }
    // A busy marshal.
    ASSERT_EQ(march(ATTACK, camp, army({{1, 10}}), 2).refusal(), std::nullopt);
    EXPECT_EQ(march(ATTACK, camp, army({{1, 10}}), 2).refusal(), Refusal::MARSHAL_BUSY);
    EXPECT_EQ(server->realm().squads.size(), before.squads.size() + 1);
}

} // namespace
} // namespace qm::sandbox
