/*
 * Declares the events for running tasks and user tasks on two streams. ManagerStream announces
 * changes to the model, and UserActionStream carries what the player asks for. Most payloads are
 * shared pointers, so listeners receive the same object, not a copy, and a change made by one is
 * seen by the others.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>

namespace qm {

namespace ManagerStream {

inline constexpr Event<Bus, std::shared_ptr<model::Task>> TASK_ADD{"taskAdd"};
inline constexpr Event<Bus, std::shared_ptr<model::Task>> TASK_UPDATE{"taskUpdate"};
inline constexpr Event<Bus, std::shared_ptr<model::Task>> TASK_REMOVE{"taskRemove"};
/// The countdown passed its end; the server has not confirmed it yet.
inline constexpr Event<Bus, std::shared_ptr<model::Task>> TASK_COMPLETE{"taskComplete"};

// The list events carry nothing, while the three below bring the single task concerned.
inline constexpr Event<Bus> USER_TASK_LIST_ADD{"userTaskListAdd"};
inline constexpr Event<Bus> USER_TASK_LIST_REMOVE{"userTaskListRemove"};
inline constexpr Event<Bus, std::shared_ptr<model::UserTaskInfo>> USER_TASK_ADD{"userTaskAdd"};
inline constexpr Event<Bus, std::shared_ptr<model::UserTaskInfo>> USER_TASK_UPDATE{"userTaskUpdate"};
inline constexpr Event<Bus, std::shared_ptr<model::UserTaskInfo>> USER_TASK_REMOVE{"userTaskRemove"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, std::shared_ptr<model::UserTaskInfo>> USER_TASK_ACTIVATE{"userTaskActivate"};
inline constexpr Event<Bus, std::shared_ptr<model::UserTaskInfo>> USER_TASK_TAKE_REWARD{"userTaskTakeReward"};
// Takes TaskSpeedUp, not the UserTaskInfo pointer that activation and reward use.
inline constexpr Event<Bus, TaskSpeedUp> USER_TASK_SPEED_UP{"userTaskSpeedUp"};

} // namespace UserActionStream

} // namespace qm
