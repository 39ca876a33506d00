#pragma once

#include "game/managers/game/game_view_hooks.hpp"

namespace qm {

/// What the game manager may ask of the views.
GameViewHooks gameViewHooks();

/// Fills the registry of animations from its two files. False when it has shown an error instead.
bool loadAnimations(std::string_view animations, std::string_view effects, const std::string& folder);

struct AnimationCounts {
    int playing = 0;
    int all = 0;
    int clips = 0; ///< frame clips that are playing
};
AnimationCounts countAnimations();

/// Ends what the views keep for the whole process.
void resetViewFacades();

} // namespace qm
