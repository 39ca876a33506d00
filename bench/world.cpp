// The maps at their furthest zoom on a tall screen, beside a frame of the city in the same run: what a frame costs the
// client, the graphics driver's calls aside, and how many draw calls it takes. Frames are judged by the main thread's
// CPU time, which leaves out the waits of a loaded machine; the real time is printed beside it. The city's frames and
// the world map's are measured in turn, in short blocks over several rounds, so that a spell of load on the machine
// falls on both and the medians of all frames of each are compared; the alliance map's are measured in turns of ten
// frames with the city's and judged by the median over the turns of each turn's ratio. Fails unless a map's frame
// stays within one and a half of the city's, and its draw calls within what its own pictures need; unless a pan of the
// world map into new sectors has no frame that costs more than three of its median; and unless the world map at rest
// costs at most a fifth of its frames drawn in full and thirty bare windows that redraw.

#include "bench/rest.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/scene.hpp"
#include "game/model/game_proxy.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/progress.hpp"
#include "view/graphics/animation/animation.hpp"
#include "view/scenes/alliance/alliance_view.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/alliance/alliance_world_panel.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/location_city.hpp"
#include "view/scenes/world/location_skin.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/map_view.hpp"
#include "view/scenes/world/world_marsh.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"
#include "view/scenes/world/world_panel.hpp"
#include "view/windows/ui_layer_manager.hpp"
#include "view/windows/view_manager.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace qm {
namespace {

/// Frames of the city and of the world map are measured in turn, a block of each a round.
constexpr int ROUNDS = 8, BLOCK_FRAMES = 40, WARM_UP_FRAMES = 4;
/// Turns of the alliance map's frames and the city's.
constexpr int ALLIANCE_TURNS = 15;
constexpr PixelSize TALL{1080, 1920};
constexpr double CITY_FRAMES = 1.5;
constexpr int SPARE_DRAW_CALLS = 10;

/// At the furthest zoom a tall screen reaches 4 x 6 sectors, in view or in part, of nine places each.
constexpr std::size_t SECTORS = 24, PLACES = 200;
constexpr int MARCHES = 10;
/// Cells from Highmoor to the marches' targets on the outer ring, which a tall screen shows whole wherever the map
/// stands; the inner rings are smaller by these shares.
constexpr double RING_ACROSS = 2, RING_DOWN = 5;
constexpr std::array RINGS{1.0, 0.5};
constexpr int PAN_FRAMES = 240, PAN_RUNS = 3;
constexpr double PAN_STEP = 24; ///< screen pixels a frame
constexpr int RELEASE_EVERY = 10;
constexpr double PAN_RATIO = 3;

/// Without the HUD, whose draw calls the city's benchmark counts apart.
struct Measure {
    std::vector<bench::Frames> frames;
    int drawCalls = 0;
};

/// A block of frames, the first few left out: they follow the screen's opening and its first full picture.
Measure measureWithoutHud(sandbox::Driver& driver, int frames, const std::function<void(int)>& nudge) {
    UILayerManager::instance()->setVisible(false);
    driver.settle();
    Measure measure{.drawCalls = driver.stats().drawCalls};
    bench::runEachFrame(WARM_UP_FRAMES, nudge);
    measure.frames = bench::runEachFrame(frames, nudge);
    UILayerManager::instance()->setVisible(true);
    driver.settle();
    return measure;
}

/// The whole city at its furthest zoom, moved by a pixel each frame, so that every frame is drawn.
Measure measureCity(sandbox::Driver& driver) {
    return measureWithoutHud(driver, BLOCK_FRAMES, [](int frame) {
        Sprite& view = *ViewManager::view();
        view.setX(view.x() + (frame % 2 ? 1 : -1));
    });
}

MapView* worldView() {
    for (auto* panel : PanelManager::getPanel("worldPanel")) {
        if (auto* world = dynamic_cast<WorldPanel*>(panel); world && world->world()) return world->world()->view();
    }
    return nullptr;
}

/// Ten marches of the player's on the map in all. Those that he has already, the reinforcements that stand at their
/// places, count among them; the rest are spies, one a march, from Highmoor to cells on rings around it that the
/// tall screen shows whole. Spying leaves a place as it was, where an attack would take a field or burn a camp that
/// then could not be attacked again. A cell that may not be spied on (open land, an ally's, the player's own field) is
/// passed over for the next one round the ring, and the inner ring is tried once the outer has no more. The map is
/// measured over more game time than a march takes: one that has come home, or whose spies were caught, sets out again.
/// Every spying that gets through counts toward an achievement, whose dialog would come up over the map: the player has
/// it to its last level before the first.
class Marches {
public:
    void keepUp(sandbox::Driver& driver) {
        driver.change([this](sandbox::Turn& turn) {
            if (!std::exchange(_scouted, true)) completeScouting(turn);
            const sandbox::Player& player = turn.player;
            std::erase_if(_targets, [&](const auto& entry) { return !sandbox::hasMarchOf(player, entry.first); });
            const auto ours = [&](const std::string& key) {
                return std::ranges::any_of(_targets, [&](const auto& entry) { return entry.first == key; });
            };
            // As the client is shown them: on the way, or standing where they reinforce.
            const auto others = std::ranges::count_if(turn.realm.squads, [&](const sandbox::Squad& squad) {
                return squad.owner == player.id && squad.march != 0 && !ours(squad.key) &&
                       (sandbox::hasMarchOf(player, squad.key) || squad.march == sandbox::REINFORCEMENT);
            });
            const auto& units = turn.city().units;
            const auto spies = std::ranges::find_if(units, [&](const auto& entry) {
                return entry.second > 0 && turn.rules.unit(entry.first)["group"].toInt() == SPYING_GROUP;
            });
            if (spies == units.end()) return;
            const int spy = spies->first;
            const sandbox::Site home{turn.city().x, turn.city().y};
            const auto full = [&] { return std::ssize(_targets) + others >= MARCHES; };
            constexpr int TRIES = 4 * MARCHES;
            for (const double ring : RINGS) {
                for (int tried = 0; tried < TRIES && !full(); ++tried) {
                    const double step = tried % MARCHES + double(tried / MARCHES) / (TRIES / MARCHES);
                    const double angle = step * 2 * std::numbers::pi / MARCHES;
                    const sandbox::Site target{home.x + int(std::lround(ring * RING_ACROSS * std::cos(angle))),
                                               home.y + int(std::lround(ring * RING_DOWN * std::sin(angle)))};
                    if (target == home ||
                        std::ranges::any_of(_targets, [&](const auto& entry) { return entry.second == target; })) {
                        continue;
                    }
                    try {
                        const auto& squad =
                            sandbox::startMarch(turn, {.type = sandbox::SPY, .target = target, .units = {{spy, 1}}});
                        _targets.emplace_back(squad.key, target);
                    } catch (const sandbox::Refused&) {
                        // Refused before anything changed.
                    }
                }
            }
        });
    }

private:
    /// The rules' group of the units that may spy.
    static constexpr int SPYING_GROUP = 3;

    static void completeScouting(sandbox::Turn& turn) {
        for (const Json& record : turn.rules["achievements"].items()) {
            if (record["achievementType"].toInt() != sandbox::Feat::SPYING_DONE) continue;
            turn.player.achievements[sandbox::Feat::SPYING_DONE].level = int(record["levels"].size());
        }
    }

    bool _scouted = false;
    /// By the key of the squad on the way.
    std::vector<std::pair<std::string, sandbox::Site>> _targets;
};

/// What may each take a draw call of its own on the world map.
struct InView {
    int animations = 0, skins = 0, portraits = 0, fires = 0, places = 0;
    int all() const { return animations + skins + portraits + fires; }
};

/// The places of the sectors that the map holds, in view or not.
std::size_t placesHeld(const MapView& view) {
    std::size_t held = 0;
    for (const auto& [key, sector] : view.sectors()) held += sector->locations().size();
    return held;
}

/// The marches whose army or a part of whose line the screen shows, and the armies alone.
struct MarchesInView {
    int marches = 0, armies = 0;
};

MarchesInView countMarchesInView(const MapView& view) {
    MarchesInView seen;
    const Rect area = display().stage().localBounds();
    const auto shows = [&](const DisplayObject* object) {
        return object && object->visible() && object->boundsIn(nullptr).intersects(area);
    };
    for (const auto& figure : view.marches()->figures()) {
        const auto* march = dynamic_cast<const WorldMarsh*>(figure.get());
        if (!march) continue;
        const bool army = shows(march->marker()) || shows(march->clip());
        const auto* line = march->line();
        const bool drawn =
            line && std::ranges::any_of(line->tiles(), [&](const auto& tile) { return shows(tile.second.get()); });
        seen.armies += army;
        seen.marches += army || drawn;
    }
    return seen;
}

InView countInView() {
    InView seen;
    const Rect area = display().stage().localBounds();
    const std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& object) {
        if (!object.visible()) return;
        const bool shows = object.boundsIn(nullptr).intersects(area);
        if (dynamic_cast<const Animation*>(&object)) {
            seen.animations += shows;
            return;
        }
        if (const auto* skin = dynamic_cast<const LocationSkin*>(&object); skin && skin->isApplied())
            seen.skins += shows;
        if (const auto* marker = dynamic_cast<const MarshTile*>(&object); marker && marker->hasPortrait()) {
            seen.portraits += shows;
        }
        if (const auto* location = dynamic_cast<const LocationCity*>(&object)) {
            seen.fires += shows && location->burns();
            seen.places += shows;
        }
        if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
            for (const auto& child : sprite->children()) walk(*child);
        }
    };
    if (const auto* world = ViewManager::world()) walk(*world);
    return seen;
}

/// A steady pan to the east, into sectors that nobody has asked for yet. The sandbox shares this thread, so its answers
/// are held and let go between frames: what a frame costs is then the client's alone. Frames are judged by the client's
/// CPU time, which waits for a core leave out; the real time is printed beside it. The pan is made three times and
/// judged by its smoothest run, since a spike of the client's recurs.
double panSpikes(sandbox::Driver& driver, MapView& view) {
    auto& server = driver.server();
    const sandbox::Mishap hold{.kind = sandbox::Mishap::HOLD, .times = sandbox::Mishap::ALWAYS};
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < PAN_RUNS; ++run) {
        server.disturb("act.wls", hold);
        std::vector<double> panned, real;
        for (int frame = 0; frame < PAN_FRAMES; ++frame) {
            if (frame % RELEASE_EVERY == 0) {
                server.release("act.wls");
                server.disturb("act.wls", hold);
            }
            Sprite& scene = *view.scene();
            const auto measured = bench::runFrame([&] { scene.setX(scene.x() - PAN_STEP); });
            panned.push_back(measured.ownCpu);
            real.push_back(measured.own);
        }
        server.release();
        const double middle = bench::median(panned);
        const double worst = *std::ranges::max_element(panned);
        fmt::print(
            "a pan of {} frames, the client's own: in CPU median {:.3f} ms, worst {:.3f} ms; in real time median "
            "{:.3f} ms, worst {:.3f} ms\n",
            PAN_FRAMES, middle, worst, bench::median(real), *std::ranges::max_element(real));
        best = std::min(best, worst / middle);
    }
    return best;
}

/// From the world map the way home leads over the alliance map.
void worldMapToCity(sandbox::Driver& driver) {
    driver.tap("#allianceMapButton");
    driver.wait(Panels::ALLIANCE_WORLD.name);
    driver.tap("#cityButton");
    driver.waitForCity();
}

/// The map opens with Highmoor in the middle of the screen, wherever the sectors' edges then fall. Moved by at most
/// half a sector, so that the screen's top left corner lies in the middle of one, it shows every sector that the
/// screen can reach at its scale: on a tall screen at the furthest zoom a row more than with an edge of the screen
/// next to one of theirs.
void straddleSectors(MapView& view) {
    Sprite& scene = *view.scene();
    const double step = MapTile::WIDTH_SIZE * scene.scaleX();
    const auto middle = [&](double at) { return std::round((std::floor(at / step) + 0.5) * step); };
    scene.setPosition(middle(scene.x()), middle(scene.y()));
}

/// Reopened, the map keeps its zoom and asks for its sectors again.
MapView* cityToWorldMap(sandbox::Driver& driver) {
    driver.tap("#worldButton");
    driver.wait("worldPanel");
    driver.advance(3s);
    if (auto* view = worldView(); view && view->scene()) {
        straddleSectors(*view);
        driver.advance(3s);
    }
    return worldView();
}

/// The city's frames and the world map's, block by block in turn, so that a spell of load on the machine falls on
/// both: the medians of all frames of each, and the ratio of each round's.
struct Interleaved {
    bench::Frames city, map;
    std::vector<double> ratios;
    int cityDrawCalls = 0;
    int spareDrawCalls = std::numeric_limits<int>::min(); ///< the world map's, the most of any round
    InView seen{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}; ///< the least of any round
    std::size_t sectors = std::numeric_limits<std::size_t>::max(), held = sectors;
    /// The player's marches on the map, the fewest and the most of any round.
    std::size_t fewestMarches = sectors, mostMarches = 0;
    /// The least of any round.
    MarchesInView marchesSeen{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    double zoom = 0;
};

std::optional<Interleaved> measureInTurn(sandbox::Driver& driver, Marches& marches) {
    Interleaved measured;
    std::vector<bench::Frames> city, map;
    const auto ownCpu = [](const std::vector<bench::Frames>& frames) { return bench::medians(frames).ownCpu; };
    for (int round = 0; round < ROUNDS; ++round) {
        if (round > 0) worldMapToCity(driver);
        const auto inCity = measureCity(driver);
        measured.cityDrawCalls = std::max(measured.cityDrawCalls, inCity.drawCalls);
        // Those that set out now are on their way when the map is measured; it fills up those that have ended since.
        marches.keepUp(driver);
        auto* view = cityToWorldMap(driver);
        if (!view || !view->scene()) return std::nullopt;
        // Spies that are caught, or come home, while the client takes in the new ones leave a gap to fill again.
        for (int tries = 0; tries < 3 && (tries == 0 || std::ssize(view->marches()->figures()) != MARCHES); ++tries) {
            marches.keepUp(driver);
        }
        const InView seen = countInView();
        // As the block begins, when the pictures are counted too: one may end while it runs.
        const auto figures = view->marches()->figures().size();
        measured.fewestMarches = std::min(measured.fewestMarches, figures);
        measured.mostMarches = std::max(measured.mostMarches, figures);
        const auto marchesSeen = countMarchesInView(*view);
        measured.marchesSeen.marches = std::min(measured.marchesSeen.marches, marchesSeen.marches);
        measured.marchesSeen.armies = std::min(measured.marchesSeen.armies, marchesSeen.armies);
        Sprite& scene = *view->scene();
        const auto onMap =
            measureWithoutHud(driver, BLOCK_FRAMES, [&](int frame) { scene.setX(scene.x() + (frame % 2 ? 1 : -1)); });
        measured.spareDrawCalls = std::max(measured.spareDrawCalls, onMap.drawCalls - seen.all());
        for (int InView::*count :
             {&InView::animations, &InView::skins, &InView::portraits, &InView::fires, &InView::places}) {
            measured.seen.*count = std::min(measured.seen.*count, seen.*count);
        }
        measured.sectors = std::min(measured.sectors, view->sectors().size());
        measured.held = std::min(measured.held, placesHeld(*view));
        measured.zoom = std::max(measured.zoom, view->scene()->getZoom());
        measured.ratios.push_back(ownCpu(onMap.frames) / ownCpu(inCity.frames));
        city.insert(city.end(), inCity.frames.begin(), inCity.frames.end());
        map.insert(map.end(), onMap.frames.begin(), onMap.frames.end());
    }
    measured.city = bench::medians(city);
    measured.map = bench::medians(map);
    return measured;
}

/// The world map from the city, fully out, with ten marches walking and animations on; measured in turn with the
/// city, then panned and at rest.
bool measureWorldMap(sandbox::Driver& driver, double bare) {
    driver.pinch(0.2);
    driver.advance(30s);
    driver.tap("#worldButton");
    driver.wait("worldPanel");
    Marches marches;
    marches.keepUp(driver);
    for (int pinches = 0; pinches < 8 && worldView() && worldView()->scene()->getZoom() > 0; ++pinches) {
        driver.pinch(0.3);
    }
    driver.advance(20s);
    if (!worldView()) return bench::verdict("world", "the world map opens", "no", "yes", false);
    worldMapToCity(driver);
    const auto measured = measureInTurn(driver, marches);
    if (!measured) return bench::verdict("world", "the world map opens", "no", "yes", false);
    const auto& city = measured->city;
    fmt::print(
        "the city: a frame {:.2f} ms, {:.3f} ms of it the client's own; in CPU {:.3f} ms, {:.3f} ms own; {} draw "
        "calls\n",
        city.whole, city.own, city.cpu, city.ownCpu, measured->cityDrawCalls);
    const auto& map = measured->map;
    const auto& seen = measured->seen;
    fmt::print(
        "the world map at zoom {:.2f}: {} sectors with {} places, {} of them in view; {}-{} marches, {} in view, "
        "{} of them with their armies; {} animations, {} skins, {} portraits and {} fires in view; a frame "
        "{:.2f} ms, {:.3f} ms of it the client's own; in CPU {:.3f} ms, {:.3f} ms own; draw calls {} more than "
        "its own pictures\n",
        measured->zoom, measured->sectors, measured->held, seen.places, measured->fewestMarches, measured->mostMarches,
        measured->marchesSeen.marches, measured->marchesSeen.armies, seen.animations, seen.skins, seen.portraits,
        seen.fires, map.whole, map.own, map.cpu, map.ownCpu, measured->spareDrawCalls);
    fmt::print("in turn, {} rounds of {} frames each: the world map's own CPU in city frames, round by round {:.2f}\n",
               ROUNDS, BLOCK_FRAMES, fmt::join(measured->ratios, ", "));
    auto* view = worldView();
    if (!view) return bench::verdict("world", "the world map opens", "no", "yes", false);
    const double spikes = panSpikes(driver, *view);
    driver.advance(3s);
    const bool rest = bench::measureRest("world", "the world map", bare);
    const bool sectors =
        bench::verdict("world", "sectors in view of the world map at its furthest zoom",
                       std::to_string(measured->sectors), fmt::format(">= {}", SECTORS), measured->sectors >= SECTORS);
    const bool places = bench::verdict("world", "places of the sectors in view", std::to_string(measured->held),
                                       fmt::format(">= {}", PLACES), measured->held >= PLACES);
    const bool walking = bench::verdict("world", "marches on the world map, in every round",
                                        measured->fewestMarches == measured->mostMarches
                                            ? std::to_string(measured->fewestMarches)
                                            : fmt::format("{}-{}", measured->fewestMarches, measured->mostMarches),
                                        fmt::format("= {}", MARCHES),
                                        measured->fewestMarches == std::size_t(MARCHES) &&
                                            measured->mostMarches == std::size_t(MARCHES));
    const bool cheap = bench::atMost("world", "the client's own CPU time of a world map frame, in city frames",
                                     map.ownCpu / city.ownCpu, CITY_FRAMES);
    const bool calls = bench::atMost("world", "draw calls of the world map, less one a picture of its own in view",
                                     measured->spareDrawCalls, SPARE_DRAW_CALLS);
    return bench::atMost("world", "the worst frame of a pan into new sectors, in medians of CPU time", spikes,
                         PAN_RATIO) &&
           cheap && calls && rest && sectors && places && walking;
}

AllianceView* allianceView() {
    for (auto* panel : PanelManager::getPanel(Panels::ALLIANCE_WORLD.name)) {
        if (auto* host = dynamic_cast<AllianceWorldPanel*>(panel); host && host->world()) return host->world()->view();
    }
    return nullptr;
}

/// The alliance map's hexes and emblems that the screen shows.
struct AllianceInView {
    int hexes = 0, emblems = 0;
};

AllianceInView countAllianceInView(const AllianceView& view) {
    const auto& gexagones = *view.gexagones();
    const auto screen = display().stage().localBounds();
    AllianceInView seen;
    for (int column = gexagones.range().firstColumn; column < gexagones.range().endColumn; ++column) {
        for (int row = gexagones.range().firstRow; row < gexagones.range().endRow; ++row) {
            const auto* hex = gexagones.gexagoneAt(column, row);
            if (hex && screen.intersects(hex->boundsIn(nullptr))) ++seen.hexes;
        }
    }
    for (const auto& child : gexagones.emblemLayer()->children()) {
        if (screen.intersects(child->boundsIn(nullptr))) ++seen.emblems;
    }
    return seen;
}

/// The alliance map from the world map's navigation panel, zoomed fully out once its hexes and emblems are in; then its
/// frames in turns with the city's, as the HUD leaves them both. Each turn opens its screen as a player does, from the
/// city over the world map and back from the alliance map, which keeps its zoom. Judged by the client's own CPU, the
/// median over the turns of the map's to the city's in the turn beside it; the draw calls and what is in view are the
/// worst of any turn.
bool measureAllianceMap(sandbox::Driver& driver) {
    if (!driver.isOpen("worldPanel")) {
        driver.tap("#worldButton");
        driver.wait("worldPanel");
        driver.advance(3s);
    }
    driver.tap("#allianceMapButton");
    driver.wait(Panels::ALLIANCE_WORLD.name);
    driver.advance(3s);
    driver.pinch(0.2);
    driver.advance(10s);
    auto* view = allianceView();
    if (!view || !view->scene()) {
        return bench::verdict("world", "the alliance map opens", "no", "yes", false);
    }
    const double zoom = view->scene()->getZoom();
    AllianceInView least{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    int drawCalls = 0;
    bool opens = true;
    Sprite* nudged = nullptr;
    const auto withoutHud = [&] {
        UILayerManager::instance()->setVisible(false);
        driver.settle();
    };
    const auto nudge = [&](int frame) {
        // Nothing to move where a screen did not come up; a map that did not is judged as not opened.
        if (nudged) nudged->setX(nudged->x() + (frame % 2 ? 1 : -1));
    };
    const auto showMap = [&] {
        if (!driver.isOpen(Panels::ALLIANCE_WORLD.name)) {
            UILayerManager::instance()->setVisible(true);
            driver.tap("#worldButton");
            driver.wait("worldPanel");
            driver.tap("#allianceMapButton");
            driver.wait(Panels::ALLIANCE_WORLD.name);
            driver.advance(3s);
        }
        withoutHud();
        auto* shown = allianceView();
        if (!shown || !shown->scene()) {
            // Measured on what is left, and judged as not opened.
            opens = false;
            nudged = ViewManager::world();
            return;
        }
        const auto seen = countAllianceInView(*shown);
        least = {std::min(least.hexes, seen.hexes), std::min(least.emblems, seen.emblems)};
        drawCalls = std::max(drawCalls, driver.stats().drawCalls - seen.emblems);
        nudged = shown->scene();
    };
    const auto showCity = [&] {
        UILayerManager::instance()->setVisible(true);
        driver.tap("#cityButton");
        driver.waitForCity();
        withoutHud();
        nudged = ViewManager::view();
    };
    const auto measured =
        bench::framesInTurns({.turns = ALLIANCE_TURNS}, &bench::Frames::ownCpu, {showMap, nudge}, {showCity, nudge});
    UILayerManager::instance()->setVisible(true);
    driver.settle();
    if (!opens) return bench::verdict("world", "the alliance map opens", "no", "yes", false);
    const auto& frame = measured.first;
    fmt::print("the alliance map at zoom {:.2f}: {} hexes and {} emblems in view, a frame {:.2f} ms, {:.3f} ms of it "
               "the client's own; in CPU {:.3f} ms, {:.3f} ms own; {} draw calls more than its emblems; the city's "
               "frame in turns with it {:.2f} ms, in CPU {:.3f} ms own; the map's own to the city's {:.3f} to {:.3f} "
               "over {} turns\n",
               zoom, least.hexes, least.emblems, frame.whole, frame.own, frame.cpu, frame.ownCpu, drawCalls,
               measured.second.whole, measured.second.ownCpu, measured.least, measured.most, ALLIANCE_TURNS);
    const bool many = bench::verdict("world", "hexes in view of the alliance map at its furthest zoom",
                                     std::to_string(least.hexes), ">= 500", least.hexes >= 500);
    const bool calls = bench::atMost("world", "draw calls of the alliance map, less one an emblem in view", drawCalls,
                                     SPARE_DRAW_CALLS);
    return bench::atMost("world", "the client's own CPU time of an alliance map frame, in city frames", measured.ratio,
                         CITY_FRAMES) &&
           calls && many;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver({.size = TALL});
    driver.start();
    GameProxy::settings().setAnimation(true);
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);
    const bool world = measureWorldMap(driver, bench::bareRedrawMilliseconds(TALL));
    return measureAllianceMap(driver) && world;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
