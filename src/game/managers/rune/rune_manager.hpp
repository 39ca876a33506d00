#pragma once

#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct RuneDataPlugin;
struct RuneUpgrade;

/// Keeps the stacks of runes, one for each id and level, and the queue that merges two runes into one.
class RuneManager : public UserActionManager {
public:
    /// The highest level of a rune.
    static constexpr int MAX_LEVEL = 15;

protected:
    void initializeListener() override;

private:
    void onAdded(const RuneDataPlugin& data);
    void onUpdated(const RuneDataPlugin& data);
    void onDeleted(const RuneDataPlugin& data);
    void onQueueAdded(const RuneDataPlugin& data);
    void onQueueUpdated(const RuneDataPlugin& data);
    void onQueueDeleted(const RuneDataPlugin& data);

    void userRuneUpgradeHandler(const RuneUpgrade& intent);
    void onSpeedUp(const TaskSpeedUp& intent);
    void onCancel(const std::shared_ptr<model::Task>& task);

    /// Null when there is none, which is a soft assertion unless the player has no runes at all.
    std::shared_ptr<model::RuneInfo> expectStack(const RuneDataObject& record) const;
};

} // namespace qm
