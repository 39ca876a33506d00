#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/chat.hpp"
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

/// Some long, some with the characters that markup would take for its own.
const std::vector<std::string_view> LINES{
    "Good morrow, neighbours.",
    "Who holds the ford by the old mill?",
    "The wolves came down from the fells again last night.",
    "Selling oak and iron, fair prices, ask at my gate.",
    "Does anyone know when the temple opens its doors?",
    "My scouts saw banners on the eastern ridge.",
    "Peace on the moor, friends. For now.",
    "Never trust a man who builds his walls higher than his granary.",
    "Looking for an alliance that does not sleep all day.",
    "The harvest was poor in the south; mind your stores.",
    "Anyone seen the merchant with the blue cart?",
    "I'll trade 500 stone for 300 iron <fair>.",
    "Bread & ale for all who help me hold the bridge!",
    "He said \"come at dawn\" and came at dusk.",
    "A bold claim from a small keep </grin>.",
    "Wonders don't take themselves, you know.",
    "Raise your walls before you raise your voice.",
    "The obelisk to the north has changed hands again.",
    "Camps are burning near the marsh, steer clear.",
    "Good hunting to all marshals abroad tonight.",
    "Who put a camp of outlaws right at my door?!",
    "Twelve carts of grain lost on the road. Twelve!",
    "If you read this, you owe me a horse.",
    "The bards say the last war started over a goose.",
    "Keep your reinforcements home, the rains are coming.",
    "Does the crown still pay for wolf pelts?",
    "Midday bell, and my builders are asleep again.",
    "Long live the moor & all who till it!",
    "Has anyone found a use for all these feathers?",
    "There is a rumour of gold under the temple hill; there is always a rumour of gold under the temple hill, and "
    "every spring some fool digs for it and finds only clay, stones and the bones of the last fool who dug.",
    "Our scouts walked three days and three nights along the river and found neither bridge nor ferry, only reeds, "
    "herons and a hermit who wanted news of a war that ended before our grandfathers were born.",
    "To whoever keeps sending spies: we see them. We feed them. They like it here.",
    "I'm told that patience is a virtue; my catapults disagree.",
    "Is it <i>really</i> wise to attack in winter?",
    "Three cheers for the smiths of Ashford!",
    "Any news from the western wonders?",
    "The road to the capital is safe again, mostly.",
    "Who wants to share a watchtower on the border?",
    "A quiet day. Too quiet.",
    "Remember: a granary full is a city calm.",
};

std::string_view lineFor(Turn& turn) {
    return LINES[static_cast<std::size_t>(turn.roll(static_cast<int>(LINES.size())))];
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
