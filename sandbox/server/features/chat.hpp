#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// While it runs the player may not speak in the chat. `amount` is the ban's type.
inline constexpr const char* CHAT_BAN = "chatBan";

/// Says something in the world (0) or help (1) chat, for all who are in the game or come later. The speaker need not
/// be in the realm.
void say(Turn& turn, const Player& speaker, int channel, std::string_view words);
/// The same for a line of the realm's own, which each player reads in his language.
void say(Turn& turn, const Player& speaker, int channel, const Phrase& words);
/// A line of the realm's own in the world chat, in the name of its herald, whom each player reads in his language as
/// the letters name him.
void heraldSays(Turn& turn, const Phrase& words);
/// A line as the chats and the alliance's wall carry it: the words, cleaned and cut, with the speaker's name, portrait,
/// alliance tag and city.
Json chatLine(const Realm& realm, const Player& speaker, int channel, std::string_view words);
/// Says something in the speaker's alliance, which keeps its latest lines; nothing without one.
void sayInAlliance(Turn& turn, const Player& speaker, std::string_view words);
void sayInAlliance(Turn& turn, const Player& speaker, const Phrase& words);

} // namespace qm::sandbox
