#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Quests, the social quest and the join-an-alliance quest.
class QuestPlugin final : public BasePlugin {
public:
    /// `value` is the whole new progress, not the step just made.
    void updateProgress(const std::string& key, int value);
    void getAward(const std::string& key);
    void activate(const std::string& key);
    /// Carries all four steps, those done earlier too.
    void socialUpdateProgress(bool inviteGroup, bool addBoockmarck, bool postWall, bool likeGame);
    void socialActivate();
    void socialGetAward();
    void allianceActivate();
    void allianceGetAward();

private:
    Routes routes() const override;
};

} // namespace qm
