#pragma once

#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct MarshalBuy;
struct MarshalDataPlugin;

/// Keeps the marshals and hires the next. It also keeps the queue that takes armour off them, whose requests
/// `ArmorManager` sends.
class MarshalManager : public UserActionManager {
protected:
    void initializeListener() override;

private:
    void onAdded(const MarshalDataPlugin& data);
    void onUpdated(const MarshalDataPlugin& data);
    void onArmor(const MarshalDataPlugin& data);
    void onDeleted(const MarshalDataPlugin& data);
    void onQueueAdded(const MarshalDataPlugin& data);
    void onQueueUpdated(const MarshalDataPlugin& data);
    void onQueueDeleted(const MarshalDataPlugin& data);
    void userMarshalBuyHandler(const MarshalBuy& intent);
};

} // namespace qm
