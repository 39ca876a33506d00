#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/wording.hpp"

// The daily missions: a day each, the types in turn, three check points that pay once, and places at the end.
namespace qm::sandbox {
namespace {

constexpr int POPUP_GIFT = 19;
constexpr int MISSION_PRIZE_LETTER = 12;
constexpr int PRIZE_PLACES = 3;
constexpr int TROPHY_KIND = 2;
/// Rulers of the server's own add to their points every so often.
constexpr Time STEP = 600;
/// The busiest ruler of the highest level ends a day at this share of the last check point.
constexpr double BUSIEST_SHARE = 1.5;

const Json& rulesOf(const Rules& rules, int type) {
    return Rules::record(rules["dailyQuests"], type);
}

/// The points of the last check point; 0 for a type that the rules lack.
double topPoints(const Rules& rules, int type) {
    double top = 0;
    for (const Json& point : rulesOf(rules, type)["checkPoints"].items())
        top = std::max(top, point["points"].toNumber());
    return top;
}

/// The check points in the order in which they are reached.
std::vector<Json> checkPointsOf(const Rules& rules, int type) {
    std::vector<Json> points;
    for (const Json& point : rulesOf(rules, type)["checkPoints"].items()) points.push_back(point);
    std::ranges::stable_sort(points, {}, [](const Json& point) { return point["points"].toNumber(); });
    return points;
}

/// Everybody's points in the mission `key` of `type` that began at `began`, as they stand at `at`: the people's that
/// `pointsOf` gives, which is null for those who are not in it, and the dice-free figures of the server's rulers.
template <class PointsOf>
std::vector<Standing> standingsOf(const Rules& rules, const Realm& realm, std::string_view key, int type, Time began,
                                  Time at, PointsOf pointsOf) {
    const double perStep = topPoints(rules, type) * BUSIEST_SHARE * STEP / DAY;
    const Time steps = std::clamp<Time>((at - began) / STEP, 0, DAY / STEP);
    std::vector<Standing> standings;
    for (const auto& [id, ruler] : realm.players) {
        if (ruler.bot) {
            standings.push_back({id, botFigure(realm, ruler, key, type, steps, perStep)});
        } else if (const std::optional<double> points = pointsOf(ruler)) {
            standings.push_back({id, *points});
        }
    }
    return ranked(std::move(standings));
}

/// Of the mission of `player`, who counts whether or not it is still among his jobs.
std::vector<Standing> runningStandings(const Rules& rules, const Realm& realm, const Player& player, const Job& mission,
                                       Time at) {
    return standingsOf(rules, realm, mission.key, mission.subject, mission.ends - DAY, at,
                       [&](const Player& other) -> std::optional<double> {
                           if (other.id == player.id) return player.dailyPoints;
                           for (const Job* job : jobsOf(other, DAILY_MISSION)) {
                               if (job->subject == mission.subject) return other.dailyPoints;
                           }
                           return std::nullopt;
                       });
}

/// Of the mission that `player` took part in before.
std::vector<Standing> formerStandings(const Rules& rules, const Realm& realm, const MissionStanding& former) {
    return standingsOf(rules, realm, former.key, former.type, 0, DAY,
                       [&](const Player& other) -> std::optional<double> {
                           if (other.lastMission.key != former.key) return std::nullopt;
                           return other.lastMission.points;
                       });
}

int nextType(const Rules& rules, int type) {
    const Json& next = Rules::record(rules["dailyQuests"], type + 1);
    return (next.isNull() ? rules["dailyQuests"][0] : next)["id"].toInt();
}

/// Keeps how the player ended the mission; with `prizes`, the first three get their presents and trophies.
void closeMission(Turn& turn, const Job& mission, bool prizes) {
    Player& player = turn.player;
    const int place = placeOf(runningStandings(turn.rules, turn.realm, player, mission, mission.ends), player.id);
    player.lastMission = {mission.key, mission.subject, player.dailyPoints, place};
    if (!prizes || place < 1 || place > PRIZE_PLACES) return;
    const Json& winners = Rules::record(turn.rules["dailyQuestWinners"], mission.subject);
    const Json& presents = Rules::record(winners["places"], place)["presents"];
    Letter letter{.key = newMailKey(turn), .sent = turn.now(), .saidCaption = said("words.mission_won")};
    letter.subtype = MISSION_PRIZE_LETTER;
    letter.text = Json::object({{"p", place}, {"prs", grant(turn, turn.city(), presents)}}).dump();
    player.letters.push_back(std::move(letter));
    awardTrophy(turn, player, TROPHY_KIND, mission.subject, place);
}

Job& startMission(Turn& turn, int type) {
    turn.player.dailyPoints = 0;
    turn.player.checkpointsPaid = 0;
    return turn.start({.kind = DAILY_MISSION, .subject = type, .duration = DAY});
}

void finishMission(Turn& turn, const Job& mission) {
    closeMission(turn, mission, true);
    startMission(turn, nextType(turn.rules, mission.subject));
}

/// Each check point pays its present once, when the points first reach it.
void payCheckPoints(Turn& turn) {
    Player& player = turn.player;
    for (const Job* mission : jobsOf(player, DAILY_MISSION)) {
        const std::vector<Json> points = checkPointsOf(turn.rules, mission->subject);
        while (player.checkpointsPaid < std::ssize(points) &&
               player.dailyPoints >= points[static_cast<std::size_t>(player.checkpointsPaid)]["points"].toNumber()) {
            const Json& reached = points[static_cast<std::size_t>(player.checkpointsPaid++)];
            turn.popup(POPUP_GIFT, {{"prs", grant(turn, turn.city(), Json::array().push(reached["present"]))}});
        }
    }
}

/// Missions follow one another without a pause, from the end of the tutorial on.
void settle(Turn& turn) {
    if (turn.player.bot || !turn.player.tutorialComplete) return;
    if (!hasJob(turn.player, DAILY_MISSION)) startMission(turn, turn.rules["dailyQuests"][0]["id"].toInt());
    payCheckPoints(turn);
}

const Job& runningMission(const Turn& turn) {
    const auto missions = jobsOf(turn.player, DAILY_MISSION);
    require(!missions.empty());
    return *missions.front();
}

void askLeaders(Turn& turn, const Json&) {
    runningMission(turn);
    turn.watch("dqt.ldr");
}

void askFormerLeaders(Turn& turn, const Json&) {
    runningMission(turn);
    turn.watch("dqt.ldp");
}

void show(View& view) {
    static constexpr std::string_view PLACES[]{"p", "pp"};
    const Player& player = view.player;
    for (const Job* mission : jobsOf(player, DAILY_MISSION)) {
        const std::vector<Standing> standings =
            runningStandings(view.rules, view.realm, player, *mission, player.updated);
        const int place = placeOf(standings, player.id);
        const Json left = until(mission->ends);
        view.row({.add = "dqt.add",
                  .update = "dqt.upd",
                  .remove = "dqt.rmv",
                  .field = "dqt",
                  .single = true,
                  .beside = PLACES},
                 mission->key,
                 {{"qid", mission->subject},
                  {"m", player.dailyPoints},
                  {"t", left},
                  {"st", left},
                  {"p", place},
                  {"pp", player.lastMission.place}});
        if (view.watches("dqt.ldr")) {
            view.value("dqt.ldr", {{"ldr", rulerList(view.realm, standings, "m")}, {"p", place}});
        }
        if (view.watches("dqt.ldp")) {
            const auto former = player.lastMission.key.empty()
                                    ? std::vector<Standing>()
                                    : formerStandings(view.rules, view.realm, player.lastMission);
            view.value("dqt.ldp", {{"ldp", rulerList(view.realm, former, "m")}, {"pp", player.lastMission.place}});
        }
    }
}

} // namespace

void startVeteransMission(Turn& turn, int points, Time gone, int formerPoints) {
    Player& player = turn.player;
    turn.cancel(DAILY_MISSION);
    const int firstType = turn.rules["dailyQuests"][0]["id"].toInt();
    // The one before the first, which the realm's dice do not decide.
    Job former{.kind = DAILY_MISSION, .subject = firstType, .key = turn.newKey(), .ends = turn.now() - gone};
    for (const Json& type : turn.rules["dailyQuests"].items()) former.subject = type["id"].toInt();
    player.dailyPoints = formerPoints;
    closeMission(turn, former, false);

    Job& mission = startMission(turn, firstType);
    mission.ends = turn.now() + DAY - gone;
    player.dailyPoints = points;
    for (const Json& point : checkPointsOf(turn.rules, firstType)) {
        if (points >= point["points"].toNumber()) ++player.checkpointsPaid;
    }
}

Feature missionsFeature() {
    return {.requests = {{"act.qld", askLeaders}, {"act.qlp", askFormerLeaders}},
            .jobs = {{DAILY_MISSION, finishMission}},
            .settle = settle,
            .show = show};
}

} // namespace qm::sandbox
