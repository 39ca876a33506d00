#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The forge: materials, crafting, and dressing marshals. `classType` is a quality grade.
class ArmorPlugin final : public BasePlugin {
public:
    void armorCraftMaterial(int quantity, int materialType, int classType, bool real);
    void armorCraftStart(int armorType, int classType, bool real);
    void armorCraftSpeedUp(int itemId, const std::string& craftKey, bool real);
    void armorCraftCancel(const std::string& craftKey);
    void armorCraftComplete(const std::string& craftKey);
    void armorDestroy(const std::string& armorKey);
    void generalAddArmor(int generalId, const std::string& armorKey);
    /// `protectionId` is the armour slot to empty.
    void generalUndressStart(int generalId, int protectionId);
    void generalUndressSpeedup(const std::string& taskKey, int itemId, bool real);
    void generalUndressCancel(const std::string& taskKey);

private:
    Routes routes() const override;
};

} // namespace qm
