#pragma once

#include "platform/base/containers.hpp"
#include "platform/base/json.hpp"

#include <array>
#include <deque>

namespace qm {

/// The commands that would give the roulette's prize away, held back while the wheel spins.
struct RouletteCache {
    static constexpr std::array<std::string_view, 3> COMMANDS{"usr.mny", "itm.add", "itm.upd"};

    bool holds(std::string_view command) const { return rouletteRunning && contains(COMMANDS, command); }

    bool rouletteRunning = false;
    std::deque<Json> queue; ///< Oldest first.
};

} // namespace qm
