#pragma once

#include "game/model/game.hpp"

namespace qm {

/// What follows the opening of the city at every start: the settings are reported, the chats get their first lines,
/// and the dialogs open that are due.
void welcomePlayer(model::Game& game);

} // namespace qm
