#pragma once

#include "game/core/events/payloads.hpp"

#include <string>

namespace qm {

/// The help text of the page that a dialog now shows.
struct HelpUpdate {
    std::string text;
    std::string name; ///< The dialog's.
    int type = 0;     ///< The building type, from the building dialog's pages.
};

namespace ManagerStream {

/// A requirement icon leads to the research or building with this id.
inline constexpr Event<Bus, ById> PAGE_UPDATE{"pageUpdate"};
inline constexpr Event<Bus> HIDE_TABS{"hideTabs"};
inline constexpr Event<Bus> SHOW_TABS{"showTabs"};
inline constexpr Event<Bus> BUILDERS_TAB_LAST_TAB_INDEX{"buildersTabLastTabIndex"};

} // namespace ManagerStream

namespace EventDispatcherEX {

inline constexpr Event<Bus, HelpUpdate> HELP_UPDATE{"helpUpdate"};

} // namespace EventDispatcherEX

} // namespace qm
