// The release client from launch to the city, in turns with a bare OpenGL ES window; then a frame of a whole city, and
// the city, a dialog over it and the menu at rest; and the release client in a process of its own at rest, as a player
// runs it, under a virtual X server and on SDL's offscreen driver. Fails unless the start (less the city's wait after
// its last model, which the client tells), the memory, the draw calls, the client's share of a frame and what a frame
// at rest costs are within their limits. The city at rest as played is judged by the median of three turns, since
// its walkers and birds come and go and one turn's figure moves with how many of them were in view.

#include "game/core/events/city.hpp"
#include "bench/player.hpp"
#include "bench/rest.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/game_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/driver/screen.hpp"
#include "view/scenes/city/building.hpp"
#include "view/scenes/city/city_building_manager.hpp"
#include "view/windows/ui_layer_manager.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::millisecondsSince;
using bench::Process;
using bench::RealClock;

constexpr int ROUNDS = 9, FRAMES = 150;
/// Turns of the city at rest as played, the verdict taking their median.
constexpr int CITY_TURNS = 3;
/// The start is judged by the client's own part: the whole of it less the wait that the city keeps after its last
/// model, 100 ms of wall time that no machine shortens and that weighs the more the sooner a bare window comes up. The
/// whole start is printed beside it.
constexpr double START_RATIO = 2;
constexpr double MEMORY_RATIO = 2, OWN_SHARE = 0.25;
/// Of the pixels drawn again in a frame at rest.
constexpr double REST_SHARE = 0.1;
constexpr int SPARE_DRAW_CALLS = 10, HUD_DRAW_CALLS = 25;
constexpr double MEGABYTE = 1 << 20;

struct Starts {
    std::vector<double> milliseconds;
    /// Of each start, what the city waited after its last model, as the client tells it; none for a bare window.
    std::vector<double> waits;
    std::vector<double> bytes;

    void measure(const std::vector<std::string>& command, std::string_view readyLine, bool waitsForTheCity = false) {
        const auto start = RealClock::now();
        Process process(command);
        // The city's line comes before the ready line, whose time is taken as it comes in either case.
        if (waitsForTheCity) waits.push_back(cityWait(process));
        process.waitForLine(readyLine);
        milliseconds.push_back(millisecondsSince(start));
        usleep(500'000); // for what is loaded once the city shows
        bytes.push_back(process.residentBytes());
    }

    /// The start less the city's wait.
    double own(std::size_t round) const { return milliseconds[round] - waits[round]; }

private:
    static double cityWait(Process& process) {
        const auto prefix = CityBuildingManager::LOADED_LINE;
        const std::string line = process.waitForLine(prefix);
        try {
            return std::stod(line.substr(prefix.size()));
        } catch (const std::logic_error&) {
            throw std::runtime_error("the city's wait after its last model cannot be read from \"" + line + "\"");
        }
    }
};

bool measureStart(double textureBytes) {
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path data = build / "bench-data";
    Process server({"quillmoor-sandbox", "--pack", build / "pack", "--player", "veteran"});
    const std::vector<std::string> client{
        "quillmoor", "--settings",   sandbox::sampleSettingsFile(), "--data-dir", data, "--size", "768x1024",
        "--verbose", "--config-url", server.waitForLine("http")};
    fs::remove_all(data);
    Starts first, ours, bare;
    first.measure(client, "city reached", true);
    for (int round = 0; round < ROUNDS; ++round) {
        bare.measure({"bare_window"}, "first frame");
        ours.measure(client, "city reached", true);
    }
    fs::remove_all(data);

    // Each start against the bare window's just before it, so that the load of the moment weighs on both.
    std::vector<double> ratios, wholeRatios;
    for (std::size_t round = 0; round < ROUNDS; ++round) {
        ratios.push_back(ours.own(round) / bare.milliseconds[round]);
        wholeRatios.push_back(ours.milliseconds[round] / bare.milliseconds[round]);
    }
    const double time = median(ratios);
    const double memory = (median(ours.bytes) - textureBytes) / median(bare.bytes);
    fmt::print(
        "start {:.0f} ms, the city's wait after its last model {:.1f} ms of it (from {:.1f} to {:.1f}), a bare window "
        "{:.0f} ms: the client's own part {:.2f} bare windows (at most {}), from {:.2f} to {:.2f} over {} turns; the "
        "whole start {:.2f} bare windows, from {:.2f} to {:.2f} (load {:.1f}); with the download {:.0f} ms\n",
        median(ours.milliseconds), median(ours.waits), std::ranges::min(ours.waits), std::ranges::max(ours.waits),
        median(bare.milliseconds), time, START_RATIO, std::ranges::min(ratios), std::ranges::max(ratios), ROUNDS,
        median(wholeRatios), std::ranges::min(wholeRatios), std::ranges::max(wholeRatios), bench::loadAverage(),
        first.milliseconds[0]);
    fmt::print("memory {:.0f} MB, {:.0f} of them textures, a bare window {:.0f} MB: ratio {:.2f} (at most {})\n",
               median(ours.bytes) / MEGABYTE, textureBytes / MEGABYTE, median(bare.bytes) / MEGABYTE, memory,
               MEMORY_RATIO);
    const bool quick = bench::atMost("city",
                                     "a start with content installed, less the city's wait after its last model, to a "
                                     "bare window's first frame",
                                     time, START_RATIO);
    return bench::atMost("city", "memory, textures aside, to a bare window's", memory, MEMORY_RATIO) && quick;
}

/// Tiles, buildings, animations and walkers: the scene's pictures, but for those of the badges.
int thingsInView() {
    const auto isThing = [](const sandbox::Screen::Sight& sight) {
        for (const Sprite* holder = sight.object->parent(); holder; holder = holder->parent()) {
            if (dynamic_cast<const LevelLabelIphone*>(holder)) return false;
        }
        return dynamic_cast<const Image*>(sight.object) && ViewManager::view()->contains(sight.object);
    };
    return int(std::ranges::count_if(sandbox::Screen::sights(), isThing));
}

/// With animations off, the buildings are flattened; the same frames with every building drawn as usual show what
/// that saves. The city moves by a pixel each frame, so that every frame is drawn.
void measureStillCity(sandbox::Driver& driver) {
    GameProxy::settings().setAnimation(false);
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);
    dispatch(ManagerStream::CITY_OPEN, model::MAIN_CITY);
    driver.advance(10s);
    std::vector<Building*> buildings;
    const std::function<void(DisplayObject&)> collect = [&](DisplayObject& object) {
        if (auto* building = dynamic_cast<Building*>(&object)) buildings.push_back(building);
        if (auto* sprite = dynamic_cast<Sprite*>(&object)) {
            for (const auto& child : sprite->children()) collect(*child);
        }
    };
    collect(*ViewManager::view());
    const auto flattened = std::ranges::count_if(buildings, [](const Building* each) { return each->isFlattened(); });
    const auto nudge = [](int frame) {
        Sprite& city = *ViewManager::view();
        city.setX(city.x() + (frame % 2 ? 1 : -1));
    };
    const bench::Frames flat = bench::runFrames(FRAMES, nudge);
    const int flatCalls = driver.stats().drawCalls;
    for (Building* building : buildings) building->unflatten();
    const bench::Frames plain = bench::runFrames(FRAMES, nudge);
    const int plainCalls = driver.stats().drawCalls;
    fmt::print("a still city ({} of {} buildings flattened): a frame {:.2f} ms, {:.3f} ms of it the client's own, "
               "{} draw calls; unflattened {:.2f} ms, {:.3f} ms, {} draw calls\n",
               flattened, buildings.size(), flat.whole, flat.own, flatCalls, plain.whole, plain.own, plainCalls);
}

bool measureFrames(sandbox::Driver& driver) {
    driver.pinch(0.2);
    driver.advance(60s); // for the walkers to come out
    UILayerManager::instance()->setVisible(false);
    driver.settle();
    const int calls = driver.stats().drawCalls, things = thingsInView();
    UILayerManager::instance()->setVisible(true);
    driver.settle();
    const int hudCalls = driver.stats().drawCalls - calls;

    const bench::Frames frames = bench::runFrames(FRAMES);
    const double share = frames.own / frames.whole;
    fmt::print("the whole city on {}: {} draw calls for {} things in view (at most {} more)\n", display().driverInfo(),
               calls, things, SPARE_DRAW_CALLS);
    fmt::print("the HUD over it: {} draw calls more\n", hudCalls);
    fmt::print("a frame {:.2f} ms, {:.3f} ms of it the client's own: share {:.3f} (under {})\n", frames.whole,
               frames.own, share, OWN_SHARE);
    measureStillCity(driver);
    GameProxy::settings().setAnimation(true);
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);
    driver.advance(10s);
    const double bare = bench::bareRedrawMilliseconds(window().drawableSize());
    bool rest = bench::measureRest("city", "the city", bare, REST_SHARE);
    driver.tap("@" + std::to_string(BuildingData::TYPE_ACADEMY));
    driver.wait("buildingDialog");
    driver.advance(3s);
    rest = bench::measureRest("city", "the building dialog over it", bare, REST_SHARE) && rest;
    driver.key("back");
    driver.advance(3s);
    driver.tap("#menuButton");
    driver.wait("menuDialog");
    driver.advance(3s);
    rest = bench::measureRest("city", "the menu over it", bare, REST_SHARE) && rest;
    const bool batched =
        bench::atMost("city", "draw calls of a whole city, less one a thing in view", calls - things, SPARE_DRAW_CALLS);
    const bool hud = bench::atMost("city", "draw calls that the HUD adds", hudCalls, HUD_DRAW_CALLS);
    return bench::under("city", "the client's own share of a frame", share, OWN_SHARE) && batched && hud && rest;
}

/// Where a player taps on a screen of the driver's size, which a player's client of that size shows alike: a building
/// that opens its dialog, and the world map's button.
struct Taps {
    Point building, world;
};

std::optional<Point> pressPoint(std::string_view name) {
    auto* object = sandbox::Screen::findNamed(name);
    return object ? sandbox::Screen::pressPoint({object, sandbox::Screen::visibleArea(*object)}) : std::nullopt;
}

/// From the city as the driver first shows it, before anything moves it.
Taps findTaps() {
    std::optional<Point> building;
    for (const int type : {BuildingData::TYPE_ACADEMY, BuildingData::TYPE_CASTLE}) {
        if (!building) building = pressPoint("@" + std::to_string(type));
    }
    const auto world = pressPoint("worldButton");
    if (!building || !world) throw std::runtime_error("neither the academy nor the castle, or no world map button");
    return {*building, *world};
}

/// The release client in a process of its own against a sandbox, at rest in the city, and under a virtual X server
/// also with a building's dialog over it and on the world map, each in turns with the bare window.
bool measureAsPlayed(const Taps& taps) {
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path data = build / "bench-player";
    const PixelSize size{768, 1024};
    Process server({"quillmoor-sandbox", "--pack", build / "pack", "--player", "veteran"});
    const std::string address = server.waitForLine("http");
    bool holds = true;
    const auto play = [&](bench::PlayerRun& run, const bench::VirtualDisplay* screen) {
        fs::remove_all(data);
        Process client({"quillmoor", "--settings", sandbox::sampleSettingsFile(), "--data-dir", data, "--size",
                        fmt::format("{}x{}", size.width, size.height), "--verbose", "--config-url", address},
                       run.environment());
        client.waitForLine("city reached");
        std::this_thread::sleep_for(bench::SETTLING);
        holds = bench::judgeRest("city", run.kind(), "the city", run.measureTurns(client, CITY_TURNS)) && holds;
        if (!screen) return;
        const auto tap = [&](Point point) {
            screen->act({"mousemove", std::to_string(toInt(point.x)), std::to_string(toInt(point.y)), "click", "1"});
        };
        // The dialog tells nobody that it opened, but it covers the screen.
        const std::string city = screen->picture();
        tap(taps.building);
        std::this_thread::sleep_for(bench::SETTLING);
        if (bench::VirtualDisplay::difference(city, screen->picture()) < 0.5)
            throw std::runtime_error("a tap on a building opened no dialog over the whole screen");
        holds = bench::judgeRest("city", run.kind(), "the building dialog over it", run.measure(client)) && holds;
        // The bare window that has come and gone took the keyboard's focus with it.
        screen->act({"search", "--name", "^Quillmoor$", "windowfocus", "--sync", "key", "Escape"});
        std::this_thread::sleep_for(std::chrono::seconds(2));
        tap(taps.world);
        client.waitForLine(R"(SENDING: [{"e":"act.wls")", std::chrono::seconds(30)); // its first sectors
        std::this_thread::sleep_for(bench::SETTLING);
        holds = bench::judgeRest("city", run.kind(), "the world map", run.measure(client)) && holds;
    };
    {
        const bench::VirtualDisplay screen(size);
        bench::PlayerRun run("under a virtual X server", {{"DISPLAY", screen.name()}, {"SDL_VIDEODRIVER", ""}}, size);
        play(run, &screen);
    }
    bench::PlayerRun offscreen("on SDL's offscreen driver", {{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ""}}, size);
    play(offscreen, nullptr);
    fs::remove_all(data);
    return holds;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::optional<sandbox::Driver> driver(std::in_place);
    driver->start();
    const Taps taps = findTaps();
    const auto textureBytes = double(driver->stats().textureBytes);
    const bool framesHold = measureFrames(*driver);
    driver.reset();
    const bool played = measureAsPlayed(taps);
    return measureStart(textureBytes) && framesHold && played;
}

} // namespace
} // namespace qm

int main() {
    // Caught, so that the programs that it started end with their objects.
    try {
        return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_city: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
