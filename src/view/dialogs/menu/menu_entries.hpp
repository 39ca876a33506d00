#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct MenuEntry {
    /// The tile that the tutorial points at.
    static constexpr int RENAME_PLAYER = 10;

    std::string caption;
    std::string_view icon; ///< a GUI texture
    std::function<void()> action;
};

/// The main menu's tiles. An entry's place is its id.
std::vector<MenuEntry> menuEntries();

} // namespace qm
