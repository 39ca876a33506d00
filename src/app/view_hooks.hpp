#pragma once

#include "game/managers/game/game_view_hooks.hpp"

namespace qm {

/// What the game manager may ask of the views.
GameViewHooks gameViewHooks();

} // namespace qm
