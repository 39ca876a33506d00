/*
 * Turns deeds into contest figures, ranks the figures and rewards the places. A player's figures
 * are stored as contestDeed adds them up, while botFigure works out a server ruler's anew on each
 * call and stores nothing. Standings have to go through ranked first, since placeOf and rulerList
 * take the position in the vector as the rank. awardTrophy adds to the winner's trophies, which
 * trophiesMight weighs.
 */
#include "sandbox/server/features/standings.hpp"

#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

#include <algorithm>

namespace qm::sandbox {
namespace {

constexpr int NEW_LEGENDARY_LETTER = 15;
/// The ruler's level that gets a rate of the full `perStepAtTop`.
constexpr double TOP_LEVEL = 60;
/// One ruler in this many takes no part in a contest.
constexpr std::uint64_t IDLE_EVERY = 4;

// 64-bit FNV-1a, which gives the same value with every standard library, as std::hash need not.
// The cast keeps bytes above 127 from being sign-extended where char is signed.
std::uint64_t hashOf(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char each : text) hash = (hash ^ static_cast<unsigned char>(each)) * 0x100000001b3ULL;
    return hash;
}

/// Where a mission or the tournament counts a deed: the mission's type, and the tournament's category or 0.
struct Counting {
    int missionType = 0;
    int category = 0;
};

Counting countingOf(Deed deed) {
    switch (deed) {
    case Deed::TRAIN_UNITS: return {1, 0};
    case Deed::LOOT_PLAYER: return {2, LOOT};
    case Deed::LOOT_CAMP: return {3, LOOT};
    case Deed::KILL_OUTLAWS: return {4, ATTACKS};
    case Deed::KILL_PLAYERS: return {5, ATTACKS};
    // Shares mission type 5 with KILL_PLAYERS, but scores in another tournament category.
    case Deed::DEFEND: return {5, DEFENCE};
    }
    return {};
}

} // namespace

void contestDeed(Turn& turn, Deed deed, double amount) {
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(amount > 0)) return;
    Player& player = turn.player;
    const Counting counting = countingOf(deed);
    for (const Job* mission : jobsOf(player, DAILY_MISSION)) {
        if (mission->subject == counting.missionType) addTo(player.dailyPoints, amount);
    }
    if (counting.category != 0) {
        player.weekDeeds[counting.category] += amount;
        player.allDeeds[counting.category] += amount;
    }
}

// The rate is floored before it is multiplied, so each step adds the same whole amount: at level
// 30 with zeal 0.25 and a top rate of 1000, floor(1000 × 0.5 × 0.25) = 125 a step, 500 after four.
double botFigure(const Realm& realm, const Player& bot, std::string_view contest, int category, Time stepsDone,
                 double perStepAtTop) {
    const std::uint64_t hash = mixed(mixed(realm.world.seed ^ (static_cast<std::uint64_t>(bot.id) << 32)) ^
                                     hashOf(contest) ^ (static_cast<std::uint64_t>(category) << 48));
    if (hash % IDLE_EVERY == 0 || stepsDone <= 0) return 0;
    // Drops the low bits that the idle test reads, so that zeal does not hang on them; it runs
    // from 0.001 to 1.
    const double zeal = static_cast<double>((hash >> 8) % 1000 + 1) / 1000;
    // Levels up to 3 share the floor of 0.05, and those from 60 up get the full rate.
    const double grade = std::clamp(bot.level / TOP_LEVEL, 0.05, 1.0);
    return std::floor(perStepAtTop * grade * zeal) * static_cast<double>(stepsDone);
}

// Leaving out what is not above zero also removes NaN, which would break the ordering that the
// sort relies on. The tie by id settles equal values, whose order the sort does not keep by
// itself.
std::vector<Standing> ranked(std::vector<Standing> standings) {
    std::erase_if(standings, [](const Standing& each) { return !(each.value > 0); });
    std::ranges::sort(standings, [](const Standing& a, const Standing& b) {
        return a.value != b.value ? a.value > b.value : a.id < b.id;
    });
    return standings;
}

int placeOf(const std::vector<Standing>& standings, int id) {
    const auto found = std::ranges::find(standings, id, &Standing::id);
    return found == standings.end() ? 0 : static_cast<int>(found - standings.begin()) + 1;
}

Json rulerEntry(const Realm& realm, const Player& ruler, int place, std::string_view valueKey, double value) {
    Json entry = Json::object({{"uid", ruler.id},
                               {"p", place},
                               {"fn", ruler.firstName},
                               {"ln", ruler.lastName},
                               {"ul", ruler.level},
                               {std::string(valueKey), std::floor(value)}});
    if (const Alliance* alliance = allianceOf(realm, ruler.id)) entry.add("aln", allianceBadge(*alliance));
    if (const auto home = ruler.cities.find(MAIN_CITY); home != ruler.cities.end()) {
        const City& city = home->second;
        entry.add("lcn", Json::object({{"ln", city.name}, {"lx", city.x}, {"ly", city.y}}));
    }
    return entry;
}

// Places count the entries written, so an id without a player leaves no gap: if the second of
// three standings has none, the third gets place 2, though placeOf gives 3.
Json rulerList(const Realm& realm, const std::vector<Standing>& standings, std::string_view valueKey) {
    Json list = Json::array();
    for (const Standing& standing : standings) {
        if (std::cmp_greater_equal(list.size(), LIST_LENGTH)) break;
        const auto ruler = realm.players.find(standing.id);
        if (ruler == realm.players.end()) continue;
        list.push(rulerEntry(realm, ruler->second, static_cast<int>(list.size()) + 1, valueKey, standing.value));
    }
    return list;
}

int awardTrophy(Turn& turn, Player& winner, int kind, int contest, int place) {
    int trophy = 0;
    for (const Json& trophies : turn.rules["legendaryPlaceItems"].items()) {
        if (trophies["type"].toInt() != kind) continue;
        const Json& places = Rules::record(trophies["subtypes"], contest, "sid")["places"];
        trophy = Rules::record(places, place, "place")["item"].toInt();
    }
    // Leaves before anything changes, so no letter goes out without a trophy.
    if (trophy == 0) return 0;
    ++winner.trophies[trophy];
    Letter letter{.key = newMailKey(turn), .sent = turn.now(), .saidCaption = said("words.trophy_won")};
    letter.subtype = NEW_LEGENDARY_LETTER;
    letter.text = Json::object({{"p", place}, {"lat", kind}, {"las", contest}}).dump();
    winner.letters.push_back(std::move(letter));
    return trophy;
}

double trophiesMight(const Rules& rules, const Player& player) {
    double might = 0;
    for (const auto& [id, count] : player.trophies) {
        might += count * Rules::record(rules["legendaryAchievements"], id)["power"].toNumber();
    }
    return might;
}

} // namespace qm::sandbox
