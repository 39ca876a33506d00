/*
 * Names the server-stream events about runes. Add, update and delete, and their queue twins, carry
 * RuneDataPlugin; the three success events carry no payload.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

// A forward declaration is enough to name the payload type here; a handler that reads its fields
// must include the full definition.
struct RuneDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, RuneDataPlugin> RUNE_PLUGIN_ADD{"runePluginAdd"};
inline constexpr Event<Bus, RuneDataPlugin> RUNE_PLUGIN_UPDATE{"runePluginUpdate"};
inline constexpr Event<Bus, RuneDataPlugin> RUNE_PLUGIN_DELETE{"runePluginDelete"};
inline constexpr Event<Bus, RuneDataPlugin> RUNE_PLUGIN_ADD_QUEUE{"runePluginAddQueue"};
inline constexpr Event<Bus, RuneDataPlugin> RUNE_PLUGIN_UPDATE_QUEUE{"runePluginUpdateQueue"};
inline constexpr Event<Bus, RuneDataPlugin> RUNE_PLUGIN_DELETE_QUEUE{"runePluginDeleteQueue"};

inline constexpr Event<Bus> RUNE_PLUGIN_SUCCESS_RUNE_UPGRADE{"runePluginSuccessRuneUpgrade"};
inline constexpr Event<Bus> RUNE_PLUGIN_SUCCESS_SPEED_UP{"runePluginSuccessSpeedUp"};
inline constexpr Event<Bus> RUNE_PLUGIN_SUCCESS_CANCEL{"runePluginSuccessCancel"};

} // namespace ServerStream

} // namespace qm
