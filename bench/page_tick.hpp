#pragma once

// What the game's one-second tick costs the page on screen, for the benchmarks of the building dialog's pages.

#include "game/core/events/lifecycle.hpp"
#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

namespace qm::bench {

inline double middleOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

inline double millisecondsFrom(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Adds the times of `ticks` ticks: all that listens to the tick, and the frame after.
inline void addTickMilliseconds(std::vector<double>& costs, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        const auto start = std::chrono::steady_clock::now();
        dispatch(ManagerStream::UPDATE_TIME);
        mainLoop().runFrame();
        costs.push_back(millisecondsFrom(start));
    }
}

/// The median of `ticks` ticks.
inline double tickMilliseconds(int ticks) {
    std::vector<double> costs;
    addTickMilliseconds(costs, ticks);
    return middleOf(costs);
}

} // namespace qm::bench
