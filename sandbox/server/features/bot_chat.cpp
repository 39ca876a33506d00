#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/chat.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

// What the server's own rulers say on the realm's clock, in the world and in their alliances.
namespace qm::sandbox {
namespace {

constexpr const char* WORLD_LINE = "botWorldLine";
constexpr const char* ALLIANCE_LINE = "botAllianceLine";
constexpr Time WORLD_SOONEST = 45;
constexpr Time WORLD_LATEST = 150;
constexpr Time ALLIANCE_SOONEST = 60;
constexpr Time ALLIANCE_LATEST = 240;
/// The ruler who speaks in the world.
constexpr int HERALD_OF_THE_BOTS = 1001;

/// One of realm/realm.tbl's lines, which each player reads in his language.
Phrase lineFor(Turn& turn) {
    return spokenBy(randomLine(turn, "chat"), turn.player.id);
}

Time delay(Turn& turn, Time soonest, Time latest) {
    return soonest + turn.roll(static_cast<int>(latest - soonest + 1));
}

bool hasJobOf(const Player& player, std::string_view kind) {
    return std::ranges::any_of(player.jobs, [&](const Job& job) { return job.kind == kind; });
}

/// A job in another's list, for the clock to wake him by.
void plan(Turn& turn, Player& speaker, const char* kind, Time soonest, Time latest) {
    Job job{.kind = kind, .duration = delay(turn, soonest, latest)};
    job.key = turn.newKey();
    job.ends = turn.now() + job.duration;
    speaker.jobs.push_back(std::move(job));
}

/// The first of the server's rulers in an alliance speaks for it.
Player* voiceOf(Realm& realm, const Alliance& alliance) {
    for (const auto& [id, rank] : alliance.members) {
        const auto found = realm.players.find(id);
        if (found != realm.players.end() && found->second.bot) return &found->second;
    }
    return nullptr;
}

void speakInWorld(Turn& turn, const Job&) {
    say(turn, turn.player, 0, lineFor(turn));
    turn.start({.kind = WORLD_LINE, .duration = delay(turn, WORLD_SOONEST, WORLD_LATEST)});
}

void speakInAlliance(Turn& turn, const Job&) {
    sayInAlliance(turn, turn.player, lineFor(turn));
    turn.start({.kind = ALLIANCE_LINE, .duration = delay(turn, ALLIANCE_SOONEST, ALLIANCE_LATEST)});
}

/// Once people play, the rulers start talking, each on his own clock from then on.
void settle(Turn& turn) {
    if (turn.player.bot) return;
    Realm& realm = turn.realm;
    if (const auto herald = realm.players.find(HERALD_OF_THE_BOTS);
        herald != realm.players.end() && herald->second.bot && !hasJobOf(herald->second, WORLD_LINE))
        plan(turn, herald->second, WORLD_LINE, WORLD_SOONEST, WORLD_LATEST);
    for (const auto& [id, alliance] : realm.alliances) {
        Player* voice = voiceOf(realm, alliance);
        if (voice && !hasJobOf(*voice, ALLIANCE_LINE))
            plan(turn, *voice, ALLIANCE_LINE, ALLIANCE_SOONEST, ALLIANCE_LATEST);
    }
}

} // namespace

Feature botChatFeature() {
    return {.jobs = {{WORLD_LINE, speakInWorld}, {ALLIANCE_LINE, speakInAlliance}}, .settle = settle};
}

} // namespace qm::sandbox
