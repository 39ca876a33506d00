#include "sandbox/server/features/events.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

constexpr Time EVENT_DURATION = 3 * DAY;
constexpr int RUNNING = 3;
constexpr int EVENT_CAMP = 10;

/// The record that follows the one with this id, and the first after the last.
int nextIn(const Json& records, int id, std::string_view idKey) {
    const Json& next = Rules::record(records, id + 1, idKey);
    return (next.isNull() ? records[0] : next)[idKey].toInt();
}

void startEvent(Turn& turn, const Job& former) {
    const int type = nextIn(turn.rules["globalEvents"], former.subject, "type");
    turn.start({.kind = GLOBAL_EVENT, .subject = type, .duration = EVENT_DURATION});
}

/// Events follow one another without a pause, from the end of the tutorial on.
void settle(Turn& turn) {
    if (!turn.player.tutorialComplete) return;
    if (!hasJob(turn.player, GLOBAL_EVENT)) startEvent(turn, {});
}

/// The alliance with the most temple units wins: the player's own count for his, the dice's for the others, the lower
/// id on a tie. Without units anywhere nobody wins.
void finishTemple(Turn& turn, const Job&) {
    constexpr int MOST_SEEDED = 1000;
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    std::map<int, int> units;
    for (const auto& [id, alliance] : turn.realm.alliances) {
        units[id] = own && own->id == id ? turn.player.templeUnits : turn.roll(MOST_SEEDED);
    }
    const int winner = templeWinner(units);
    turn.player.templeUnits = 0;
    turn.realm.templeWinners.clear();
    if (winner != 0) turn.realm.templeWinners.push_back(winner);
    Json list = Json::array();
    if (winner != 0) list.push(allianceBadge(turn.realm.alliances.at(winner)));
    turn.tell("evv.win", {{"win", std::move(list)}});
}

void show(View& view) {
    const Player& player = view.player;
    for (const Job* event : jobsOf(player, GLOBAL_EVENT)) {
        const Site site = player.eventCampSite;
        const Json camp =
            Json::object({{"lid", EVENT_CAMP}, {"sb", event->subject}, {"lv", 1}, {"lx", site.x}, {"ly", site.y}});
        view.row({"evn.add", "evn.upd", "evn.rmv"}, event->key,
                 {{"eid", event->subject},
                  {"sid", RUNNING},
                  {"t", until(event->ends)},
                  {"m", player.eventMoney},
                  {"lcn", camp}});
    }
    for (const Job* temple : jobsOf(player, TEMPLE_EVENT)) {
        view.row({"evv.add", "evv.upd", "evv.rmv"}, temple->key,
                 {{"eid", temple->subject}, {"sid", RUNNING}, {"t", until(temple->ends)}, {"c", player.templeUnits}});
    }
}

} // namespace

int templeWinner(const std::map<int, int>& units) {
    int best = 0;
    int winner = 0;
    for (const auto& [id, count] : units) {
        if (count > best) best = count, winner = id;
    }
    return winner;
}

Feature eventsFeature() {
    return {.jobs = {{GLOBAL_EVENT, startEvent}, {TEMPLE_EVENT, finishTemple}}, .settle = settle, .show = show};
}

} // namespace qm::sandbox
