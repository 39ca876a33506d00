#include "sandbox/server/features/events.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

constexpr int EVENT_CAMP = 10;
constexpr int POPUP_EVENT_BEGUN = 40;
constexpr int POPUP_EVENT_ENDED = 41;
constexpr int TROPHY_KIND = 1;
constexpr int PRIZE_PLACES = 3;
/// Onyx that a won raid on the events' camp brings for each of its levels, before the bonus.
constexpr int ONYX_PER_LEVEL = 25;
/// Rulers of the server's own win onyx every so often; the busiest of the highest level ends with this much.
constexpr Time STEP = 600;
constexpr double BUSIEST_TOTAL = 2500;

Time lengthOf(int stage) {
    switch (stage) {
    case EVENT_ANNOUNCED: return 6 * HOUR;
    case EVENT_RUNNING: return 2 * DAY;
    default: return 12 * HOUR;
    }
}

/// The record that follows the one with this id, and the first after the last.
int nextIn(const Json& records, int id, std::string_view idKey) {
    const Json& next = Rules::record(records, id + 1, idKey);
    return (next.isNull() ? records[0] : next)[idKey].toInt();
}

Job& startStage(Turn& turn, int kind, int stage) {
    return turn.start({.kind = GLOBAL_EVENT, .subject = kind, .amount = stage, .duration = lengthOf(stage)});
}

/// Everybody's onyx in the running event `event` of `player` at `at`: his own, that of the people in an event of the
/// same kind, and the dice-free figures of the server's rulers.
std::vector<Standing> standingsOf(const Realm& realm, const Player& player, const Job& event, Time at) {
    const Time began = event.ends - lengthOf(EVENT_RUNNING);
    const Time steps = std::clamp<Time>((at - began) / STEP, 0, lengthOf(EVENT_RUNNING) / STEP);
    const double perStep = BUSIEST_TOTAL * STEP / lengthOf(EVENT_RUNNING);
    std::vector<Standing> standings;
    for (const auto& [id, ruler] : realm.players) {
        if (ruler.bot) {
            standings.push_back({id, botFigure(realm, ruler, event.key, event.subject, steps, perStep)});
        } else if (id == player.id) {
            standings.push_back({id, static_cast<double>(player.eventTotal)});
        } else {
            for (const Job* other : jobsOf(ruler, GLOBAL_EVENT)) {
                if (other->subject == event.subject && other->amount == EVENT_RUNNING)
                    standings.push_back({id, static_cast<double>(ruler.eventTotal)});
            }
        }
    }
    return ranked(std::move(standings));
}

/// Announced, running, the shop alone; then the next kind is announced. Each stage is a record of its own.
void finishStage(Turn& turn, const Job& stage) {
    Player& player = turn.player;
    switch (stage.amount) {
    case EVENT_ANNOUNCED:
        player.eventMoney = 0;
        player.eventTotal = 0;
        player.eventBonus = 0;
        player.eventBonusEnds = 0;
        startStage(turn, stage.subject, EVENT_RUNNING);
        turn.popup(POPUP_EVENT_BEGUN, {{"eid", stage.subject}});
        return;
    case EVENT_RUNNING: {
        const int place = placeOf(standingsOf(turn.realm, player, stage, stage.ends), player.id);
        if (place >= 1 && place <= PRIZE_PLACES) awardTrophy(turn, player, TROPHY_KIND, stage.subject, place);
        startStage(turn, stage.subject, EVENT_SHOP);
        turn.popup(POPUP_EVENT_ENDED, {{"eid", stage.subject}});
        return;
    }
    default: startStage(turn, nextIn(turn.rules["globalEvents"], stage.subject, "type"), EVENT_ANNOUNCED);
    }
}

/// Events follow one another without a pause, from the end of the tutorial on; the first is running at once.
void settle(Turn& turn) {
    if (turn.player.bot || !turn.player.tutorialComplete) return;
    if (!hasJob(turn.player, GLOBAL_EVENT))
        startStage(turn, turn.rules["globalEvents"][0]["type"].toInt(), EVENT_RUNNING);
}

const Job* eventOf(const Player& player) {
    const auto events = jobsOf(player, GLOBAL_EVENT);
    return events.empty() ? nullptr : events.front();
}

void askLeaders(Turn& turn, const Json&) {
    const Job* event = eventOf(turn.player);
    require(event && event->amount != EVENT_ANNOUNCED, Refusal::NO_EVENT);
    turn.watch("evn.ldr");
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

int bonusLevel(const Player& player) {
    return player.eventBonusEnds > player.updated ? player.eventBonus : 0;
}

void show(View& view) {
    const Player& player = view.player;
    for (const Job* event : jobsOf(player, GLOBAL_EVENT)) {
        Json::Members fields{
            {"eid", event->subject},     {"sid", event->amount},
            {"t", until(event->ends)},   {"m", player.eventMoney},
            {"bid", bonusLevel(player)}, {"bt", bonusLevel(player) > 0 ? until(player.eventBonusEnds) : Json(0)}};
        if (event->amount == EVENT_RUNNING) {
            const Site site = player.eventCampSite;
            fields.emplace_back(
                "lcn",
                Json::object({{"lid", EVENT_CAMP}, {"sb", event->subject}, {"lv", 1}, {"lx", site.x}, {"ly", site.y}}));
        }
        view.row({"evn.add", "evn.upd", "evn.rmv"}, event->key, std::move(fields));
        if (view.watches("evn.ldr") && event->amount != EVENT_ANNOUNCED) {
            // In the shop's stage the list is the one that the running stage ended with.
            Job running = *event;
            if (event->amount == EVENT_SHOP) running.ends = event->ends - lengthOf(EVENT_SHOP);
            const std::vector<Standing> standings = standingsOf(view.realm, player, running, player.updated);
            view.value("evn.ldr", {{"ldr", rulerList(view.realm, standings, "m")},
                                   {"p", placeOf(standings, player.id)},
                                   {"um", player.eventTotal}});
        }
    }
    for (const Job* temple : jobsOf(player, TEMPLE_EVENT)) {
        view.row(
            {"evv.add", "evv.upd", "evv.rmv"}, temple->key,
            {{"eid", temple->subject}, {"sid", EVENT_RUNNING}, {"t", until(temple->ends)}, {"c", player.templeUnits}});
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

bool eventMoneySpendable(const Player& player) {
    const Job* event = eventOf(player);
    return event && (event->amount == EVENT_RUNNING || event->amount == EVENT_SHOP);
}

void eventCampWon(Turn& turn, int campLevel) {
    Player& player = turn.player;
    const Job* event = eventOf(player);
    if (!event || event->amount != EVENT_RUNNING) return;
    const Json& bonuses = turn.rules["oniksBonuses"];
    const double percent = Rules::record(bonuses, bonusLevel(player), "oid")["p"].toNumber();
    const int won = toInt(ONYX_PER_LEVEL * std::max(campLevel, 1) * (100 + percent) / 100);
    addTo(player.eventMoney, won);
    addTo(player.eventTotal, won);
    player.eventBonus = std::min(bonusLevel(player) + 1, static_cast<int>(bonuses.size()));
    player.eventBonusEnds = turn.now() + static_cast<Time>(turn.rules["common"]["bonusOniksTime"].toNumber());
}

int eventKindAt(const Realm& realm, Site site) {
    for (const auto& [id, player] : realm.players) {
        if (player.eventCampSite != site) continue;
        if (const Job* event = eventOf(player)) return event->subject;
    }
    return 0;
}

void startVeteransEvent(Turn& turn, Time gone) {
    turn.cancel(GLOBAL_EVENT);
    Job& event = startStage(turn, turn.rules["globalEvents"][0]["type"].toInt(), EVENT_RUNNING);
    event.ends -= gone;
    turn.player.eventTotal = turn.player.eventMoney;
}

Feature eventsFeature() {
    return {.requests = {{"act.eld", askLeaders}},
            .jobs = {{GLOBAL_EVENT, finishStage}, {TEMPLE_EVENT, finishTemple}},
            .settle = settle,
            .show = show};
}

} // namespace qm::sandbox
