#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Troops on the world map: marches, notices of incoming ones, reinforcements, standing troops and the radar.
class MarchPlugin final : public BasePlugin {
public:
    /// `typeMarch` as on the wire: 1 attack, 2 spy, 3 reinforcement, 5 temple.
    void sendMarch(int cityId, int generalId, int typeMarch, int x, int y, const Counts& units);
    /// `defenders` maps a defence key to its owner; only the keys are sent.
    void sendCooperativeMarch(int cityId, int generalId, int x, int y, const Counts& units,
                              const std::map<std::string, int>& defenders);
    void speedUpMarch(int cityId, const std::string& key, int itemId, bool real);
    void reinforceReturn(int cityId, const std::string& key);
    void defenceRemove(const std::string& key, int locationX, int locationY);
    void cancelMarch(int cityId, const std::string& key);
    void searchLocation(int cityId, int type, int startLevel, int endLevel);
    void defenceAllianceLocationsRemove(int generalId, int type, int locationX, int locationY);

private:
    Routes routes() const override;
};

} // namespace qm
