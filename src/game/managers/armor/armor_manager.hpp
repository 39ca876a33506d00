#pragma once

#include "game/core/events/armor.hpp"
#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct ArmorDataPlugin;

/// The forge: keeps the materials, the crafting queue and the pieces not worn, and sends the player's crafting and the
/// dressing and undressing of marshals.
class ArmorManager : public UserActionManager {
public:
    /// The most pieces not worn that the player keeps, far beyond what anyone crafts: the oldest go beyond it.
    static constexpr std::size_t MAX_PIECES = 1000;

protected:
    void initializeListener() override;

private:
    void listenToServer();
    void listenToPlayer();

    void mergeMaterials(const ArmorDataPlugin& data, bool addUnknown);
    void onQueueAdded(const ArmorDataPlugin& data);
    void onQueueUpdated(const ArmorDataPlugin& data);
    void onQueueDeleted(const ArmorDataPlugin& data);
    void onPiecesAdded(const ArmorDataPlugin& data);
    void onPiecesDeleted(const ArmorDataPlugin& data);

    void onCraftMaterial(const CraftMaterial& intent);
    void onCraftStart(const CraftStart& intent);
    void onCraftSpeedUp(const TaskSpeedUp& intent);
    void onCraftCancel(const ByTask& intent);
    void onCraftComplete(const std::shared_ptr<model::Task>& task);
    void onDestroy(const ArmorDestroy& intent);
    void onDress(const GeneralAddArmor& intent);
    void onUndress(const GeneralUndress& intent);
    void onUndressSpeedUp(const TaskSpeedUp& intent);
    void onUndressCancel(const ByTask& intent);

    bool isCrafting(const std::shared_ptr<model::Task>& task) const;
    void closeCancelAlert();

    /// The data of the last question whether to cancel a craft, by which it is told from other alerts.
    PanelData _cancelAlert;
};

} // namespace qm
