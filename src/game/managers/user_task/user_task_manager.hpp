#pragma once

#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct UserTaskDataObject;

/// Keeps the timed errands that the server offers the player, with a countdown for each running one and one until
/// the collection renews.
class UserTaskManager : public UserActionManager {
protected:
    void initializeListener() override;

private:
    void listenToRequests();
    void removeCollection();
    void addTask(const UserTaskDataObject& entry);
    void updateTask(const UserTaskDataObject& entry);
    /// Moves the countdown's end, or starts it when there is none.
    void countDown(int taskType, std::string_view key, int timeLeft, int totalTime);
    void endCountdown(int taskType, std::string_view key);
};

} // namespace qm
