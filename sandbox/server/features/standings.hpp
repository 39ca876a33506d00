#pragma once

#include "sandbox/server/view.hpp"

// What the contests count, and how their lists are ranked: the daily missions (missions.cpp) and the weekly
// tournament with its lists (ratings.cpp).
namespace qm::sandbox {

/// `subject` is the mission's type. Each player has a calendar of his own.
inline constexpr const char* DAILY_MISSION = "dailyMission";
inline constexpr Time WEEK = 7 * DAY;
/// The most entries that a list holds.
inline constexpr int LIST_LENGTH = 100;

/// What counts in the contests. The first five are also the types of the daily missions, in this order.
enum class Deed {
    /// Units trained, by their power.
    TRAIN_UNITS = 1,
    /// Resources carried off.
    LOOT_PLAYER,
    LOOT_CAMP,
    /// Enemy troops killed in an attack, by their power.
    KILL_OUTLAWS,
    KILL_PLAYERS,
    /// Attacking troops killed by the defence of the player's city or field, by their power; counts as killing
    /// players' troops.
    DEFEND,
};

/// The rating categories of the tournament.
enum Category { ATTACKS = 1, DEFENCE = 2, LOOT = 3, ALLIANCES = 6, MIGHT_RISE = 7, MIGHT = 8 };

/// Feeds the player's running mission of the deed's kind and the tournament's figures.
void contestDeed(Turn& turn, Deed deed, double amount);

/// A figure of a ruler of the server's own that grows in steps: `stepsDone` steps of a rate that the realm's seed, the
/// ruler, the contest and its category choose, scaled by the ruler's level. Some rulers do nothing in a contest.
double botFigure(const Realm& realm, const Player& bot, std::string_view contest, int category, Time stepsDone,
                 double perStepAtTop);

/// Highest first, ties by the lower id; the zeros are left out.
std::vector<Standing> ranked(std::vector<Standing> standings);
/// The place of `id` among them from 1, past the length of a list too; 0 when it is not among them.
int placeOf(const std::vector<Standing>& standings, int id);

/// An entry of a list of rulers: "uid", "fn", "ln", "ul", "aln", "lcn" and the place "p", with the value under
/// `valueKey`.
Json rulerEntry(const Realm& realm, const Player& ruler, int place, std::string_view valueKey, double value);
/// At most `LIST_LENGTH` entries.
Json rulerList(const Realm& realm, const std::vector<Standing>& standings, std::string_view valueKey);

/// Gives the legendary achievement of a place of a contest (kind 1 event, 2 mission, 3 tournament), and the letter
/// that tells of it; 0 when the rules name none.
int awardTrophy(Turn& turn, Player& winner, int kind, int contest, int place);
/// The veteran's mission has `points` and began `gone` ago; in the one before he had `formerPoints`.
void startVeteransMission(Turn& turn, int points, Time gone, int formerPoints);
/// The veteran's figures of this week and of all time, by category.
void giveVeteransFigures(Turn& turn, const std::map<int, double>& week, const std::map<int, double>& allTime,
                         double mightRise);

/// The might that trophies add to a player's.
double trophiesMight(const Rules& rules, const Player& player);

} // namespace qm::sandbox
