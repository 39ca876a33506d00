#include "platform/base/containers.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

// Applications to alliances and their invitations, with the answers of the server's own rulers on the realm's clock.
namespace qm::sandbox {
namespace {

constexpr int ACCEPTED = 5;
constexpr int DECLINED = 6;
constexpr int INVITED = 8;
constexpr Time MINUTE = 60;

/// Jobs: a ruler of the server answers an invitation, or, as a leader, an application; one of them applies to the
/// player's alliance.
constexpr const char* INVITATION_ANSWER = "allianceInvitationAnswer";
constexpr const char* APPLICATION_ANSWER = "allianceApplicationAnswer";
constexpr const char* BOT_APPLICATION = "allianceBotApplication";
/// Fewer than these wait before a ruler applies.
constexpr std::size_t APPLICATIONS_WAITING = 3;

/// Of the realm's words.
const std::vector<std::string_view> APPLICATION_LINES{
    "words.apply_small_keep", "words.apply_grain", "words.apply_seasons", "words.apply_banner", "words.apply_friend"};
const std::vector<std::string_view> DECLINE_LINES{"words.decline_season", "words.decline_walls",
                                                  "words.decline_council"};

std::string_view pick(Turn& turn, const std::vector<std::string_view>& lines) {
    return lines[static_cast<std::size_t>(turn.roll(static_cast<int>(lines.size())))];
}

Time within(Turn& turn, Time soonest, Time latest) {
    return soonest + turn.roll(static_cast<int>(latest - soonest + 1));
}

int common(const Turn& turn, std::string_view key) {
    return turn.rules["common"][key].toInt();
}

/// Whether a player is seasoned enough to join an alliance.
bool mayJoin(const Turn& turn, const Player& player) {
    return player.level >= common(turn, "allianceJoinUserLevel");
}

bool hasRoom(const Turn& turn, const Alliance& alliance) {
    return static_cast<int>(alliance.members.size()) < common(turn, "maxAllianceMembers");
}

const Player* leaderOf(const Realm& realm, const Alliance& alliance) {
    for (const auto& [id, rank] : alliance.members) {
        if (rank == Alliance::LEADER) return findValue(realm.players, id);
    }
    return nullptr;
}

/// A job in another's list, which the clock finishes as his.
void plan(Turn& turn, Player& owner, const char* kind, int subject, std::string target, Time delay) {
    Job job{.kind = kind, .subject = subject, .target = std::move(target), .duration = delay};
    job.key = turn.newKey();
    job.ends = turn.now() + delay;
    owner.jobs.push_back(std::move(job));
}

Json::Members allianceFields(const Alliance& alliance) {
    return {{"n", alliance.name}, {"g", alliance.emblem + ".png"}, {"t", alliance.tag}, {"aid", alliance.id}};
}

void sendAccepted(Turn& turn, int to, const Alliance& alliance) {
    sendAllianceLetter(turn, to, ACCEPTED, said("words.welcome", {asIs(alliance.name)}),
                       Json(allianceFields(alliance)));
}

/// `message` is an officer's, or the realm's `said`.
void sendDeclined(Turn& turn, int to, const Alliance& alliance, std::string_view message, const Phrase& said = {}) {
    Json fields(allianceFields(alliance));
    fields.add("m", said.key.empty() ? Json(cleanMessage(message)) : phraseRecord(said));
    sendAllianceLetter(turn, to, DECLINED, sandbox::said("words.answer", {asIs(alliance.name)}), std::move(fields));
}

/// Records the invitation, with the letter that carries it, and lets a ruler of the server think it over.
void invite(Turn& turn, Alliance& alliance, Player& invitee, std::string_view message) {
    const std::string text = cleanMessage(message);
    const std::string requestKey = turn.newKey();
    alliance.invitations.push_back({.key = requestKey, .player = invitee.id, .text = text, .sent = turn.now()});
    const std::string letter = sendAllianceLetter(turn, invitee.id, INVITED, said("words.invitation"), Json());
    Letter& sent = *findIf(turn.realm.players.at(invitee.id).letters, [&](const Letter& l) { return l.key == letter; });
    // Its own key is what the invitee answers with.
    sent.text = Json::object({{"an", alliance.name},
                              {"ag", alliance.emblem + ".png"},
                              {"at", alliance.tag},
                              {"aid", alliance.id},
                              {"mkk", letter},
                              {"m", text}})
                    .dump();
    if (invitee.bot) plan(turn, invitee, INVITATION_ANSWER, alliance.id, requestKey, within(turn, MINUTE, 5 * MINUTE));
}

AllianceRequest& applicationOf(Alliance& alliance, const Json& key) {
    return found(findIf(alliance.applications, [&](const AllianceRequest& each) { return each.key == key.text(); }),
                 Refusal::REQUEST_WITHDRAWN);
}

/// "act.asr" {aid, m}: at an open alliance the player joins at once; elsewhere his application waits.
void apply(Turn& turn, const Json& request) {
    Player& player = turn.player;
    require(allianceOf(turn.realm, player.id) == nullptr, Refusal::IN_AN_ALLIANCE);
    require(mayJoin(turn, player), Refusal::LEVEL_TOO_LOW);
    Alliance& alliance = found(findValue(turn.realm.alliances, request["aid"].toInt()), Refusal::NO_SUCH_ALLIANCE);
    require(hasRoom(turn, alliance), Refusal::ALLIANCE_FULL);
    require(std::ranges::none_of(alliance.applications,
                                 [&](const AllianceRequest& each) { return each.player == player.id; }),
            Refusal::ALREADY_REQUESTED);
    if (alliance.status == Alliance::OPEN) return admit(turn.realm, alliance, player.id, Alliance::SOLDIER);
    const std::string key = turn.newKey();
    alliance.applications.push_back(
        {.key = key, .player = player.id, .text = cleanMessage(request["m"].text()), .sent = turn.now()});
    if (Player* leader = const_cast<Player*>(leaderOf(turn.realm, alliance)); leader && leader->bot)
        plan(turn, *leader, APPLICATION_ANSWER, alliance.id, key, within(turn, MINUTE, 10 * MINUTE));
}

/// "act.rta" and "act.rba": the officers follow the applications, or the invitations, from now on.
void followApplications(Turn& turn, const Json&) {
    requireRank(ownAlliance(turn), turn.player.id, Alliance::DEPUTY);
    turn.player.following.insert("rta");
}

void followInvitations(Turn& turn, const Json&) {
    requireRank(ownAlliance(turn), turn.player.id, Alliance::DEPUTY);
    turn.player.following.insert("rba");
}

/// "act.arc" {mkk}: an officer admits an applicant. One who joined another alliance meanwhile, or is no more, is
/// dropped; one below the join level is refused and his application kept, for the officer to decline.
void acceptApplication(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const AllianceRequest application = applicationOf(alliance, request["mkk"]);
    const Player* applicant = findValue(turn.realm.players, application.player);
    if (!applicant || allianceOf(turn.realm, application.player) != nullptr) {
        std::erase(alliance.applications, application);
        require(false, applicant ? Refusal::PLAYER_IN_AN_ALLIANCE : Refusal::NO_SUCH_PLAYER);
    }
    require(mayJoin(turn, *applicant), Refusal::LEVEL_TOO_LOW);
    require(hasRoom(turn, alliance), Refusal::ALLIANCE_FULL);
    admit(turn.realm, alliance, application.player, Alliance::SOLDIER);
    sendAccepted(turn, application.player, alliance);
}

/// "act.ard" {mkk, m}: an officer declines it, with a letter.
void declineApplication(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const AllianceRequest application = applicationOf(alliance, request["mkk"]);
    std::erase(alliance.applications, application);
    sendDeclined(turn, application.player, alliance, request["m"].text());
}

/// "act.aru" {uid, m}: an officer invites a player who has no alliance and may join one.
void invitePlayer(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const int id = request["uid"].toInt();
    require(id != turn.player.id);
    Player& invitee = found(findValue(turn.realm.players, id), Refusal::NO_SUCH_PLAYER);
    require(allianceOf(turn.realm, id) == nullptr, Refusal::PLAYER_IN_AN_ALLIANCE);
    require(mayJoin(turn, invitee), Refusal::LEVEL_TOO_LOW);
    require(std::ranges::none_of(alliance.invitations, [&](const AllianceRequest& each) { return each.player == id; }),
            Refusal::ALREADY_REQUESTED);
    require(hasRoom(turn, alliance), Refusal::ALLIANCE_FULL);
    invite(turn, alliance, invitee, request["m"].text());
}

/// "act.arn" {mkk}: an officer withdraws an invitation.
void withdrawInvitation(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const auto removed = std::erase_if(alliance.invitations,
                                       [&](const AllianceRequest& each) { return each.key == request["mkk"].text(); });
    require(removed > 0, Refusal::REQUEST_WITHDRAWN);
}

// The rulers of the server

void answerInvitation(Turn& turn, const Job& job) {
    Alliance* alliance = findValue(turn.realm.alliances, job.subject);
    if (!alliance) return;
    const auto* invitation =
        findIf(alliance->invitations, [&](const AllianceRequest& each) { return each.key == job.target; });
    if (!invitation) return;
    const bool may = allianceOf(turn.realm, turn.player.id) == nullptr && hasRoom(turn, *alliance);
    // Two times in three, when he may.
    if (may && turn.roll(3) < 2) return admit(turn.realm, *alliance, turn.player.id, Alliance::SOLDIER);
    std::erase_if(alliance->invitations, [&](const AllianceRequest& each) { return each.key == job.target; });
}

void answerApplication(Turn& turn, const Job& job) {
    Alliance* alliance = findValue(turn.realm.alliances, job.subject);
    if (!alliance || valueAt(alliance->members, turn.player.id, 0) != Alliance::LEADER) return;
    const auto* found =
        findIf(alliance->applications, [&](const AllianceRequest& each) { return each.key == job.target; });
    if (!found) return;
    const AllianceRequest application = *found;
    const Player* applicant = findValue(turn.realm.players, application.player);
    if (!applicant || allianceOf(turn.realm, application.player) != nullptr) {
        std::erase(alliance->applications, application);
        return;
    }
    // Three times in four while there is room, and never below the join level.
    if (hasRoom(turn, *alliance) && mayJoin(turn, *applicant) && turn.roll(4) < 3) {
        admit(turn.realm, *alliance, application.player, Alliance::SOLDIER);
        return sendAccepted(turn, application.player, *alliance);
    }
    std::erase(alliance->applications, application);
    sendDeclined(turn, application.player, *alliance, {},
                 spokenBy(said(std::string(pick(turn, DECLINE_LINES))), turn.player.id, application.player));
}

/// A ruler without an alliance who has the join level applies to the player's; then the next is planned.
void botApplies(Turn& turn, const Job&) {
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    if (!own || valueAt(own->members, turn.player.id, Alliance::SOLDIER) > Alliance::DEPUTY) return;
    Alliance& alliance = turn.realm.alliances.at(own->id);
    if (!hasRoom(turn, alliance) || alliance.applications.size() >= APPLICATIONS_WAITING) return;
    std::vector<int> free;
    for (const auto& [id, player] : turn.realm.players) {
        const bool applied =
            std::ranges::any_of(alliance.applications, [&](const AllianceRequest& each) { return each.player == id; });
        if (player.bot && !applied && mayJoin(turn, player) && allianceOf(turn.realm, id) == nullptr)
            free.push_back(id);
    }
    if (free.empty()) return;
    const int applicant = free[static_cast<std::size_t>(turn.roll(static_cast<int>(free.size())))];
    alliance.applications.push_back({.key = turn.newKey(),
                                     .player = applicant,
                                     .sent = turn.now(),
                                     .said = spokenBy(said(std::string(pick(turn, APPLICATION_LINES))), applicant)});
}

/// The player's own clock: rulers apply to the alliance that he leads or deputises.
void settle(Turn& turn) {
    if (turn.player.bot) return;
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    const bool officer = own && valueAt(own->members, turn.player.id, Alliance::SOLDIER) <= Alliance::DEPUTY;
    if (officer && hasRoom(turn, *own) && own->applications.size() < APPLICATIONS_WAITING &&
        !hasJob(turn.player, BOT_APPLICATION))
        turn.start({.kind = BOT_APPLICATION, .duration = within(turn, 20 * MINUTE, 60 * MINUTE)});
}

/// A request that changes is told again, which the client puts on top of its list as a new one: its words, which the
/// realm may word anew in another language, are taken with its addition alone, and its sender as he is.
constexpr std::string_view REQUEST_CHANGES[] = {"usr"};

void show(View& view) {
    const Alliance* alliance = allianceOf(view.realm, view.player.id);
    if (!alliance || valueAt(alliance->members, view.player.id, Alliance::SOLDIER) > Alliance::DEPUTY) return;
    const auto rows = [&](const Feed& feed, const std::vector<AllianceRequest>& requests) {
        for (const AllianceRequest& each : requests) {
            const Player* who = findValue(view.realm.players, each.player);
            if (!who) continue;
            view.row(feed, each.key,
                     {{"mkk", each.key},
                      {"m", worded(view, each.said, each.text)},
                      {"usr", ownerRecord(view.rules, view.realm, *who)}});
        }
    };
    if (view.player.following.contains("rta"))
        rows({.add = "rta.add", .remove = "rta.rmv", .field = "req", .insert = "rta.upd", .changing = REQUEST_CHANGES},
             alliance->applications);
    if (view.player.following.contains("rba"))
        rows({.add = "rba.add", .remove = "rba.rmv", .field = "req", .insert = "rba.upd", .changing = REQUEST_CHANGES},
             alliance->invitations);
}

} // namespace

Feature allianceRequestsFeature() {
    return {.requests = {{"act.asr", apply},
                         {"act.rta", followApplications},
                         {"act.rba", followInvitations},
                         {"act.arc", acceptApplication},
                         {"act.ard", declineApplication},
                         {"act.aru", invitePlayer},
                         {"act.arn", withdrawInvitation}},
            .jobs = {{INVITATION_ANSWER, answerInvitation},
                     {APPLICATION_ANSWER, answerApplication},
                     {BOT_APPLICATION, botApplies}},
            .settle = settle,
            .show = show};
}

} // namespace qm::sandbox
