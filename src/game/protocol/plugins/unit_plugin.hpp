/*
 * Declares the requests for training, wall and healing; they return nothing, and routes() turns
 * the answers into events.
 */
#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Training, the city wall and the hospital.
class UnitPlugin final : public BasePlugin {
public:
    void buy(int cityId, int id, int count, bool real, bool eventMoney);
    // `key` names an entry of the training queue, as in unitsDeleteQueue().
    void unitsSpeedUp(int cityId, const std::string& key, int itemId, bool real);
    void unitsDeleteQueue(int cityId, const std::string& key);
    void unitsAddWall(int cityId, const Counts& units);
    void unitsDeleteWall(int cityId, const Counts& units);
    void recovery(int cityId, const Counts& listUnits);

private:
    Routes routes() const override;
};

} // namespace qm
