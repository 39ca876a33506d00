#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// Says something in the world (0) or help (1) chat, for all who are in the game or come later. The speaker need not
/// be in the realm.
void say(Turn& turn, const Player& speaker, int channel, std::string_view words);

} // namespace qm::sandbox
