#include "sandbox/driver/monkey.hpp"
#include "support/scenario/scenario.hpp"

#include <cstdlib>

namespace qm::test {
namespace {

using namespace testing;

/// A whole number from the environment, for the long runs by hand: QM_MONKEY_SEEDS=20 QM_MONKEY_INPUTS=5000.
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

class RandomPlay : public Scenario, public WithParamInterface<sandbox::PlayerKind> {
protected:
    RandomPlay() : Scenario({.player = GetParam()}) {}
};

// Taps, drags, keys and text, while the clock jumps and the server refuses, holds or hangs up now and then.
TEST_P(RandomPlay, MeetsNoFault) {
    const int seeds = fromEnvironment("QM_MONKEY_SEEDS", 1);
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    const auto first = std::uint32_t(fromEnvironment("QM_MONKEY_FIRST_SEED", 1));
    for (std::uint32_t seed = first; seed < first + std::uint32_t(seeds); ++seed) {
        server().release();
        start();
        const auto report = monkey(*this, inputs, seed);
        EXPECT_THAT(report.faults, IsEmpty()) << "seed " << seed;
        std::cout << fmt::format("seed {}: {} inputs, {} panels reached\n", seed, inputs, report.panels.size());
        quit();
        EXPECT_THAT(takeFaults(), IsEmpty()) << "on the way out, seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Players, RandomPlay, Values(sandbox::PlayerKind::NEW, sandbox::PlayerKind::VETERAN),
                         [](const auto& info) { return info.param == sandbox::PlayerKind::NEW ? "New" : "Veteran"; });

} // namespace
} // namespace qm::test
