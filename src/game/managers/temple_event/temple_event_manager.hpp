#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

struct TempleEventDataPlugin;

/// Keeps the running temple event: its record, countdown and ratings, the player's temple units, and the place of the
/// player's alliance among the winners.
class TempleEventManager : public BaseManager {
protected:
    void initializeListener() override;

private:
    void listenToRatings();
    void onWinners(const TempleEventDataPlugin& data);
    /// Without a running event, a soft assertion and null.
    std::shared_ptr<model::TempleEventInfo> event() const;
    void setTempleUnits(int count);
};

} // namespace qm
