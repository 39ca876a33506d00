#pragma once

#include "platform/base/event.hpp"

/// What the classic widgets raise on themselves, not on a bus.
namespace qm::EventEX {

struct Widget;

/// Carries a progress bar's new value or a scroll icon's wheel delta; 0 from a stepper.
inline constexpr Event<Widget, int> CHANGE{"EventEX_CHANGE"};
inline constexpr Event<Widget> COMPLETE{"EventEX_COMPLETE"};
inline constexpr Event<Widget> SELECT_ITEM{"EventEX_SELECT_ITEM"};

} // namespace qm::EventEX
