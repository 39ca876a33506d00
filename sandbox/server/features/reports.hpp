#pragma once

#include "sandbox/server/features/battle.hpp"

#include <set>

/// The reports of battles, spying, help and failed marches, as the mailbox lists them and "mal.opn" opens them.
namespace qm::sandbox {

enum ReportGroup { BATTLE_REPORTS = 1, HELP_REPORTS = 2 };
enum ReportType { BATTLE_REPORT = 3, HELP_REPORT = 4, FAILED_SPYING = 6, FAILED_HELP = 7, FAILED_ATTACK = 8 };
enum ReportSubtype {
    ATTACKED = 1,
    DEFENDED = 2,
    SPIED = 3,
    SPIED_ON = 4,
    ATTACKED_TOGETHER = 5,
    DEFENDED_AGAINST_MANY = 6,
};
enum ReportResult { WON = 1, LOST = 2 };
/// Of a help report: the troops arrived, or went back.
enum HelpDirection { HELP_ARRIVED = 1, HELP_LEFT = 2 };

/// A place as a report's "usr" carries it: "lcn" with type, name, site, subtype, level and the holder's boosts.
Json reportPlace(const Rules& rules, const Realm& realm, Site site, const Player* holder);
/// A player as a report names him, with his portrait, level and alliance and the place where he stood.
Json reportUser(const Realm& realm, const Player* player, Json place);
/// One side of a battle: units with their totals, dead, survivors, wounded and levels, the wall, the experience won,
/// the player and place, the marshal.
Json reportSide(const Fighter& fighter, Json user, double wall, double xp, double marshalXp);

/// The alliances whose lists have been given one battle: however many of its members fought in it, each alliance
/// lists the battle once.
using AlliancesTold = std::set<int>;

/// Files a report for a player with a login; others get none. The body needs "gid", "tid" and "p"; the key and the
/// time are added here, and the header is what the list shows of it.
/// `sent` dates a report of the past; such a report is read.
/// A battle that is filed for several players passes one `told` to each, so that their alliance's lists take the first
/// member's copy only. Returns the report filed, which a report of the past may have put before others, or none
/// where the recipient has no login.
Report* fileReport(Turn& turn, Player& recipient, Json body, std::optional<Time> sent = std::nullopt,
                   AlliancesTold* told = nullptr);

/// A report's stored header or body (`text`) as it goes out to its reader: under the report's own key and time,
/// whatever the text was filed with, so that a report that is copied and given a new key is told as that one, and
/// with the realm's titles and names worded in his language. Null where the text is not an object.
Json reportFields(const Realm& realm, const Player& reader, const Report& report, const std::string& text);

/// The veteran's mailbox at his founding: a report of every kind, read, from the battles of his past.
void fileVeteransReports(Turn& turn);

/// What "act.mlr" and "act.mld" do to the reports of a group.
void readReports(Player& player, int group, const std::vector<std::string>& keys);
void removeReports(Player& player, int group, const std::vector<std::string>& keys);

} // namespace qm::sandbox
