#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/chat.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

// What the server's own rulers say on the realm's clock, in the world and in their alliances.
namespace qm::sandbox {
namespace {

constexpr const char* WORLD_LINE = "botWorldLine";
constexpr const char* ALLIANCE_LINE = "botAllianceLine";
/// At most one line a minute, so that the table's lines last for an hour.
constexpr Time WORLD_SOONEST = 60;
constexpr Time WORLD_LATEST = 150;
constexpr Time ALLIANCE_SOONEST = 60;
constexpr Time ALLIANCE_LATEST = 240;
/// Whose list holds the world chat's clock; the speakers take turns.
constexpr int HERALD_OF_THE_BOTS = 1001;
/// No line of the world chat is said twice within this.
constexpr Time LINE_REST = HOUR;

/// One of realm/realm.tbl's lines, which each player reads in his language.
Phrase lineFor(Turn& turn) {
    return spokenBy(randomLine(turn, "chat"), turn.player.id);
}

/// By the dice, a row of the table that the world has not heard within `LINE_REST`; the one heard longest ago when
/// there is none.
std::size_t freshLine(Turn& turn) {
    const int rows = static_cast<int>(lineCount("chat"));
    auto& heard = turn.realm.worldLinesSaid;
    std::erase_if(heard, [&](const auto& each) { return each.first >= rows; });
    std::vector<int> fresh;
    for (int row = 0; row < rows; ++row) {
        const auto found = heard.find(row);
        if (found == heard.end() || found->second <= turn.now() - LINE_REST) fresh.push_back(row);
    }
    int chosen = 0;
    if (!fresh.empty()) {
        chosen = fresh[static_cast<std::size_t>(turn.roll(static_cast<int>(fresh.size())))];
    } else {
        chosen = std::ranges::min_element(heard, {}, [](const auto& each) { return each.second; })->first;
    }
    heard[chosen] = turn.now();
    return static_cast<std::size_t>(chosen);
}

/// By the dice, one of the server's rulers but the one who spoke last.
const Player* nextSpeaker(Turn& turn, int last) {
    std::vector<const Player*> rulers;
    for (const auto& [id, ruler] : turn.realm.players) {
        if (ruler.bot && id != last && !ruler.cities.empty()) rulers.push_back(&ruler);
    }
    if (rulers.empty()) return nullptr;
    return rulers[static_cast<std::size_t>(turn.roll(static_cast<int>(rulers.size())))];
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

/// `subject` of the job is who spoke last.
void speakInWorld(Turn& turn, const Job& job) {
    const Player* speaker = nextSpeaker(turn, job.subject);
    if (!speaker) speaker = &turn.player;
    say(turn, *speaker, 0, spokenBy(said(lineKey("chat", freshLine(turn))), speaker->id));
    turn.start({.kind = WORLD_LINE, .subject = speaker->id, .duration = delay(turn, WORLD_SOONEST, WORLD_LATEST)});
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
