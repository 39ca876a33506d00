#include "game/core/events/quest.hpp"
#include "game/core/events/world.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/common.hpp"
#include "game/language/mail_short.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/queue.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/user.hpp"
#include "game/services/social/mobile_data.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/founding.hpp"
#include "sandbox/server/features/map_layout.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/contests.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/tutorial_arrow.hpp"
#include "view/dialogs/location/location_popup.hpp"
#include "view/graphics/animation/animation_conteiner.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/location_city.hpp"
#include "view/scenes/world/location_level_icon.hpp"
#include "view/scenes/world/location_skin.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/map_view.hpp"
#include "view/scenes/world/march_line.hpp"
#include "view/scenes/world/world_constants_2d.hpp"
#include "view/scenes/world/world_marsh.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"
#include "view/scenes/world/world_panel.hpp"
#include "view/windows/panel_data.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace qm::test {
namespace {

using namespace testing;

class WorldMap : public Scenario, public WithParamInterface<PixelSize> {
protected:
    WorldMap() : WorldMap({.size = GetParam()}) {}
    explicit WorldMap(sandbox::DriverOptions options) : Scenario(std::move(options)) {}

    void look(std::string_view name) { saveShot(fmt::format("world_{}_{}", name, GetParam().width)); }

    MapView* view() const {
        for (auto* panel : PanelManager::getPanel("worldPanel")) {
            if (auto* world = dynamic_cast<WorldPanel*>(panel); world && world->world()) return world->world()->view();
        }
        return nullptr;
    }
    void openWorld() {
        tap("#worldButton");
        wait("worldPanel");
        waitUntil("the world's cells", [&] { return view() && !isOpen("LoadingMapPanel") && locationAt(home()); });
    }
    static Point home() { return CityProxy::position(); }

    std::vector<LocationCity*> locations() const {
        std::vector<LocationCity*> all;
        if (!view()) return all;
        for (const auto& [key, sector] : view()->sectors()) {
            for (const auto& location : sector->locations()) all.push_back(location.get());
        }
        return all;
    }
    LocationCity* locationAt(Point cell) const {
        for (auto* location : locations()) {
            if (location->locPosition() == cell) return location;
        }
        return nullptr;
    }
    LocationCity* firstOf(const std::function<bool(const LocationCity&)>& wanted) const {
        for (auto* location : locations()) {
            if (wanted(*location)) return location;
        }
        return nullptr;
    }
    /// Where its picture's middle is on the screen.
    static Point onScreen(const LocationCity& location) {
        if (const auto* picture = location.picture()) {
            return picture->localToGlobal(Point(picture->naturalSize().width / 2, picture->naturalSize().height / 2));
        }
        return location.localToGlobal({0, 0});
    }
    /// A cell of that type in view, other than Highmoor; else a landmark of that type, looked up by the coordinates
    /// dialog: the temple, the wonders and the obelisks stand on rings around the world's middle.
    LocationCity* seekOfType(int type, bool own = false) {
        auto* location = firstOf([&](const LocationCity& each) {
            return each.locationType() == type && (type != 3 || (each.locPosition() == home()) == own);
        });
        if (location) return location;
        for (const auto& landmark : sandbox::realmPlan().landmarks) {
            if (landmark.type != type) continue;
            lookThroughCoordinates({landmark.site.x, landmark.site.y});
            return locationAt({landmark.site.x, landmark.site.y});
        }
        // A kind of field, or the veteran's event camp, may lie beyond the screen.
        if (type == sandbox::EVENT_CAMP) {
            const auto camp = server().realm().players.at(UserProxy::userId()).eventCampSite;
            lookThroughCoordinates({double(camp.x), double(camp.y)});
            return locationAt({double(camp.x), double(camp.y)});
        }
        if (type < 5 || type > 8) return nullptr;
        const auto site = landNear(home(), type);
        lookThroughCoordinates(site);
        return locationAt(site);
    }
    /// Drags the map, as a player would, until the cell stands in the middle part of the screen.
    void bringIntoView(Point cell) {
        const Size screen(GetParam().width, GetParam().height);
        for (int step = 0; step < 40; ++step) {
            const auto* location = locationAt(cell);
            const Point at =
                location ? onScreen(*location) : view()->scene()->localToGlobal(MapTile::getTilePosition(cell));
            const Point middle(screen.width / 2, screen.height * 0.45);
            const Point off = at - middle;
            if (location && std::abs(off.x) < screen.width / 4 && std::abs(off.y) < screen.height / 5) return;
            const double reach = screen.width / 3;
            const Point by(std::clamp(-off.x, -reach, reach), std::clamp(-off.y, -reach, reach));
            drag(middle, middle + by);
        }
        FAIL() << "cannot bring " << cell.x << "#" << cell.y << " into view";
    }
    /// The free wonder whose competition ends first, a few minutes ahead: a minute before its end, the map open on it.
    Contest lookAtTheFirstCompetitionToEnd() {
        const Contest contest = firstCompetitionToEnd(*this, 120);
        if (contest.ends == 0) return contest;
        sleep(std::chrono::seconds(contest.ends - contest.now - 60));
        openWorld();
        lookThroughCoordinates({double(contest.site.x), double(contest.site.y)});
        return contest;
    }
    void zoomOut() {
        for (int pinches = 0; pinches < 6 && view()->scene()->getZoom() > 0; ++pinches) pinch(0.3);
    }
    void zoomIn() {
        for (int pinches = 0; pinches < 6 && view()->scene()->getZoom() < 1; ++pinches) pinch(5);
    }
    /// From the world map the way home leads over the alliance map.
    void backToCity() {
        tap("#allianceMapButton");
        wait("allianceWorldPanel");
        tap("#cityButton");
        waitForCity();
    }
    /// The search button's coordinates dialog.
    void lookThroughCoordinates(Point cell) {
        tap("#searchButton");
        wait("selectLocationDialog");
        tap("#X");
        type(std::to_string(int(cell.x)));
        tap("#Y");
        type(std::to_string(int(cell.y)));
        tap("Go");
        waitUntil("the cell", [&] { return locationAt(cell) && locationAt(cell)->locationType() != 0; });
        settle();
    }
    /// A city's new skin that came pushed: the placeholder stands in the frame that brings the cell, since the model
    /// is read and shown in the next few; then the model with its clips, and the badge at the skin's height.
    void expectPushedSkin(Point site, int skin, const std::string& shot) {
        const std::string name = std::to_string(skin);
        bool placeholder = false;
        waitUntil("the pushed cell", [&] {
            const auto* city = locationAt(site);
            if (!city || city->pictureName() != name || !city->picture()) return false;
            placeholder = !city->picture()->isApplied();
            look(shot + "_placeholder");
            return true;
        });
        EXPECT_TRUE(placeholder) << "the placeholder stands while the model loads";
        EXPECT_THAT(sentNames(), Not(Contains("act.wls"))) << "the cell came pushed, not asked for";
        waitUntil("the skin's model", [&] { return locationAt(site)->picture()->isApplied(); });
        const auto* city = locationAt(site);
        EXPECT_FALSE(city->picture()->listAnimationConfig().empty()) << "the model's clips";
        ASSERT_TRUE(city->badge());
        const int skinHeight = skin == 8 ? -230 : skin == 7 ? -200 : -170;
        EXPECT_EQ(city->badge()->y(), skinHeight - 10) << "the badge at the skin's height";
        look(shot);
    }
    void tapCell(Point cell) { tap(fmt::format("@{},{}", int(cell.x), int(cell.y))); }
    /// The window system writes every name that it is asked for and has no dialog of.
    static int timesAsked(std::string_view panel) {
        const std::string log = Logger::text();
        const std::string line = fmt::format("panel {} not found", panel);
        int times = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++times;
        return times;
    }
    /// A tap on the dim area beside an open pop-up closes it.
    void closePopUp(std::string_view panel) {
        if (!isOpen(panel)) return;
        tap(Point(5, 5));
        settle();
        EXPECT_FALSE(isOpen(panel)) << panel;
    }
    int timesSent(std::string_view command) {
        const auto names = sentNames();
        return int(std::ranges::count(names, std::string(command)));
    }
    int typeAt(Point cell) const {
        const auto* location = locationAt(cell);
        return location ? location->locationType() : -1;
    }
    AssertionResult pointsAt(const Rect& area) { return pointerPointsAt(area, GetParam()); }
    /// The tutorial's arrow is drawn over the location: above its picture, within the picture's width.
    static AssertionResult arrowStandsOver(const LocationCity& location) {
        const DisplayObject* movie = location.arrow() ? location.arrow()->movie() : nullptr;
        if (!movie) return AssertionFailure() << "the location has no arrow";
        std::optional<Rect> arrow;
        for (const auto& sight : sandbox::Screen::sights()) {
            for (const DisplayObject* object = sight.object; object; object = object->parent()) {
                if (object != movie) continue;
                arrow = arrow ? arrow->united(sight.area) : sight.area;
                break;
            }
        }
        if (!arrow) return AssertionFailure() << "the location's arrow is not drawn";
        const Rect picture = sandbox::Screen::visibleArea(*location.picture());
        if (arrow->center().x < picture.x || arrow->center().x > picture.right() ||
            arrow->center().y > picture.center().y)
            return AssertionFailure() << "the arrow at " << arrow->x << ", " << arrow->y << " " << arrow->width << "x"
                                      << arrow->height << " is not over the picture at " << picture.x << ", "
                                      << picture.y << " " << picture.width << "x" << picture.height;
        return AssertionSuccess();
    }
    /// The map is up and the cell stands in the middle part of the screen.
    bool centredOn(Point cell) const {
        const auto* location = view() && !isOpen("LoadingMapPanel") ? locationAt(cell) : nullptr;
        if (!location) return false;
        const Point off = onScreen(*location) - Point(GetParam().width / 2.0, GetParam().height / 2.0);
        return std::abs(off.x) < GetParam().width / 6.0 && std::abs(off.y) < GetParam().height / 6.0;
    }
    /// The nearest wasteland to `from` on which no city stands, at least `beyond` cells away, ring by ring.
    Point wastelandNear(Point from, int beyond = 1) { return landNear(from, sandbox::WASTELAND, beyond); }
    /// The nearest land of that type to `from` on which no city stands, at least `beyond` cells away, ring by ring.
    Point landNear(Point from, int type, int beyond = 1) {
        const auto& realm = server().realm();
        for (int ring = beyond; ring <= 30; ++ring) {
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                    const sandbox::Site site{int(from.x) + dx, int(from.y) + dy};
                    if (sandbox::landAt(realm, site).type == type && !sandbox::cityAt(realm, site).city) {
                        return {double(site.x), double(site.y)};
                    }
                }
            }
        }
        ADD_FAILURE() << "no land of type " << type << " near " << from.x << "#" << from.y;
        return from;
    }
    /// The wasteland pop-up's relocation, through the move dialog, buying the item when it is missing.
    void relocateTo(Point cell) {
        tapCell(cell);
        wait("emptyLocationViewDialog");
        tap("Relocate");
        wait("moveCytyDialog");
        if (sees("Buy")) tap("Buy");
        tap("Relocate");
        settle();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, WorldMap, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(WorldMap, OpensOnHighmoorWithItsNeighbours) {
    start();
    sent();
    // The cells are held back a while, so that the spinner stands over the map until they come.
    server().disturb("act.wls", {.kind = sandbox::Mishap::HOLD});
    tap("#worldButton");
    wait("worldPanel");
    advance(1s);
    EXPECT_TRUE(isOpen("LoadingMapPanel")) << "the spinner while the cells are on their way";
    look("spinner");
    server().release("act.wls");
    waitUntil("the world's cells", [&] { return view() && !isOpen("LoadingMapPanel") && locationAt(home()); });
    EXPECT_EQ(timesSent("act.wls"), 1) << "one request covers the screen";
    look("opened");

    const auto* city = locationAt(home());
    ASSERT_TRUE(city);
    EXPECT_EQ(city->locationType(), 3);
    EXPECT_TRUE(city->pictureName().starts_with("citadel_")) << city->pictureName();
    EXPECT_TRUE(city->badge());
    const auto anchor = onScreen(*city);
    EXPECT_NEAR(anchor.x, GetParam().width / 2.0, GetParam().width / 5.0);
    EXPECT_NEAR(anchor.y, GetParam().height / 2.0, GetParam().height / 5.0);

    const auto* field = firstOf([](const LocationCity& each) {
        return each.cell()->isMyLocation && each.locationType() >= 5 && each.locationType() <= 8;
    });
    ASSERT_TRUE(field) << "the veteran's field beside Highmoor";
    EXPECT_THAT(field->flags(), Not(IsEmpty()));

    const auto campSite = server().realm().players.at(UserProxy::userId()).campSite;
    const sandbox::Site highmoor{int(home().x), int(home().y)};
    EXPECT_EQ(std::abs(campSite.x - highmoor.x) + std::abs(campSite.y - highmoor.y), 1) << "a mile from the city";
    EXPECT_FALSE(sandbox::isDrawnOver(sandbox::CAMP, campSite, sandbox::CITY_CELL, highmoor)) << "and not over it";
    bringIntoView({campSite.x, campSite.y});
    const auto* camp = locationAt({campSite.x, campSite.y});
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->locationType(), 9);
    EXPECT_EQ(camp->cell()->location->level, 1);
    EXPECT_EQ(sandbox::landAt(server().realm(), campSite).type, 9) << "the server's camp";
    look("camp");

    zoomOut();
    EXPECT_EQ(view()->scene()->getZoom(), 0);
    look("far");
    std::set<std::string> rims;
    for (auto* location : locations()) rims.insert(location->allianceStatusName());
    EXPECT_TRUE(rims.contains("allance_member")) << "Highmoor's own rim";
    pinch(5);
    pinch(5);
    EXPECT_EQ(view()->scene()->getZoom(), 1);

    // An ally's, a friend's and an enemy's city, looked up by the coordinates dialog.
    const auto& realm = server().realm();
    const auto* own = sandbox::allianceOf(realm, UserProxy::userId());
    ASSERT_TRUE(own);
    const auto cityOfAMember = [&](int allianceId) -> std::optional<Point> {
        for (const auto& [id, rank] : realm.alliances.at(allianceId).members) {
            if (id != UserProxy::userId()) {
                const auto& city = realm.players.at(id).cities.at(1);
                return Point(city.x, city.y);
            }
        }
        return std::nullopt;
    };
    const std::vector<std::pair<std::optional<Point>, std::string_view>> rulers{
        {cityOfAMember(own->id), "allance_member"},
        {own->friends.empty() ? std::nullopt : cityOfAMember(*own->friends.begin()), "alliance_status_1"},
        {own->enemies.empty() ? std::nullopt : cityOfAMember(*own->enemies.begin()), "alliance_status_2"}};
    for (const auto& [city, rim] : rulers) {
        ASSERT_TRUE(city) << rim;
        lookThroughCoordinates(*city);
        ASSERT_TRUE(locationAt(*city));
        EXPECT_EQ(locationAt(*city)->allianceStatusName(), rim);
        look(rim);
    }

    // A ruler under a pact, looked up by the coordinates dialog.
    std::optional<Point> pact;
    for (const auto& [id, player] : server().realm().players) {
        const bool shielded = std::ranges::any_of(player.jobs, [](const sandbox::Job& job) {
            return job.kind == std::string_view("boost") && job.subject == LocationCity::BOOST_PEACE;
        });
        if (player.bot && shielded && !pact) pact = Point(player.cities.at(1).x, player.cities.at(1).y);
    }
    ASSERT_TRUE(pact) << "one ruler in six keeps a pact";
    lookThroughCoordinates(*pact);
    ASSERT_TRUE(locationAt(*pact));
    EXPECT_TRUE(locationAt(*pact)->shieldPosition()) << "the pact's shield";
    look("pact");
}

TEST_P(WorldMap, DragsAcrossThreeSectorsAskOnceABurstAndThePointerLeadsHome) {
    start();
    openWorld();
    const auto firstSectors = view()->sectors();
    sent();
    const Point middle(GetParam().width / 2.0, GetParam().height / 2.0);
    const double sector = MapTile::WIDTH_SIZE * view()->scene()->scaleX();
    const double startX = view()->scene()->x();
    for (int burst = 0; startX - view()->scene()->x() < 3 * sector; ++burst) {
        ASSERT_LT(burst, 12);
        drag(Point(GetParam().width * 0.9, middle.y), Point(GetParam().width * 0.1, middle.y));
        advance(1s);
        EXPECT_LE(timesSent("act.wls"), 1) << "burst " << burst;
        EXPECT_FALSE(isOpen("LoadingMapPanel"));
        for (auto* location : locations()) {
            if (location->locationType() != 0) {
                EXPECT_TRUE(location->picture()) << location->keyXY() << " of type " << location->locationType();
            }
        }
    }
    for (const auto& [key, sector] : firstSectors) {
        EXPECT_FALSE(view()->sectors().contains(key)) << key << " after the map moved to " << view()->scene()->x();
    }
    look("dragged");

    ASSERT_TRUE(isOpen("worldHomePointerPanel"));
    const auto isDistance = [](const std::string& text) {
        using Language::common::kilometers;
        return text.ends_with(" " + kilometers(1)) || text.ends_with(" " + kilometers(2)) ||
               text.ends_with(" " + kilometers(3));
    };
    EXPECT_TRUE(std::ranges::any_of(texts(), isDistance))
        << "the pointer tells how far home is: " << testing::PrintToString(texts());
    const auto* pointer = dynamic_cast<const DisplayObject*>(PanelManager::getPanel("worldHomePointerPanel").front());
    ASSERT_TRUE(pointer && pointer->visible());
    tap(pointer->localToGlobal({0, 0}));
    settle();
    const auto* city = locationAt(home());
    ASSERT_TRUE(city);
    EXPECT_NEAR(onScreen(*city).x, middle.x, GetParam().width / 5.0);
}

/// Every badge on the screen sits on its place's picture, at every zoom: its middle lies within the picture, whose
/// top lies under the badge's top but over its foot. A tap on the badge, or on the picture, opens the place's pop-up,
/// and a march's arrow ends on the picture of its target.
TEST_P(WorldMap, EveryBadgeSitsOnItsPlaceAndBadgeAndPictureOpenItsPopUp) {
    start();
    openWorld();
    const auto expectSeated = [&](std::string_view zoom) {
        int seen = 0;
        const Rect screen(0, 0, GetParam().width, GetParam().height);
        for (const auto* location : locations()) {
            const auto* badge = location->badge();
            const auto* picture = location->picture();
            // An obelisk above its first level has its badge at its foot.
            if (!badge || !picture || !location->isViewReady() || badge->y() > -20) continue;
            const Rect on = badge->boundsIn(nullptr);
            const Rect drawn = picture->boundsIn(nullptr);
            if (!screen.contains(on)) continue;
            ++seen;
            const double scale = on.height / badge->bounds().height;
            SCOPED_TRACE(fmt::format("{} at zoom {}", location->pictureName(), zoom));
            EXPECT_TRUE(drawn.contains(on.center())) << "the badge's middle on its picture";
            EXPECT_LE(drawn.y, on.bottom() - 14 * scale) << "the picture's top under the badge";
            EXPECT_GE(drawn.y, on.y) << "the badge no higher than the picture's top";
        }
        EXPECT_GE(seen, 2) << "badges in view at zoom " << zoom;
        look(fmt::format("badges_{}", zoom));
    };
    zoomIn();
    expectSeated("in");
    pinch(0.7);
    expectSeated("middle");
    zoomOut();
    expectSeated("out");

    // The veteran's own camp, by its badge and by its picture.
    const auto camp = server().player().campSite;
    const Point cell(camp.x, camp.y);
    bringIntoView(cell);
    for (const bool byBadge : {true, false}) {
        const auto* location = locationAt(cell);
        ASSERT_TRUE(location && location->badge() && location->picture());
        const Point spot = byBadge ? location->badge()->boundsIn(nullptr).center() : location->localToGlobal({0, 0});
        tap(spot);
        advance(500ms);
        ASSERT_TRUE(isOpen("enemyLocationViewDialog")) << (byBadge ? "the badge" : "the picture");
        for (const auto* panel : PanelManager::getPanel("enemyLocationViewDialog")) {
            const auto* data = panel->dataAs(Panels::ENEMY_LOCATION_VIEW_DIALOG);
            ASSERT_TRUE(data && data->location);
            EXPECT_EQ(data->location->keyXY, GameUtils::getKeyXY(int(cell.x), int(cell.y)));
        }
        closePopUp("enemyLocationViewDialog");
    }

    // A march on it: its arrow ends on the camp's picture, not on the badge above it.
    change(sandbox::makePeace);
    change([&](sandbox::Turn& turn) {
        const auto free = std::ranges::find_if(turn.player.marshals, [](const auto& each) { return each.state == 1; });
        ASSERT_NE(free, turn.player.marshals.end());
        sandbox::startMarch(turn, {.type = sandbox::ATTACK,
                                   .marshal = free->id,
                                   .target = {int(cell.x), int(cell.y)},
                                   .units = {*turn.city().units.begin()}});
    });
    settle();
    ASSERT_EQ(view()->marches()->figures().size(), 1u);
    const auto& attack = static_cast<const WorldMarsh&>(*view()->marches()->figures().front());
    ASSERT_TRUE(attack.ends());
    const auto* target = locationAt(cell);
    const Rect picture = target->picture()->boundsIn(target->parent());
    const Rect badge = target->badge()->boundsIn(target->parent());
    EXPECT_TRUE(picture.contains(attack.ends()->end)) << "the arrow ends on the camp";
    EXPECT_FALSE(badge.contains(attack.ends()->end));
    bringIntoView(cell);
    look("march_on_camp");
}

/// Round the map's edges: wherever it stands, the pointer covers none of the HUD's icons.
TEST_P(WorldMap, ThePointerHomeLeavesTheIconsFree) {
    start();
    openWorld();
    lookThroughCoordinates({-150, -260});
    // Round the map's edges: wherever it stands, the pointer covers none of the HUD's icons.
    const auto* pointer = dynamic_cast<const DisplayObject*>(PanelManager::getPanel("worldHomePointerPanel").front());
    ASSERT_TRUE(pointer);
    const Point middle(GetParam().width / 2.0, GetParam().height / 2.0);
    const double reach = GetParam().width * 0.3;
    for (int step = 0; step < 8; ++step) {
        const double angle = step * std::numbers::pi / 4;
        drag(middle, middle + Point(reach * std::cos(angle), reach * std::sin(angle)));
        if (!pointer->visible()) continue;
        const Rect covered = pointer->boundsIn(nullptr);
        for (const char* icon : {"questPanel", "chestIconPanel", "firstDepositIconPanel", "eventsPanel",
                                 "dailyQuestPanel", "boostPanel", "chipIconPanel", "attackPanel"}) {
            for (auto* panel : PanelManager::getPanel(icon)) {
                const auto* object = dynamic_cast<const DisplayObject*>(panel);
                if (!object || !object->visible()) continue;
                EXPECT_FALSE(covered.intersects(object->boundsIn(nullptr))) << icon << " after drag " << step;
            }
        }
        if (step == 1) look("pointer_clear");
    }
}

TEST_P(WorldMap, RemembersItsZoomForTheRun) {
    start();
    openWorld();
    zoomOut();
    advance(1s);
    backToCity();
    openWorld();
    EXPECT_EQ(view()->scene()->getZoom(), 0);
    quit();
    launch();
    waitForCity();
    openWorld();
    EXPECT_EQ(view()->scene()->getZoom(), 1) << "a new run opens fully in";
}

TEST_P(WorldMap, EachKindOfCellAsksForItsPopUpAfterTheBlink) {
    start();
    openWorld();
    zoomOut();
    struct Kind {
        int type;
        PanelKey<LocationDialogData> panel;
        bool own = false;
    };
    using namespace Panels;
    const std::vector<Kind> kinds{{3, MY_LOCATION_VIEW_DIALOG, true},  {3, OTHER_CITY_DIALOG},
                                  {4, EMPTY_LOCATION_VIEW_DIALOG},     {5, RESOURCES_LOCATION_VIEW_DIALOG},
                                  {6, RESOURCES_LOCATION_VIEW_DIALOG}, {7, RESOURCES_LOCATION_VIEW_DIALOG},
                                  {8, RESOURCES_LOCATION_VIEW_DIALOG}, {9, ENEMY_LOCATION_VIEW_DIALOG},
                                  {10, ENEMY_LOCATION_VIEW_DIALOG},    {12, WONDER_LOCATION_DIALOG},
                                  {13, OBELUS_LOCATION_DIALOG},        {11, TEMPLE_POWER_LOCATION_DIALOG}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.panel.name);
        const auto* location = seekOfType(kind.type, kind.own);
        ASSERT_TRUE(location) << "no cell of type " << kind.type << " near";
        const Point cell = location->locPosition();
        // Each kind of place, seen from afar and from near.
        const auto name = fmt::format("kind_{}{}", kind.type, kind.own ? "_own" : "");
        bringIntoView(cell);
        look(name + "_far");
        zoomIn();
        bringIntoView(cell);
        look(name);
        tapCell(cell);
        advance(500ms);
        ASSERT_TRUE(isOpen(kind.panel.name));
        const LocationDialogData* data = nullptr;
        for (const auto* panel : PanelManager::getPanel(kind.panel.name)) data = panel->dataAs(kind.panel);
        ASSERT_TRUE(data && data->location);
        EXPECT_EQ(data->location->keyXY, GameUtils::getKeyXY(int(cell.x), int(cell.y))) << "that cell's pop-up";
        closePopUp(kind.panel.name);
        zoomOut();
    }
    // Open land and new players' land take no taps.
    bringIntoView(home());
    zoomOut();
    int tried = 0;
    for (const int type : {1, 2}) {
        const auto* open = firstOf([&](const LocationCity& each) { return each.locationType() == type; });
        if (!open) continue;
        ++tried;
        const auto before = panels();
        tapCell(open->locPosition());
        advance(500ms);
        EXPECT_EQ(panels(), before) << "type " << type << " opened a pop-up";
    }
    EXPECT_GT(tried, 0) << "no open land near Highmoor";
}

// A player's quick second tap lands during the blink that the first one starts: the cell's pop-up still opens once,
// with that cell, and asks the server no more than one tap does. Cells that take no taps stay silent.
TEST_P(WorldMap, TwoQuickTapsOnACellOpenItsPopUpOnce) {
    start();
    openWorld();
    zoomOut();
    Scope ears;
    std::vector<std::string> opened;
    for (const auto& event : {PanelEvent::OPEN, PanelEvent::OPEN_NEW_GUI}) {
        listen(ears, event, [&](const std::string& name) {
            if (name != "LoadingMapPanel" && name != "waitResponseDialog") opened.push_back(name);
        });
    }
    // What the cell's pop-up asks of the server, besides the sectors that the way there loads.
    const auto askedForTheCell = [&] {
        std::vector<std::string> asked;
        for (const auto& request : sent()) {
            if (request["e"].toString() != "act.wls") asked.push_back(request.dump());
        }
        return asked;
    };
    const auto expectNoPopUp = [&](int type, Point near) {
        const Point cell = landNear(near, type);
        sent();
        opened.clear();
        doubleTap(fmt::format("@{},{}", int(cell.x), int(cell.y)));
        advance(500ms);
        EXPECT_EQ(typeAt(cell), type);
        EXPECT_THAT(opened, IsEmpty()) << "type " << type << " takes no taps";
        EXPECT_THAT(askedForTheCell(), IsEmpty()) << type;
    };
    // Highmoor stands in the newcomers' square.
    expectNoPopUp(sandbox::NEWCOMERS_LAND, home());

    struct Kind {
        int type;
        std::string_view panel;
        /// The request that its pop-up sends for the cell, if any.
        std::string_view asks;
    };
    const std::vector<Kind> kinds{{3, "myLocationViewDialog", ""},         {3, "otherCityDialog", ""},
                                  {4, "emptyLocationViewDialog", ""},      {5, "resourcesLocationViewDialog", ""},
                                  {9, "enemyLocationViewDialog", ""},      {12, "wonderLocationDialog", "act.ali"},
                                  {13, "obelusLocationDialog", "act.ali"}, {11, "templePowerLocationDialog", ""}};
    for (const auto& [type, panel, asks] : kinds) {
        const bool own = panel == "myLocationViewDialog";
        const LocationCity* location = own ? locationAt(home()) : seekOfType(type);
        ASSERT_TRUE(location) << "no cell of type " << type << " near";
        const Point cell = location->locPosition();
        sent();
        opened.clear();
        doubleTap(fmt::format("@{},{}", int(cell.x), int(cell.y)));
        advance(500ms);
        EXPECT_THAT(opened, ElementsAre(panel));
        EXPECT_EQ(PanelManager::getPanel(panel).size(), 1u) << panel;
        const auto* popUp = findPanel<LocationPopup>(panel);
        ASSERT_TRUE(popUp) << panel;
        EXPECT_EQ(Point(popUp->data().location->location->x, popUp->data().location->location->y), cell) << panel;
        const auto asked = askedForTheCell();
        if (asks.empty()) {
            EXPECT_THAT(asked, IsEmpty()) << panel;
        } else {
            EXPECT_THAT(asked, ElementsAre(AllOf(HasSubstr(fmt::format("\"{}\"", asks)),
                                                 HasSubstr(fmt::format("\"lx\":{},\"ly\":{}", cell.x, cell.y)))))
                << panel;
        }
        look(fmt::format("double_tap_{}", panel));
        closePopUp(panel);
    }
    // Open land lies by the temple, outside the newcomers' square.
    expectNoPopUp(sandbox::NOTHING, {0, 0});
}

TEST_P(WorldMap, LooksWhereItIsAskedAndOpensWhatArrivesLater) {
    start();
    openWorld();
    const Point far(home().x - 60, home().y + 45);
    const auto opened = [&] {
        int times = 0;
        for (const auto* panel :
             {"emptyLocationViewDialog", "resourcesLocationViewDialog", "enemyLocationViewDialog", "otherCityDialog"}) {
            times += timesAsked(panel) + (isOpen(panel) ? 1 : 0);
        }
        return times;
    };
    const int before = opened();
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = far, .showInfo = true});
    EXPECT_TRUE(locationAt(far) && locationAt(far)->locationType() == 0) << "still loading";
    waitUntil("the far cell", [&] { return locationAt(far) && locationAt(far)->locationType() != 0; });
    settle();
    const int after = opened();
    const int kind = locationAt(far)->locationType();
    EXPECT_EQ(after - before, kind == 1 || kind == 2 ? 0 : 1) << "type " << kind;
    look("far_cell");
    for (const auto* panel :
         {"emptyLocationViewDialog", "resourcesLocationViewDialog", "enemyLocationViewDialog", "otherCityDialog"}) {
        closePopUp(panel);
    }

    lookThroughCoordinates({12, -7});
    ASSERT_TRUE(locationAt({12, -7}));
    EXPECT_NEAR(onScreen(*locationAt({12, -7})).x, GetParam().width / 2.0, GetParam().width / 4.0);

    // The castle in the top bar leads home.
    tap("#homeButton");
    waitUntil("the map on Highmoor", [&] { return centredOn(home()); });
    look("home_button");
}

TEST_P(WorldMap, MarchesWalkTheirLinesAndComeHome) {
    start();
    change(sandbox::makePeace); // so that this march is the only one on the map
    const auto campSite = server().realm().players.at(UserProxy::userId()).campSite;
    openWorld();
    // Under a marshal, whose portrait the marker shows.
    change([&](sandbox::Turn& turn) {
        const auto& units = turn.city().units;
        ASSERT_FALSE(units.empty());
        const auto& marshals = turn.player.marshals;
        const auto free = std::ranges::find_if(marshals, [](const sandbox::Marshal& each) { return each.state == 1; });
        ASSERT_NE(free, marshals.end()) << "a free marshal";
        sandbox::startMarch(
            turn, {.type = sandbox::ATTACK, .marshal = free->id, .target = campSite, .units = {*units.begin()}});
    });
    settle();
    ASSERT_EQ(UserProxy::queueMarch().size(), 1u);
    ASSERT_EQ(view()->marches()->figures().size(), 1u);
    auto& attack = static_cast<WorldMarsh&>(*view()->marches()->figures().front());
    ASSERT_TRUE(attack.ends());
    waitUntil("the marshal's portrait", [&] { return attack.marker() && attack.marker()->portrait(); });
    const auto march = UserProxy::queueMarch().front();
    const auto task = UserProxy::getMarchTask(march->cityId, march->key);
    ASSERT_TRUE(task);
    const int total = task->totalTimeSecond();
    look("march_start");
    EXPECT_THAT(attack.line()->tiles(), Not(IsEmpty()));

    advance(std::chrono::seconds(total / 2));
    EXPECT_NEAR(distance(attack.armyPoint(), attack.ends()->start), attack.ends()->length / 2.0,
                attack.ends()->length / 10.0);
    look("march_half");

    advance(std::chrono::seconds(total / 2 + 3));
    ASSERT_EQ(march->direction, model::QueueMarch::DIRECTION_BACKWARD) << "a march fights at its target and turns home";
    EXPECT_EQ(attack.clip()->choice().clip, MarshAnimation::choose(attack.ends()->angle, 3).clip);
    look("march_back");

    // The won fight's achievements come first, each over the map until it is collected.
    for (int shown = 0; shown < 5 && sees("Collect"); ++shown) {
        tap("Collect");
        settle();
    }
    // The beaten camp burns, and a burning camp is no location of the map; put out, it stands beside the marker.
    change([&](sandbox::Turn& turn) { turn.realm.world.changes[sandbox::cellKey(campSite)].restores = 0; });
    bringIntoView({campSite.x, campSite.y});
    look("march_marker");
    // The way home is a row of its own, drawn by a figure of its own.
    ASSERT_EQ(view()->marches()->figures().size(), 1u);
    auto& back = static_cast<WorldMarsh&>(*view()->marches()->figures().front());
    ASSERT_THAT(back.line()->tiles(), Not(IsEmpty()));
    const auto homeArrow = MapTile::getTexture(WorldConstants2D::LINE_REINFORSE_B);
    for (const auto& [index, tile] : back.line()->tiles()) EXPECT_EQ(tile->texture(), homeArrow) << "tile " << index;
    ASSERT_TRUE(back.marker());
    EXPECT_TRUE(back.marker()->portrait()) << "the marshal leads them home";
    // The marker's top, clear of the pointer home that may stand over its foot.
    tap(back.marker()->localToGlobal({0, -110}));
    ASSERT_TRUE(isOpen(Panels::INFO_MARCH_DIALOG.name));
    for (const auto* panel : PanelManager::getPanel(Panels::INFO_MARCH_DIALOG.name)) {
        const auto* data = panel->dataAs(Panels::INFO_MARCH_DIALOG);
        ASSERT_TRUE(data && data->march);
        EXPECT_EQ(data->march->key, UserProxy::queueMarch().front()->key) << "the way home's details";
    }
    key("back");

    advance(std::chrono::seconds(total + 3));
    EXPECT_TRUE(view()->marches()->figures().empty()) << "\"mrq.del\" took its line";
}

TEST_P(WorldMap, AReinforcementWaitsAtTheWonder) {
    start();
    change(sandbox::makePeace); // so that this squad is the only one away
    openWorld();
    const auto alliance = UserProxy::alliance();
    ASSERT_TRUE(alliance);
    std::optional<sandbox::Site> wonder;
    for (const auto& [key, place] : server().realm().world.changes) {
        if (place.type == 12 && place.alliance == alliance->id) wonder = place.site;
    }
    ASSERT_TRUE(wonder) << "the alliance's wonder";
    change([&](sandbox::Turn& turn) {
        const auto& units = turn.city().units;
        sandbox::startMarch(turn, {.type = sandbox::REINFORCEMENT, .target = *wonder, .units = {*units.begin()}});
    });
    settle();
    const auto march = UserProxy::queueMarch().front();
    // The way is long: it is slept through to its last seconds.
    const auto task = UserProxy::getMarchTask(march->cityId, march->key);
    ASSERT_TRUE(task);
    sleep(std::chrono::seconds(task->timeLeftSecond() - 5));
    advance(8s);
    EXPECT_EQ(march->direction, model::QueueMarch::DIRECTION_WAITING);

    backToCity();
    openWorld();
    ASSERT_EQ(view()->marches()->figures().size(), 1u);
    auto& waiting = static_cast<WorldMarsh&>(*view()->marches()->figures().front());
    EXPECT_NEAR(distance(waiting.armyPoint(), waiting.ends()->end), 0, 2) << "a waiting march opens at its target";
}

TEST_P(WorldMap, AWondersCompetitionEndAsksForItsNextState) {
    start();
    const auto [site, ends, now] = lookAtTheFirstCompetitionToEnd();
    ASSERT_GT(ends, 0);
    const Point cell{double(site.x), double(site.y)};
    const auto* contested = locationAt(cell);
    ASSERT_TRUE(contested);
    ASSERT_EQ(contested->cell()->location->locationState, sandbox::COMPETITION);
    EXPECT_FALSE(contested->shieldPosition());
    EXPECT_EQ(contested->cell()->location->statusTime, ends);

    // Nobody took it: at its end the map asks, and the answer frees it.
    sent();
    advance(std::chrono::seconds(ends - GameProxy::serverTime() + 2));
    settle();
    EXPECT_THAT(sentNames(), Contains("act.ali"));
    ASSERT_TRUE(locationAt(cell));
    EXPECT_EQ(locationAt(cell)->cell()->location->locationState, sandbox::FREE) << "\"lcn.inf\" brought the next state";
    EXPECT_FALSE(locationAt(cell)->shieldPosition());

    // The Wardens of Highmoor take it: the cell comes pushed in its truce, under the shield.
    change([&](sandbox::Turn& turn) { sandbox::takePlace(turn.rules, turn.realm, site, 2, turn.now()); });
    waitUntil("the truce", [&] {
        const auto* wonder = locationAt(cell);
        return wonder && wonder->cell()->location->locationState == sandbox::TRUCE;
    });
    settle();
    const auto* held = locationAt(cell);
    ASSERT_TRUE(held);
    const auto& location = *held->cell()->location;
    EXPECT_EQ(held->shieldPosition(), Point(-106, location.subtype == 1 ? -80 : -140)) << "the truce's shield";
    bringIntoView(cell);
    look("wonder_after_competition");

    // At the truce's end the map asks again, and the shield goes with the truce.
    sleep(std::chrono::seconds(location.statusTime - GameProxy::serverTime() - 5));
    sent();
    advance(8s);
    settle();
    EXPECT_THAT(sentNames(), Contains("act.ali"));
    ASSERT_TRUE(locationAt(cell));
    EXPECT_EQ(locationAt(cell)->cell()->location->locationState, sandbox::CAPTURED);
    EXPECT_FALSE(locationAt(cell)->shieldPosition());
}

TEST_P(WorldMap, AWonderHeldAtItsCompetitionsEndComesIntoItsTruceByTheAnswer) {
    start();
    const auto [site, ends, now] = lookAtTheFirstCompetitionToEnd();
    ASSERT_GT(ends, 0);
    const Point cell{double(site.x), double(site.y)};
    ASSERT_TRUE(locationAt(cell));
    ASSERT_EQ(locationAt(cell)->cell()->location->locationState, sandbox::COMPETITION);

    // The Wardens of Highmoor take it in its competition: the cell comes pushed under their banner, still fought for.
    constexpr int WARDENS = 2;
    change([&](sandbox::Turn& turn) { sandbox::takePlace(turn.rules, turn.realm, site, WARDENS, turn.now()); });
    waitUntil("the wonder's new holder", [&] {
        const auto* wonder = locationAt(cell);
        const auto& owner = wonder ? wonder->cell()->location->allianceOwner : nullptr;
        return owner && owner->id == WARDENS;
    });
    settle();
    const auto* contested = locationAt(cell);
    ASSERT_TRUE(contested);
    EXPECT_EQ(contested->cell()->location->locationState, sandbox::COMPETITION);
    EXPECT_EQ(contested->cell()->location->statusTime, ends);
    EXPECT_FALSE(contested->shieldPosition()) << "no truce while it is fought for";
    EXPECT_EQ(sandbox::landAt(server().realm(), site).alliance, WARDENS);
    bringIntoView(cell);
    look("wonder_held_in_competition");

    // At the competition's end the map asks, and the answer brings the holder's truce under its shield. The map asks
    // for its sectors anew as their cells grow old; those are held back meanwhile, so that only the answer can bring
    // it.
    sent();
    server().takeAnswers();
    server().disturb("act.wls", {.kind = sandbox::Mishap::HOLD});
    advance(std::chrono::seconds(ends - GameProxy::serverTime() + 2));
    settle();
    EXPECT_THAT(sentNames(), Contains("act.ali"));
    std::vector<std::string> answered;
    for (const Json& answer : server().takeAnswers()) answered.push_back(answer["e"].text());
    EXPECT_THAT(answered, Contains("lcn.inf"));
    EXPECT_THAT(answered, Not(Contains("wld.upd")));
    sandbox::PlaceTerm truce;
    change([&](sandbox::Turn& turn) {
        truce = sandbox::termOf(turn.rules, sandbox::landAt(turn.realm, site), turn.now());
    });
    EXPECT_EQ(truce.state, sandbox::TRUCE);
    EXPECT_GT(truce.ends, ends);
    const auto expectTruce = [&] {
        const auto* held = locationAt(cell);
        ASSERT_TRUE(held);
        const auto& location = *held->cell()->location;
        EXPECT_EQ(location.locationState, sandbox::TRUCE);
        EXPECT_EQ(location.statusTime, truce.ends);
        EXPECT_EQ(held->shieldPosition(), Point(-106, location.subtype == 1 ? -80 : -140)) << "the truce's shield";
    };
    expectTruce();

    // The sectors' fresh cells say the same.
    server().release("act.wls");
    settle();
    expectTruce();
    bringIntoView(cell);
    look("wonder_truce_at_competitions_end");
}

TEST_P(WorldMap, ARestoringCampBurnsUntilItStands) {
    start();
    const auto campSite = server().realm().players.at(UserProxy::userId()).campSite;
    change([&](sandbox::Turn& turn) {
        auto place = sandbox::landAt(turn.realm, campSite);
        place.restores = turn.now() + 120;
        turn.realm.world.changes[sandbox::cellKey(campSite)] = place;
    });
    openWorld();
    bringIntoView({campSite.x, campSite.y});
    advance(2s);
    ASSERT_TRUE(locationAt({campSite.x, campSite.y}));
    EXPECT_TRUE(locationAt({campSite.x, campSite.y})->burns())
        << "restores at " << locationAt({campSite.x, campSite.y})->restore() << ", now " << GameProxy::serverTime();
    bringIntoView({campSite.x, campSite.y});
    look("camp_burning");
    advance(125s);
    EXPECT_FALSE(locationAt({campSite.x, campSite.y})->burns());
}

TEST_P(WorldMap, TheVeteransSkinShowsOnTheMapAndAMoveLeavesWasteland) {
    start();
    // The veteran puts on the castle of his Greenwood Hold.
    tap("#itemsButton");
    tap("My items");
    scrollTo("Castle");
    tap("Castle");
    scrollTo("Greenwood Hold");
    tap("Greenwood Hold");
    tap("Apply");
    ASSERT_EQ(server().player().cities.at(sandbox::MAIN_CITY).skin, 1);
    const auto aDialogIsOpen = [&] {
        return std::ranges::any_of(panels(), [](const std::string& name) { return name.ends_with("Dialog"); });
    };
    for (int dialogs = 0; dialogs < 4 && aDialogIsOpen(); ++dialogs) key("back");
    openWorld();
    const auto* city = locationAt(home());
    ASSERT_TRUE(city && city->picture());
    EXPECT_EQ(city->pictureName(), "1");
    waitUntil("the skin's model", [&] { return locationAt(home())->picture()->isApplied(); });
    EXPECT_EQ(locationAt(home())->badge()->y(), -170 - 10);
    // The news of the new look goes by itself.
    waitUntil("the news gone", [&] { return !sees("Your castle has a new look:"); });
    look("skin");

    const Point before = home();
    change([&](sandbox::Turn& turn) {
        const auto site = sandbox::freeSiteNear(turn.realm, {int(before.x) + 9, int(before.y) + 9});
        sandbox::vacate(turn.realm, {turn.city().x, turn.city().y});
        turn.city().x = site.x;
        turn.city().y = site.y;
    });
    settle();
    EXPECT_NE(home(), before);
    EXPECT_EQ(sandbox::landAt(server().realm(), {int(before.x), int(before.y)}).type, 4);
    bringIntoView(before);
    waitUntil("the old site as wasteland", [&] {
        const auto* old = locationAt(before);
        return old && old->locationType() == 4;
    });
}

/// This client stands for every other one: the skin goes on a ruler's city in the ruler's own turn, so its cell comes
/// to this session only as the push that every session gets.
TEST_P(WorldMap, ARulersNewSkinIsPushedToAnotherClientWithItsPlaceholderFirst) {
    start();
    openWorld();
    const auto& players = server().realm().players;
    const auto nearest = std::ranges::min_element(players, {}, [&](const auto& entry) {
        const auto& [id, player] = entry;
        if (!player.bot || !player.cities.contains(sandbox::MAIN_CITY)) return std::numeric_limits<double>::max();
        const auto& city = player.cities.at(sandbox::MAIN_CITY);
        return std::hypot(city.x - home().x, city.y - home().y);
    });
    ASSERT_NE(nearest, players.end());
    ASSERT_TRUE(nearest->second.bot);
    const int ruler = nearest->first;
    const auto& rulersCity = nearest->second.cities.at(sandbox::MAIN_CITY);
    const Point site(rulersCity.x, rulersCity.y);
    bringIntoView(site);
    ASSERT_TRUE(locationAt(site));
    // A skin that no city in view wears, whose model this client has not made yet.
    int skin = 8;
    while (skin > 1 && firstOf([&](const LocationCity& each) { return each.pictureName() == std::to_string(skin); })) {
        --skin;
    }
    ASSERT_NE(locationAt(site)->pictureName(), std::to_string(skin));

    sent();
    server().change(ruler, [&](sandbox::Turn& turn) { turn.city().skin = skin; });
    expectPushedSkin(site, skin, "skin_pushed");

    server().change(ruler, [&](sandbox::Turn& turn) {
        const auto moved = sandbox::freeSiteNear(turn.realm, {int(site.x) + 9, int(site.y) - 9});
        sandbox::vacate(turn.realm, {turn.city().x, turn.city().y});
        turn.city().x = moved.x;
        turn.city().y = moved.y;
    });
    settle();
    waitUntil("the ruler's old site as wasteland", [&] {
        const auto* old = locationAt(site);
        return old && old->locationType() == 4;
    });
}

/// The tutorial's lesson on attacking, which comes once the command centre stands: its story leads to the world map,
/// centred on the player's own outlaws' camp, and the quest's page leads there again under the quest's arrow.
TEST_P(WorldMap, TheAttackLessonLeadsToItsCampUnderTheArrow) {
    constexpr int ATTACK_LESSON = 9;
    start();
    // A small castle, whose march a camp of the lesson's level is worth.
    change([](sandbox::Turn& turn) {
        sandbox::jumpToQuest(turn, ATTACK_LESSON);
        for (auto& building : turn.city().buildings)
            if (building.id == 1) building.level = 2;
    });
    wait("tutorialQuestDialog");
    EXPECT_TRUE(sees("First Blood"));
    look("attack_lesson_story");
    advance(3500ms);
    tap("Next");
    wait("worldPanel");
    const auto camp = server().player().campSite;
    const Point cell(camp.x, camp.y);
    const auto centred = [&] { return centredOn(cell); };
    const auto openLessonCamp = [&] {
        tapCell(cell);
        wait("enemyLocationViewDialog");
        advance(1s);
        settle();
    };
    waitUntil("the map on the camp", centred);
    EXPECT_EQ(locationAt(cell)->locationType(), 9);
    EXPECT_EQ(sandbox::landAt(server().realm(), camp).type, 9);
    EXPECT_EQ(sandbox::landAt(server().realm(), camp).level, 1);
    EXPECT_TRUE(std::ranges::any_of(server().player().quests, [](const auto& quest) {
        return quest.id == ATTACK_LESSON && quest.status == sandbox::Quest::ACTIVE;
    }));

    // Looking elsewhere, the player follows the quest's page back to the camp.
    bringIntoView(home());
    tap("Quests");
    wait("questDialog");
    tap("First Blood");
    scrollTo("Continue");
    tap("Continue");
    waitUntil("the camp under its arrow", [&] { return centred() && locationAt(cell)->hasArrow(); });
    EXPECT_TRUE(arrowStandsOver(*locationAt(cell)));
    look("attack_lesson_arrow");

    // The camp under the arrow opens its pop-up, where the attack is ordered.
    openLessonCamp();
    look("attack_lesson_camp");
    EXPECT_TRUE(isOpen("questWindowHelpDialog")) << "the lesson points at the attack";
    EXPECT_TRUE(pointsAt(areaOf("Attack")));
    closePopUp("enemyLocationViewDialog");

    // A camp of another level is not the lesson's: its Attack gets no arrow.
    const int level = locationAt(cell)->cell()->location->level;
    const auto* other = firstOf(
        [&](const LocationCity& each) { return each.locationType() == 9 && each.cell()->location->level != level; });
    ASSERT_TRUE(other) << "another level's camp in view";
    const Point elsewhere = other->locPosition();
    Scope ears;
    int arrows = 0;
    listen(ears, ManagerStream::QUEST_DIALOG_ADD_ARROW, [&](const QuestArrow&) { ++arrows; });
    tapCell(elsewhere);
    wait("enemyLocationViewDialog");
    advance(1s);
    settle();
    look("attack_lesson_other_camp");
    EXPECT_EQ(arrows, 0) << "no arrow on another level's camp";
    EXPECT_FALSE(tutorialPointer()) << "no pointer in another level's pop-up";
    closePopUp("enemyLocationViewDialog");

    // Back on the lesson's camp the arrow leads through the attack to the march's send key.
    openLessonCamp();
    EXPECT_TRUE(pointsAt(areaOf("Attack")));
    tap("Attack");
    wait("attackDialog");
    settle();
    EXPECT_TRUE(pointsAt(areaOf("Next")));
    look("attack_lesson_marshals");
    tap("Next");
    settle();
    const auto* send = sandbox::Screen::findNamed("sendMarch");
    ASSERT_TRUE(send);
    EXPECT_TRUE(pointsAt(sandbox::Screen::visibleArea(*send)));
    look("attack_lesson_units");
}

/// A few swordsmen sent by taps against a strong camp are beaten; the wounded among the fallen lie in Highmoor's
/// hospital, to which the report's Heal leads.
TEST_P(WorldMap, ALostAttacksWoundedLieInTheHospitalToWhichItsReportLeads) {
    constexpr int SWORDSMAN = 1;
    constexpr int SENT = 20;
    start();
    std::optional<sandbox::Site> strong;
    for (int ring = 1; ring <= 12 && !strong; ++ring) {
        for (int dy = -ring; dy <= ring && !strong; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                const sandbox::Site site{int(home().x) + dx, int(home().y) + dy};
                const auto place = sandbox::landAt(server().realm(), site);
                if (std::max(std::abs(dx), std::abs(dy)) == ring && place.type == sandbox::CAMP && place.level >= 4 &&
                    sandbox::restoresAt(server().realm(), place, GameProxy::serverTime()) == 0) {
                    strong = site;
                    break;
                }
            }
        }
    }
    ASSERT_TRUE(strong) << "no strong camp near Highmoor";
    change([&](sandbox::Turn& turn) {
        turn.city().units = {{SWORDSMAN, SENT}};
        turn.player.reports.clear(); // the filed reports have a lost attack too
    });
    const int before = valueAt(server().player().cities.at(1).wounded, SWORDSMAN);

    openWorld();
    tapCell({double(strong->x), double(strong->y)});
    wait("enemyLocationViewDialog");
    tap("Attack");
    wait("attackDialog");
    tap("Next");
    tap("Choose");
    tap("#sendMarch");
    const auto jobs = sandbox::jobsOf(server().player(), sandbox::MARCH_OUT);
    ASSERT_THAT(jobs, SizeIs(1));
    sleep(std::chrono::seconds(jobs.front()->duration) + 1s);
    settle();
    EXPECT_EQ(Json::parse(server().player().reports.back().body)["rid"], 2) << "lost";
    EXPECT_EQ(valueAt(server().player().cities.at(1).units, SWORDSMAN), 0);
    const int wounded = valueAt(server().player().cities.at(1).wounded, SWORDSMAN);
    EXPECT_EQ(wounded, before + SENT * 2 / 5) << "two in five of the fallen";

    backToCity();
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    tap(Language::mailShort::loseYourAttack());
    wait("superReportDialog");
    settle();
    look("lost_attack_report");
    EXPECT_TRUE(sees(fmt::format("/{}", SENT))) << "all the swordsmen fell";
    scrollTo("#reportHeal");
    look("lost_attack_heal");
    tap("#reportHeal");
    wait("buildingDialog");
    settle();
    look("lost_attack_hospital");
    EXPECT_TRUE(sees(std::to_string(wounded))) << "the hospital's swordsmen";
}

/// Until the tutorial is over every opening of the map is fully zoomed in, whatever zoom the run remembers. The veteran
/// is sent back to the tutorial's last quest with his barracks gone, where a newcomer stands before building his: the
/// quest is under way and nothing covers the world button.
TEST_P(WorldMap, OpensFullyInWhileTheTutorialRunsAndThenAtTheRememberedZoom) {
    constexpr int BARRACKS_QUEST = 8;
    start();
    openWorld();
    zoomOut();
    advance(1s);
    backToCity();

    std::vector<sandbox::Building> barracks;
    change([&](sandbox::Turn& turn) {
        const int id = turn.rules.quest(BARRACKS_QUEST)["subType1"].toInt();
        auto& buildings = turn.city().buildings;
        std::ranges::copy_if(buildings, std::back_inserter(barracks), [&](const auto& each) { return each.id == id; });
        std::erase_if(buildings, [&](const auto& each) { return each.id == id; });
        sandbox::jumpToQuest(turn, BARRACKS_QUEST);
    });
    ASSERT_FALSE(barracks.empty());
    wait("tutorialQuestDialog");
    EXPECT_FALSE(GameProxy::tutorialComplete());
    advance(3500ms);
    tap("Next");
    settle();
    ASSERT_FALSE(GameProxy::tutorialComplete());

    // Twice: the zoom the player leaves in the tutorial is remembered, yet the next opening is fully in again.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        openWorld();
        EXPECT_EQ(view()->scene()->getZoom(), 1) << "fully in during the tutorial";
        if (opening == 0) look("tutorial_fully_in");
        zoomOut();
        advance(1s);
        backToCity();
    }

    // The barracks stands again: the quest is done, and its award ends the tutorial.
    change([&](sandbox::Turn& turn) { std::ranges::copy(barracks, std::back_inserter(turn.city().buildings)); });
    wait("questDialog");
    tap("Collect");
    wait("endTutorialDialog");
    waitUntil("the tutorial's end", [] { return GameProxy::tutorialComplete(); });
    for (int dialogs = 0; dialogs < 5 && isOpen("endTutorialDialog"); ++dialogs) {
        advance(3500ms);
        tap("Next");
        settle();
    }
    while (isOpen("newLevelDialog") || isOpen("newAchivmentsDialog")) tap("Collect");
    openWorld();
    EXPECT_EQ(view()->scene()->getZoom(), 0) << "the remembered zoom once the tutorial is over";
}

/// The veteran's own city seen by a second person: this device signs in to another account, and the veteran puts on a
/// skin in his own turn, as he would from his own device.
TEST_P(WorldMap, TheVeteransNewSkinIsSeenByASecondLogin) {
    start();
    const int veteran = server().player().id;
    const auto& veteransCity = server().player().cities.at(sandbox::MAIN_CITY);
    const Point site(veteransCity.x, veteransCity.y);

    change([](sandbox::Turn& turn) { turn.realm.links["77"] = "second"; });
    tap("#menuButton");
    wait("menuDialog");
    scrollTo("Account");
    tap("Account");
    dynamic_cast<DesktopDevice&>(device()).facebook().user = FacebookUser{"77", "Wren Hollis"};
    tap("#link");
    wait("alertDialog");
    tap(Language::common::btnYes());
    waitForCity();
    ASSERT_EQ(UserProxy::loginId(), "second");
    ASSERT_NE(server().player().id, veteran) << "a login of its own";
    ASSERT_NE(home(), site);

    openWorld();
    bringIntoView(site);
    ASSERT_TRUE(locationAt(site));
    const int skin = 5;
    ASSERT_NE(locationAt(site)->pictureName(), std::to_string(skin));
    sent();
    server().change(veteran, [&](sandbox::Turn& turn) { turn.city().skin = skin; });
    expectPushedSkin(site, skin, "veterans_skin_second_login");
    EXPECT_EQ(server().realm().players.at(veteran).cities.at(sandbox::MAIN_CITY).skin, skin);
}

/// Only the world map's cells open the wasteland's pop-up (the alliance map opens its alliance sites alone), so no
/// screen shows it over the city. It is opened here over the city as a cell of the map opens it: its link then opens
/// the world map on the wasteland, since there is no map on screen to move.
TEST_P(WorldMap, AWastelandsLinkOverTheCityOpensTheMapOnIt) {
    start();
    ASSERT_TRUE(isInCity());
    const Point waste = wastelandNear(home(), 6);
    const GameUtils::LocationSketch sketch{.x = int(waste.x), .y = int(waste.y), .level = 1, .type = 4};
    PanelManager::open(Panels::EMPTY_LOCATION_VIEW_DIALOG, {GameUtils::createWorldLocation(sketch)});
    wait("emptyLocationViewDialog");
    settle();
    look("wasteland_over_city");
    EXPECT_TRUE(sees(fmt::format("x: {}; y: {}", int(waste.x), int(waste.y))));

    tap("#positionLink");
    wait("worldPanel");
    waitUntil("the map on the wasteland", [&] { return centredOn(waste); });
    settle();
    look("wasteland_link_from_city");
    EXPECT_FALSE(isOpen("emptyLocationViewDialog"));
    EXPECT_FALSE(isInCity());
    EXPECT_TRUE(GameProxy::openWorld());
    EXPECT_EQ(typeAt(waste), 4);
}

/// A second player plays on this device under another identity. He sees Highmoor on its site; the veteran moves it by
/// taps in his own client; signed in again, the second player finds wasteland there and Highmoor on its new site. While
/// his map stays open the veteran moves once more in his own turn, and the site just left turns to wasteland before his
/// eyes, by the push that every session gets.
TEST_P(WorldMap, ASecondClientSeesWastelandWhereHighmoorStoodBeforeItMoved) {
    start();
    const int veteran = server().player().id;
    const std::string highmoor = server().player().cities.at(sandbox::MAIN_CITY).name;
    const Point former = home();

    MobileData::setUUID("second-player");
    start();
    const int second = server().player().id;
    ASSERT_NE(second, veteran);
    openWorld();
    bringIntoView(former);
    tapCell(former);
    wait("otherCityDialog");
    settle();
    EXPECT_TRUE(sees(highmoor));
    closePopUp("otherCityDialog");

    // A city moves only with all its troops at home: the veteran's squads away are called back.
    MobileData::resetUUID();
    start();
    ASSERT_EQ(server().player().id, veteran);
    change(sandbox::makePeace);
    openWorld();
    const Point moved = wastelandNear(former);
    relocateTo(moved);
    const auto& city = server().realm().players.at(veteran).cities.at(sandbox::MAIN_CITY);
    ASSERT_EQ(Point(city.x, city.y), moved) << "the server's Highmoor";

    MobileData::setUUID("second-player");
    start();
    ASSERT_EQ(server().player().id, second);
    openWorld();
    bringIntoView(former);
    waitUntil("the old site as wasteland", [&] { return typeAt(former) == 4; });
    tapCell(former);
    wait("emptyLocationViewDialog");
    settle();
    look("second_client_old_site");
    EXPECT_TRUE(sees("Relocate"));
    closePopUp("emptyLocationViewDialog");
    bringIntoView(moved);
    tapCell(moved);
    wait("otherCityDialog");
    settle();
    EXPECT_TRUE(sees(highmoor));
    closePopUp("otherCityDialog");

    server().change(veteran, [&](sandbox::Turn& turn) {
        sandbox::moveCity(turn, turn.city(), sandbox::freeSiteNear(turn.realm, {int(moved.x) + 9, int(moved.y) + 9}));
    });
    waitUntil("the site just left as wasteland", [&] { return typeAt(moved) == 4; });
    look("second_client_left_live");
    MobileData::resetUUID();
}

/// A newcomer past his tutorial, on his realm's map.
class NewcomersMap : public WorldMap {
protected:
    NewcomersMap()
        : WorldMap({.player = sandbox::PlayerKind::NEW,
                    .prepare = [](sandbox::Turn& turn) { sandbox::finishTutorial(turn); },
                    .size = GetParam()}) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, NewcomersMap, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

/// The realm keeps its places from where the map would draw them over a newcomer's city, reckoning the cells' points
/// and the pictures' reach as the map does: each cell in view stands where the realm puts it, its picture and badge
/// within the reach that the realm gives its kind, and nothing lower on the map meets the city's picture.
TEST_P(NewcomersMap, NothingIsDrawnOverHisCityWhereTheRealmReckonsEachCellAsTheMapDraws) {
    start();
    // The free spin and the news that greet him after the tutorial.
    for (int closed = 0; closed < 4 && (isOpen("roleteDialog") || isOpen("newsDialog")); ++closed) key("back");
    openWorld();
    waitUntil("every picture in view", [&] {
        return std::ranges::all_of(locations(), [](const LocationCity* each) {
            return each->isViewReady() ||
                   !sandbox::pictureOf(each->locationType(), {each->locationX(), each->locationY()});
        });
    });
    settle();
    LocationCity* city = locationAt(home());
    ASSERT_NE(city, nullptr);
    ASSERT_NE(city->picture(), nullptr);
    const Rect walls = city->picture()->boundsIn(city->parent());
    int looked = 0;
    for (const LocationCity* location : locations()) {
        const sandbox::Site site{location->locationX(), location->locationY()};
        const auto point = sandbox::mapPointOf(site);
        EXPECT_EQ(location->x(), point.x) << site.x << "," << site.y;
        EXPECT_EQ(location->y(), point.y) << site.x << "," << site.y;
        const auto reach = sandbox::pictureOf(location->locationType(), site);
        if (!reach) continue;
        ++looked;
        const Rect& reckoned = *reach;
        std::vector<Rect> drawn;
        for (const DisplayObject* part : {static_cast<const DisplayObject*>(location->picture()),
                                          static_cast<const DisplayObject*>(location->badge())}) {
            if (part) drawn.push_back(part->boundsIn(location->parent()));
        }
        for (const Rect& each : drawn) {
            EXPECT_TRUE(reckoned.contains(each))
                << location->pictureName() << " at " << site.x << "," << site.y << " draws " << each.x << "," << each.y
                << " " << each.width << "x" << each.height;
            if (location != city && location->y() > city->y()) {
                EXPECT_FALSE(each.intersects(walls))
                    << location->pictureName() << " at " << site.x << "," << site.y << " over his city";
            }
        }
    }
    EXPECT_GE(looked, 10) << "places in view";
    look("newcomers_city");
}

} // namespace
} // namespace qm::test
