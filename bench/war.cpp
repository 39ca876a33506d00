// The pages of war on the release client, each beside a frame of the veteran's city in the same run: a frame of the
// marches page while a hundred bars glide (judged by the median of several openings of the page, each beside the
// city's frames just before it, with the worst shown); the frame that takes in a message of a hundred squads while the
// reinforcements page is shown, which rebuilds its list once (judged in the same way over several such messages); and
// flings through the watchtower's hundred results, which make rows only for what is on screen (several flings, the same
// frame by frame, each frame judged by the median of its readings, the slowest beside the city's frames before them).
// Each is judged by the main thread's CPU, the driver's calls aside, since on a loaded machine real time takes in the
// waits for a core; the real time is printed beside it.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/panel_manager.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/features/marches.hpp"
#include "view/components/military/squad_list.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/radar/radar_tab.hpp"
#include "view/dialogs/building/radar/radar_tiles.hpp"
#include "view/windows/ui_layer_manager.hpp"
#include "view/windows/view_manager.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qm {
namespace {

constexpr int FRAMES = 150;
constexpr int FRAMES_A_SECOND = 30;
constexpr PixelSize TALL{1080, 1920};
constexpr int MARCHES = 100;
constexpr int SQUADS = 100;
constexpr int SPY = 3;
constexpr double GLIDING_CITY_FRAMES = 1.5;
constexpr double MESSAGE_CITY_FRAMES = 3;
constexpr int SQUAD_MESSAGES = 9;
constexpr int MARCHES_ROUNDS = 7;
constexpr int MARCHES_ROUND_FRAMES = 3 * FRAMES_A_SECOND;
constexpr int CITY_FRAMES_BETWEEN = 60;
constexpr int RESULTS = 100;
constexpr double FLING_SECONDS = 2;
constexpr int FLING_FRAMES = 90;
constexpr int FLING_ROUNDS = 7;
constexpr double FLING_CITY_FRAMES = 2;
constexpr int SPARE_ROWS = 2;

/// Frames of the city alone, the interface hidden: the view moves by a pixel each frame, so that every frame is drawn.
bench::Frames cityFrames(sandbox::Driver& driver, int count) {
    UILayerManager::instance()->setVisible(false);
    driver.settle();
    const auto city = bench::runFrames(count, [](int frame) {
        Sprite& view = *ViewManager::view();
        view.setX(view.x() + (frame % 2 ? 1 : -1));
    });
    UILayerManager::instance()->setVisible(true);
    driver.settle();
    return city;
}

/// The whole city at its furthest zoom, moved by a pixel each frame, so that every frame is drawn.
bench::Frames measureCity(sandbox::Driver& driver) {
    driver.pinch(0.2);
    driver.advance(30s);
    const auto city = cityFrames(driver, FRAMES);
    fmt::print("the city: a frame {:.2f} ms, {:.3f} ms of it the client's own, {:.3f} ms of the client's own CPU\n",
               city.whole, city.own, city.ownCpu);
    return city;
}

/// A hundred single spies from Highmoor, each to the farthest city that may be spied on.
void startMarches(sandbox::Driver& driver) {
    driver.change([](sandbox::Turn& turn) {
        const sandbox::Site home{turn.city().x, turn.city().y};
        std::vector<std::pair<double, sandbox::Site>> sites;
        for (const auto& [id, player] : turn.realm.players) {
            if (id == turn.player.id) continue;
            for (const auto& [cityId, city] : player.cities) {
                sites.push_back({std::hypot(city.x - home.x, city.y - home.y), sandbox::Site{city.x, city.y}});
            }
        }
        std::ranges::sort(sites, std::greater<>(), &std::pair<double, sandbox::Site>::first);
        turn.city().units[SPY] += MARCHES;
        int sent = 0;
        for (const auto& [distance, site] : sites) {
            while (sent < MARCHES) {
                try {
                    sandbox::startMarch(turn, {.type = sandbox::SPY, .target = site, .units = {{SPY, 1}}});
                    ++sent;
                } catch (...) {
                    break;
                }
            }
        }
    });
    driver.settle();
}

/// The ratios of several rounds, each a page's frame over the city's frame just before it, in the client's own CPU and
/// in its own real time. One round is at the mercy of what else the machine runs at that moment: the median is judged,
/// and the worst and the first, and the same in real time, are shown beside it.
struct Ratios {
    std::vector<double> cpu, real;

    void add(const bench::Frames& page, const bench::Frames& city) {
        cpu.push_back(page.ownCpu / city.ownCpu);
        real.push_back(page.own / city.own);
    }

    bool judge(const std::string& what, double limit) const {
        const double median = bench::median(cpu), worst = std::ranges::max(cpu), realMedian = bench::median(real);
        fmt::print("{}, {} times, in city frames: the client's own CPU median {:.2f}, worst {:.2f}, first {:.2f}; the "
                   "client's own real time median {:.2f}, worst {:.2f}, first {:.2f}\n",
                   what, cpu.size(), median, worst, cpu.front(), realMedian, std::ranges::max(real), real.front());
        return bench::verdict(
            "war",
            fmt::format("the client's own CPU of {}, in city frames just before it: the median of {} (worst, and "
                        "median in real time)",
                        what, cpu.size()),
            fmt::format("{:.3g} ({:.3g}, {:.3g})", median, worst, realMedian), fmt::format("<= {:g}", limit),
            median <= limit);
    }
};

/// The marches page opened several times, each time beside the city's frames just before it: its frames while the
/// game's tick starts each bar's glide of a second.
bool measureMarches(sandbox::Driver& driver) {
    startMarches(driver);
    Ratios ratios;
    for (int round = 0; round < MARCHES_ROUNDS; ++round) {
        PanelManager::closeAllDialog();
        driver.settle();
        const auto city = cityFrames(driver, CITY_FRAMES_BETWEEN);
        driver.tap("@8");
        driver.wait("buildingDialog");
        driver.tap("Marches");
        driver.advance(2s);
        const auto marches = bench::runFrames(MARCHES_ROUND_FRAMES, [](int frame) {
            if (frame % FRAMES_A_SECOND == 0) dispatch(ManagerStream::UPDATE_TIME);
        });
        fmt::print("the marches page with {} gliding bars: a frame {:.2f} ms, {:.3f} ms of it the client's own "
                   "({:.2f} city frames), {:.3f} ms of the client's own CPU against {:.3f} ms of a city frame just "
                   "before ({:.2f} city frames)\n",
                   MARCHES, marches.whole, marches.own, marches.own / city.own, marches.ownCpu, city.ownCpu,
                   marches.ownCpu / city.ownCpu);
        ratios.add(marches, city);
    }
    driver.key("back");
    return ratios.judge(fmt::format("a frame of the marches page with {} gliding bars", MARCHES), GLIDING_CITY_FRAMES);
}

AlliesTab* alliesTab() {
    for (auto* panel : PanelManager::getPanel("buildingDialog")) {
        if (auto* dialog = dynamic_cast<BuildingDialog*>(panel)) {
            if (auto* page = dynamic_cast<AlliesTab*>(dialog->currentPage())) return page;
        }
    }
    return nullptr;
}

/// A hundred allied squads that none before them had: their keys, names, places and counts are the round's own.
Json squadsMessage(int round) {
    Json squads = Json::array();
    for (int index = 0; index < SQUADS; ++index) {
        const int number = round * SQUADS + index;
        squads.push(Json::object({
            {"dkk", "bench" + std::to_string(number)},
            {"cur", Json::object({{"lx", 53}, {"ly", 51}, {"lid", 3}})},
            {"dfl", Json::object({{"lx", 60 + index}, {"ly", 40 + round}, {"ln", "Stead " + std::to_string(number)}})},
            {"unt", Json::array({Json::object({{"uid", 1}, {"c", 10 + number}, {"l", 1}})})},
            {"usr", Json::object({{"uid", 5000 + number}, {"fn", "Ally"}, {"ln", std::to_string(number)}, {"ul", 9}})},
        }));
    }
    return Json::object({{"e", "def.add"}, {"def", squads}});
}

/// The round's squads go home again, so that each message comes to the same list.
Json squadsGone(int round) {
    Json squads = Json::array();
    for (int index = 0; index < SQUADS; ++index) {
        squads.push(Json::object({{"dkk", "bench" + std::to_string(round * SQUADS + index)},
                                  {"cur", Json::object({{"lx", 53}, {"ly", 51}})}}));
    }
    return Json::object({{"e", "def.del"}, {"def", squads}});
}

/// One message of a hundred squads: the dialog opens on the reinforcements page, the message comes, and the frames
/// from then on read it, handle its hundred notices and rebuild the list after them (one frame, when the message is in
/// by the first). The city's frames are measured just before it, so that each message is set against the city at the
/// same load of the machine.
struct SquadsRound {
    bench::Frames city, message;
    int frames = 0;
    int rebuilds = 0;
    std::size_t tiles = 0;
};

bench::Frames& operator+=(bench::Frames& sum, const bench::Frames& frame) {
    sum.whole += frame.whole;
    sum.own += frame.own;
    sum.cpu += frame.cpu;
    sum.ownCpu += frame.ownCpu;
    sum.mainCpu += frame.mainCpu;
    return sum;
}

std::optional<SquadsRound> squadsRound(sandbox::Driver& driver, int round) {
    SquadsRound measured;
    PanelManager::closeAllDialog();
    driver.settle();
    measured.city = cityFrames(driver, CITY_FRAMES_BETWEEN);
    driver.tap("@8");
    driver.wait("buildingDialog");
    driver.tap("Reinforcements");
    driver.settle();
    auto* page = alliesTab();
    if (!page) return std::nullopt;
    const int before = page->rebuilds();
    driver.server().push(squadsMessage(round));
    while (measured.frames < FRAMES && page->rebuilds() == before) {
        measured.message += bench::runFrame();
        ++measured.frames;
    }
    measured.rebuilds = page->rebuilds() - before;
    driver.settle();
    measured.tiles = page->alliesTiles().size();
    driver.server().push(squadsGone(round));
    driver.settle();
    return measured;
}

bool measureSquads(sandbox::Driver& driver) {
    // A single frame is at the mercy of what else the machine runs at that moment, while the city's frames beside it
    // are a median: the same message comes several times, each against the city's frames just before it.
    Ratios ratios;
    bool once = true;
    for (int round = 0; round < SQUAD_MESSAGES; ++round) {
        const auto measured = squadsRound(driver, round);
        if (!measured) return bench::verdict("war", "the reinforcements page opens", "no", "yes", false);
        const bench::Frames& message = measured->message;
        const bench::Frames& city = measured->city;
        fmt::print("a message of {} squads on the reinforcements page: {} frame(s) {:.2f} ms, {:.3f} ms of it the "
                   "client's own ({:.2f} city frames), {:.3f} ms of the client's own CPU against {:.3f} ms of a city "
                   "frame just before ({:.2f} city frames), {} rebuilds, {} tiles\n",
                   SQUADS, measured->frames, message.whole, message.own, message.own / city.own, message.ownCpu,
                   city.ownCpu, message.ownCpu / city.ownCpu, measured->rebuilds, measured->tiles);
        ratios.add(message, city);
        once = once && measured->rebuilds == 1;
    }
    const bool rebuiltOnce = bench::verdict("war", "rebuilds of the reinforcements page for each message of 100 squads",
                                            once ? "1" : "not 1", "1", once);
    const bool cheap = ratios.judge(fmt::format("a message of {} squads", SQUADS), MESSAGE_CITY_FRAMES);
    return cheap && rebuiltOnce;
}

RadarTab* radarTab() {
    for (auto* panel : PanelManager::getPanel("buildingDialog")) {
        if (auto* dialog = dynamic_cast<BuildingDialog*>(panel)) {
            if (auto* page = dynamic_cast<RadarTab*>(dialog->currentPage())) return page;
        }
    }
    return nullptr;
}

/// One fling through the radar's results, down to the last and back: each frame's times, where the list stood and
/// where the game's clock was in its second after each, and the most rows it made.
struct Fling {
    std::vector<bench::Frames> frames;
    std::vector<std::pair<double, Clock::Duration>> steps;
    std::size_t rows = 0;

    bench::Frames slowest() const {
        bench::Frames worst;
        for (const bench::Frames& frame : frames) worst = bench::worstOf(worst, frame);
        return worst;
    }
};

Fling fling(List<RadarRow>& list) {
    Fling measured;
    measured.frames.reserve(2 * FLING_FRAMES);
    measured.steps.reserve(2 * FLING_FRAMES);
    for (const double to : {list.maxVerticalScrollPosition(), 0.0}) {
        list.scrollTo({0, to}, FLING_SECONDS);
        for (int frame = 0; frame < FLING_FRAMES; ++frame) {
            measured.frames.push_back(bench::runFrame());
            measured.steps.emplace_back(list.verticalScrollPosition(), mainLoop().clock().elapsed() % 1s);
            measured.rows = std::max(measured.rows, list.renderers().size());
        }
    }
    return measured;
}

/// The camps of the first range around Highmoor, a hundred of them, flung from the first to the last and back several
/// times, each fling just after its own stretch of city frames. Each fling's frames are the same as the others', step
/// by step and at the same points of the game's seconds, so that each frame is read once in each fling: the frame is
/// judged by the median of its readings, since the slowest of a fling's single readings is mostly what else the
/// machine did at that moment (the city's own frames, each doing the same, read as much as three times their median
/// at their slowest).
bool measureRadar(sandbox::Driver& driver) {
    driver.tap("@6");
    driver.wait("buildingDialog");
    driver.tap("Search");
    driver.settle();
    auto* page = radarTab();
    auto* list = page && page->results() ? page->results()->list() : nullptr;
    if (!list) return bench::verdict("war", "the radar shows its results", "no", "yes", false);
    if (!bench::atMost("war", "results short of a hundred on the radar", RESULTS - list->length(), 0)) return false;

    const int fit = static_cast<int>(std::ceil(list->height() / RadarBaseTile::HEIGHT));
    // The first fling brings the pictures and glyphs in; it is shown, not judged.
    const Fling first = fling(*list);
    driver.settle();
    fmt::print("the first fling through {} radar results: at most {} rows, the slowest frame {:.3f} ms of the client's "
               "own CPU\n",
               list->length(), first.rows, first.slowest().ownCpu);
    std::vector<std::vector<bench::Frames>> readings;
    std::vector<bench::Frames> cities;
    std::size_t rows = first.rows;
    int unlike = 0;
    std::optional<Fling> model;
    for (int round = 0; round < FLING_ROUNDS; ++round) {
        const auto city = cityFrames(driver, CITY_FRAMES_BETWEEN);
        const Fling measured = fling(*list);
        driver.settle();
        const bench::Frames slowest = measured.slowest();
        fmt::print(
            "a fling through {} radar results: at most {} rows for {} in view; its slowest single reading {:.3f} "
            "ms of the client's own CPU against {:.3f} ms of a city frame just before ({:.2f} city frames)\n",
            list->length(), measured.rows, fit, slowest.ownCpu, city.ownCpu, slowest.ownCpu / city.ownCpu);
        if (!model) {
            model = measured;
        } else if (measured.steps != model->steps) {
            ++unlike;
        }
        readings.push_back(measured.frames);
        cities.push_back(city);
        rows = std::max(rows, measured.rows);
    }
    const bool few = bench::atMost("war", "rows of the radar's list during a fling, beyond those in view",
                                   static_cast<double>(rows) - fit, SPARE_ROWS);
    const bool alike =
        bench::atMost("war", "flings through the radar's results that differ from the first step by step", unlike, 0);

    const bench::Frames city = bench::medians(cities);
    const auto [slowest, index] = bench::slowestByMedians(readings);
    std::vector<double> singles;
    for (const auto& frames : readings) {
        singles.push_back(std::ranges::max(frames, {}, &bench::Frames::ownCpu).ownCpu / city.ownCpu);
    }
    const double ratio = slowest.ownCpu / city.ownCpu, realRatio = slowest.own / city.own;
    fmt::print("the slowest frame of a fling through {} radar results, by the median of its {} readings: frame {} of "
               "{}, where the list stood at {:.0f}; {:.3f} ms of the client's own CPU, {:.2f} city frames of {:.3f} "
               "ms; in real time {:.2f} city frames. The slowest single readings of each fling: median {:.2f}, worst "
               "{:.2f} city frames\n",
               RESULTS, readings.size(), index, readings.front().size(), model->steps[index].first, slowest.ownCpu,
               ratio, city.ownCpu, realRatio, bench::median(singles), std::ranges::max(singles));
    // The same reading of the city's own frames, each like the others, shows what the machine adds to a frame.
    std::vector<std::vector<bench::Frames>> cityReadings;
    std::vector<double> citySingles;
    UILayerManager::instance()->setVisible(false);
    driver.settle();
    for (std::size_t round = 0; round < readings.size(); ++round) {
        cityReadings.push_back(bench::runEachFrame(static_cast<int>(readings.front().size()), [](int frame) {
            Sprite& view = *ViewManager::view();
            view.setX(view.x() + (frame % 2 ? 1 : -1));
        }));
        citySingles.push_back(std::ranges::max(cityReadings.back(), {}, &bench::Frames::ownCpu).ownCpu /
                              bench::medians(cityReadings.back()).ownCpu);
    }
    UILayerManager::instance()->setVisible(true);
    driver.settle();
    const bench::Frames cityMedian = bench::medians(cityReadings.front());
    fmt::print("the city's own frames read the same way, {} times {}: the slowest by the median of its readings {:.2f} "
               "of their median frames; the slowest single readings, median {:.2f}, worst {:.2f}\n",
               cityReadings.size(), cityReadings.front().size(),
               bench::slowestByMedians(cityReadings).frame.ownCpu / cityMedian.ownCpu, bench::median(citySingles),
               std::ranges::max(citySingles));
    const bool cheap = bench::verdict(
        "war",
        fmt::format("the client's own CPU of the slowest frame of a fling through {} radar results, each frame the "
                    "median of its {} readings, in city frames (the slowest single reading's median, and the frame in "
                    "real time)",
                    RESULTS, readings.size()),
        fmt::format("{:.3g} ({:.3g}, {:.3g})", ratio, bench::median(singles), realRatio),
        fmt::format("<= {:g}", FLING_CITY_FRAMES), ratio <= FLING_CITY_FRAMES);
    return cheap && few && alike;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver({.size = TALL});
    driver.start();
    measureCity(driver);
    const bool marches = measureMarches(driver);
    const bool squads = measureSquads(driver);
    // The command centre's dialog goes first.
    PanelManager::closeAllDialog();
    driver.settle();
    return measureRadar(driver) && marches && squads;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
