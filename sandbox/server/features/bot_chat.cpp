#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/chat.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

// What the server's own rulers say on the realm's clock, in the world and in their alliances.
namespace qm::sandbox {
namespace {

constexpr const char* WORLD_LINE = "botWorldLine";
constexpr const char* ALLIANCE_LINE = "botAllianceLine";
/// At most one line a minute, so that each table's lines last for an hour.
constexpr Time WORLD_SOONEST = 60;
constexpr Time WORLD_LATEST = 150;
constexpr Time ALLIANCE_SOONEST = 60;
constexpr Time ALLIANCE_LATEST = 240;
/// Whose list holds the world chat's clock; the speakers take turns.
constexpr int HERALD_OF_THE_BOTS = 1001;
/// No line is said twice within this in the world chat, nor in one alliance's. The world and the alliances say the
/// lines of two tables, so that no player, who reads the world and his alliance, hears one twice within it.
constexpr Time LINE_REST = HOUR;

/// By the dice, a row of the table that `heard` has not heard within `LINE_REST` and that `fits`; the one heard
/// longest ago when there is none.
std::size_t freshLine(Turn& turn, std::string_view table, std::map<int, Time>& heard,
                      const std::function<bool(std::size_t)>& fits) {
    const int rows = static_cast<int>(lineCount(table));
    std::erase_if(heard, [&](const auto& each) { return each.first >= rows; });
    std::vector<int> fresh;
    std::vector<int> fitting;
    for (int row = 0; row < rows; ++row) {
        if (!fits(static_cast<std::size_t>(row))) continue;
        fitting.push_back(row);
        const auto found = heard.find(row);
        if (found == heard.end() || found->second <= turn.now() - LINE_REST) fresh.push_back(row);
    }
    int chosen = 0;
    if (!fresh.empty()) {
        chosen = fresh[static_cast<std::size_t>(turn.roll(static_cast<int>(fresh.size())))];
    } else if (!fitting.empty()) {
        chosen = *std::ranges::min_element(fitting, {}, [&](int row) { return valueAt(heard, row, Time(0)); });
    }
    heard[chosen] = turn.now();
    return static_cast<std::size_t>(chosen);
}

/// By the dice, one of `rulers` but the one who spoke last.
const Player* nextOf(Turn& turn, std::vector<const Player*> rulers, int last) {
    std::erase_if(rulers, [&](const Player* ruler) { return ruler->id == last; });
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

/// The first of the server's rulers in an alliance keeps its chat's clock.
Player* voiceOf(Realm& realm, const Alliance& alliance) {
    for (const auto& [id, rank] : alliance.members) {
        const auto found = realm.players.find(id);
        if (found != realm.players.end() && found->second.bot) return &found->second;
    }
    return nullptr;
}

/// `subject` of the job is who spoke last. A line for those who seek an alliance is said only by one who has none.
void speakInWorld(Turn& turn, const Job& job) {
    std::vector<const Player*> rulers;
    for (const auto& [id, ruler] : turn.realm.players) {
        if (ruler.bot && !ruler.cities.empty()) rulers.push_back(&ruler);
    }
    const Player* speaker = nextOf(turn, std::move(rulers), job.subject);
    if (!speaker) speaker = &turn.player;
    const bool alone = allianceOf(turn.realm, speaker->id) == nullptr;
    const auto& loners = realmPlan().lonersChat;
    const std::size_t row = freshLine(turn, "chat", turn.realm.worldLinesSaid,
                                      [&](std::size_t each) { return alone || !loners.contains(each); });
    say(turn, *speaker, 0, spokenBy(said(lineKey("chat", row)), speaker->id));
    turn.start({.kind = WORLD_LINE, .subject = speaker->id, .duration = delay(turn, WORLD_SOONEST, WORLD_LATEST)});
}

/// The alliance's rulers take turns, those who are about when any are; `subject` of the job is who spoke last.
void speakInAlliance(Turn& turn, const Job& job) {
    const Alliance* found = allianceOf(turn.realm, turn.player.id);
    if (!found) return;
    Alliance& alliance = turn.realm.alliances.at(found->id);
    std::vector<const Player*> members;
    std::vector<const Player*> about;
    for (const auto& [id, rank] : alliance.members) {
        const Player* member = findValue(turn.realm.players, id);
        if (!member || !member->bot) continue;
        members.push_back(member);
        if (member->online) about.push_back(member);
    }
    const Player* speaker = nextOf(turn, std::move(about), job.subject);
    if (!speaker) speaker = nextOf(turn, std::move(members), job.subject);
    if (!speaker) speaker = &turn.player;
    const std::size_t row = freshLine(turn, "alliance_chat", alliance.linesSaid, [](std::size_t) { return true; });
    sayInAlliance(turn, *speaker, spokenBy(said(lineKey("alliance_chat", row)), speaker->id));
    turn.start(
        {.kind = ALLIANCE_LINE, .subject = speaker->id, .duration = delay(turn, ALLIANCE_SOONEST, ALLIANCE_LATEST)});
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
