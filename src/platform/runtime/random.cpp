#include "platform/runtime/random.hpp"

#include <random>

namespace qm::Random {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 instance;
    return instance;
}

} // namespace

void seed(std::uint64_t value) {
    engine().seed(value);
}

double fraction() {
    // The standard fixes an engine's output but not a distribution's, so the 53 bits are taken by hand.
    return static_cast<double>(engine()() >> 11) * 0x1p-53;
}

int below(int count) {
    return count > 0 ? static_cast<int>(fraction() * count) : 0;
}

} // namespace qm::Random
