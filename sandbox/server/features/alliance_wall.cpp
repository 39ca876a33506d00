#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/chat.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

// An alliance's wall and its members' battle reports, with the posts and answers of the server's rulers.
namespace qm::sandbox {
namespace {

constexpr int ALLIANCE_CHANNEL = 2;
constexpr Time MINUTE = 60;
constexpr const char* WALL_POST = "allianceWallPost";
constexpr const char* WALL_ANSWER = "allianceWallAnswer";

Time within(Turn& turn, Time soonest, Time latest) {
    return soonest + turn.roll(static_cast<int>(latest - soonest + 1));
}

void plan(Turn& turn, Player& owner, const char* kind, std::string target, Time delay) {
    Job job{.kind = kind, .target = std::move(target), .duration = delay};
    job.key = turn.newKey();
    job.ends = turn.now() + delay;
    owner.jobs.push_back(std::move(job));
}

/// Keeps the post's words, a player's or the realm's, the newest `WALL_LENGTH` posts; gives its key. The line is made
/// as it is shown, so that it names the author as he is then.
std::string post(Turn& turn, Alliance& alliance, const Player& author, std::string_view words, Phrase said = {}) {
    const std::string key = turn.newKey();
    alliance.wall.push_back(
        {.key = key, .author = author.id, .text = std::string(words), .sent = turn.now(), .said = std::move(said)});
    if (alliance.wall.size() > Alliance::WALL_LENGTH)
        alliance.wall.erase(alliance.wall.begin(),
                            alliance.wall.end() - static_cast<std::ptrdiff_t>(Alliance::WALL_LENGTH));
    return key;
}

void follow(Turn& turn, std::string list) {
    ownAlliance(turn);
    turn.player.following.insert(std::move(list));
}

/// "act.wad" {m}: of the client's line only the words are believed, as in the chat.
void addPost(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    const Json line = Json::tryParse(request["m"].text()).value_or(Json());
    const std::string words = cleanMessage(line["m"].text(), true);
    require(!words.empty());
    post(turn, alliance, turn.player, words);
    // A post that begins with a ruler's name and a comma is an answer that he gives soon.
    for (const auto& [id, rank] : alliance.members) {
        Player* member = findValue(turn.realm.players, id);
        if (!member || !member->bot) continue;
        if (!words.starts_with(fullName(*member) + ", ")) continue;
        plan(turn, *member, WALL_ANSWER, std::to_string(turn.player.id), within(turn, MINUTE, 3 * MINUTE));
        break;
    }
}

/// "act.wrm" {mkk}: the leader or a deputy deletes a post.
void removePost(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const auto removed =
        std::erase_if(alliance.wall, [&](const WallPost& each) { return each.key == request["mkk"].text(); });
    require(removed > 0);
}

/// "act.abm" {mkk}: the whole of a report of the alliance's lists.
void openReport(Turn& turn, const Json& request) {
    const Alliance& alliance = ownAlliance(turn);
    const auto isIt = [&](const Report& each) { return each.key == request["mkk"].text(); };
    const Report* report = findIf(alliance.attacks, isIt);
    if (!report) report = findIf(alliance.defences, isIt);
    require(report != nullptr);
    Json body = reportFields(turn.realm, turn.player, *report, report->body);
    require(body.isObject(), Refusal::SERVER_FAULT);
    turn.answerFirst = true;
    turn.tell("aml.opn", {{"msg", Json::array().push(std::move(body))}});
}

// The rulers of the server

void postOnWall(Turn& turn, const Job&) {
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    if (!own) return;
    post(turn, turn.realm.alliances.at(own->id), turn.player, {}, spokenBy(randomLine(turn, "wall"), turn.player.id));
}

void answerOnWall(Turn& turn, const Job& job) {
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    const Player* asker = findValue(turn.realm.players, std::atoi(job.target.c_str()));
    if (!own || !asker) return;
    Phrase answer = spokenBy(randomLine(turn, "answers"), turn.player.id, asker->id);
    answer.args.push_back(asIs(fullName(*asker)));
    post(turn, turn.realm.alliances.at(own->id), turn.player, {}, answer);
}

/// The rulers of the player's alliance post on its wall, one of them at a time on the realm's clock.
void settle(Turn& turn) {
    if (turn.player.bot) return;
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    if (!own) return;
    std::vector<Player*> rulers;
    for (const auto& [id, rank] : own->members) {
        Player* member = findValue(turn.realm.players, id);
        if (member && member->bot) rulers.push_back(member);
    }
    if (rulers.empty()) return;
    const auto planned = [&](const char* kind) {
        return std::ranges::any_of(rulers, [&](const Player* ruler) { return hasJob(*ruler, kind); });
    };
    const auto someone = [&]() -> Player& {
        return *rulers[static_cast<std::size_t>(turn.roll(static_cast<int>(rulers.size())))];
    };
    if (!planned(WALL_POST)) plan(turn, someone(), WALL_POST, {}, within(turn, 30 * MINUTE, 120 * MINUTE));
}

void show(View& view) {
    const Alliance* alliance = allianceOf(view.realm, view.player.id);
    if (!alliance) return;
    const auto& following = view.player.following;
    if (following.contains("wll")) {
        for (const WallPost& each : alliance->wall) {
            const Player* author = findValue(view.realm.players, each.author);
            if (!author) continue;
            const Json line = chatLine(view.realm, *author, ALLIANCE_CHANNEL, worded(view, each.said, each.text));
            // The client puts every post that it is told of on top, as the newest, and has no command that words one
            // anew where it stands: a post stays as it was told until the next login.
            view.row({.add = "wll.add", .remove = "wll.rmv", .field = "wll", .insert = "wll.ins", .once = true},
                     each.key, {{"mkk", each.key}, {"m", line.dump()}, {"t", each.sent}});
        }
    }
    // A report's header, which the client shows on top as the newest when told again, stays as it was told; the
    // report itself is worded when it is opened.
    const auto reports = [&](const Feed& feed, const std::vector<Report>& list) {
        for (const Report& each : list) {
            const Json header = reportFields(view.realm, view.player, each, each.header);
            if (header.isObject()) view.row(feed, each.key, header.members());
        }
    };
    if (following.contains("bat"))
        reports({.add = "bat.add", .remove = "bat.rmv", .field = "msg", .insert = "bat.ins", .once = true},
                alliance->attacks);
    if (following.contains("bdf"))
        reports({.add = "bdf.add", .remove = "bdf.rmv", .field = "msg", .insert = "bdf.ins", .once = true},
                alliance->defences);
}

} // namespace

Feature allianceWallFeature() {
    return {.requests = {{"act.wll", [](Turn& turn, const Json&) { follow(turn, "wll"); }},
                         {"act.wad", addPost},
                         {"act.wrm", removePost},
                         {"act.aba", [](Turn& turn, const Json&) { follow(turn, "bat"); }},
                         {"act.abd", [](Turn& turn, const Json&) { follow(turn, "bdf"); }},
                         {"act.abm", openReport}},
            .jobs = {{WALL_POST, postOnWall}, {WALL_ANSWER, answerOnWall}},
            .settle = settle,
            .show = show};
}

} // namespace qm::sandbox
