/*
 * Declares the events for merging runes and for cancelling or speeding up the task that does it.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>

namespace qm {

// Both runes are null until set, and both are shared with their other holders, not copied.
struct RuneUpgrade {
    std::shared_ptr<model::RuneInfo> rune1;
    std::shared_ptr<model::RuneInfo> rune2;
    bool real = false;
};

namespace ManagerStream {

inline constexpr Event<Bus> RUNE_ADD{"runeAdd"};
inline constexpr Event<Bus> RUNE_UPDATE{"runeUpdate"};
inline constexpr Event<Bus> RUNE_DELETE{"runeDelete"};
inline constexpr Event<Bus> RUNE_SUCCESS_UPGRADE{"runeSuccessUpgrade"};
inline constexpr Event<Bus> RUNE_SUCCESS_SPEED_UP{"runeSuccessSpeedUp"};
inline constexpr Event<Bus> RUNE_SUCCESS_CANCEL{"runeSuccessCancel"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, RuneUpgrade> RUNE_CLICK_UPGRADE{"runeClickUpgrade"};
inline constexpr Event<Bus, std::shared_ptr<model::Task>> RUNE_CLICK_CANSEL{"runeClickCansel"};
// The click carries just the task; the item and the way of paying come with RUNE_SPEED_UP_QUEUE.
inline constexpr Event<Bus, std::shared_ptr<model::Task>> RUNE_CLICK_SPEED_UP_QUEUE{"runeClickSpeedUpQueue"};
inline constexpr Event<Bus, TaskSpeedUp> RUNE_SPEED_UP_QUEUE{"runeSpeedUpQueue"};

} // namespace UserActionStream

} // namespace qm
