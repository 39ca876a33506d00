#pragma once

#include "sandbox/driver/driver.hpp"

#include <string>

namespace qm::test {

/// A whole number from the environment, for the long runs: QM_MONKEY_INPUTS=5000.
int fromEnvironment(const char* name, int fallback);

/// What one long run tells scripts/soak, which gathers the lines into its table.
struct SoakLine {
    std::uint32_t seed;
    std::string player;
    std::string unit; ///< "inputs" or "messages"
    int count;
    std::size_t faults;
    Clock::Duration longestWait;
    sandbox::DriverStats early; ///< once the city is reached
    sandbox::DriverStats late;  ///< at the end
};

/// One line on standard output that begins with "soak ".
void printSoakLine(const SoakLine& line);

} // namespace qm::test
