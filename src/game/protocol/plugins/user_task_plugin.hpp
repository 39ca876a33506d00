#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Personal, alliance and VIP tasks.
class UserTaskPlugin final : public BasePlugin {
public:
    void userTaskActivate(int id, int taskClass);
    /// Here alone the server wants the task's id as a text.
    void userTaskSpeedUp(const std::string& id, int itemId, bool money);
    void userTaskComplete(int id, int taskClass);

private:
    Routes routes() const override;
};

} // namespace qm
