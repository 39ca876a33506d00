// The release client from launch to the city, in turns with a bare OpenGL ES window; then a frame of a whole city.
// Fails unless the start, the memory, the draw calls and the client's share of a frame are within their limits.

#include "game/core/events/city.hpp"
#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/game_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/driver/screen.hpp"
#include "view/scenes/city/building.hpp"
#include "view/windows/ui_layer_manager.hpp"
#include "view/windows/view_manager.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>

namespace qm {
namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::millisecondsSince;
using bench::RealClock;

constexpr int ROUNDS = 7, FRAMES = 150;
constexpr double START_RATIO = 6, MEMORY_RATIO = 2, OWN_SHARE = 0.25;
/// At rest: the client's CPU to its own when it draws in full, and to a bare window's that redraws a picture.
constexpr double REST_TO_FULL = 0.2, REST_TO_BARE = 30, REST_SHARE = 0.1;
constexpr int REST_FRAMES = 90;
constexpr int SPARE_DRAW_CALLS = 10, HUD_DRAW_CALLS = 25;
constexpr double MEGABYTE = 1 << 20;

/// A program of this build, whose output is read by lines. It is ended with this object.
class Process {
public:
    explicit Process(std::vector<std::string> words) {
        words[0] = fs::read_symlink("/proc/self/exe").replace_filename(words[0]);
        std::vector<char*> arguments(words.size() + 1);
        std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });

        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
        const int error = posix_spawn(&_id, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        _output.open(fmt::format("/proc/self/fd/{}", ends[0]));
        for (const int end : ends) close(end);
        if (error != 0) throw std::runtime_error("cannot start " + words[0]);
    }
    Process(const Process&) = delete;
    ~Process() {
        kill(_id, SIGTERM);
        _output.ignore(std::numeric_limits<std::streamsize>::max());
        waitpid(_id, nullptr, 0);
    }

    std::string waitForLine(std::string_view start) {
        for (std::string line; std::getline(_output, line);) {
            if (line.starts_with(start)) return line;
        }
        throw std::runtime_error(fmt::format("a program ended without saying \"{}\"", start));
    }

    /// Of CPU, user and system, since it started.
    double cpuMilliseconds() const {
        std::ifstream file(fmt::format("/proc/{}/stat", _id));
        std::string line;
        std::getline(file, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string skip;
        for (int field = 3; field < 14; ++field) fields >> skip;
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) * 1000 / double(sysconf(_SC_CLK_TCK));
    }

    double residentBytes() const {
        double size = 0, resident = 0;
        std::ifstream(fmt::format("/proc/{}/statm", _id)) >> size >> resident;
        return resident * double(sysconf(_SC_PAGESIZE));
    }

private:
    pid_t _id = 0;
    std::ifstream _output;
};

struct Starts {
    std::vector<double> milliseconds;
    std::vector<double> bytes;

    void measure(const std::vector<std::string>& command, std::string_view readyLine) {
        const auto start = RealClock::now();
        Process process(command);
        process.waitForLine(readyLine);
        milliseconds.push_back(millisecondsSince(start));
        usleep(500'000); // for what is loaded once the city shows
        bytes.push_back(process.residentBytes());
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
    first.measure(client, "city reached");
    for (int round = 0; round < ROUNDS; ++round) {
        bare.measure({"bare_window"}, "first frame");
        ours.measure(client, "city reached");
    }
    fs::remove_all(data);

    const double time = median(ours.milliseconds) / median(bare.milliseconds);
    const double memory = (median(ours.bytes) - textureBytes) / median(bare.bytes);
    fmt::print("start {:.0f} ms, a bare window {:.0f} ms: ratio {:.2f} (at most {}); with the download {:.0f} ms\n",
               median(ours.milliseconds), median(bare.milliseconds), time, START_RATIO, first.milliseconds[0]);
    fmt::print("memory {:.0f} MB, {:.0f} of them textures, a bare window {:.0f} MB: ratio {:.2f} (at most {})\n",
               median(ours.bytes) / MEGABYTE, textureBytes / MEGABYTE, median(bare.bytes) / MEGABYTE, memory,
               MEMORY_RATIO);
    const bool quick =
        bench::atMost("city", "a start with content installed, to a bare window's first frame", time, START_RATIO);
    return bench::atMost("city", "memory, textures aside, to a bare window's", memory, MEMORY_RATIO) && quick;
}

double processMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// The CPU of a bare window that shows one full-screen picture anew 30 times a second, in ms a frame.
double bareRedrawMilliseconds() {
    Process bare({"bare_window", "--redraw"});
    bare.waitForLine("first frame");
    const auto cpu = [&] { return bare.cpuMilliseconds(); };
    usleep(500'000);
    const double from = cpu();
    const auto start = RealClock::now();
    usleep(3'000'000);
    return (cpu() - from) / (millisecondsSince(start) / 1000 * 30);
}

struct Rest {
    double cpu = 0, own = 0, share = 0; ///< medians: ms of CPU a frame, ms of it the client's own, pixels drawn again
};

/// Frames 30 a second on the loop's clock, untouched; the CPU that each takes, with the driver's calls and without.
Rest atRest() {
    std::vector<double> cpu, own, share;
    for (int frame = 0; frame < REST_FRAMES; ++frame) {
        bench::glMilliseconds = 0;
        const double from = processMilliseconds();
        mainLoop().advance(33ms);
        display().drawIfChanged();
        glFinish();
        cpu.push_back(processMilliseconds() - from);
        own.push_back(cpu.back() - bench::glMilliseconds);
        const RenderStats stats = display().stats();
        share.push_back(double(stats.damagedPixels) / double(stats.windowPixels));
    }
    return {median(cpu), median(own), median(share)};
}

/// The same frames drawn as they are, and drawn in full.
bool measureRest(std::string_view what, double bare) {
    const Rest repaired = atRest();
    display().setFullRedraw(true);
    const Rest whole = atRest();
    display().setFullRedraw(false);
    fmt::print("at rest, {}: {:.2f} ms of CPU a frame, {:.3f} ms of it the frame loop's own, {:.3f} of the pixels "
               "drawn again; in full {:.2f} ms, {:.3f} ms own; a bare redrawing window {:.3f} ms\n",
               what, repaired.cpu, repaired.own, repaired.share, whole.cpu, whole.own, bare);
    const auto name = [&](std::string_view measure) { return fmt::format("{}, {}", measure, what); };
    const bool full =
        bench::atMost("city", name("CPU at rest to its own in full"), repaired.cpu / whole.cpu, REST_TO_FULL);
    const bool share = bench::atMost("city", name("share of pixels drawn again at rest"), repaired.share, REST_SHARE);
    return bench::atMost("city", name("CPU at rest to a bare redrawing window's"), repaired.cpu / bare, REST_TO_BARE) &&
           full && share;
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
    const double bare = bareRedrawMilliseconds();
    bool rest = measureRest("the city", bare);
    driver.tap("@" + std::to_string(BuildingData::TYPE_ACADEMY));
    driver.wait("buildingDialog");
    driver.advance(3s);
    rest = measureRest("the building dialog over it", bare) && rest;
    const bool batched =
        bench::atMost("city", "draw calls of a whole city, less one a thing in view", calls - things, SPARE_DRAW_CALLS);
    const bool hud = bench::atMost("city", "draw calls that the HUD adds", hudCalls, HUD_DRAW_CALLS);
    return bench::under("city", "the client's own share of a frame", share, OWN_SHARE) && batched && hud && rest;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::optional<sandbox::Driver> driver(std::in_place);
    driver->start();
    const auto textureBytes = double(driver->stats().textureBytes);
    const bool framesHold = measureFrames(*driver);
    driver.reset();
    return measureStart(textureBytes) && framesHold;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
