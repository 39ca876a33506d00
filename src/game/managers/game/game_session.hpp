#pragma once

#include "game/managers/game/game_view_hooks.hpp"
#include "game/services/base_manager.hpp"

namespace qm {

struct TutorialProgress;

/// The start of the game, what the server's type means for soft assertions, and the tutorial's first and last dialog.
class GameSession : public BaseManager {
public:
    explicit GameSession(const GameViewHooks& hooks) : _initGlintel(hooks.initGlintel) {}

protected:
    void initializeListener() override;

private:
    void initializeProfileHandler(int typeServer);
    void welcomeNewPlayer();
    void tutorialStepHandler(const TutorialProgress& progress);

    std::function<void()> _initGlintel;
};

} // namespace qm
