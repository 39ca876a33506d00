#pragma once

#include "sandbox/driver/driver.hpp"

#include <functional>

namespace qm::sandbox {

struct MonkeyReport {
    /// Each with the number and kind of the input that it followed, and the panel on top at the time.
    std::vector<std::string> faults;
    std::set<std::string> panels;
    /// The longest that a wait dialog for a reply stayed open, on the loop's clock.
    Clock::Duration longestWait{};
};

/// Gives that many random inputs, aimed at what listens for touches. A seed gives the same inputs again. `afterInput`,
/// where it is given, hears the number of each input once the client has settled on it, as a long run that measures
/// itself on the way would.
MonkeyReport monkey(Driver& driver, int inputs, std::uint32_t seed = 1,
                    const std::function<void(int input)>& afterInput = {});

} // namespace qm::sandbox
