#pragma once

#include "sandbox/driver/driver.hpp"

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace qm::test {

/// A whole number from the environment, for the long runs: QM_MONKEY_INPUTS=5000.
int fromEnvironment(const char* name, int fallback);

/// Minutes on the machine's own clock, not the loop's, since the clock was made: how long a long run takes.
class SoakClock {
public:
    double minutes() const;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// What one long run tells scripts/soak, which gathers the lines into its table.
struct SoakLine {
    /// The figures after an input, for the panels then open.
    struct Rest {
        int input;
        sandbox::DriverStats stats;
    };

    std::uint32_t seed;
    std::string player;
    std::string unit; ///< "inputs" or "messages"
    int count;
    std::size_t faults;
    Clock::Duration longestWait;
    sandbox::DriverStats early;               ///< once the city is reached
    std::optional<sandbox::DriverStats> half; ///< halfway through the inputs or messages, if the run got so far
    sandbox::DriverStats late;                ///< at the end
    double minutes = 0;                       ///< the whole run's
    std::optional<double> halfMinutes;        ///< when it was halfway
    /// Of random play: the last time in each half that the same panels were open, those that it came to most often.
    std::array<std::optional<Rest>, 2> rests;
};

/// One line on standard output that begins with "soak ".
void printSoakLine(const SoakLine& line);

} // namespace qm::test
