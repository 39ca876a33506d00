#pragma once

// What the game's one-second tick costs the page on screen, for the benchmarks of the building dialog's pages.

#include "game/core/events/lifecycle.hpp"
#include "game/core/panel_manager.hpp"
#include "platform/runtime/runtime.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/info/info_tab.hpp"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace qm::bench {

inline double middleOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

inline double millisecondsFrom(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The page of the building dialog on top, if one is open.
inline Section* buildingPage() {
    const auto panels = PanelManager::getPanel("buildingDialog");
    auto* dialog = panels.empty() ? nullptr : dynamic_cast<BuildingDialog*>(panels.back());
    return dialog ? dialog->currentPage() : nullptr;
}

/// Opens the dialog of the building that `target` taps, on its info page.
inline void openInfoPage(sandbox::Driver& driver, std::string_view target) {
    driver.tap(target);
    driver.wait("buildingDialog");
    driver.tap("Info");
    if (!dynamic_cast<InfoTab*>(buildingPage())) throw std::runtime_error("the info page did not open");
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

/// The medians of the ticks of two pages, `ticks` of each in `turns` turns, so that a machine whose load changes
/// meanwhile slows both alike: each tick is a few microseconds, which a busier moment doubles. `showFirst` and
/// `showSecond` bring each page on screen ahead of its share of a turn, and `between` runs between two turns.
struct InTurns {
    double first = 0, second = 0;
};

/// The same, and also the middle of the turns' own ratios, the second page's median to the first's. A machine's pace
/// changes by whole steps, for seconds at a time, while others build: a step that falls on more of one page's turns
/// than of the other's moves the two medians apart, but no more than those turns' ratios.
struct PairedTurns {
    double first = 0, second = 0, ratio = 0;
};

inline PairedTurns ticksInPairedTurns(int ticks, int turns, const std::function<void()>& showFirst,
                                      const std::function<void()>& showSecond,
                                      const std::function<void()>& between = {}) {
    std::vector<double> first, second, ratios;
    for (int turn = 0; turn < turns; ++turn) {
        if (turn > 0 && between) between();
        showFirst();
        const auto firstFrom = static_cast<std::ptrdiff_t>(first.size());
        addTickMilliseconds(first, ticks / turns);
        showSecond();
        const auto secondFrom = static_cast<std::ptrdiff_t>(second.size());
        addTickMilliseconds(second, ticks / turns);
        ratios.push_back(middleOf({second.begin() + secondFrom, second.end()}) /
                         middleOf({first.begin() + firstFrom, first.end()}));
    }
    return {middleOf(std::move(first)), middleOf(std::move(second)), middleOf(std::move(ratios))};
}

inline InTurns ticksInTurns(int ticks, int turns, const std::function<void()>& showFirst,
                            const std::function<void()>& showSecond, const std::function<void()>& between = {}) {
    const auto paired = ticksInPairedTurns(ticks, turns, showFirst, showSecond, between);
    return {paired.first, paired.second};
}

} // namespace qm::bench
