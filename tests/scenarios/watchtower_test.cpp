#include "game/core/math_ex.hpp"
#include "game/model/game_utils.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/scenario.hpp"
#include "view/dialogs/march/attack_dialog.hpp"
#include "view/dialogs/march/attack_tab.hpp"
#include "view/dialogs/march/select_marhal_tile.hpp"
#include "view/windows/panel_data.hpp"

#include <cmath>
#include <regex>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;

constexpr int CAMP = 9;
// Of the quests: beat a camp of level 3 or more.
constexpr int BEAT_A_CAMP = 404;

/// The watchtower's search and the march that it leads to, by taps, on both sizes of screen.
class Watchtower : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Watchtower() : Scenario({.size = GetParam()}) {}

    const sandbox::Player& player() { return server().player(); }
    const sandbox::City& city() { return player().cities.at(1); }
    std::string shotName(const std::string& name) { return fmt::format("{}_{}", name, GetParam().width); }

    /// The nearest camp of those levels around the city within the watchtower's radius, as it would find it.
    sandbox::Site nearestCamp(int lowest, int highest) {
        const int reach = shownRadius();
        std::optional<sandbox::Site> best;
        double nearest = 0;
        for (int y = city().y - reach; y <= city().y + reach; ++y) {
            for (int x = city().x - reach; x <= city().x + reach; ++x) {
                const sandbox::Place land = sandbox::landAt(server().realm(), {x, y});
                const double distance = std::hypot(x - city().x, y - city().y);
                if (land.type != CAMP || land.level < lowest || land.level > highest || distance > reach) continue;
                if (!best || distance < nearest) {
                    best = sandbox::Site{x, y};
                    nearest = distance;
                }
            }
        }
        if (!best) throw std::runtime_error("no camp of that level in reach");
        return *best;
    }
    /// The radius that the page shows, in cells.
    int shownRadius() {
        const std::regex pattern(R"(^Search radius: (\d+) .*$)");
        for (const auto& text : texts()) {
            std::smatch match;
            if (std::regex_match(text, match, pattern)) return std::stoi(match[1].str());
        }
        throw std::runtime_error("the radius is not on the screen");
    }
    /// The distances of the rows on screen, top first.
    std::vector<double> shownDistances() {
        std::vector<double> distances;
        const std::regex pattern(R"(^\((\d+)(?:,(\d))? .*\)$)");
        for (const auto& text : texts()) {
            std::smatch match;
            if (!std::regex_match(text, match, pattern)) continue;
            distances.push_back(std::stod(match[1].str()) + (match[2].matched ? std::stod(match[2].str()) / 10 : 0));
        }
        return distances;
    }
    /// The free marshal of the highest level, then experience; 0 for none.
    int bestFree() {
        const sandbox::Marshal* best = nullptr;
        for (const auto& marshal : player().marshals) {
            if (marshal.state != 1) continue;
            if (!best || std::pair(marshal.level, marshal.xp) > std::pair(best->level, best->xp)) best = &marshal;
        }
        return best ? best->id : 0;
    }
    void openRadar() {
        tap("@6");
        wait("buildingDialog");
        tap("Search");
    }
};

TEST_P(Watchtower, ListsCampsNearestFirstAndSendsTheBestMarshalWithAnArmyAtItsLimitInTheServersTime) {
    start();
    openRadar();
    tap("#radarLevel");
    tap("4–6");
    EXPECT_THAT(sentNames(), Contains("act.gwl"));
    const auto distances = shownDistances();
    ASSERT_THAT(distances, Not(IsEmpty()));
    EXPECT_TRUE(std::ranges::is_sorted(distances));
    saveShot(shotName("radar_camps"));

    // The nearest of them leads the list.
    const auto first = nearestCamp(4, 6);
    EXPECT_TRUE(sees(fmt::format("x: {}; y: {}", first.x, first.y)));
    const auto target = nearestCamp(4, 4);
    const std::string place = std::to_string(target.x) + "," + std::to_string(target.y);
    scrollTo("#attack" + place);
    tap("#attack" + place);
    wait("attackDialog");
    saveShot(shotName("attack_marshals"));

    // The best free marshal is the one marked, and the one sent.
    const int best = bestFree();
    ASSERT_GT(best, 0);
    const auto* dialog = findPanel<AttackDialog>("attackDialog");
    ASSERT_TRUE(dialog && dialog->page());
    std::vector<int> marked;
    for (const auto& tile : dialog->page()->marshalTiles())
        if (tile->selected() && tile->info()) marked.push_back(tile->info()->id);
    EXPECT_THAT(marked, ElementsAre(best));
    // More swordsmen than the marshal may lead.
    int limit = 0;
    change([&](Turn& turn) {
        limit = sandbox::marchLimit(turn.rules, turn.player, turn.city(), best);
        turn.city().units[1] += limit;
    });

    tap("Next");
    tap("Choose");
    EXPECT_TRUE(
        sees(fmt::format("Army: {}/{}", MathEX::numberToString(limit, false), MathEX::numberToString(limit, false))));
    EXPECT_TRUE(sees("Load: "));
    const auto before = texts();
    saveShot(shotName("attack_units"));
    tap("#sendMarch");

    const auto requests = sent();
    const auto march =
        std::ranges::find_if(requests, [](const Json& each) { return each["e"].toString() == "act.mra"; });
    ASSERT_NE(march, requests.end());
    EXPECT_EQ((*march)["gid"].toInt(), best);
    EXPECT_FALSE(isOpen("attackDialog"));
    const auto jobs = sandbox::jobsOf(player(), sandbox::MARCH_OUT);
    ASSERT_THAT(jobs, SizeIs(1));
    const std::string time = GameUtils::getTimeToStringUniversal(static_cast<int>(jobs.front()->duration));
    EXPECT_THAT(before, Contains(time)) << "the page showed the server's time";
    // Sent, the building dialog comes back on the radar, answered from the cache.
    EXPECT_TRUE(isOpen("buildingDialog"));
    EXPECT_TRUE(sees(fmt::format("x: {}; y: {}", first.x, first.y)));
    EXPECT_TRUE(std::ranges::none_of(requests, [](const Json& each) { return each["e"].toString() == "act.gwl"; }));
    EXPECT_THAT(sentNames(), Not(Contains("act.gwl")));

    // What the camp's fight is to change at home.
    const std::string squadKey = jobs.front()->target;
    const auto way = std::chrono::seconds(jobs.front()->duration);
    const int swordsmen = valueAt(city().units, 1);
    const double food = valueAt(city().resources, sandbox::FOOD);
    const sandbox::Marshal& leader = *std::ranges::find(player().marshals, best, &sandbox::Marshal::id);
    const auto experience = std::pair(leader.level, leader.xp);
    // A quest to beat a camp of level 3 or more, which this fight is to count.
    change([](Turn& turn) {
        std::erase_if(turn.player.quests, [](const sandbox::Quest& quest) { return quest.id == BEAT_A_CAMP; });
        turn.player.quests.push_back({turn.newKey(), BEAT_A_CAMP, 0, sandbox::Quest::ACTIVE});
    });
    const auto campQuest = [&] { return std::ranges::find(player().quests, BEAT_A_CAMP, &sandbox::Quest::id); };
    const std::size_t reports = player().reports.size();

    // At the camp: a won fight, the camp burns, and the report holds the fallen and the spoils.
    key("back");
    sleep(way + 3s);
    ASSERT_EQ(player().reports.size(), reports + 1);
    const Json report = Json::parse(player().reports.back().body);
    EXPECT_EQ(report["rid"], 1) << "won";
    EXPECT_GT(report["def"]["unt"][0]["d"].toInt(), 0) << "the outlaws' fallen";
    EXPECT_FALSE(report["rss"].items().empty()) << "the spoils";
    bool burns = false;
    change([&](Turn& turn) {
        burns = sandbox::restoresAt(turn.realm, sandbox::landAt(turn.realm, target), turn.now()) > turn.now();
    });
    EXPECT_TRUE(burns);
    const auto squad =
        std::ranges::find_if(server().realm().squads, [&](const auto& each) { return each.key == squadKey; });
    ASSERT_NE(squad, server().realm().squads.end());
    EXPECT_FALSE(squad->loot.empty());
    const auto spoils = squad->loot;

    // The marches page has the squad on its way home.
    for (int shown = 0; shown < 5 && sees("Collect"); ++shown) tap("Collect");
    tap("@8");
    wait("buildingDialog");
    tap("Marches");
    advance(1s);
    // Below the squads that stand away.
    scrollTo("Returning from ");
    saveShot(shotName("march_returning"));
    key("back");

    // Home: the survivors, the spoils, the marshal's experience and the camp quests' counts. The stores are taken
    // seconds before the squad is in, so that the spoils stand out from what the city makes and eats meanwhile.
    std::int64_t left = 0;
    std::map<int, double> stores;
    const auto takeStock = [&] {
        change([&](Turn& turn) {
            stores = turn.city().resources;
            for (const auto& job : turn.player.jobs)
                if (job.kind == sandbox::MARCH_HOME && job.target == squadKey) left = job.ends - turn.now();
        });
    };
    takeStock();
    ASSERT_GT(left, 5);
    sleep(std::chrono::seconds(left - 5));
    takeStock();
    ASSERT_GT(left, 0);
    advance(std::chrono::seconds(left + 3));
    for (const auto& [resource, amount] : spoils)
        EXPECT_NEAR(valueAt(city().resources, resource) - valueAt(stores, resource), amount, 100) << resource;
    EXPECT_TRUE(std::ranges::none_of(server().realm().squads, [&](const auto& each) { return each.key == squadKey; }));
    EXPECT_GT(valueAt(city().units, 1), swordsmen);
    EXPECT_GT(valueAt(city().resources, sandbox::FOOD), food);
    const sandbox::Marshal& home = *std::ranges::find(player().marshals, best, &sandbox::Marshal::id);
    EXPECT_EQ(home.state, 1);
    EXPECT_GT(std::pair(home.level, home.xp), experience);
    ASSERT_NE(campQuest(), player().quests.end());
    EXPECT_EQ(campQuest()->progress, 1);
}

TEST_P(Watchtower, TheFiltersComeBackWithoutAskingTheServerAgain) {
    start();
    openRadar();
    tap("#radarType");
    tap("City");
    tap("#radarLevel");
    tap("31–100");
    EXPECT_THAT(sentNames(), Contains("act.gwl"));
    key("back");
    ASSERT_FALSE(isOpen("buildingDialog"));
    openRadar();
    EXPECT_TRUE(sees("31–100"));
    EXPECT_TRUE(sees("City"));
    EXPECT_THAT(sentNames(), Not(Contains("act.gwl")));
    saveShot(shotName("radar_cities"));
}

TEST_P(Watchtower, ACompositionSurvivesTheMarshalsCardAndBackStepsToTheMarshalsThenCloses) {
    start();
    openRadar();
    tap("#radarLevel");
    tap("4–6");
    const auto target = nearestCamp(4, 6);
    const std::string place = std::to_string(target.x) + "," + std::to_string(target.y);
    scrollTo("#attack" + place);
    tap("#attack" + place);
    wait("attackDialog");
    tap("Next");
    tap("Choose");
    const auto chosen = texts();
    key("back");
    EXPECT_TRUE(sees("Next"));
    EXPECT_TRUE(isOpen("attackDialog"));
    // His card, and back: the same counts.
    ASSERT_GT(bestFree(), 0);
    tap("#portrait" + std::to_string(bestFree()));
    wait("selectMarshalDialog");
    saveShot(shotName("marshal_card"));
    key("back");
    wait("attackDialog");
    tap("Next");
    for (const auto& text : chosen)
        if (text.starts_with("Army: ")) EXPECT_TRUE(sees(text)) << text;
    key("back");
    key("back");
    EXPECT_FALSE(isOpen("attackDialog"));
}

TEST_P(Watchtower, WithoutAWatchtowerTheNoticeStandsInForTheFiltersUntilItStands) {
    start();
    change([](Turn& turn) {
        for (auto& building : turn.city().buildings)
            if (building.id == 6) building.level = 0;
    });
    openRadar();
    EXPECT_TRUE(sees("Build a Watchtower"));
    EXPECT_FALSE(sees("Search radius: 35"));
    saveShot(shotName("radar_no_tower"));

    change([](Turn& turn) {
        for (auto& building : turn.city().buildings)
            if (building.id == 6) building.level = 5;
    });
    EXPECT_FALSE(sees("Build a Watchtower"));
    EXPECT_TRUE(sees("Search radius: "));
}

// The info page adds what the next level gives; both pages give the radius in miles.
TEST_P(Watchtower, BothPagesGiveTheSearchRadiusInMiles) {
    start();
    tap("@6");
    wait("buildingDialog");
    tap("Info");
    scrollTo("Search radius: ");
    EXPECT_TRUE(sees("Search radius: 35 + 5 miles"));
    saveShot(shotName("watchtower_info_radius"));
    tap("Search");
    EXPECT_TRUE(sees("Search radius: 35 miles"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Watchtower, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

} // namespace
} // namespace qm::test
