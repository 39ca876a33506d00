// The start in each network's page beside the device's start, in one run: an account with 5,000 friends who play
// nowhere (Odnoklassniki reads their records in 50 batches of a hundred). Fails unless each network's start takes at
// most 1.25 times the device's, from the launch to the city. Then a 1080x1920 screenshot of the city goes into the
// album as its screenshot button sends it: fails if one turn of the loop meanwhile takes longer than 3 of the city's
// frames, or if the picture the client sends passes the request body limit of the sandbox's web port.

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

/// The best of a few starts, in seconds of real time.
double startSeconds(const std::string& network) {
    double best = 1e9;
    for (int run = 0; run < RUNS; ++run) {
        sandbox::Driver driver({.player = sandbox::PlayerKind::NEW, .web = network});
        if (!network.empty()) {
            auto& friends = driver.server().networks().account(network, 1)->friends;
            friends.clear();
            for (int id = 0; id < FRIENDS; ++id) friends.push_back(std::to_string(900'000 + id));
        }
        const auto began = std::chrono::steady_clock::now();
        driver.start();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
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
    const double device = startSeconds("");
    fmt::print("the device's start: {:.3f} s\n", device);
    bool holds = true;
    for (const char* network : {"vk", "mr", "od", "fb"}) {
        const double seconds = startSeconds(network);
        fmt::print("the start on {} with {} friends: {:.3f} s, {:.2f} times the device's\n", network, FRIENDS, seconds,
                   seconds / device);
        holds = bench::atMost("web", fmt::format("{}'s start with {} friends, to the device's", network, FRIENDS),
                              seconds / device, RATIO) &&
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
