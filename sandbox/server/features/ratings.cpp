/*
 * Ranks rulers and alliances by category, answers the client's rating requests and closes each
 * week with prizes. Figures are worked out from the realm when asked for; only the lists of the
 * last closed week are stored, in realm.tournamentWinners. A person's figures come from the deeds
 * kept on his record, a bot's from the hours gone by. At the turn of a week settle lets closeWeek
 * read the old deeds first and only then has beginWeek clear them, and that order must stay.
 */
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/conversations.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

// The weekly tournament and the rating lists: this week's, last week's winners', and all time.
namespace qm::sandbox {
namespace {

// Categories are numbered from 1 to this, but not each of them ranks rulers: see isRanked.
constexpr int RATING_CATEGORIES = 8;
constexpr int PAID_PLACES = 10;
constexpr int TROPHY_PLACES = 3;
constexpr int TROPHY_KIND = 3;
constexpr int RATING_PRIZE_LETTER = 13;
/// Rulers of the server's own add to their week's figures every hour.
constexpr Time STEP = HOUR;
/// All time is as many weeks' worth as this.
constexpr double WEEKS_OF_ALL_TIME = 20;

// WINNERS reads the stored lists of the last closed week; the other two are worked out afresh at
// each request.
enum Type { WEEK_LIST = 1, WINNERS = 2, ALL_TIME = 3 };

/// What the busiest ruler of the highest level adds in an hour, by category.
double perStep(int category) {
    // MIGHT never comes to the default, since weekFigure and allTimeFigure return its value before
    // they ask for a step.
    switch (category) {
    case ATTACKS: return 4000;
    case DEFENCE: return 1500;
    case LOOT: return 30000;
    case MIGHT_RISE: return 300;
    default: return 0;
    }
}

// ALLIANCES is left out, since its list ranks alliance ids and not rulers, and it has a request of
// its own.
bool isRanked(int category) {
    return category == ATTACKS || category == DEFENCE || category == LOOT || category == MIGHT_RISE ||
           category == MIGHT;
}

// Weeks are counted from time zero by whole division, so a week turns at the same moment for
// everybody.
int weekOf(Time time) {
    return static_cast<int>(time / WEEK);
}

// Names the week for botFigure, so that each week is a contest of its own; the bots' past goes by
// the name "all time" instead.
std::string contestOf(int week) {
    return "week " + std::to_string(week);
}

/// A ruler's figure in the week `week` as it stands at `at`.
double weekFigure(const Rules& rules, const Realm& realm, const Player& ruler, int category, int week, Time at) {
    // Might is a standing value with no weekly part, so `week` and `at` make no difference to it.
    if (category == MIGHT) return mightOf(rules, realm, ruler);
    if (ruler.bot) {
        // Whole hours gone in that week, held between 0 and a full week: 90 minutes in gives 1
        // step, and a time after the week's end gives 168.
        const Time steps = std::clamp<Time>((at - Time{week} * WEEK) / STEP, 0, WEEK / STEP);
        return botFigure(realm, ruler, contestOf(week), category, steps, perStep(category));
    }
    // Deeds kept from another week count as none, even before beginWeek has cleared them.
    if (ruler.week != week) return 0;
    // A ruler who lost might since the week began shows 0 and not a negative rise.
    if (category == MIGHT_RISE) return std::max(0.0, mightOf(rules, realm, ruler) - ruler.weekStartMight);
    return valueAt(ruler.weekDeeds, category, 0.0);
}

double allTimeFigure(const Rules& rules, const Realm& realm, const Player& ruler, int category, Time at) {
    if (category == MIGHT || category == MIGHT_RISE) return mightOf(rules, realm, ruler);
    if (!ruler.bot) return valueAt(ruler.allDeeds, category, 0.0);
    // The past is a single step of twenty weeks' size: for ATTACKS that is 4000 * 168 * 20 =
    // 13,440,000. The running week is added on top, so the total also grows with the hours of the
    // week.
    const double past =
        botFigure(realm, ruler, "all time", category, 1, perStep(category) * WEEK / STEP * WEEKS_OF_ALL_TIME);
    return past + weekFigure(rules, realm, ruler, category, weekOf(at), at);
}

std::vector<Standing> allianceStandings(const Rules& rules, const Realm& realm) {
    std::vector<Standing> standings;
    for (const auto& [id, alliance] : realm.alliances) standings.push_back({id, allianceMight(rules, realm, alliance)});
    return ranked(std::move(standings));
}

std::vector<Standing> standingsOf(const Rules& rules, const Realm& realm, int type, int category, Time at) {
    // The type is not looked at for alliances: each type gives their might of today.
    if (category == ALLIANCES) return allianceStandings(rules, realm);
    // closeWeek stores no list for MIGHT, so its winners come out empty.
    if (type == WINNERS) return valueAt(realm.tournamentWinners, category, std::vector<Standing>());
    std::vector<Standing> standings;
    // Rulers with a figure of 0 are ranked too, so each ruler of the realm has a standing.
    for (const auto& [id, ruler] : realm.players) {
        const double value = type == WEEK_LIST ? weekFigure(rules, realm, ruler, category, weekOf(at), at)
                                               : allTimeFigure(rules, realm, ruler, category, at);
        standings.push_back({id, value});
    }
    return ranked(std::move(standings));
}

Json allianceList(const Realm& realm, const std::vector<Standing>& standings) {
    Json list = Json::array();
    for (const Standing& standing : standings) {
        if (std::cmp_greater_equal(list.size(), LIST_LENGTH)) break;
        const Alliance* alliance = findValue(realm.alliances, standing.id);
        if (!alliance) continue;
        // The place is taken from the rows written so far, so it starts at 1 and has no gaps.
        list.push(Json::object({{"p", static_cast<int>(list.size()) + 1},
                                {"r", std::floor(standing.value)},
                                {"aln", allianceBadge(*alliance)}}));
    }
    return list;
}

// At the very start of a week the whole WEEK is left. The result never reaches 0, since by then
// the next week has begun.
Time weekLeft(Time now) {
    return (Time{weekOf(now)} + 1) * WEEK - now;
}

/// The rating list of one type and category, as "rtn" carries it.
Json listOf(const Turn& turn, int type, int category) {
    const std::vector<Standing> standings = standingsOf(turn.rules, turn.realm, type, category, turn.now());
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    // The place is sought in the standings before allianceList cuts them to LIST_LENGTH, so an
    // alliance too low to be listed still learns where it stands. A player without an alliance
    // gets 0.
    const int place =
        category == ALLIANCES ? (own ? placeOf(standings, own->id) : 0) : placeOf(standings, turn.player.id);
    return Json::object(
        {{"lst", category == ALLIANCES ? allianceList(turn.realm, standings) : rulerList(turn.realm, standings, "r")},
         {"p", place},
         {"t", weekLeft(turn.now())},
         {"rid", category}});
}

// The range alone is not enough: a number within it may still be a category without a list of
// rulers, ALLIANCES among them.
int categoryOf(const Json& request) {
    const int category = wholeNumber(request["rid"], 1, RATING_CATEGORIES);
    require(isRanked(category));
    return category;
}

void askWeek(Turn& turn, const Json& request) {
    turn.tell("rtn.rtw", {{"rtn", listOf(turn, WEEK_LIST, categoryOf(request))}});
}

void askWinners(Turn& turn, const Json& request) {
    turn.tell("rtn.rtn", {{"rtn", listOf(turn, WINNERS, categoryOf(request))}});
}

void askAllTime(Turn& turn, const Json& request) {
    turn.tell("rtn.rtt", {{"rtn", listOf(turn, ALL_TIME, categoryOf(request))}});
}

// ALL_TIME only fills the argument, as standingsOf returns the alliances before it looks at the
// type.
void askAlliances(Turn& turn, const Json&) {
    turn.tell("rtn.alt", {{"alt", listOf(turn, ALL_TIME, ALLIANCES)}});
}

/// The person who stands for a place of a list: the ruler, or the leader of the alliance.
Player* winnerOf(Realm& realm, int category, int id) {
    if (category != ALLIANCES) return findValue(realm.players, id);
    const Alliance* alliance = findValue(realm.alliances, id);
    if (!alliance) return nullptr;
    for (const auto& [member, rank] : alliance->members) {
        if (rank == Alliance::LEADER) return findValue(realm.players, member);
    }
    // An alliance without a leader has nobody to take its prize, and payPlace then pays nothing.
    return nullptr;
}

// A bot keeps the place it won but gets nothing, and nobody moves up for it: a person in fourth
// place behind three bots gets the prize of the fourth. The crystals and the letter depend on the
// amount in the rules, the trophy on the place alone, so it is given even where the amount is 0.
void payPlace(Turn& turn, int category, int id, int place) {
    Player* winner = winnerOf(turn.realm, category, id);
    if (!winner || winner->bot) return;
    const Json& places = Rules::record(turn.rules["ratingWinners"], category, "ratingType")["places"];
    const int crystals = Rules::record(places, place, "place")["money"].toInt();
    if (crystals > 0) {
        addTo(winner->money, crystals);
        Letter letter{.key = newMailKey(turn), .sent = turn.now(), .saidCaption = said("words.tournament_won")};
        letter.subtype = RATING_PRIZE_LETTER;
        letter.text =
            Json::object(
                {{"usr", Json(userRecord(turn.realm, *winner))}, {"pl", place}, {"m", crystals}, {"rid", category}})
                .dump();
        winner->letters.push_back(std::move(letter));
    }
    if (place <= TROPHY_PLACES) awardTrophy(turn, *winner, TROPHY_KIND, category, place);
}

/// The week that ended becomes the winners' lists, whose first places are paid when the week ran here; then every
/// person's figures begin again.
void closeWeek(Turn& turn, int week) {
    Realm& realm = turn.realm;
    // True only if the week just over is the one the realm was last brought up to. After a longer
    // gap, say from week 10 to week 12, persons count as 0 and nobody is paid, while bots still
    // get figures that fill the lists.
    const bool ran = realm.tournamentWeek == week - 1;
    // As they stood in the week's last second.
    const Time end = Time{week} * WEEK - 1;
    // MIGHT is not among these, so it has no winners and no prizes. As `end` lies just before the
    // turn, a bot is counted with 167 whole hours and not 168.
    for (const int category : {ATTACKS, DEFENCE, LOOT, MIGHT_RISE, ALLIANCES}) {
        std::vector<Standing> standings;
        if (category == ALLIANCES) {
            standings = allianceStandings(turn.rules, realm);
        } else {
            for (const auto& [id, ruler] : realm.players) {
                const double value =
                    ran || ruler.bot ? weekFigure(turn.rules, realm, ruler, category, week - 1, end) : 0;
                standings.push_back({id, value});
            }
            standings = ranked(std::move(standings));
        }
        if (std::ssize(standings) > LIST_LENGTH) standings.resize(LIST_LENGTH);
        if (ran) {
            // A list with fewer entries than paid places ends the loop early, which keeps place -
            // 1 within the list.
            for (int place = 1; place <= std::min<int>(PAID_PLACES, std::ssize(standings)); ++place) {
                payPlace(turn, category, standings[static_cast<std::size_t>(place - 1)].id, place);
            }
        }
        realm.tournamentWinners[category] = std::move(standings);
    }
    // Marks the old week as closed, so that settle does not pay it a second time.
    realm.tournamentWeek = week;
}

// Does nothing for bots or for a week already begun, so a second call does not wipe the deeds. The
// might of this moment becomes the mark from which the week's rise is measured.
void beginWeek(const Rules& rules, const Realm& realm, Player& player, int week) {
    if (player.bot || player.week == week) return;
    player.week = week;
    player.weekDeeds.clear();
    player.weekStartMight = mightOf(rules, realm, player);
}

void settle(Turn& turn) {
    const int week = weekOf(turn.now());
    if (turn.realm.tournamentWeek < week) {
        closeWeek(turn, week);
        for (auto& [id, person] : turn.realm.players) beginWeek(turn.rules, turn.realm, person, week);
    }
    // For a player whose own week differs although the realm's is already current; otherwise it
    // changes nothing.
    beginWeek(turn.rules, turn.realm, turn.player, week);
}

void show(View& view) {
    const Player& player = view.player;
    const Time now = player.updated;
    const Alliance* own = allianceOf(view.realm, player.id);
    // Each category gets a row, with zeros for one that is not ranked.
    for (int category = 1; category <= RATING_CATEGORIES; ++category) {
        double week = 0;
        double won = 0;
        double total = 0;
        if (category == ALLIANCES) {
            // Alliances have no weekly figure, so both columns carry the might of today.
            total = week = own ? allianceMight(view.rules, view.realm, *own) : 0;
        } else if (isRanked(category)) {
            week = weekFigure(view.rules, view.realm, player, category, weekOf(now), now);
            total = allTimeFigure(view.rules, view.realm, player, category, now);
        }
        // Last week's value is known only for those on the stored list, which closeWeek cut to
        // LIST_LENGTH; for the others it stays 0.
        const auto& winners = valueAt(view.realm.tournamentWinners, category, std::vector<Standing>());
        const int id = category == ALLIANCES ? (own ? own->id : 0) : player.id;
        if (const auto found = std::ranges::find(winners, id, &Standing::id); found != winners.end())
            won = found->value;
        view.row({"rtn.upd", "rtn.upd", "", "rt"}, std::to_string(category),
                 {{"rid", category}, {"rc", std::floor(week)}, {"rw", std::floor(won)}, {"rt", std::floor(total)}});
    }
    for (const auto& [trophy, count] : player.trophies) {
        view.row({"lac.upd", "lac.upd", "", "lac"}, std::to_string(trophy), {{"lid", trophy}, {"c", count}});
    }
}

} // namespace

// To be called once the player's holdings are in place, since the starting might is reckoned back
// from the might of this moment: with a might of 5000 and a rise of 300 the week starts at 4700,
// and MIGHT_RISE shows 300. Setting the current week keeps beginWeek from clearing the figures
// given here.
void giveVeteransFigures(Turn& turn, const std::map<int, double>& week, const std::map<int, double>& allTime,
                         double mightRise) {
    Player& player = turn.player;
    player.week = weekOf(turn.now());
    player.weekDeeds = week;
    player.allDeeds = allTime;
    player.weekStartMight = mightOf(turn.rules, turn.realm, player) - mightRise;
}

Feature ratingsFeature() {
    return {
        .requests = {{"act.rtw", askWeek}, {"act.rtn", askWinners}, {"act.rtt", askAllTime}, {"act.rat", askAlliances}},
        .settle = settle,
        .show = show};
}

} // namespace qm::sandbox
