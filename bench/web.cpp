// The start in each network's page beside the device's start, in one run: an account with 5,000 friends who play
// nowhere (Odnoklassniki reads their records in 50 batches of a hundred). Fails unless each network's start costs at
// most 1.25 times the device's, from the launch to the city, in the client's CPU: that of the process's threads (the
// main loop, the workers that decode the content, the software renderer's), less what the stand-ins of the network's
// page and servers take on the main thread, which a browser and the network's hosts would spend. On a loaded machine
// a start's real time is for the most part waits for a core (the main thread uses a core for about half of it), so
// real time is only printed, with the process's and the main thread's CPU and the same start without friends. Each
// network's start with friends is judged against a device's start made just before it, and the verdict is the median
// of fifteen such pairs: the threads that decode and draw beside the main loop take a share of a start that moves from
// one start to the next even on a quiet machine, so that the best of each kind, compared across rounds, turned with
// that alone. The times printed are the best of the fifteen, each on its own. Then a 1080x1920 screenshot of the city
// goes into the album as a screenshot button sends it, drawn in one turn and read back in another: fails if one turn of
// the loop, from that one until the notice shows, takes longer than 3 of the city's frames, or if the picture the
// client sends passes the request body limit of the sandbox's web port. A turn is timed on its own, each poll and each
// frame, without what the stand-ins take in it or what the driver's clock makes the loop wait for the workers.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "platform/base/bitmap.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/net/web_port.hpp"
#include "sandbox/server/networks/networks.hpp"
#include "view/widgets/game_utils_drawing.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <vector>

namespace qm {
namespace {

constexpr int FRIENDS = 5000;
constexpr double RATIO = 1.25;
constexpr int RUNS = 15;
constexpr double UPLOAD_FRAMES = 3;
constexpr int CITY_FRAMES = 120;

/// What a start took, in seconds: the real time; the CPU of the process's threads and of the main thread; and the
/// client's CPU, the process's less what the stand-ins of the network's page and servers took on the main thread.
struct Start {
    double real = 1e9;
    double cpu = 1e9;
    double mainCpu = 1e9;
    double clientCpu = 1e9;

    /// Keeps the best of each time on its own.
    void keepBest(const Start& other) {
        real = std::min(real, other.real);
        cpu = std::min(cpu, other.cpu);
        mainCpu = std::min(mainCpu, other.mainCpu);
        clientCpu = std::min(clientCpu, other.clientCpu);
    }
};

/// One start on a network ("" for the device), its account with that many friends.
Start startOnce(const std::string& network, int friendCount) {
    sandbox::Driver driver({.player = sandbox::PlayerKind::NEW, .web = network});
    if (!network.empty()) {
        auto& friends = driver.server().networks().account(network, 1)->friends;
        friends.clear();
        for (int id = 0; id < friendCount; ++id) friends.push_back(std::to_string(900'000 + id));
    }
    const auto began = std::chrono::steady_clock::now();
    const double process = bench::processMilliseconds(), thread = bench::threadMilliseconds();
    const double servers = driver.server().networks().cpuMilliseconds();
    driver.start();
    const double cpu = (bench::processMilliseconds() - process) / 1e3;
    const double standIns = (driver.server().networks().cpuMilliseconds() - servers +
                             (driver.page() ? driver.page()->cpuMilliseconds() : 0)) /
                            1e3;
    return {.real = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
            .cpu = cpu,
            .mainCpu = (bench::threadMilliseconds() - thread) / 1e3,
            .clientCpu = cpu - standIns};
}

constexpr const char* NETWORKS[] = {"vk", "mr", "od", "fb"};

/// The best of a few starts of each kind: the device's, and each network's without and with the friends; and for each
/// network, the client's CPU of each start with friends to that of the device's start just before it. The kinds take
/// turns, so that each meets the machine's load of the same moments.
struct Starts {
    Start device;
    std::map<std::string, Start> alone, withFriends;
    std::map<std::string, std::vector<double>> ratios;
};

Starts startTimes() {
    Starts best;
    for (int run = 0; run < RUNS; ++run) {
        for (const char* network : NETWORKS) {
            best.alone[network].keepBest(startOnce(network, 0));
            const Start device = startOnce("", 0);
            const Start start = startOnce(network, FRIENDS);
            best.device.keepBest(device);
            best.withFriends[network].keepBest(start);
            best.ratios[network].push_back(start.clientCpu / device.clientCpu);
        }
    }
    return best;
}

struct Upload {
    double cityFrame = 0;   ///< the median frame of the city, in ms
    double pictureTurn = 0; ///< the turn that draws the picture, in ms
    double longestTurn = 0; ///< of all turns, from that one until the notice shows, in ms
    std::size_t bytes = 0;  ///< of the picture as the client encodes it
};

/// Runs one turn of the loop and keeps the longest. A turn's time is its real time, less what the stand-ins of the
/// network's page and servers took in it on the main thread, and less what it waited for work in the background: on
/// the driver's virtual clock a poll waits for that work, where on the device's clock the loop runs frames meanwhile.
class Turns {
public:
    explicit Turns(sandbox::Driver& driver) : _driver(driver) {}

    template <class Run>
    auto operator()(Run run) {
        const double standIns = standInMilliseconds();
        const auto waits = mainLoop().backgroundWaits();
        const auto began = bench::RealClock::now();
        const auto result = run();
        _last = bench::millisecondsSince(began) - (standInMilliseconds() - standIns) -
                std::chrono::duration<double, std::milli>(mainLoop().backgroundWaits() - waits).count();
        longest = std::max(longest, _last);
        return result;
    }

    double last() const { return _last; }
    double longest = 0;

private:
    double standInMilliseconds() {
        return _driver.server().networks().cpuMilliseconds() + _driver.page()->cpuMilliseconds();
    }

    sandbox::Driver& _driver;
    double _last = 0;
};

Upload albumUpload() {
    sandbox::Driver driver({.player = sandbox::PlayerKind::NEW, .size = {1080, 1920}, .web = "vk"});
    driver.start();
    Upload upload;
    upload.cityFrame = bench::runFrames(CITY_FRAMES).whole;
    upload.bytes = display().screenshot().encodeJpeg(100).size();
    auto& albums = driver.server().networks().records().albums;
    const auto pictures = [&] {
        std::size_t count = 0;
        for (const auto& [owner, list] : albums) {
            for (const auto& album : list) count += album.pictures.size();
        }
        return count;
    };
    const std::size_t before = pictures();

    // As a dialog's screenshot button does it: the wait, and the picture drawn, to be read back and handed over in a
    // turn of its own.
    Turns turn(driver);
    Scope scope;
    turn([&] {
        PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = 10000});
        return display().screenshotSoon(
            {scope, [](std::shared_ptr<const Bitmap> picture) { GameUtils::saveScreenshot(std::move(picture)); }});
    });
    upload.pictureTurn = turn.last();
    // Then the loop's turns, each on its own, a frame after those that the network and the workers bring, until the
    // client has the answer and shows it.
    const auto end = mainLoop().clock().elapsed() + 30s;
    while (driver.isOpen("waitResponseDialog") || !driver.sees("Screenshot saved")) {
        if (!driver.isOpen("waitResponseDialog") && pictures() == before) {
            throw std::runtime_error("the album upload failed");
        }
        if (mainLoop().clock().elapsed() >= end) throw std::runtime_error("the album upload does not end");
        while (turn([] { return mainLoop().poll(); })) {
        }
        turn([] { return bench::runFrame(); });
    }
    if (pictures() == before) throw std::runtime_error("the album has no new picture");
    upload.longestTurn = turn.longest;
    return upload;
}

} // namespace
} // namespace qm

int main() {
    using namespace qm;
    const Starts starts = startTimes();
    const Start& device = starts.device;
    fmt::print("the device's start: {:.3f} s, CPU {:.3f} s, the main thread's {:.3f} s\n", device.real, device.cpu,
               device.mainCpu);
    bool holds = true;
    for (const char* network : NETWORKS) {
        const Start& none = starts.alone.at(network);
        const Start& start = starts.withFriends.at(network);
        fmt::print(
            "the start on {}: {:.3f} s, CPU {:.3f} s, the main thread's {:.3f} s, the client's {:.3f} s; with {} "
            "friends {:.3f} s, CPU {:.3f} s, the main thread's {:.3f} s, the client's {:.3f} s\n",
            network, none.real, none.cpu, none.mainCpu, none.clientCpu, FRIENDS, start.real, start.cpu, start.mainCpu,
            start.clientCpu);
        const std::vector<double>& ratios = starts.ratios.at(network);
        fmt::print("{}'s start with friends to the device's just before it: from {:.2f} to {:.2f} over {} pairs\n",
                   network, std::ranges::min(ratios), std::ranges::max(ratios), ratios.size());
        holds = bench::atMost("web",
                              fmt::format("{}'s start with {} friends, to the device's, in the client's CPU: the "
                                          "median of {} pairs",
                                          network, FRIENDS, ratios.size()),
                              bench::median(ratios), RATIO) &&
                holds;
    }
    const Upload upload = albumUpload();
    fmt::print(
        "a 1080x1920 album upload: the longest turn {:.1f} ms, the picture's {:.1f} ms, the city's frame {:.1f} ms, {} "
        "bytes sent\n",
        upload.longestTurn, upload.pictureTurn, upload.cityFrame, upload.bytes);
    holds = bench::atMost("web", "the longest turn of a 1080x1920 album upload, in city frames",
                          upload.longestTurn / upload.cityFrame, UPLOAD_FRAMES) &&
            holds;
    holds = bench::atMost("web", "a 1080x1920 screenshot at quality 100, to the web port's body limit",
                          static_cast<double>(upload.bytes) / sandbox::WebPort::BODY_LIMIT, 1.0) &&
            holds;
    return holds ? 0 : 1;
}
