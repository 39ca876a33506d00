// The start in each network's page beside the device's start, in one run: an account with 5,000 friends who play
// nowhere (Odnoklassniki reads their records in 50 batches of a hundred). Fails unless each network's start takes at
// most 1.25 times the device's, from the launch to the city.

#include "bench/table.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/networks/networks.hpp"

#include <fmt/format.h>

#include <chrono>

namespace qm {
namespace {

constexpr int FRIENDS = 5000;
constexpr double RATIO = 1.25;
constexpr int RUNS = 3;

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
    return holds ? 0 : 1;
}
