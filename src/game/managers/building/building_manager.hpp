#pragma once

#include "game/core/events/building.hpp"
#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct BuildingDataPlugin;

/// Keeps each city's buildings and its construction queue, and sends what the player does with them. Every entry of the
/// queue counts down at once; the number of builders limits how many the player may start.
class BuildingManager : public UserActionManager {
protected:
    void initializeListener() override;

private:
    void listenToServer();
    void listenToPlayer();
    void listenToTutorial();

    void onAdded(const BuildingDataPlugin& data);
    void onUpdated(const BuildingDataPlugin& data);
    void onDeleted(const BuildingDataPlugin& data);
    void onQueueAdded(const BuildingDataPlugin& data);
    void onQueueUpdated(const BuildingDataPlugin& data);
    void onQueueDeleted(const BuildingDataPlugin& data);
    void onCancelled();

    void onShopChoice(const BuildingChoice& choice);
    void onBuild(const BuildingAdd& intent);
    void onUpgrade(const BuildingUpgrade& intent);
    void onDemolish(const ByKey& intent);
    void onCancel(const ByTask& intent);
    void onSpeedUp(const TaskSpeedUp& intent);
    void onComplete(const ByTask& intent);
    void onChangeType(const ByKey& intent);
    /// Without a `flip` the building keeps its own.
    void place(const std::string& key, int x, int y, std::optional<int> flip, std::string_view sound);

    bool ensureBuilder(bool real);
    void goToConstruction();
};

} // namespace qm
