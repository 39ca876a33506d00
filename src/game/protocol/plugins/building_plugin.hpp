#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Buildings and the construction queue. `key` names a placed building, `keyTask` an entry of the queue.
class BuildingPlugin final : public BasePlugin {
public:
    void userAddBuilding(int cityId, int id, int x, int y, int z, int scale, bool money);
    void userUpgradeBuilding(int cityId, const std::string& key, bool real);
    void userBuildingDelete(int cityId, const std::string& key);
    void userMoveBuilding(int cityId, const std::string& key, int x, int y, int z, int rotation);
    void userBuildingSpeedUp(int cityId, const std::string& keyTask, int itemId, bool real);
    void userBuildingCancelUpgrade(int cityId, const std::string& keyTask);
    void userBuildingChangeType(int cityId, const std::string& key);
    void userBuildingComplete(int cityId, const std::string& keyTask);

private:
    Routes routes() const override;
};

} // namespace qm
