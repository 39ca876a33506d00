/*
 * Reads the settings of long runs, times them and prints their results as one line of key=value
 * pairs. Figures that a run never reached are printed as "?", so every line has the same keys.
 */
#include "support/scenario/soak.hpp"

#include <cstdlib>
#include <iostream>

namespace qm::test {

int fromEnvironment(const char* name, int fallback) {
    // Unset and empty both give the fallback. Text that does not begin with a number gives 0
    // instead, and "12x" gives 12.
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

double SoakClock::minutes() const {
    // The ratio makes one unit sixty seconds, in fractions: 90 seconds give 1.5.
    return std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - _start).count();
}

void printSoakLine(const SoakLine& line) {
    const auto wait = std::chrono::duration_cast<Milliseconds>(line.longestWait).count();
    // Start, half and end; a run that never got halfway has a "?" for its half.
    const auto across = [&](std::size_t sandbox::DriverStats::*figure) {
        return fmt::format("{}>{}>{}", line.early.*figure,
                           line.half ? std::to_string((*line.half).*figure) : std::string("?"), line.late.*figure);
    };
    // Each half's last at rest, with its input: 812@4990>820@9995.
    const auto atRest = [&](std::size_t sandbox::DriverStats::*figure) {
        const auto one = [&](const std::optional<SoakLine::Rest>& rest) {
            return rest ? fmt::format("{}@{}", rest->stats.*figure, rest->input) : std::string("?");
        };
        return one(line.rests[0]) + ">" + one(line.rests[1]);
    };
    // The flush puts the line out at once, even if the process ends abruptly afterwards.
    std::cout << fmt::format("soak seed={} player={} {}={} faults={} wait_ms={} minutes={:.1f} half_minutes={} "
                             "objects={} listeners={} rest_objects={} rest_listeners={}\n",
                             line.seed, line.player, line.unit, line.count, line.faults, wait, line.minutes,
                             line.halfMinutes ? fmt::format("{:.1f}", *line.halfMinutes) : std::string("?"),
                             across(&sandbox::DriverStats::displayObjects), across(&sandbox::DriverStats::listeners),
                             atRest(&sandbox::DriverStats::displayObjects), atRest(&sandbox::DriverStats::listeners))
              << std::flush;
}

} // namespace qm::test
