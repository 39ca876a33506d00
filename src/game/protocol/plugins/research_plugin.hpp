#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Researches and their queue. `key` names a research that the player owns, `keyTask` an entry of the queue.
class ResearchPlugin final : public BasePlugin {
public:
    void userResearchAdd(int id, bool real);
    void userResearchUpgrade(const std::string& key, bool real);
    void userResearchSpeedUp(const std::string& keyTask, int itemId, bool buy);
    void userResearchCancel(const std::string& keyTask);
    void userResearchComplete(const std::string& keyTask);

private:
    Routes routes() const override;
};

} // namespace qm
