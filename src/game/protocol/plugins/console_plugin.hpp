/*
 * Declares the cheats, each of which sends a single command and returns nothing. The verdict comes
 * later as an event that all of them share, so a caller that needs to know the outcome should wait
 * for it before sending the next cheat.
 */
#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Developer cheats. Only development and QA servers obey them; the verdict is raised on `ManagerStream`.
class ConsolePlugin final : public BasePlugin {
public:
    // Sends resource id 0, which stands for all of them.
    void userResourceAddAll(int cityId, int value);
    void userResourceAdd(int cityId, int resourceId, int value);
    void userResetResourceAll(int cityId);
    void userResetResource(int cityId, int resourceId);
    void userResetMoney();
    void userMoneyAdd(int value);
    void userRemoveLastMarshal();
    void userRemoveUnitsAll(int cityId);
    void userResetResearch();
    void userBuildingAllSetLevel(int cityId, int level);
    void userLevelFull();
    void setLevel(int level);
    void userProfileRemove();
    void questGoto(int questId);
    void marshalLevel(int level);
    void runeLevel(int level);
    void allianceMoneyAdd(int value);
    void allianceMoneyDelete();
    void addMaterial(int count, int materialId, int materialClass);
    void resetMaterial();
    void addArmor(int armorType, int material);
    // Names one armour by its key, whereas `resetMaterial` takes no argument.
    void resetArmor(const std::string& armorKey);
    void resetBlackMarket();
    void eventMoneyAdd(int value);
    void eventMoneyReset();
    void vipPointsAdd(int count);
    void vipPointsRemove();
    void vipStatusRemove();
    void adminValorEventUnitsAdd(int count);

private:
    Routes routes() const override;
};

} // namespace qm
