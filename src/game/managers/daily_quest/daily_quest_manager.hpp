#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

struct DailyQuestDataPlugin;

/// Keeps the running daily contest, its two ratings, and the countdowns to its end and to the start of the next.
class DailyQuestManager : public BaseManager {
protected:
    void initializeListener() override;

private:
    void listenToRatings();
    void onAdd(const DailyQuestDataPlugin& data);
};

} // namespace qm
