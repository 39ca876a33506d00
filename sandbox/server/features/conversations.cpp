/*
 * Carries private lines between two players, lets the realm's rulers answer and greet, and seeds a
 * veteran's past letters and talks. A sent line goes through writePrivately and writeLine to
 * append, which stores it once for both sides; if the recipient is a ruler, a delayed job may be
 * put on him, and answer later writes back by the same path. Each side has its own marks for what
 * it has read and cleared, compared with the lines' growing numbers, so reading or removing never
 * touches the other side's view. show and sendList both filter the lines through these marks.
 */
#include "sandbox/server/features/conversations.hpp"

#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

#include <algorithm>

// Private conversations, and the server's rulers who answer in them.
namespace qm::sandbox {
namespace {

constexpr int PRIVATE_GROUP = 3;
constexpr int PRIVATE_TYPE = 2;
// Seen from the viewer: the same line is SENT for its writer and RECEIVED for his partner.
constexpr int SENT = 1;
constexpr int RECEIVED = 2;
constexpr std::size_t MAX_TEXT = 256;
// Counts the lines of both sides together, withheld ones included.
constexpr std::size_t LINES_KEPT = 100;

// Job kinds: conversationsFeature binds each to its handler, and the checks for a job already
// waiting compare against them.
constexpr const char* ANSWER = "botAnswer";
constexpr const char* GREETING = "botGreeting";
constexpr Time ANSWER_SOONEST = 20;
constexpr Time ANSWER_LATEST = 90;
/// How long after the tutorial a ruler writes to a new player.
constexpr Time GREETING_DELAY = 180;
/// The rulers of the veteran's past.
constexpr int OLD_FRIEND = 1030;
constexpr int NEW_NEIGHBOUR = 1031;
constexpr int OLD_COMRADE = 1032;
constexpr int ACQUAINTANCE = 1033;
constexpr int PEST = 1034;
/// Letters' subtypes.
constexpr int INVITATION = 8;
constexpr int MISSION_PRIZE = 12;
constexpr int ALLIANCE_WALL = 14;

// The lower id is stored first, so between(7, 3) and between(3, 7) find the same conversation.
// append must keep that order when it opens one, or the pair would get a second. Null if the two
// have none.
Conversation* between(Realm& realm, int one, int other) {
    const int first = std::min(one, other);
    const int second = std::max(one, other);
    return findIf(realm.conversations,
                  [&](const Conversation& each) { return each.first == first && each.second == second; });
}

// Ask only for somebody who takes part: for an outsider it gives the first of the pair.
int partnerOf(const Conversation& conversation, int playerId) {
    return conversation.first == playerId ? conversation.second : conversation.first;
}

bool takesPart(const Conversation& conversation, int playerId) {
    return conversation.first == playerId || conversation.second == playerId;
}

bool seenBy(const Conversation& conversation, const PrivateLine& line, int viewer) {
    return line.seq > valueAt(conversation.clearedUpTo, viewer, 0) && (!line.withheld || line.from == viewer);
}

// The pointers lead into the conversation's own lines, so use them before anything is appended.
// The order is that of writing, which makes the last one the newest that the viewer may see.
std::vector<const PrivateLine*> linesFor(const Conversation& conversation, int viewer) {
    std::vector<const PrivateLine*> lines;
    for (const PrivateLine& line : conversation.lines)
        if (seenBy(conversation, line, viewer)) lines.push_back(&line);
    return lines;
}

/// The realm's rulers' lines in the viewer's language.
Json lineRecord(const Realm& realm, const PrivateLine& line, const Player& viewer) {
    // An empty phrase key marks a player's own text, given as written. Otherwise the phrase is
    // worded anew at each call, so it follows the viewer's language even for old lines.
    return Json::object({{"mkk", line.key},
                         {"gid", PRIVATE_GROUP},
                         {"tid", PRIVATE_TYPE},
                         {"s", line.said.key.empty() ? line.text : wordedIn(realm, languageOf(viewer), line.said)},
                         {"c", line.sent},
                         {"did", line.from == viewer.id ? SENT : RECEIVED}});
}

const Player& other(Turn& turn, const Json& id) {
    const int userId = id.toInt();
    require(userId != 0 && userId != turn.player.id);
    const auto found = turn.realm.players.find(userId);
    require(found != turn.realm.players.end());
    return found->second;
}

/// Now and then, by the dice, a ruler answers: at most one answer waits in each conversation.
void maybeAnswer(Turn& turn, const Conversation& conversation, Player& ruler, int writer) {
    // A writer who has blocked the ruler gets no answer. The same check is made again in answer,
    // because he may block him during the delay.
    const auto writerFound = turn.realm.players.find(writer);
    if (writerFound == turn.realm.players.end() || writerFound->second.blocked.contains(ruler.id)) return;
    // Three lines sent in quick succession thus bring one answer at most. The conversation's key
    // tells this job from the ruler's answers to others.
    if (std::ranges::any_of(ruler.jobs,
                            [&](const Job& job) { return job.kind == ANSWER && job.target == conversation.key; }))
        return;
    if (turn.roll(4) == 0) return;
    // The job goes on the ruler's list, not on that of the player whose turn it is, because answer
    // writes in the name of the player who holds the job.
    Job job{.kind = ANSWER, .subject = writer, .target = conversation.key};
    // The roll is over 71 values: a 0 gives the soonest, 20, and a 70 the latest, 90. Without the
    // + 1 the latest would not be drawn.
    job.duration = ANSWER_SOONEST + turn.roll(static_cast<int>(ANSWER_LATEST - ANSWER_SOONEST + 1));
    job.key = turn.newKey();
    job.ends = turn.now() + job.duration;
    ruler.jobs.push_back(std::move(job));
}

/// `text` is a player's, or else `said` the realm's.
Conversation& append(Turn& turn, int from, int to, std::string_view text, Time sent, Phrase said = {}) {
    Realm& realm = turn.realm;
    Conversation* conversation = between(realm, from, to);
    if (!conversation) {
        conversation = &realm.conversations.emplace_back(
            Conversation{.key = newMailKey(turn), .first = std::min(from, to), .second = std::max(from, to)});
    }
    // Whoever writes has read what came before.
    conversation->readUpTo[from] = conversation->lastSeq;
    // Numbers only grow and are not given again when old lines are dropped, which the read and
    // clearing marks rely on. Whether the line is withheld is settled now, by the recipient's
    // black list of this moment: unblocking the writer later does not bring it to light.
    conversation->lines.push_back({.key = newMailKey(turn),
                                   .seq = ++conversation->lastSeq,
                                   .from = from,
                                   .text = std::string(text),
                                   .sent = sent,
                                   .withheld = realm.players.at(to).blocked.contains(from),
                                   .said = std::move(said)});
    // Each call adds one line, so dropping one is enough to hold the limit. The marks hold
    // numbers, not positions, and stay right.
    if (conversation->lines.size() > LINES_KEPT) conversation->lines.erase(conversation->lines.begin());
    return *conversation;
}

void sendLine(Turn& turn, const Json& request) {
    // Blanks at the ends go; line breaks are what the player wrote, even alone.
    std::string_view written = request["m"].text();
    // A text of blanks alone finds nothing, and min turns that into its full length, leaving it
    // empty.
    written.remove_prefix(std::min(written.find_first_not_of(" \t"), written.size()));
    // From "hi " of length 3 the last other character is at 1, so 3 - 2 = 1 goes. On an empty text
    // the search gives npos, npos + 1 wraps to 0, and nothing is removed.
    written.remove_suffix(written.size() - (written.find_last_not_of(" \t") + 1));
    const std::string text = text::substr(text::sanitized(written), 0, MAX_TEXT);
    // Checked last, after every step that could leave the text empty. One that is too long was cut
    // to 256, not refused.
    require(!text.empty());
    const Player& recipient = other(turn, request["uid"]);
    writePrivately(turn, turn.player.id, recipient.id, text);
}

void sendList(Turn& turn, const Json& request) {
    // Taking part is a condition of the search itself, so the key of other people's conversation
    // fares just like an unknown one.
    const Conversation& conversation = found(findIf(turn.realm.conversations, [&](const Conversation& each) {
        return each.key == request["mkk"].text() && takesPart(each, turn.player.id);
    }));
    Json::Items lines;
    for (const PrivateLine* line : linesFor(conversation, turn.player.id))
        lines.push_back(lineRecord(turn.realm, *line, turn.player));
    // Tells all the lines that he may see, read or not, and moves no mark: reading is recorded by
    // readConversations.
    turn.tell("prv.msg", {{"mkk", conversation.key}, {"gid", PRIVATE_GROUP}, {"msg", Json(std::move(lines))}});
}

// Runs in the ruler's turn: turn.player is the ruler and the job's subject the one who wrote to
// him. If the conversation or the writer is gone, or the writer has blocked him meanwhile, the job
// ends without a line. A recipient who is no bot draws no further answer, so the exchange stops
// here.
void answer(Turn& turn, const Job& job) {
    Conversation* conversation =
        findIf(turn.realm.conversations, [&](const Conversation& each) { return each.key == job.target; });
    if (!conversation || !takesPart(*conversation, job.subject)) return;
    const auto writer = turn.realm.players.find(job.subject);
    if (writer == turn.realm.players.end() || writer->second.blocked.contains(turn.player.id)) return;
    writePrivately(turn, turn.player.id, job.subject,
                   spokenBy(randomLine(turn, "replies"), turn.player.id, job.subject));
}

void greet(Turn& turn, const Job& job) {
    // Looked up again because the two may have begun to talk during the delay. A conversation that
    // the player has cleared still counts, since clearing keeps it.
    if (!between(turn.realm, turn.player.id, job.subject))
        writePrivately(turn, turn.player.id, job.subject,
                       spokenBy(said("words.greeting"), turn.player.id, job.subject));
}

// Null both for an unknown id and for a player who is no bot, so one call serves as check and
// lookup.
const Player* ruler(const Realm& realm, int id) {
    const auto found = realm.players.find(id);
    return found != realm.players.end() && found->second.bot ? &found->second : nullptr;
}

/// Whether any of the realm's rulers has written to the player: the greeting opens the realm's talk with a newcomer,
/// and the veteran's correspondence is with old acquaintances.
bool writtenToByARuler(const Realm& realm, int playerId) {
    // The player's own lines don't count: having written to a ruler who has not answered leaves
    // him due a greeting. Cleared and withheld lines do count, as the marks are not consulted.
    return std::ranges::any_of(realm.conversations, [&](const Conversation& conversation) {
        return takesPart(conversation, playerId) &&
               std::ranges::any_of(conversation.lines, [&](const PrivateLine& line) {
                   return line.from != playerId && ruler(realm, line.from);
               });
    });
}

bool isGreeting(const Job& job, int playerId) {
    return job.kind == GREETING && job.subject == playerId;
}

/// A while after a player has finished the tutorial, the ruler whose home is nearest his city opens a conversation
/// with him, once.
void settle(Turn& turn) {
    // Can be called again and again: a waiting greeting is found among the jobs, and a delivered
    // one by writtenToByARuler, so either way no second is queued.
    const Player& player = turn.player;
    const City* home = findValue(player.cities, MAIN_CITY);
    if (player.bot || !player.tutorialComplete || !home) return;
    Realm& realm = turn.realm;
    if (writtenToByARuler(realm, player.id)) return;
    // Every player's jobs are searched, because the greeting waits with the ruler who will write
    // it and the nearest may have changed since.
    for (const auto& [id, each] : realm.players) {
        if (std::ranges::any_of(each.jobs, [&](const Job& job) { return isGreeting(job, player.id); })) return;
    }
    // Neither may have blocked the other. If no ruler qualifies, nothing is queued and a later
    // call tries again.
    Player* greeter = nearestRuler(realm, {home->x, home->y}, [&](const Player& ruler) {
        return ruler.bot && !player.blocked.contains(ruler.id) && !ruler.blocked.contains(player.id);
    });
    if (!greeter) return;
    Job job{.kind = GREETING, .subject = player.id, .duration = GREETING_DELAY};
    job.key = turn.newKey();
    job.ends = turn.now() + GREETING_DELAY;
    greeter->jobs.push_back(std::move(job));
}

void show(View& view) {
    const Realm& realm = view.realm;
    const int me = view.player.id;
    for (const Conversation& conversation : realm.conversations) {
        if (!takesPart(conversation, me)) continue;
        const auto lines = linesFor(conversation, me);
        const auto partner = realm.players.find(partnerOf(conversation, me));
        // A cleared conversation has no lines to show and so gives no rows until somebody writes
        // again.
        if (lines.empty() || partner == realm.players.end()) continue;
        const int readUpTo = valueAt(conversation.readUpTo, me, 0);
        const bool unread = std::ranges::any_of(
            lines, [&](const PrivateLine* line) { return line->from != me && line->seq > readUpTo; });
        const Json::Members ids{{"mkk", conversation.key}, {"gid", PRIVATE_GROUP}};
        // The header. Its update names no mail of the client's, which takes the read state from the rows below.
        view.row({"prv.add", "prv.upd", "", "prv"}, conversation.key,
                 {{"usr", Json(userRecord(realm, partner->second))},
                  {"mkk", conversation.key},
                  {"gid", PRIVATE_GROUP},
                  {"tid", PRIVATE_TYPE},
                  {"c", lines.back()->sent},
                  {"u", unread ? 1 : 0}});
        // Read: the client is told so. Unread: the new line tells it.
        if (!unread) view.row({"prv.upd", "", "", "mal"}, conversation.key, ids);
        // For as long as the player keeps the conversation.
        view.row({"", "", "prv.rmv", "mal"}, conversation.key, ids);
        // Each line that came since he last read, as it comes.
        for (const PrivateLine* line : lines) {
            // The viewer's own newest line passes too: append moves his mark before it numbers the
            // line, so he gets what he has just sent.
            if (line->seq <= readUpTo) continue;
            view.row(
                {.add = "prv.ins", .once = true}, line->key,
                {{"sid", partner->second.id}, {"msg", Json(Json::Items{lineRecord(view.realm, *line, view.player)})}});
        }
    }
}

// The common end of both forms of writePrivately: either the text or the phrase is empty. append
// drops lines from the front only, so the last one is the line just written; a ruler who has
// blocked the writer had it withheld and doesn't answer.
void writeLine(Turn& turn, int from, int to, std::string_view text, const Phrase& words) {
    Conversation& conversation = append(turn, from, to, text, turn.now(), words);
    Player& recipient = turn.realm.players.at(to);
    if (recipient.bot && !conversation.lines.back().withheld) maybeAnswer(turn, conversation, recipient, from);
}

void seedLetters(Turn& turn) {
    Realm& realm = turn.realm;
    Player& player = turn.player;
    // Each among the letters by its time: the latest, hours old, stays the one that waits to be read.
    const auto letter = [&](int subtype, Phrase caption, Json payload, Time ago) -> Letter& {
        // Filed as read and dated back by the given age.
        Letter& made =
            fileLetter(turn, player, {.sent = turn.now() - ago, .unread = false, .saidCaption = std::move(caption)});
        made.subtype = subtype;
        // A letter that must name itself comes with an empty "mkk", since its key exists only once
        // it is filed. It has to be filled in before the payload is dumped into the text.
        if (payload.has("mkk")) payload.set("mkk", made.key);
        made.text = payload.dump();
        return made;
    };
    // From an alliance that the veteran is not in, which holds the invitation.
    const Phrase rideWithUs = said("words.ride_with_us");
    // The first alliance that he is not in is enough; the loop ends after one invitation. If there
    // is none, neither invitation nor letter is made.
    for (auto& [id, alliance] : realm.alliances) {
        if (alliance.members.contains(player.id)) continue;
        // The alliance's record and the letter below share one phrase and one age, so that they
        // agree.
        alliance.invitations.push_back(
            {.key = turn.newKey(), .player = player.id, .sent = turn.now() - 3 * DAY, .said = rideWithUs});
        letter(INVITATION, said("words.invitation"),
               Json::object({{"an", alliance.name},
                             {"ag", alliance.emblem + ".png"},
                             {"at", alliance.tag},
                             {"aid", alliance.id},
                             {"mkk", ""},
                             {"m", phraseRecord(rideWithUs)}}),
               3 * DAY);
        break;
    }
    letter(MISSION_PRIZE, said("words.mission_won"),
           Json::object({{"p", 2}, {"prs", describePresents(Json::array().push(itemPresent(1, 3)))}}), 2 * DAY);
    // A post of his alliance's wall from about a day ago, by the member who wrote it, as it stands there.
    if (const Alliance* alliance = allianceOf(realm, player.id)) {
        const Time dayAgo = turn.now() - DAY;
        const WallPost* quoted = nullptr;
        for (const WallPost& post : alliance->wall) {
            if (!ruler(realm, post.author) || !alliance->members.contains(post.author)) continue;
            // The post nearest to a day old wins: of two that are 20 and 27 hours old, 4 and 3
            // hours off, the second is taken. On a tie the one that stands first on the wall
            // stays.
            if (!quoted || std::abs(post.sent - dayAgo) < std::abs(quoted->sent - dayAgo)) quoted = &post;
        }
        if (quoted) {
            // The author passed the ruler check in the loop, so the pointer is not null here. The
            // age given makes the letter's time exactly the post's own.
            letter(ALLIANCE_WALL, said("words.wall_letter"),
                   Json::object({{"usr", Json(userRecord(realm, *ruler(realm, quoted->author)))},
                                 {"pl", alliance->name},
                                 {"m", quoted->said.key.empty() ? Json(quoted->text) : phraseRecord(quoted->said)}}),
                   turn.now() - quoted->sent);
        }
    }
}

} // namespace

Json::Members userRecord(const Realm& realm, const Player& player) {
    Json::Members record{{"uid", player.id},
                         {"fn", player.firstName},
                         {"ln", player.lastName},
                         {"ph", photoAddress(realm, player)},
                         {"ul", player.level}};
    // Without a main city the field is left out altogether, and so is the alliance's below for a
    // player who has none.
    if (const City* home = findValue(player.cities, MAIN_CITY))
        record.push_back({"lcn", Json::object({{"lx", home->x}, {"ly", home->y}, {"ln", home->name}})});
    // His alliance's tag and emblem, which the rows that name him show.
    if (const Alliance* alliance = allianceOf(realm, player.id)) record.push_back({"aln", allianceBadge(*alliance)});
    return record;
}

// The empty phrase marks the line as a player's own text, which lineRecord gives untranslated.
void writePrivately(Turn& turn, int from, int to, std::string_view text) {
    writeLine(turn, from, to, text, {});
}

void writePrivately(Turn& turn, int from, int to, const Phrase& words) {
    writeLine(turn, from, to, {}, words);
}

void readConversations(Turn& turn, const std::vector<std::string>& keys) {
    for (Conversation& conversation : turn.realm.conversations) {
        // The mark goes to the conversation's newest line, so everything up to now is read at
        // once, whichever lines the client had on show.
        if (takesPart(conversation, turn.player.id) && std::ranges::find(keys, conversation.key) != keys.end())
            conversation.readUpTo[turn.player.id] = conversation.lastSeq;
    }
}

void removeConversations(Turn& turn, const std::vector<std::string>& keys) {
    for (Conversation& conversation : turn.realm.conversations) {
        if (!takesPart(conversation, turn.player.id) || std::ranges::find(keys, conversation.key) == keys.end())
            continue;
        // Nothing is deleted, for the partner still has his view. With the newest line at 12 both
        // marks become 12; the next line, 13, brings the conversation back with that line alone.
        conversation.clearedUpTo[turn.player.id] = conversation.lastSeq;
        conversation.readUpTo[turn.player.id] = conversation.lastSeq;
    }
}

void seedVeteransCorrespondence(Turn& turn) {
    Player& player = turn.player;
    const int me = player.id;
    // Nobody greets him as a newcomer: his founding ends his tutorial, and the rulers know him of old.
    for (auto& [id, each] : turn.realm.players)
        std::erase_if(each.jobs, [&](const Job& job) { return isGreeting(job, me); });
    // The lines go through append itself, which takes a time in the past and, unlike writeLine,
    // makes no ruler answer. They are added oldest first, 48, 47 and 24 hours back, because
    // numbers and display follow the order of adding.
    if (ruler(turn.realm, OLD_FRIEND)) {
        // The veteran's own line is his realm's too, so that it turns with his language.
        append(turn, OLD_FRIEND, me, {}, turn.now() - 2 * DAY, spokenBy(said("words.crossed_fields"), OLD_FRIEND));
        append(turn, me, OLD_FRIEND, {}, turn.now() - 2 * DAY + HOUR, spokenBy(said("words.were_lost"), me));
        const Conversation& read =
            append(turn, OLD_FRIEND, me, {}, turn.now() - DAY, spokenBy(said("words.good_harvest"), OLD_FRIEND));
        // His own line moved his mark only past the first one, so the ruler's last line has to be
        // marked read here.
        readConversations(turn, {read.key});
    }
    // No mark is set for him here, so this line stays unread.
    if (ruler(turn.realm, NEW_NEIGHBOUR))
        append(turn, NEW_NEIGHBOUR, me, {}, turn.now() - HOUR, spokenBy(said("words.metal_for_grain"), NEW_NEIGHBOUR));
    // Added directly, without the check for duplicates that a player's own request goes through. A
    // ruler whom the realm lacks is skipped.
    for (const int id : {OLD_FRIEND, OLD_COMRADE, ACQUAINTANCE}) {
        if (const Player* known = ruler(turn.realm, id))
            player.contacts.push_back({turn.newKey(), id, fullName(*known)});
    }
    if (ruler(turn.realm, PEST)) player.blocked.insert(PEST);
    seedLetters(turn);
}

// The handlers of both job kinds write in the name of the ruler on whose list the job was put.
Feature conversationsFeature() {
    return {.requests = {{"act.mls", sendLine}, {"act.mpl", sendList}},
            .jobs = {{ANSWER, answer}, {GREETING, greet}},
            .settle = settle,
            .show = show};
}

} // namespace qm::sandbox
