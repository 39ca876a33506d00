// The start in each network's page beside the device's start, in one run: an account with 5,000 friends who play
// nowhere (Odnoklassniki reads their records in 50 batches of a hundred). Fails unless each network's start costs at
// most 1.25 times the device's, from the launch to the city, in the CPU of the process's threads: the main loop, the
// workers that decode the content, and the software renderer's. On a loaded machine a start's real time is for the
// most part waits for a core (the main thread uses a core for about half of it), so real time is only printed, with
// the main thread's CPU and the same start without friends beside it. Then a 1080x1920 screenshot of the city goes into
// the album as its screenshot button sends it: fails if one turn of the loop meanwhile takes longer than 3 of the
// city's frames, or if the picture the client sends passes the request body limit of the sandbox's web port.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "platform/base/bitmap.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/net/web_port.hpp"
#include "sandbox/server/networks/networks.hpp"
#include "view/widgets/game_utils_drawing.hpp"

#include <fmt/format.h>

#include <chrono>

namespace qm {
namespace {

constexpr int FRIENDS = 5000;
constexpr double RATIO = 1.25;
constexpr int RUNS = 3;
constexpr double UPLOAD_FRAMES = 3;
constexpr int CITY_FRAMES = 120;

/// What a start took, in seconds: the real time, and the CPU of the process's threads and of the main thread.
struct Start {
    double real = 1e9;
    double cpu = 1e9;
    double mainCpu = 1e9;
};

/// The best of a few starts, each time on its own.
Start startTimes(const std::string& network, int friendCount = FRIENDS) {
    Start best;
    for (int run = 0; run < RUNS; ++run) {
        sandbox::Driver driver({.player = sandbox::PlayerKind::NEW, .web = network});
        if (!network.empty()) {
            auto& friends = driver.server().networks().account(network, 1)->friends;
            friends.clear();
            for (int id = 0; id < friendCount; ++id) friends.push_back(std::to_string(900'000 + id));
        }
        const auto began = std::chrono::steady_clock::now();
        const double process = bench::processMilliseconds(), thread = bench::threadMilliseconds();
        driver.start();
        best.real =
            std::min(best.real, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        best.cpu = std::min(best.cpu, (bench::processMilliseconds() - process) / 1e3);
        best.mainCpu = std::min(best.mainCpu, (bench::threadMilliseconds() - thread) / 1e3);
    }
    return best;
}

struct Upload {
    double cityFrame = 0;   ///< the median frame of the city, in ms
    double longestTurn = 0; ///< while the screenshot is encoded and sent, in ms
    std::size_t bytes = 0;  ///< of the picture as the client encodes it
};

Upload albumUpload() {
    sandbox::Driver driver({.player = sandbox::PlayerKind::NEW, .size = {1080, 1920}, .web = "vk"});
    driver.start();
    Upload upload;
    upload.cityFrame = bench::runFrames(CITY_FRAMES).whole;
    const auto screenshot = std::make_shared<const Bitmap>(display().screenshot());
    upload.bytes = screenshot->encodeJpeg(100).size();
    auto& albums = driver.server().networks().records().albums;
    const auto pictures = [&] {
        std::size_t count = 0;
        for (const auto& [owner, list] : albums) {
            for (const auto& album : list) count += album.pictures.size();
        }
        return count;
    };
    const std::size_t before = pictures();
    GameUtils::saveScreenshot(screenshot);
    // The check runs once a turn, so the time between two of its calls is one turn of the loop.
    auto last = bench::RealClock::now();
    driver.waitUntil("the album upload", [&] {
        upload.longestTurn = std::max(upload.longestTurn, bench::millisecondsSince(last));
        last = bench::RealClock::now();
        return pictures() > before;
    });
    return upload;
}

} // namespace
} // namespace qm

int main() {
    using namespace qm;
    const Start device = startTimes("");
    fmt::print("the device's start: {:.3f} s, CPU {:.3f} s, the main thread's {:.3f} s\n", device.real, device.cpu,
               device.mainCpu);
    bool holds = true;
    for (const char* network : {"vk", "mr", "od", "fb"}) {
        const Start none = startTimes(network, 0);
        const Start start = startTimes(network);
        fmt::print("the start on {}: {:.3f} s, CPU {:.3f} s, the main thread's {:.3f} s; with {} friends {:.3f} s, CPU "
                   "{:.3f} s, the main thread's {:.3f} s\n",
                   network, none.real, none.cpu, none.mainCpu, FRIENDS, start.real, start.cpu, start.mainCpu);
        holds =
            bench::atMost("web", fmt::format("{}'s start with {} friends, to the device's, in CPU", network, FRIENDS),
                          start.cpu / device.cpu, RATIO) &&
            holds;
    }
    const Upload upload = albumUpload();
    fmt::print("a 1080x1920 album upload: the longest turn {:.1f} ms, the city's frame {:.1f} ms, {} bytes sent\n",
               upload.longestTurn, upload.cityFrame, upload.bytes);
    holds = bench::atMost("web", "the longest turn of a 1080x1920 album upload, in city frames",
                          upload.longestTurn / upload.cityFrame, UPLOAD_FRAMES) &&
            holds;
    holds = bench::atMost("web", "a 1080x1920 screenshot at quality 100, to the web port's body limit",
                          static_cast<double>(upload.bytes) / sandbox::WebPort::BODY_LIMIT, 1.0) &&
            holds;
    return holds ? 0 : 1;
}
