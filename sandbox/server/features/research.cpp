#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/trade.hpp"

// The academy's researches. They belong to the player, are paid by the main city, and only one runs at a time.
namespace qm::sandbox {
namespace {

/// `subject` is the research, `amount` the level being reached, `target` the research's key.
constexpr const char* RESEARCH = "research";
constexpr int POPUP_RESEARCHED = 1;

std::string keyOf(int id) {
    return fmt::format("r{}", id);
}

/// The research of one of the player's records.
int researchOfKey(const Player& player, const Json& key) {
    for (const auto& [id, level] : player.researches) {
        if (keyOf(id) == key.text()) return id;
    }
    throw Refused{Refusal::NOT_NOW};
}

void reach(Turn& turn, int id, int level) {
    turn.player.researches[id] = level;
    addTo(turn.player.xp, Rules::level(turn.rules.research(id), level)["xp"].toNumber());
    turn.popup(POPUP_RESEARCHED, {{"rid", id}, {"rl", level}});
}

/// The time is the level's own: the academy grants no bonus on it.
void begin(Turn& turn, int id, bool premium) {
    const Json& record = turn.rules.research(id);
    require(record["enabled"].toBool());
    const int level = valueAt(turn.player.researches, id);
    const Json& next = Rules::level(record, level + 1);
    require(!next.isNull(), Refusal::RESEARCH_TOP_LEVEL);
    const auto works = jobsOf(turn.player, RESEARCH);
    require(std::ranges::count(works, id, &Job::subject) == 0, Refusal::RESEARCH_BUSY);
    require(premium || works.empty(), Refusal::RESEARCH_BUSY);

    const Json& path = pathOf(next, premium);
    pay(turn, turn.city(), path);
    // A first level is worked on under a record of level 0.
    turn.player.researches[id] = level;
    if (premium) return reach(turn, id, level + 1);
    turn.start({.kind = RESEARCH,
                .subject = id,
                .amount = level + 1,
                .target = keyOf(id),
                .duration = path["time"].toInt64()});
}

void add(Turn& turn, const Json& request) {
    const int id = request["rid"].toInt();
    require(!turn.player.researches.contains(id));
    begin(turn, id, request["m"].toBool());
}

void upgrade(Turn& turn, const Json& request) {
    begin(turn, researchOfKey(turn.player, request["rkk"]), request["m"].toBool());
}

void cancel(Turn& turn, const Json& request) {
    const Job& job = turn.job(RESEARCH, request["ekk"]);
    refund(turn, turn.city(), pathOf(Rules::level(turn.rules.research(job.subject), job.amount), false));
    turn.cancel(job);
}

void speedUpResearch(Turn& turn, const Json& request) {
    speedUp(turn, turn.job(RESEARCH, request["ekk"]), request);
}

void finishResearchFree(Turn& turn, const Json& request) {
    finishFree(turn, turn.job(RESEARCH, request["ekk"]));
}

void show(View& view) {
    for (const auto& [id, level] : view.player.researches) {
        const std::string key = keyOf(id);
        view.row({"rsc.add", "rsc.upd", "rsc.del", "rsc"}, key, {{"rid", id}, {"rkk", key}, {"l", level}});
    }
    for (const Job* job : jobsOf(view.player, RESEARCH)) {
        view.row({"rsq.add", "rsq.upd", "rsq.del", "rsq"}, job->key,
                 {{"ekk", job->key},
                  {"rid", job->subject},
                  {"rkk", job->target},
                  {"l", job->amount},
                  {"t", until(job->ends)},
                  {"s", job->duration}});
    }
}

} // namespace

Feature researchFeature() {
    return {
        .requests = {{"act.rsa", add},
                     {"act.rsu", upgrade},
                     {"act.rss", speedUpResearch},
                     {"act.rsm", finishResearchFree},
                     {"act.rsc", cancel}},
        .jobs = {{RESEARCH, [](Turn& turn, const Job& job) { reach(turn, job.subject, job.amount); }}},
        .show = show,
    };
}

} // namespace qm::sandbox
