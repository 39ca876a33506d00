#pragma once

#include "sandbox/driver/driver.hpp"

#include <functional>

namespace qm::sandbox {

struct MonkeyReport {
    /// Each with the number and kind of the input that it followed, and the panel on top at the time.
    std::vector<std::string> faults;
    std::set<std::string> panels;
    /// The longest that a wait dialog for a reply stayed open, on the loop's clock, but for those over a request that
    /// the monkey had the server drop or hold: they stay until the release or their deadline.
    Clock::Duration longestWait{};
    /// Which input that wait was seen at last, the commands that the server received while it was open, and how it
    /// ended.
    std::string longestWaitCause;
    /// How many waits over a dropped or held request closed, each the longest of its input.
    int waitsOnMishaps = 0;
};

/// Gives that many random inputs, aimed at what listens for touches. A seed gives the same inputs again. `afterInput`,
/// where it is given, hears the number of each input once the client has settled on it, as a long run that measures
/// itself on the way would.
MonkeyReport monkey(Driver& driver, int inputs, std::uint32_t seed = 1,
                    const std::function<void(int input)>& afterInput = {});

} // namespace qm::sandbox
