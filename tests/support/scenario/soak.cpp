#include "support/scenario/soak.hpp"

#include <cstdlib>
#include <iostream>

namespace qm::test {

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

void printSoakLine(const SoakLine& line) {
    const auto wait = std::chrono::duration_cast<Milliseconds>(line.longestWait).count();
    std::cout << fmt::format("soak seed={} player={} {}={} faults={} wait_ms={} objects={}>{} listeners={}>{}\n",
                             line.seed, line.player, line.unit, line.count, line.faults, wait,
                             line.early.displayObjects, line.late.displayObjects, line.early.listeners,
                             line.late.listeners)
              << std::flush;
}

} // namespace qm::test
