/*
 * Names the events for global events that come, change or go and for their rating list. The list
 * arrives with a GlobalEventDataPlugin, while the success event carries nothing and just confirms
 * the request.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct GlobalEventDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, GlobalEventDataPlugin> GLOBAL_EVENT_PLUGIN_ADD{"globalEventPluginAdd"};
inline constexpr Event<Bus, GlobalEventDataPlugin> GLOBAL_EVENT_PLUGIN_UPDATE{"globalEventPluginUpdate"};
inline constexpr Event<Bus, GlobalEventDataPlugin> GLOBAL_EVENT_PLUGIN_REMOVE{"globalEventPluginRemove"};
inline constexpr Event<Bus, GlobalEventDataPlugin> GLOBAL_EVENT_PLUGIN_RAITING_UPDATE_LIST{
    "globalEventPluginRaitingUpdateList"};

inline constexpr Event<Bus> GLOBAL_EVENT_PLUGIN_SUCCESS_GET_LIST_RATING{"globalEventPluginSuccessGetListRating"};

} // namespace ServerStream

} // namespace qm
