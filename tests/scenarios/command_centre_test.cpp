#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/attack_panel.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/mail_short.hpp"
#include "game/language/march_tab.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/holdings.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/social/mobile_data.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/refusal.hpp"
#include "support/scenario/scenario.hpp"
#include "view/components/military/squad_list.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/command_centre/march_tab.hpp"
#include "view/dialogs/building/command_centre/march_tab_tile.hpp"
#include "view/dialogs/building/command_centre/my_military_tab.hpp"
#include "view/dialogs/select_marshal/select_marshal_dialog.hpp"
#include "view/windows/panel_data.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;

constexpr int SPY = 3;
constexpr int SLOWEST = 12;
constexpr int HOURGLASSES_FROM = 25;
constexpr int HOURGLASSES_TO = 34;
constexpr int QUICK_MARCH = 35;
constexpr int FORCED_MARCH = 36;
constexpr int COMMAND_CENTRE = 8;

/// The veteran at his command centre, on both screens.
class CommandCentreScenario : public Scenario, public WithParamInterface<PixelSize> {
protected:
    CommandCentreScenario() : Scenario({.size = GetParam()}) {}

    void openCentre(const std::string& page) {
        tap("@" + std::to_string(COMMAND_CENTRE));
        wait("buildingDialog");
        tap(page);
    }
    void shoot(const std::string& name) {
        advance(1200ms);
        saveShot(fmt::format("command_centre_{}_{}", GetParam().width, name));
    }
    /// Other players' cities, the farthest from home first, so that a march to them takes a while.
    std::vector<sandbox::Site> farCities() {
        const auto& home = server().player().cities.at(1);
        std::vector<std::pair<double, sandbox::Site>> sites;
        for (const auto& [id, player] : server().realm().players) {
            if (id == server().player().id) continue;
            for (const auto& [cityId, city] : player.cities) {
                sites.push_back({std::hypot(city.x - home.x, city.y - home.y), sandbox::Site{city.x, city.y}});
            }
        }
        std::ranges::sort(sites, std::greater<>(), &std::pair<double, sandbox::Site>::first);
        std::vector<sandbox::Site> far;
        for (const auto& [distance, site] : sites) far.push_back(site);
        return far;
    }
    /// Sends a march of that unit from the main city and tells the key of its squad.
    std::string send(int type, int unit, int count) {
        std::string key;
        const auto targets = farCities();
        change([&](Turn& turn) {
            turn.city().units[unit] = std::max(valueAt(turn.city().units, unit), count);
            // The first that may be marched on: no ally, and no pact.
            for (const auto& target : targets) {
                try {
                    key = sandbox::startMarch(turn, {.type = type, .target = target, .units = {{unit, count}}}).key;
                    return;
                } catch (...) {
                }
            }
        });
        EXPECT_FALSE(key.empty());
        settle();
        return key;
    }
    /// Highmoor's watchtower at that level, built when it is missing and the level is above 0.
    void setWatchtower(int level) {
        change([&](Turn& turn) {
            auto& city = turn.player.cities.at(1);
            const auto tower = std::ranges::find_if(city.buildings, [&](const sandbox::Building& building) {
                return sandbox::typeOf(turn.rules, building) == sandbox::WATCHTOWER;
            });
            if (tower != city.buildings.end()) {
                tower->level = level;
            } else if (level > 0) {
                sandbox::addBuilding(turn, city, sandbox::WATCHTOWER, level);
            }
        });
    }
    const sandbox::Job* legOf(const std::string& key) {
        for (const auto& job : server().player().jobs) {
            if (job.target == key && (job.kind == sandbox::MARCH_OUT || job.kind == sandbox::MARCH_HOME)) return &job;
        }
        return nullptr;
    }
};

TEST_P(CommandCentreScenario, SpiesRecalledInTheWindowTurnBackAndALateMarchIsHurriedByAnItem) {
    start();
    // So that these marches are the only ones on the page, whose first buttons they take.
    change([](Turn& turn) {
        sandbox::makePeace(turn);
        turn.city().units[SPY] = 40;
    });
    const std::string early = send(sandbox::SPY, SPY, 20);
    // Twenty at home and twenty on the way.
    openCentre("Army");
    shoot("army");
    EXPECT_TRUE(sees("Spy: 40"));
    // Its figures in the city, the stash, from allies, stationed away and on the march.
    const auto shown = texts();
    const auto row =
        std::ranges::find_if(shown, [](const std::string& text) { return text.find("Spy: 40") != text.npos; });
    ASSERT_NE(row, shown.end()) << PrintToString(shown);
    std::vector<std::string> figures;
    for (auto text = row + 1; text != shown.end() && figures.size() < 5; ++text)
        if (!text->empty() && std::ranges::all_of(*text, [](char c) { return std::isdigit(c) || c == ' '; }))
            figures.push_back(*text);
    EXPECT_THAT(figures, ElementsAre("20", "0", "0", "0", "20"));

    key("back");
    tap("Marches");
    shoot("marches");
    EXPECT_TRUE(sees("x: "));
    tap("#recall");
    wait("alertDialog");
    tap("Yes");
    waitUntil("the turn", [&] { return legOf(early) && legOf(early)->kind == sandbox::MARCH_HOME; });
    // Coming back, it can be called back no more.
    EXPECT_THROW(tap("#recall"), sandbox::DriverError);

    key("back");
    // The slowest troops, whose way is long enough to be hurried by a quarter of an hour.
    const std::string late = send(sandbox::ATTACK, SLOWEST, 10);
    tap("Marches");
    advance(301s);
    shoot("late_march");
    EXPECT_THROW(tap("#recall"), sandbox::DriverError);

    // Quick March is then the only speed-up with a "Use" button.
    change([](Turn& turn) {
        for (auto& [id, count] : turn.player.items) {
            if (id >= HOURGLASSES_FROM && id <= HOURGLASSES_TO) count = 0;
        }
        turn.player.items[QUICK_MARCH] = 1;
        turn.player.items[FORCED_MARCH] = 0;
    });
    ASSERT_TRUE(legOf(late));
    const auto endsBefore = legOf(late)->ends;
    tap("#speedUp");
    wait("speedUpDialog");
    scrollTo("Quick March");
    // Its button, under its name, may still lie below the list's edge.
    scrollTo("Use");
    shoot("speed_up");
    tap("Use");
    waitUntil("the quick march", [&] { return legOf(late) && legOf(late)->ends <= endsBefore - 900; });
    EXPECT_EQ(valueAt(server().player().items, QUICK_MARCH), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, CommandCentreScenario, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("w{}", info.param.width); });

/// The veteran leaves his alliance from its list of members. His squads in an ally's city and at the wonder turn home,
/// the allies' leave Highmoor, and the army, the marches, the reinforcements and the map all say so.
TEST_P(CommandCentreScenario, LeavingTheAllianceBringsEverySquadHomeFromItsPlacesAndEveryPageSaysSo) {
    start();
    const int me = server().player().id;
    const auto standsAway = [&](const sandbox::Squad& squad) {
        return squad.owner == me && squad.march == sandbox::REINFORCEMENT &&
               !sandbox::hasMarchOf(server().player(), squad.key);
    };
    const auto awayBefore = std::ranges::count_if(server().realm().squads, standsAway);
    ASSERT_EQ(awayBefore, 3) << "on his field, in an ally's city and at the wonder";

    tap("#allianceButton");
    tap("My alliance");
    tap("Members");
    advance(1s);
    tap("#memberRemove" + std::to_string(me));
    wait("alertDialog");
    tap("Yes");
    waitUntil("his alliance gone", [&] { return !sandbox::allianceOf(server().realm(), me); });
    settle();

    // Only his own field keeps its squad; the other two are on their way home, and no ally stands in Highmoor.
    EXPECT_EQ(std::ranges::count_if(server().realm().squads, standsAway), 1);
    const sandbox::Site home{server().player().cities.at(1).x, server().player().cities.at(1).y};
    EXPECT_FALSE(std::ranges::any_of(server().realm().squads, [&](const sandbox::Squad& squad) {
        return squad.owner != me && squad.place == home && squad.march == sandbox::REINFORCEMENT &&
               !sandbox::hasMarchOf(server().realm().players.at(squad.owner), squad.key);
    }));

    openCentre("Marches");
    shoot("left_alliance_marches");
    const auto shown = texts();
    EXPECT_EQ(std::ranges::count_if(
                  shown, [](const std::string& text) { return text.starts_with("Reinforcements returning from"); }),
              2)
        << PrintToString(shown);
    EXPECT_TRUE(sees("Reinforcements returning from the Wonder\u00a0(lvl\u00a01)"));

    key("back");
    tap("Reinforcements");
    shoot("left_alliance_reinforcements");
    const auto rows = texts();
    EXPECT_EQ(std::ranges::count_if(rows, [](const std::string& text) { return text.starts_with("Troops: "); }), 1)
        << "his field alone: " << PrintToString(rows);
    EXPECT_FALSE(sees("Wonder"));

    key("back");
    tap("Army");
    shoot("left_alliance_army");
    const auto army = texts();
    const auto row =
        std::ranges::find_if(army, [](const std::string& text) { return text.starts_with("Swordsman: "); });
    ASSERT_NE(row, army.end()) << PrintToString(army);
    std::vector<std::string> figures;
    for (auto text = row + 1; text != army.end() && figures.size() < 5; ++text)
        if (!text->empty() && std::ranges::all_of(*text, [](char c) { return std::isdigit(c) || c == ' '; }))
            figures.push_back(*text);
    ASSERT_EQ(figures.size(), 5u) << PrintToString(army);
    EXPECT_EQ(figures[2], "0") << "no allied troops";
    EXPECT_NE(figures[4], "0") << "his own on the march";

    key("back");
    key("back");
    tap("#worldButton");
    wait("worldPanel");
    advance(2s);
    shoot("left_alliance_map");
}

/// A neighbour's army comes at Highmoor while its watchtower stands at one level after another.
TEST_P(CommandCentreScenario, ARaidOnHighmoorTellsAsMuchAsTheWatchtowerSees) {
    start();
    const auto& home = server().player().cities.at(1);
    const sandbox::Site highmoor{home.x, home.y};
    // A stranger's: an ally's march on Highmoor would turn back at its gates.
    const auto* own = sandbox::allianceOf(server().realm(), server().player().id);
    int neighbour = 0;
    for (const auto& [id, player] : server().realm().players) {
        const auto* theirs = sandbox::allianceOf(server().realm(), id);
        if (id != server().player().id && !player.cities.empty() && player.loginId.empty() &&
            (!own || !theirs || theirs->id != own->id))
            neighbour = id;
    }
    ASSERT_NE(neighbour, 0);
    // The veteran's other wars go first, so that the raid is the only march on the page.
    change([&](Turn& turn) {
        sandbox::makePeace(turn);
        sandbox::startRaid(turn, neighbour, sandbox::ATTACK, highmoor, {{1, 8000}, {2, 2000}, {4, 5001}});
    });
    settle();

    struct Step {
        int tower;
        std::vector<std::string> seen;
        std::vector<std::string> unseen;
    };
    // The raider by name, and the place he comes from, from watchtower 4.
    const sandbox::Player& raider = server().realm().players.at(neighbour);
    const std::string who = raider.firstName + " " + raider.lastName;
    const auto& from = raider.cities.begin()->second;
    const std::string where = fmt::format("x: {}; y: {}", from.x, from.y);
    // The troops are told by bands from watchtower 9 (up to 3 000 few, up to 7 500 many) and counted from 12.
    for (const auto& step : std::vector<Step>{
             {0, {"x: ?; y: ?", "Player", "Marshal"}, {"Few", "Many", "A horde", "5 001", who, where}},
             {4, {"Marshal", who, where}, {"x: ?; y: ?", "Few", "Many", "A horde"}},
             {9, {"A horde", "Many", "Few", who, where}, {"2 000", "5 001", "8 000", "x: ?; y: ?"}},
             {12, {"15 001", "2 000", "5 001", "8 000", who, where}, {"Few", "Many", "A horde", "x: ?; y: ?"}},
         }) {
        setWatchtower(step.tower);
        openCentre("Marches");
        // Below the second level the watchtower withholds the raider's name, and the row calls him the enemy.
        if (step.tower < 2) EXPECT_TRUE(sees("The enemy is marching on Highmoor"));
        if (step.tower < 4) {
            shoot("raid_tile_" + std::to_string(step.tower));
            tap("x: ?; y: ?");
            wait("alertDialog");
            EXPECT_TRUE(sees("Upgrade the Watchtower to level 4"));
            tap("Close");
        }
        tap("#open");
        shoot("raid_" + std::to_string(step.tower));
        for (const auto& text : step.unseen) EXPECT_FALSE(sees(text)) << step.tower << ": " << text;
        // The unit rows stand below the marshal.
        for (const auto& text : step.seen) {
            if (!sees(text)) scrollTo(text);
            EXPECT_TRUE(sees(text)) << step.tower << ": " << text;
        }
        if (step.tower == 12) {
            // Down to the unit rows, which a short screen has below its edge.
            scrollTo("Paladin:");
            shoot("raid_12_units");
        }
        for (const auto& text : step.unseen) EXPECT_FALSE(sees(text)) << step.tower << ": " << text;
        for (int step = 0; step < 4 && isOpen("buildingDialog"); ++step) key("back");
    }

    // At arrival Highmoor's troops at home lose, 40 % of their losses (rounded down) go to the hospital, and the
    // raiders carry off stores.
    change([](Turn& turn) { turn.city().resources[sandbox::FOOD] = 500'000; });
    const auto highmoorNow = [&]() -> const sandbox::City& { return server().player().cities.at(1); };
    const auto troops = highmoorNow().units;
    const auto wounded = highmoorNow().wounded;
    const std::size_t reports = server().player().reports.size();
    ASSERT_THAT(UserProxy::queueNotes(), SizeIs(1));
    const auto notice = UserProxy::queueNotes().front();
    const auto task = UserProxy::getNotesTask(notice->cityId, notice->key);
    ASSERT_TRUE(task);
    // Up to half a minute before the raiders arrive, so that what they carry off is measured against the stores of
    // then.
    sleep(std::chrono::seconds(task->timeLeftSecond() - 30));
    std::int64_t left = 0;
    std::map<int, double> stores;
    change([&](Turn& turn) {
        stores = turn.city().resources;
        for (const auto& job : turn.player.jobs)
            if (job.kind == sandbox::MARCH_IN) left = job.ends - turn.now();
    });
    ASSERT_EQ(server().player().reports.size(), reports);
    ASSERT_GT(left, 0);
    advance(std::chrono::seconds(left + 3));
    ASSERT_EQ(server().player().reports.size(), reports + 1);
    const Json report = Json::parse(server().player().reports.back().body);
    EXPECT_EQ(report["rid"], 2) << "lost";
    int lost = 0;
    for (const auto& [unit, count] : troops) {
        const int gone = count - valueAt(highmoorNow().units, unit);
        lost += gone;
        EXPECT_EQ(valueAt(highmoorNow().wounded, unit) - valueAt(wounded, unit), gone * 4 / 10) << unit;
    }
    EXPECT_GT(lost, 0);
    double carried = 0;
    for (const Json& each : report["rss"].items()) {
        carried += each["v"].toNumber();
        // Gone from Highmoor's stores, give or take half a minute of its production and upkeep.
        const int resource = each["rid"].toInt();
        const double taken = valueAt(stores, resource) - valueAt(highmoorNow().resources, resource);
        EXPECT_NEAR(taken, each["v"].toNumber(), 100) << resource;
    }
    EXPECT_GT(carried, 0);
    EXPECT_LT(valueAt(highmoorNow().resources, sandbox::FOOD), 500'000);
    EXPECT_THAT(UserProxy::queueNotes(), IsEmpty());

    // His report says so.
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    shoot("raid_report_row");
    tap(Language::mailShort::youFailsDefence());
    wait("superReportDialog");
    shoot("raid_report");

    // Its Heal leads to the hospital, which holds the wounded swordsmen.
    scrollTo("#reportHeal");
    tap("#reportHeal");
    wait("buildingDialog");
    shoot("raid_hospital");
    EXPECT_TRUE(sees("/" + MathEX::numberToString(valueAt(highmoorNow().wounded, 1), false)));
}

/// A second player with a login, out of the veteran's alliance, is spied on from his city's pop-up: many spies get
/// through and see his stores and troops, a single one is caught and dies; each side has its report, and he reads his.
TEST_P(CommandCentreScenario, SpiesAtAPlayersCitySeeHisStoresAndTroopsOrDieAndBothSidesAreTold) {
    start();
    const int veteran = server().player().id;
    MobileData::setUUID("spied-on");
    start();
    const int spiedOn = server().player().id;
    ASSERT_NE(spiedOn, veteran);
    server().change(spiedOn, [](Turn& turn) {
        if (const auto* alliance = sandbox::allianceOf(turn.realm, turn.player.id)) {
            sandbox::dismiss(turn.realm, turn.realm.alliances.at(alliance->id), turn.player.id);
        }
        sandbox::makePeace(turn);
        // A name and a city of his own, by which the veteran's reports tell him.
        turn.player.firstName = "Ysolde";
        turn.player.lastName = "Marrow";
        turn.city().name = "Greyfen";
        turn.city().units[SPY] = 50;
        turn.player.reports.clear();
    });
    const sandbox::Site target{server().realm().players.at(spiedOn).cities.at(1).x,
                               server().realm().players.at(spiedOn).cities.at(1).y};
    MobileData::resetUUID();
    start();
    ASSERT_EQ(server().player().id, veteran);
    change(sandbox::makePeace);

    const auto reportsOf = [&](int id) { return server().realm().players.at(id).reports; };
    const auto spyOn = [&](int spies, const std::string& name) {
        change([&](Turn& turn) { turn.city().units[SPY] = spies; });
        if (!isOpen("worldPanel")) {
            tap("#worldButton");
            wait("worldPanel");
            settle();
        }
        tap(fmt::format("@{},{}", target.x, target.y));
        wait("otherCityDialog");
        tap("Scout");
        wait("attackDialog");
        tap("Next");
        tap("Choose");
        shoot(name + "_units");
        tap("#sendMarch");
        EXPECT_FALSE(isOpen("attackDialog"));
        const auto jobs = sandbox::jobsOf(server().player(), sandbox::MARCH_OUT);
        EXPECT_THAT(jobs, SizeIs(1));
        if (jobs.empty()) return std::string();
        const std::string key = jobs.front()->target;
        const auto way = std::chrono::seconds(jobs.front()->duration);
        const std::size_t mine = reportsOf(veteran).size();
        const std::size_t theirs = reportsOf(spiedOn).size();
        sleep(way + 1s);
        EXPECT_EQ(reportsOf(veteran).size(), mine + 1);
        EXPECT_EQ(reportsOf(spiedOn).size(), theirs + 1) << "he is told as well";
        return key;
    };

    // Many: his four stores and his troops at home, and they come home.
    const std::string through = spyOn(5000, "spies_many");
    ASSERT_FALSE(through.empty());
    Json report = Json::parse(reportsOf(veteran).back().body);
    EXPECT_EQ(report["p"], sandbox::SPIED);
    EXPECT_EQ(report["rid"], sandbox::WON);
    EXPECT_EQ(report["rss"].size(), 4u);
    EXPECT_THAT(report["def"]["unt"].items(), Not(IsEmpty()));
    EXPECT_EQ(Json::parse(reportsOf(spiedOn).back().body)["p"], sandbox::SPIED_ON);
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    shoot("spies_many_reports");
    // His mailbox holds an older scouting report of another city.
    tap("Greyfen");
    wait("superReportDialog");
    shoot("spies_many_report");
    EXPECT_TRUE(sees("Ysolde Marrow"));
    EXPECT_TRUE(sees(Language::battleReportDialog::spyResultLabel()));
    EXPECT_TRUE(sees(Language::battleReportDialog::enemyTroops()));
    PanelManager::closeAllDialog();
    settle();
    // Back home, every one of them: getting through costs nothing.
    if (const auto* leg = legOf(through)) sleep(std::chrono::seconds(leg->duration) + 1s);
    EXPECT_FALSE(findIf(server().realm().squads, [&](const auto& each) { return each.key == through; }));
    EXPECT_EQ(valueAt(server().player().cities.at(1).units, SPY), 5000);

    // One: caught, and dead.
    const std::string caught = spyOn(1, "spies_one");
    report = Json::parse(reportsOf(veteran).back().body);
    EXPECT_EQ(report["rid"], sandbox::LOST);
    EXPECT_EQ(report["atc"]["unt"][0]["d"], 1);
    EXPECT_TRUE(report["rss"].items().empty());
    EXPECT_FALSE(findIf(server().realm().squads, [&](const auto& each) { return each.key == caught; }));
    EXPECT_EQ(valueAt(server().player().cities.at(1).units, SPY), 0);

    // He reads both: spied on, then the spy he caught.
    MobileData::setUUID("spied-on");
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    shoot("spied_on_reports");
    EXPECT_TRUE(sees(Language::mailShort::youNotDetectSpy()));
    EXPECT_TRUE(sees(Language::mailShort::youDetectSpy()));
    tap(Language::mailShort::youDetectSpy());
    wait("superReportDialog");
    shoot("spied_on_caught");
    MobileData::resetUUID();
}

/// A raid on the veteran's second city is seen only by a watchtower of level 10 in his first.
TEST_P(CommandCentreScenario, ANoticeOnASecondCityStaysHiddenBelowWatchtowerTen) {
    start();
    const auto& home = server().player().cities.at(1);
    // The nearest empty land, ring by ring.
    std::optional<sandbox::Site> site;
    for (int ring = 1; ring <= 12 && !site; ++ring) {
        for (int dy = -ring; dy <= ring && !site; ++dy) {
            for (int dx = -ring; dx <= ring && !site; ++dx) {
                const sandbox::Site at{home.x + dx, home.y + dy};
                if (std::max(std::abs(dx), std::abs(dy)) == ring &&
                    sandbox::landAt(server().realm(), at).type == sandbox::WASTELAND &&
                    !sandbox::cityAt(server().realm(), at).city) {
                    site = at;
                }
            }
        }
    }
    ASSERT_TRUE(site);
    int neighbour = 0;
    for (const auto& [id, player] : server().realm().players) {
        if (id != server().player().id && !player.cities.empty() && player.loginId.empty()) neighbour = id;
    }
    ASSERT_NE(neighbour, 0);
    setWatchtower(9);
    // The veteran's other wars go first, so that the raid is the only march that could show.
    change([&](Turn& turn) {
        sandbox::makePeace(turn);
        auto& lowmoor = sandbox::foundCity(turn, 2, "Lowmoor", *site);
        if (sandbox::topLevel(turn.rules, lowmoor, COMMAND_CENTRE) == 0) {
            sandbox::addBuilding(turn, lowmoor, COMMAND_CENTRE, 1);
        }
        sandbox::startRaid(turn, neighbour, sandbox::ATTACK, *site, {{1, 500}});
    });
    settle();

    // Into Lowmoor by its cell on the map.
    tap("#worldButton");
    wait("worldPanel");
    settle();
    tap(fmt::format("@{},{}", site->x, site->y));
    wait("myLocationViewDialog");
    tap("View");
    waitForCity();
    ASSERT_EQ(CityProxy::cityId(), 2);

    for (const int level : {9, 10}) {
        setWatchtower(level);
        settle();
        tap("#marchTab");
        advance(1s);
        const bool seen = level >= 10;
        // The HUD's count of what comes at him.
        EXPECT_EQ(sees("1 " + Language::attackPanel::inputAttack(0)), seen) << level << testing::PrintToString(texts());
        tap("#marchTab");
        advance(1s);

        openCentre("Marches");
        shoot("second_city_raid_" + std::to_string(level));
        EXPECT_EQ(sees(Language::marchTab::noUnitsOnMarch()), !seen) << level;
        EXPECT_EQ(sees("x: "), seen) << level;
        for (int step = 0; step < 4 && isOpen("buildingDialog"); ++step) key("back");
    }
}

/// A neighbour's captain in a helmet comes at Highmoor: his card has no armour below the watchtower's level for it,
/// and his helmet above it.
TEST_P(CommandCentreScenario, AnAttackersMarshalCardShowsHisArmourOnlyToAWatchtowerThatSeesIt) {
    start();
    const auto& home = server().player().cities.at(1);
    const sandbox::Site highmoor{home.x, home.y};
    int neighbour = 0;
    for (const auto& [id, player] : server().realm().players) {
        const auto* theirs = sandbox::allianceOf(server().realm(), id);
        if (id != server().player().id && !player.cities.empty() && player.loginId.empty() &&
            !player.marshals.empty() &&
            (!theirs || theirs != sandbox::allianceOf(server().realm(), server().player().id)))
            neighbour = id;
    }
    ASSERT_NE(neighbour, 0);
    int refusal = 0;
    change([&](Turn& turn) {
        // The veteran's other wars go first, so that this march is the first that the page lists.
        sandbox::makePeace(turn);
        sandbox::Player& them = turn.realm.players.at(neighbour);
        sandbox::Marshal& captain = them.marshals.front();
        captain.worn = {{turn.newKey(), 18}};
        sandbox::City& city = them.cities.begin()->second;
        city.units[1] = std::max(valueAt(city.units, 1), 30);
        Turn theirs(turn.rules, turn.realm, them);
        if (them.updated < turn.now()) sandbox::advance(theirs, turn.now());
        try {
            sandbox::startMarch(theirs, {.cityId = city.id,
                                         .type = sandbox::ATTACK,
                                         .marshal = captain.id,
                                         .target = highmoor,
                                         .units = {{1, 30}}});
        } catch (const sandbox::Refused& refused) {
            refusal = int(refused.reason);
        }
    });
    ASSERT_EQ(refusal, 0);
    settle();

    const auto openCard = [&] {
        openCentre("Marches");
        tap("#open");
        scrollTo("#marshalPortrait");
        tap("#marshalPortrait");
        wait("selectMarshalDialog");
        const auto* card = findPanel<SelectMarshalDialog>("selectMarshalDialog");
        if (!card) throw std::logic_error("no marshal's card");
        return card->data();
    };
    const auto wornOn = [](const SelectMarshalDialogData& data) {
        std::vector<int> ids;
        const auto marshal = SelectMarshalDialog::marshalOf(data);
        for (const auto& [slot, piece] : marshal->armors) {
            if (piece) ids.push_back(piece->id);
        }
        return ids;
    };
    const auto closeAll = [&] {
        for (int step = 0; step < 5 && (isOpen("buildingDialog") || isOpen("selectMarshalDialog")); ++step) key("back");
    };

    // His name, but not what he wears.
    setWatchtower(9);
    const auto unseen = openCard();
    shoot("attacker_marshal_unseen");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(unseen.armors));
    EXPECT_THAT(wornOn(unseen), IsEmpty());
    key("back");
    EXPECT_FALSE(isOpen("selectMarshalDialog"));
    EXPECT_TRUE(isOpen("buildingDialog"));
    closeAll();

    setWatchtower(12);
    const auto seen = openCard();
    shoot("attacker_marshal_seen");
    EXPECT_FALSE(std::holds_alternative<std::monostate>(seen.armors));
    EXPECT_THAT(wornOn(seen), ElementsAre(18));
    EXPECT_TRUE(sees("Kettle Hat") || sees("+3%"));
    closeAll();
}

// The squad on Rowan's own field names him on both sides, at one level, also after he has risen one.
TEST_P(CommandCentreScenario, HisSquadOnHisOwnFieldShowsHimAtOneLevelAfterALevelUp) {
    start();
    const std::string before = std::to_string(server().player().level);
    change([](Turn& turn) { turn.player.level += 1; });
    settle();
    const std::string after = std::to_string(server().player().level);
    openCentre("Reinforcements");
    shoot("reinforcements_level_up");
    const auto shown = texts();
    EXPECT_EQ(std::ranges::count(shown, before), 0) << "a level from before the rise";
    // His own name on the left of every row, and again on the right of his field's.
    const auto rows = std::ranges::count(shown, "[HMR] " + server().player().firstName);
    EXPECT_GT(std::ranges::count(shown, after), rows);
}

/// A player who has just begun.
class NewPlayersCentre : public Scenario {
protected:
    NewPlayersCentre()
        : Scenario({.player = NEW, .prepare = [](Turn& turn) {
                        // Past the tutorial, with a command centre and no troops.
                        for (const Json& quest : turn.rules["quests"].items()) {
                            turn.player.questsDone.insert(quest["id"].toInt());
                        }
                        turn.player.quests.clear();
                        turn.player.tutorialStep = 1000;
                        turn.player.tutorialComplete = true;
                        if (sandbox::topLevel(turn.rules, turn.city(), COMMAND_CENTRE) == 0) {
                            sandbox::addBuilding(turn, turn.city(), COMMAND_CENTRE, 1);
                        }
                        for (auto& [id, city] : turn.player.cities) city.units.clear();
                    }}) {}
};

TEST_F(NewPlayersCentre, TheArmyPageShowsItsPlug) {
    start();
    // The start shows the news and the day's free spin; both step aside for the city.
    for (const char* dialog : {"newsDialog", "roleteDialog", "newsDialog"}) {
        if (isOpen(dialog)) key("back");
    }
    tap("@" + std::to_string(COMMAND_CENTRE));
    wait("buildingDialog");
    tap("Army");
    advance(1200ms);
    saveShot("command_centre_new_player_army");
    EXPECT_TRUE(sees("You have no army yet"));
}

/// The pages of the command centre that a flood of marches and squads reaches, as they stand.
template <class Page>
Page* centrePage() {
    for (auto* panel : PanelManager::getPanel("buildingDialog")) {
        auto* dialog = dynamic_cast<BuildingDialog*>(panel);
        for (int index = 0; dialog && index < dialog->tabCount(); ++index) {
            if (auto* page = dynamic_cast<Page*>(dialog->pageAt(index))) return page;
        }
    }
    return nullptr;
}

class Flood : public Scenario {};

// A hostile server's messages of more marches, reinforcements and allies' squads than the client keeps leave the newest
// of each at its most, with a line in the log, and the army, reinforcements and marches pages and the HUD show those.
TEST_F(Flood, TheNewestMarchesAndSquadsStayAtTheMostAndThePagesShowThem) {
    constexpr int MORE = 150;
    start();
    tap("#marchTab");
    tap("@" + std::to_string(COMMAND_CENTRE));
    wait("buildingDialog");
    // Each page stays behind the list of pages, listening, once it has been shown.
    for (const char* page : {"Army", "Reinforcements", "Marches"}) {
        if (!sees(page)) key("back");
        tap(page);
    }
    const auto unitsOf = [](int count) { return Json::array({Json::object({{"uid", 1}, {"c", count}, {"l", 1}})}); };
    const auto flood = [&](const std::string& command, std::size_t most, const std::function<Json(int)>& row) {
        Json rows = Json::array();
        for (int number = 0; number < static_cast<int>(most) + MORE; ++number) rows.push(row(number));
        push(Json::object({{"e", command}, {command.substr(0, 3), rows}}));
    };
    flood("mrq.add", MarchManager::MAX_MARCHES, [&](int number) {
        return Json::object({{"cid", 1},
                             {"mkk", fmt::format("flood{}", number)},
                             {"mid", 1},
                             {"d", 1},
                             {"t", 3000 + number},
                             {"s", 9000},
                             {"unt", unitsOf(1)},
                             {"lcn", Json::object({{"lid", 3}, {"lx", 60}, {"ly", 60}, {"ln", "Stead"}})}});
    });
    flood("rnf.add", MarchManager::MAX_REINFORCEMENTS, [&](int number) {
        return Json::object({{"rkk", fmt::format("help{}", number)},
                             {"cid", 1},
                             {"unt", unitsOf(2)},
                             {"rnl", Json::object({{"lid", 3}, {"lx", 61}, {"ly", 60}})},
                             {"usr", Json::object({{"uid", 5001}, {"fn", "Ally"}})}});
    });
    const auto& home = server().player().cities.at(1);
    flood("def.add", MarchManager::MAX_DEFENCES, [&](int number) {
        return Json::object({{"dkk", fmt::format("ally{}", number)},
                             {"cur", Json::object({{"lid", 3}, {"lx", home.x}, {"ly", home.y}})},
                             {"dfl", Json::object({{"lx", 70}, {"ly", 40}})},
                             {"unt", unitsOf(3)},
                             {"usr", Json::object({{"uid", 5002}, {"fn", "Ally"}})}});
    });
    advance(1s);

    const auto& marches = UserProxy::queueMarch();
    ASSERT_EQ(marches.size(), MarchManager::MAX_MARCHES);
    EXPECT_EQ(marches.front()->key, fmt::format("flood{}", MORE));
    ASSERT_EQ(UserProxy::listReinforce().size(), MarchManager::MAX_REINFORCEMENTS);
    EXPECT_EQ(UserProxy::listReinforce().front()->key, fmt::format("help{}", MORE));
    ASSERT_EQ(UserProxy::listDefence().size(), MarchManager::MAX_DEFENCES);
    for (const auto* what : {"marches", "reinforcements", "defending squads"})
        EXPECT_THAT(Logger::text(), HasSubstr(fmt::format(" {} beyond the 1000 kept", what))) << what;

    // Each page and the HUD's drawer read the kept ones.
    const auto* onTheWay = centrePage<MarchTab>();
    ASSERT_TRUE(onTheWay);
    std::vector<std::string> rows;
    for (const auto& tile : onTheWay->tiles())
        if (tile->parent() && !tile->isNotes()) rows.push_back(tile->key());
    ASSERT_EQ(rows.size(), MarchManager::MAX_MARCHES);
    EXPECT_EQ(rows.front(), marches.front()->key);
    EXPECT_EQ(rows.back(), marches.back()->key);
    const auto* army = centrePage<MyMilitaryTab>();
    ASSERT_TRUE(army);
    ArmyCounts all;
    for (const auto& row : army->rows()) {
        all.add(&ArmyCounts::onTheWay, row->counts().onTheWay);
        all.add(&ArmyCounts::reinforcements, row->counts().reinforcements);
        all.add(&ArmyCounts::allies, row->counts().allies);
    }
    EXPECT_GE(all.onTheWay, static_cast<int>(MarchManager::MAX_MARCHES));
    EXPECT_GE(all.reinforcements, 2 * static_cast<int>(MarchManager::MAX_REINFORCEMENTS));
    EXPECT_GE(all.allies, 3 * static_cast<int>(MarchManager::MAX_DEFENCES));
    const auto* squads = centrePage<AlliesTab>();
    ASSERT_TRUE(squads);
    EXPECT_EQ(squads->reinforcementTiles().size(), MarchManager::MAX_REINFORCEMENTS);
    saveShot("command_centre_flood_marches");
    // The drawer, under the dialog until then, counts the kept marches as the dialog closes.
    for (int step = 0; step < 4 && isOpen("buildingDialog"); ++step) key("back");
    advance(1s);
    namespace Words = Language::attackPanel;
    const int most = static_cast<int>(MarchManager::MAX_MARCHES);
    EXPECT_TRUE(
        sees(fmt::format("{} {}", most, MathEX::numeral(most, Words::attack(0), Words::attack(1), Words::attack(2)))))
        << PrintToString(texts());
}

} // namespace
} // namespace qm::test
