#pragma once

#include "game/managers/game/game_view_hooks.hpp"
#include "game/services/base_manager.hpp"

namespace qm {

class SocialManager;

/// Runs the game as a whole. Its duties have nothing in common but their lifetime, so each is a small manager of its
/// own in this folder: the clock, the screens, the frame rate, the session, the player's records and the city actions.
class GameManager : public BaseManager {
public:
    explicit GameManager(GameViewHooks hooks = {}) : _hooks(std::move(hooks)) {}

    /// Binds `SocialProxy` to it and sends it the player's purchases. It is finalized with this manager.
    void addSocialManager(Ref<SocialManager> socialManager);
    void finalize() override;

protected:
    void initializeListener() override;

private:
    GameViewHooks _hooks;
    std::vector<Ref<BaseManager>> _duties;
    Ref<SocialManager> _socialManager;
};

} // namespace qm
