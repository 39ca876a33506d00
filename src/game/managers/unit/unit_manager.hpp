#pragma once

#include "game/core/events/unit.hpp"
#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct UnitDataPlugin;

/// Keeps the units at home, in training, in the stash ("wall") and in the hospital, and sends the player's orders for
/// them. A city trains one order at a time: only the head of its queue counts down.
class UnitManager : public UserActionManager {
protected:
    void initializeListener() override;

private:
    void listenToCounts();
    void listenToTraining();
    void listenToStashAndHospital();
    void listenToTutorial();

    void onQueueAdded(const UnitDataPlugin& data);
    void onQueueUpdated(const UnitDataPlugin& data);
    void onQueueDeleted(const UnitDataPlugin& data);

    void onTrain(const UnitsBuy& intent);
    void onCancel(const ByKey& intent);
    void onSpeedUp(const TaskSpeedUp& intent);
    void onHeal(const UnitsRecovery& intent);

    bool ensureBarracks(int count);
};

} // namespace qm
