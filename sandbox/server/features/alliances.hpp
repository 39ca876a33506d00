#pragma once

#include "sandbox/server/features/world.hpp"
#include "sandbox/server/turn.hpp"

/// The player's alliance, its members and holdings, and the alliance map.
namespace qm::sandbox {

/// "alm.rct": the alliance map's extent in hexes, whose size follows the login's network.
Json mapBounds(std::string_view network);
/// "inf" of "lcn.inf": the place, its state, and "def", the squads that stand there, which only the members of its
/// holder are shown; the others get an empty list.
Json placeDetail(const Rules& rules, const Realm& realm, const RealmPlan::Landmark& landmark, Time now,
                 const Player& viewer);

/// The longest message of an application, an invitation, a removal or a wall post, in characters.
inline constexpr std::size_t MAX_MESSAGE = 300;

/// The player's alliance; refuses with 1058 without one.
Alliance& ownAlliance(Turn& turn);
/// Refuses with 1059 unless the player's rank is `lowest` or higher (a lower number).
void requireRank(const Alliance& alliance, int playerId, int lowest);
/// The sum of its members' might.
double allianceMight(const Rules& rules, const Realm& realm, const Alliance& alliance);
/// Its place among all alliances by might, from 1; the lower id first where two are equal.
int placeOf(const Rules& rules, const Realm& realm, int allianceId);
/// An alliance as its card and the lists show it to anybody: its badge, description, level, status, members, might
/// ("r"), place and leader.
Json allianceRecord(const Rules& rules, const Realm& realm, const Player& reader, const Alliance& alliance);
/// A member as "mbl" carries him. His presence goes by "aln.uon" and "aln.uof".
Json memberRecord(const Rules& rules, const Realm& realm, const Player& member, const Alliance& alliance);
/// What a player wrote, ready to keep: control characters gone, trimmed, at most `MAX_MESSAGE` characters. Line breaks
/// read as blanks, unless the text `keepsLines`, as a wall post does: then they stay, as line feeds, and only blanks
/// are trimmed, so that a post of line feeds alone is kept as it was written.
std::string cleanMessage(std::string_view text, bool keepsLines = false);

/// Makes the player a member of that rank. His applications, and the invitations to him, are dropped everywhere.
void admit(Realm& realm, Alliance& alliance, int playerId, int rank);
/// Ends his membership: his rank and specialization go, and the titles that he bears for its places.
void dismiss(Realm& realm, Alliance& alliance, int playerId);
/// He leaves, is dismissed or sees the alliance disbanded: his squads come home from its places and its members' from
/// his (`partFrom`), then his membership ends.
void leaveAlliance(Turn& turn, Alliance& alliance, int playerId);
/// A letter from the game of an alliance's subtype, such as 5 for an accepted application, with its fields. Returns
/// its key.
std::string sendAllianceLetter(Turn& turn, int to, int subtype, Phrase caption, Json fields);

/// Job kinds of the server's own rulers: one comes into the game or leaves it; a leader invites a player.
inline constexpr const char* PRESENCE = "presence";
inline constexpr const char* RECRUITING = "recruiting";

/// Starts the comings and goings of every alliance's rulers, and their leaders' invitations.
void startAllianceBots(const Rules& rules, Realm& realm);
/// What a player finds in an alliance that he joins as it stands: lines on its wall, two applications and an
/// invitation of rulers who are in no alliance, and some of its members in the game.
void seedAllianceLife(Turn& turn, Alliance& alliance);

} // namespace qm::sandbox
