#include "sandbox/server/features/events.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/cities.hpp"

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

void startMission(Turn& turn, const Job& former) {
    turn.player.dailyPoints = 0;
    const int type = nextIn(turn.rules["dailyQuests"], former.subject, "id");
    turn.start({.kind = DAILY_MISSION, .subject = type, .duration = DAY});
}

/// Events follow one another without a pause, from the end of the tutorial on.
void settle(Turn& turn) {
    if (!turn.player.tutorialComplete) return;
    if (!hasJob(turn.player, GLOBAL_EVENT)) startEvent(turn, {});
    if (!hasJob(turn.player, DAILY_MISSION)) startMission(turn, {});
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
    for (const Job* mission : jobsOf(player, DAILY_MISSION)) {
        const Json left = until(mission->ends);
        view.row({"dqt.add", "dqt.upd", "dqt.rmv", "dqt", true}, mission->key,
                 {{"qid", mission->subject}, {"m", player.dailyPoints}, {"t", left}, {"st", left}});
    }
    for (const Job* temple : jobsOf(player, TEMPLE_EVENT)) {
        view.row({"evv.add", "evv.upd", "evv.rmv"}, temple->key,
                 {{"eid", temple->subject}, {"sid", RUNNING}, {"t", until(temple->ends)}, {"c", player.templeUnits}});
    }
}

} // namespace

Feature eventsFeature() {
    return {.jobs = {{GLOBAL_EVENT, startEvent}, {DAILY_MISSION, startMission}}, .settle = settle, .show = show};
}

} // namespace qm::sandbox
