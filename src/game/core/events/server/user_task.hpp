/*
 * Declares the server-stream events for user tasks, which arrive as whole collections or one by
 * one, followed by bare confirmations of activating, completing and speeding up.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct UserTaskDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, UserTaskDataPlugin> USER_TASK_PLUGIN_ADD_COLLECTION{"userTaskPluginAddCollection"};
// Has no payload, so it cannot name a task; USER_TASK_PLUGIN_REMOVE carries data for that.
inline constexpr Event<Bus> USER_TASK_PLUGIN_REMOVE_COLLECTION{"userTaskPluginRemoveCollection"};
inline constexpr Event<Bus, UserTaskDataPlugin> USER_TASK_PLUGIN_ADD{"userTaskPluginAdd"};
inline constexpr Event<Bus, UserTaskDataPlugin> USER_TASK_PLUGIN_UPDATE{"userTaskPluginUpdate"};
inline constexpr Event<Bus, UserTaskDataPlugin> USER_TASK_PLUGIN_REMOVE{"userTaskPluginRemove"};

// The texts of these three leave out Plugin, unlike their constants.
inline constexpr Event<Bus> USER_TASK_PLUGIN_SUCCESS_ACTIVATE_TASK{"userTaskSuccessActivate"};
inline constexpr Event<Bus> USER_TASK_PLUGIN_SUCCESS_COMPLETE_TASK{"userTaskSuccessComplete"};
inline constexpr Event<Bus> USER_TASK_PLUGIN_SUCCESS_SPEED_UP_TASK{"userTaskSuccessSpeedUp"};

} // namespace ServerStream

} // namespace qm
