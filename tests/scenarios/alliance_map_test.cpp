#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/scene.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_proxy.hpp"
#include "game/protocol/records/alliance.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/contests.hpp"
#include "support/scenario/scenario.hpp"
#include "view/scenes/alliance/alliance_emblems.hpp"
#include "view/scenes/alliance/alliance_marsh.hpp"
#include "view/scenes/alliance/alliance_view.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/alliance/alliance_world_panel.hpp"
#include "view/scenes/alliance/cities_map.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/alliance/gexagone_hint.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"

#include <fmt/format.h>

#include <iostream>

namespace qm::test {
namespace {

using namespace testing;

constexpr int TEMPLE = 11;
constexpr int WONDER = 12;
constexpr int OBELISK = 13;

/// The veteran on the alliance map, opened from the world map's navigation panel.
class AllianceMap : public Scenario, public WithParamInterface<PixelSize> {
protected:
    AllianceMap() : Scenario({.size = GetParam()}) {}

    std::string screen() const { return fmt::format("{}x{}", GetParam().width, GetParam().height); }

    void openMap(const std::function<void(sandbox::Turn&)>& before = {}) {
        start();
        if (before) change(before);
        tap("#worldButton");
        wait("worldPanel");
        advance(2s);
        sent();
        tap("#allianceMapButton");
        wait(Panels::ALLIANCE_WORLD.name);
        advance(3s);
    }
    AllianceView& view() {
        for (auto* panel : PanelManager::getPanel(Panels::ALLIANCE_WORLD.name)) {
            if (auto* host = dynamic_cast<AllianceWorldPanel*>(panel); host && host->world() && host->world()->view())
                return *host->world()->view();
        }
        throw std::logic_error("The alliance map is not open");
    }
    /// The hexes in view, by hex key.
    std::vector<ImageGexagone*> hexes() {
        std::vector<ImageGexagone*> found;
        const auto& range = view().gexagones()->range();
        for (int column = range.firstColumn; column < range.endColumn; ++column) {
            for (int row = range.firstRow; row < range.endRow; ++row) {
                if (auto* hex = view().gexagones()->gexagoneAt(column, row)) found.push_back(hex);
            }
        }
        return found;
    }
    /// `held` asks for a place that an alliance holds; `alliance`, when not 0, for one that this alliance holds.
    ImageGexagone* siteOnScreen(int type, bool held, int alliance = 0) {
        const auto bounds = display().stage().localBounds().inflated(-120, -120);
        for (auto* hex : hexes()) {
            const auto& cell = *hex->cell();
            if (cell.type != type || !hex->icon() || !bounds.contains(centreOf(*hex->icon()))) continue;
            if (alliance != 0 && !(cell.alliance && cell.alliance->id == alliance)) continue;
            if (!held || (cell.alliance && cell.alliance->id > 0)) return hex;
        }
        return nullptr;
    }
    static Point centreOf(const DisplayObject& object) { return object.boundsIn(nullptr).center(); }
    /// Drags the map until that world place is near the middle of the screen.
    void bringIntoView(Point place) {
        const auto middle = display().stage().localBounds().center();
        for (int step = 0; step < 20; ++step) {
            const auto pixel = AllianceWorld::worldCoordsToPixels(int(place.x), int(place.y));
            const auto& scene = *view().scene();
            const auto away =
                Point(scene.x() + pixel.x * scene.scaleX(), scene.y() + pixel.y * scene.scaleX()) - middle;
            if (std::abs(away.x) < 150 && std::abs(away.y) < 150) break;
            drag(middle, middle - Point(std::clamp(away.x, -400.0, 400.0), std::clamp(away.y, -400.0, 400.0)));
            advance(1s);
        }
    }
    static int queueDirection(const std::string& key) {
        for (const auto& march : UserProxy::queueMarch()) {
            if (march->key == key) return march->direction;
        }
        return 0;
    }
    ImageGexagone* hexAt(Point place) {
        for (auto* hex : hexes()) {
            if (hex->cell()->worldX == place.x && hex->cell()->worldY == place.y && hex->cell()->type != 14) return hex;
        }
        return nullptr;
    }
    /// Brings a place of that type into view by dragging the map, and gives its hex.
    ImageGexagone& findSite(int type, bool held = false, int alliance = 0) {
        const std::vector<Point> steps{{-400, 0}, {0, -400}, {400, 0},  {400, 0},  {0, 400},  {0, 400},
                                       {-400, 0}, {-400, 0}, {-400, 0}, {0, -400}, {0, -400}, {0, -400}};
        const Point middle = display().stage().localBounds().center();
        for (const auto& step : steps) {
            if (auto* hex = siteOnScreen(type, held, alliance)) return *hex;
            drag(middle, middle + step);
            advance(1s);
        }
        if (auto* hex = siteOnScreen(type, held, alliance)) return *hex;
        throw std::logic_error(fmt::format("No place of type {} near the city", type));
    }
};

/// The hex at the heart of the domain that a hex belongs to, or the hex itself.
Point heartOf(const model::AllianceLocation& hex) {
    return hex.isChild ? Point(hex.parentX, hex.parentY) : Point(hex.locationX, hex.locationY);
}

TEST_P(AllianceMap, OpensWithOneRequestOnDomainsBorderedAtTheirRims) {
    openMap();
    EXPECT_EQ(std::ranges::count(sentNames(), "act.alm"), 1);
    pinch(0.2);
    advance(3s);
    const auto all = hexes();
    ASSERT_GT(all.size(), 30U);
    int held = 0;
    for (const auto* hex : all) {
        const auto& cell = *hex->cell();
        ASSERT_NE(cell.type, 0) << "hex " << hex->key() << " never came";
        if (cell.colorId != 0) ++held;
        // A border runs on every side but toward a hex of the same alliance, one above 0, or of the same domain:
        // nobody's land is parted from itself too.
        const auto round = GameUtils::getRound(hex->sectorX(), hex->sectorY());
        for (std::size_t side = 0; side < round.size(); ++side) {
            const auto hash = round[side].find('#');
            const auto neighbour = AllianceProxy::allianceMapGetData(std::stoi(round[side].substr(0, hash)),
                                                                     std::stoi(round[side].substr(hash + 1)));
            if (neighbour->type == 0) continue;
            const bool oneAlliance = cell.alliance && neighbour->alliance && cell.alliance->id > 0 &&
                                     cell.alliance->id == neighbour->alliance->id;
            EXPECT_EQ(cell.border[side] == '1', !oneAlliance && heartOf(cell) != heartOf(*neighbour))
                << hex->key() << " toward " << round[side];
        }
    }
    EXPECT_GT(held, 0);
    saveShot("alliance_map_" + screen());
}

TEST_P(AllianceMap, ShowsTheHoldersEmblemsInTheirColours) {
    // The realm leaves the temple free: the Gilded Hand takes it.
    openMap([](sandbox::Turn& turn) {
        auto temple = sandbox::landAt(turn.realm, {0, 0});
        temple.alliance = 3;
        temple.since = turn.now();
        turn.realm.world.changes[sandbox::cellKey(temple.site)] = temple;
    });
    pinch(0.2);
    advance(3s);
    for (const int type : {TEMPLE, WONDER, OBELISK}) {
        SCOPED_TRACE(type);
        auto& hex = findSite(type, true);
        advance(2s);
        const auto& cell = *hex.cell();
        const auto& alliance = server().realm().alliances.at(cell.alliance->id);
        EXPECT_EQ(sandbox::landAt(server().realm(), {cell.worldX, cell.worldY}).alliance, alliance.id);
        EXPECT_EQ(cell.colorId, alliance.color);
        EXPECT_NE(hex.emblem(), nullptr);
        saveShot(fmt::format("alliance_map_site_{}_{}", type, screen()));
    }
    // One picture an emblem, whatever the number of hexes that show it.
    EXPECT_LE(view().emblems()->size(), server().realm().alliances.size());
}

TEST_P(AllianceMap, TheOwnCityLiesAboveTheMembersWhomTheSettingHides) {
    openMap();
    auto& cities = *view().cities();
    const auto alliance = UserProxy::alliance();
    ASSERT_TRUE(alliance);
    EXPECT_EQ(cities.members().size(), alliance->listMember.size() - 1);
    EXPECT_EQ(cities.childIndex(cities.myCity()), cities.numChildren() - 1);
    saveShot("alliance_map_cities_" + screen());

    GameProxy::settings().setCitiesAllianceMap(false);
    advance(1s);
    EXPECT_TRUE(cities.members().empty());
    EXPECT_FALSE(Json::parse(server().player().settings)["amc"].toBool());
    GameProxy::settings().setCitiesAllianceMap(true);
    advance(1s);
    EXPECT_EQ(cities.members().size(), alliance->listMember.size() - 1);
    EXPECT_EQ(cities.childIndex(cities.myCity()), cities.numChildren() - 1);
    EXPECT_TRUE(Json::parse(server().player().settings)["amc"].toBool());
}

TEST_P(AllianceMap, ATapOnAWonderAsksForItsPopUpAndTheOwnCityOpensTheCity) {
    openMap();
    auto& wonder = findSite(WONDER);
    const std::string place = fmt::format("x: {}; y: {}", wonder.cell()->worldX, wonder.cell()->worldY);
    tap(centreOf(*wonder.icon()));
    wait("wonderLocationDialog");
    EXPECT_TRUE(sees(place)) << testing::PrintToString(texts());
    // A tap on the dim area beside the pop-up closes it.
    tap(Point(5, 5));
    settle();
    EXPECT_FALSE(isOpen("wonderLocationDialog"));

    // Back to the city, a drag at a time.
    const auto middle = display().stage().localBounds().center();
    for (int step = 0; step < 12; ++step) {
        const auto away = centreOf(*view().cities()->myCity()) - middle;
        if (std::abs(away.x) < 200 && std::abs(away.y) < 200) break;
        drag(middle, middle - Point(std::clamp(away.x, -400.0, 400.0), std::clamp(away.y, -400.0, 400.0)));
        advance(1s);
    }
    tap(centreOf(*view().cities()->myCity()));
    wait("cityPanel");
    EXPECT_FALSE(PanelManager::isOpen(Panels::ALLIANCE_WORLD.name));
}

TEST_P(AllianceMap, AHoverOverAWonderShowsItsHint) {
    openMap();
    auto& wonder = findSite(WONDER, true);
    hover(centreOf(*wonder.icon()));
    ASSERT_NE(wonder.hint(), nullptr);
    const auto& cell = *wonder.cell();
    EXPECT_TRUE(sees(fmt::format("x: {}; y: {}", cell.worldX, cell.worldY)));
    EXPECT_TRUE(sees(fmt::format("[{}] ", cell.alliance->tag)));
    saveShot("alliance_map_hint_" + screen());
    hover(display().stage().localBounds().center() + Point(0, 300));
    EXPECT_EQ(wonder.hint(), nullptr);
}

TEST_P(AllianceMap, DrawsAReinforcementWalkingToAWonderAndHome) {
    openMap();
    change(sandbox::makePeace); // so that this march is the only one on the map
    // A reinforcement goes only to a place of the player's own alliance.
    ASSERT_TRUE(UserProxy::alliance());
    auto& wonder = findSite(WONDER, true, UserProxy::alliance()->id);
    const sandbox::Site target{wonder.cell()->worldX, wonder.cell()->worldY};
    std::string squad;
    change([&](sandbox::Turn& turn) {
        const auto& units = turn.city().units;
        const auto first = std::ranges::find_if(units, [](const auto& entry) { return entry.second >= 10; });
        ASSERT_NE(first, units.end());
        squad =
            sandbox::startMarch(turn, {.type = sandbox::REINFORCEMENT, .target = target, .units = {{first->first, 10}}})
                .key;
    });
    advance(2s);
    ASSERT_EQ(view().marches()->figures().size(), 1U);
    const auto& march = dynamic_cast<AllianceMarsh&>(*view().marches()->figures().front());
    ASSERT_NE(march.line(), nullptr);
    EXPECT_FALSE(march.line()->tiles().empty());
    const auto start = march.army()->position();
    saveShot("alliance_map_march_" + screen());

    // Halfway at half time, on the server's clock too.
    const auto task = UserProxy::getMarchTask(model::MAIN_CITY, march.key());
    ASSERT_TRUE(task);
    const int total = task->totalTimeSecond();
    sleep(std::chrono::seconds(total / 2));
    const auto half = march.army()->position();
    const auto end = AllianceWorld::worldCoordsToPixels(target.x, target.y);
    EXPECT_NEAR(distance(start, half), distance(half, end), 20);
    EXPECT_TRUE(sandbox::hasMarchOf(server().player(), squad));

    // A reinforcement stands at its target until it is called back, and its army waits there. The way's last
    // seconds are watched, in which the army walks up to the target.
    sleep(std::chrono::seconds(task->timeLeftSecond() - 5));
    advance(8s);
    EXPECT_FALSE(sandbox::hasMarchOf(server().player(), squad));
    ASSERT_EQ(view().marches()->figures().size(), 1U);
    const auto& standing = dynamic_cast<AllianceMarsh&>(*view().marches()->figures().front());
    EXPECT_LT(distance(standing.armyGoal(), end), 20);
}

TEST_P(AllianceMap, AnAttackOnAFreeWonderTurnsHomeAndItsLineGoesWithIt) {
    openMap();
    change(sandbox::makePeace); // so that this march is the only one on the map
    // The Lantern of Ash, which nobody holds but free lances; an army far stronger than theirs beats them and turns
    // home.
    const sandbox::Site wonder{150, 260};
    ASSERT_EQ(sandbox::landAt(server().realm(), wonder).alliance, 0);
    change([&](sandbox::Turn& turn) {
        constexpr int PALADIN = 4;
        turn.city().units[PALADIN] = 1500;
        sandbox::startMarch(turn, {.target = wonder, .units = {{PALADIN, 1500}}});
    });
    advance(2s);
    ASSERT_EQ(view().marches()->figures().size(), 1U);
    const auto key = view().marches()->figures().front()->key();
    const auto march = [&]() -> const AllianceMarsh& {
        return dynamic_cast<const AllianceMarsh&>(*view().marches()->figures().front());
    };
    const auto arrow = [&] {
        const auto& tiles = march().line()->tiles();
        return tiles.empty() ? Texture() : tiles.begin()->second->texture();
    };
    const auto outward = arrow();
    const auto task = UserProxy::getMarchTask(model::MAIN_CITY, key);
    ASSERT_TRUE(task);
    const auto home = AllianceWorld::worldCoordsToPixels(int(CityProxy::position().x), int(CityProxy::position().y));
    const auto target = AllianceWorld::worldCoordsToPixels(wonder.x, wonder.y);

    // At its arrival it fights and turns home, under the other arrow, from the wonder.
    sleep(std::chrono::seconds(task->totalTimeSecond() - 5));
    waitUntil(
        "the way home", [&] { return queueDirection(key) == model::QueueMarch::DIRECTION_BACKWARD; },
        std::chrono::seconds(task->totalTimeSecond() + 30));
    advance(2s);
    EXPECT_NE(arrow(), outward);
    EXPECT_LT(distance(march().armyGoal(), target), distance(march().armyGoal(), home));
    saveShot("alliance_map_homeward_" + screen());
    EXPECT_FALSE(march().line()->tiles().empty());

    // Home, the queue lets it go and its line with it.
    sleep(std::chrono::seconds(task->totalTimeSecond() - 10));
    waitUntil(
        "the march's end", [&] { return view().marches()->figures().empty(); },
        std::chrono::seconds(task->totalTimeSecond() + 30));
    EXPECT_TRUE(UserProxy::queueMarch().empty());
}

TEST_P(AllianceMap, AWonderTakenInItsCompetitionShowsThePactEffectWhenTheTruceBegins) {
    start();
    // The first competition of a free wonder to end.
    const auto [site, ends, now] = firstCompetitionToEnd(*this, 120);
    ASSERT_GT(ends, 0);
    sleep(std::chrono::seconds(ends - now - 60));
    tap("#worldButton");
    wait("worldPanel");
    tap("#allianceMapButton");
    wait(Panels::ALLIANCE_WORLD.name);
    advance(2s);
    bringIntoView({double(site.x), double(site.y)});
    auto* wonder = hexAt({double(site.x), double(site.y)});
    ASSERT_NE(wonder, nullptr);
    EXPECT_EQ(wonder->cell()->state, sandbox::COMPETITION);
    EXPECT_EQ(wonder->cell()->time, ends);
    EXPECT_FALSE(wonder->showsPactEffect());

    // The Wardens of Highmoor take it in its competition; their truce begins as it ends.
    change([&](sandbox::Turn& turn) { sandbox::takePlace(turn.rules, turn.realm, site, 2, turn.now()); });
    ASSERT_EQ(sandbox::landAt(server().realm(), site).since, ends);
    sent();
    server().takeAnswers();
    waitUntil(
        "the truce", [&] { return wonder->showsPactEffect(); }, 120s);
    EXPECT_THAT(sentNames(), Contains("act.ali"));
    std::vector<std::string> answered;
    for (const Json& answer : server().takeAnswers()) answered.push_back(answer["e"].text());
    EXPECT_THAT(answered, Contains("lcn.inf")) << "the answer brought the truce";
    EXPECT_EQ(wonder->cell()->state, sandbox::TRUCE);
    EXPECT_EQ(sandbox::landAt(server().realm(), site).alliance, 2);
    advance(2s);
    // Its domain took the holder's colour with it, without a reopening.
    const int colour = server().realm().alliances.at(2).color;
    EXPECT_EQ(wonder->cell()->colorId, colour);
    for (const auto& key : GameUtils::getRound(wonder->sectorX(), wonder->sectorY())) {
        const auto hash = key.find('#');
        const auto near =
            AllianceProxy::allianceMapGetData(std::stoi(key.substr(0, hash)), std::stoi(key.substr(hash + 1)));
        EXPECT_EQ(near->colorId, colour) << key;
        EXPECT_NE(near->border, "000000") << key << " lies at the domain's rim";
    }
    saveShot("alliance_map_truce_" + screen());
}

TEST_P(AllianceMap, TwentyOpeningsLeaveWhatOneLeaves) {
    start();
    const auto visit = [&] {
        tap("#worldButton");
        wait("worldPanel");
        advance(2s);
        // Into new sectors and back, so that the sectors made on the way are ended on the way too.
        drag({600, 500}, {100, 500});
        advance(1s);
        drag({100, 500}, {600, 500});
        advance(2s);
        tap("#allianceMapButton");
        wait(Panels::ALLIANCE_WORLD.name);
        advance(2s);
        drag({500, 500}, {200, 300});
        advance(1s);
        tap("#cityButton");
        waitForCity();
        advance(5s);
    };
    // The city's walkers and the world map's places bring pictures into the cache as they first show, a few hundred
    // kilobytes in all; an opening that kept the alliance map's atlas would add megabytes each time, and one that
    // kept its emblems would keep their pictures' objects too.
    expectTwentyVisitsLeaveWhatOneLeaves(visit);
}

INSTANTIATE_TEST_SUITE_P(Screens, AllianceMap, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
} // namespace qm::test
