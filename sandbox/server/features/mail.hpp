#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// A mail's key: a number, as the client orders mails by it, unique across the groups and growing.
std::string newMailKey(Turn& turn);

/// Files a letter in the player's mailbox under a new key. His letters stand in the order of their time, and their keys
/// grow with it, since the client lists them by key: a letter dated before some that he holds, as those of a founding
/// are, takes its place among them, and the later ones take new keys in their order.
Letter& fileLetter(Turn& turn, Player& player, Letter letter);

} // namespace qm::sandbox
