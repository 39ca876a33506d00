#pragma once

#include "game/core/events/research.hpp"
#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct ResearchDataPlugin;

/// Keeps the player's researches and their queue, which belong to no city and so count as the main city's. Without
/// premium money one research runs at a time.
class ResearchManager : public UserActionManager {
protected:
    void initializeListener() override;

private:
    void listenToServer();
    void listenToPlayer();
    void listenToTutorial();

    void onAdded(const ResearchDataPlugin& data);
    void onUpdated(const ResearchDataPlugin& data);
    void onDeleted(const ResearchDataPlugin& data);
    void onQueueAdded(const ResearchDataPlugin& data);
    void onQueueUpdated(const ResearchDataPlugin& data);
    void onQueueDeleted(const ResearchDataPlugin& data);

    void onStart(const ResearchAdd& intent);
    void onUpgrade(const ResearchUpgrade& intent);
    void onSpeedUp(const TaskSpeedUp& intent);
    void onCancel();
    void onComplete(const ByTask& intent);

    /// Runs the checks for that level and, when they pass, does all that comes before the request.
    bool beginLevel(int id, int level, bool real);
    void goToRunningResearch();
    /// Null when there is none.
    std::shared_ptr<model::Task> runningTask() const;
};

} // namespace qm
