#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

struct GlobalEventDataPlugin;

/// Keeps the running global event: its record and rating, the countdowns to its end and to that of its bonus, and its
/// camp on the world map.
class GlobalEventManager : public BaseManager {
protected:
    void initializeListener() override;

private:
    void onAdd(const GlobalEventDataPlugin& data);
    void onUpdate(const GlobalEventDataPlugin& data);
    void onRemove();
    void onRating(const GlobalEventDataPlugin& data);
    void rearm(int taskType);
};

} // namespace qm
