#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// A player as the client's user records describe him: names, photo, level, home city and alliance.
Json::Members userRecord(const Realm& realm, const Player& player);

/// Writes a line from `from` to `to`, opening their conversation if need be. Whoever has blocked the writer is not
/// told.
void writePrivately(Turn& turn, int from, int to, std::string_view text);
/// The same for a line of the realm's own rulers, which each reader reads in his language.
void writePrivately(Turn& turn, int from, int to, const Phrase& words);

/// What the player has of these conversations is read, or gone; keys of no conversation of his change nothing.
void readConversations(Turn& turn, const std::vector<std::string>& keys);
void removeConversations(Turn& turn, const std::vector<std::string>& keys);

/// The veteran's correspondence: two conversations with rulers (the later one unread), three contacts, a blocked
/// ruler, and read letters of an alliance's invitation, a mission's prize and an alliance's wall.
void seedVeteransCorrespondence(Turn& turn);

} // namespace qm::sandbox
