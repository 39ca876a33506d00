/*
 * Names the events for changes to items, chests and skins, which carry an ItemDataPlugin, and the
 * payload-less confirmations of item requests.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct ItemDataPlugin;

namespace ServerStream {

/// Also for an item that is new.
inline constexpr Event<Bus, ItemDataPlugin> ITEM_PLUGIN_UPDATE{"itemPluginUpdate"};
// New and changed items share the update event above, but removal has its own, so a listener
// keeping a list needs both.
inline constexpr Event<Bus, ItemDataPlugin> ITEM_PLUGIN_DELETE{"itemPluginDelete"};
inline constexpr Event<Bus, ItemDataPlugin> ITEM_PLUGIN_ITEM_CHEST_APPLY{"itemPluginItemChestApply"};
inline constexpr Event<Bus, ItemDataPlugin> ITEM_PLUGIN_SKINS_UPDATE{"itemPluginSkinsUpdate"};

inline constexpr Event<Bus> ITEM_PLUGIN_SUCCESS_ITEM_BUY{"itemPluginSuccessItemBuy"};
inline constexpr Event<Bus> ITEM_PLUGIN_SUCCESS_ITEM_USE{"itemPluginSuccessItemUse"};
inline constexpr Event<Bus> ITEM_PLUGIN_SUCCESS_APPLY_SKIN{"itemPluginSuccessApplySkin"};

} // namespace ServerStream

} // namespace qm
