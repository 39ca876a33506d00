#include "sandbox/server/features/mail.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/conversations.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

#include <algorithm>

// The mailbox: the letters that the game sends and the reports, read and deleted by group.
namespace qm::sandbox {
namespace {

constexpr int PRIVATE_GROUP = 3;
constexpr int SYSTEM_MAIL_GROUP = 4;
constexpr int SYSTEM_MAIL_TYPE = 1;
constexpr int INVITATION = 8;

std::vector<std::string> keysOf(const Json& request) {
    std::vector<std::string> keys;
    for (const Json& key : request["k"].items()) keys.push_back(key.text());
    return keys;
}

bool listed(const std::vector<std::string>& keys, const std::string& key) {
    return std::ranges::find(keys, key) != keys.end();
}

/// Marks what the group holds of these keys read. Keys of other groups, or of none, change nothing and are no fault.
void readMails(Turn& turn, const Json& request) {
    const auto keys = keysOf(request);
    if (request["gid"].toInt() == PRIVATE_GROUP) return readConversations(turn, keys);
    if (request["gid"].toInt() != SYSTEM_MAIL_GROUP) return readReports(turn.player, request["gid"].toInt(), keys);
    for (Letter& letter : turn.player.letters)
        if (listed(keys, letter.key)) letter.unread = false;
}

void removeMails(Turn& turn, const Json& request) {
    const auto keys = keysOf(request);
    if (request["gid"].toInt() == PRIVATE_GROUP) return removeConversations(turn, keys);
    if (request["gid"].toInt() != SYSTEM_MAIL_GROUP) return removeReports(turn.player, request["gid"].toInt(), keys);
    std::erase_if(turn.player.letters, [&](const Letter& letter) { return listed(keys, letter.key); });
}

/// A letter that names a player describes him as he is now: his portrait's address changes with the web side. The
/// realm's own words are in the player's language.
std::string payloadOf(const View& view, const Letter& letter) {
    if (letter.subtype == 1) return worded(view, letter.saidText, letter.text);
    Json payload = Json::tryParse(letter.text).value_or(Json());
    if (!payload.isObject()) return letter.text;
    const auto writer = view.realm.players.find(payload["usr"]["uid"].toInt());
    if (payload.has("usr") && writer != view.realm.players.end())
        payload.set("usr", Json(userRecord(view.realm, writer->second)));
    return wordedRecord(view, payload).dump();
}

void show(View& view) {
    for (const Letter& letter : view.player.letters) {
        view.row(MAIL_FEED, letter.key,
                 {{"mkk", letter.key},
                  {"gid", SYSTEM_MAIL_GROUP},
                  {"tid", SYSTEM_MAIL_TYPE},
                  {"p", letter.subtype},
                  {"u", letter.unread ? 1 : 0},
                  {"c", letter.sent},
                  {"t", worded(view, letter.saidCaption, letter.caption)},
                  {"s", payloadOf(view, letter)}});
    }
}

/// An alliance's invitation, once, while the alliance still holds it: the player becomes its newest member, and
/// leaves the alliance he was in, unless he leads that one.
void acceptInvitation(Turn& turn, const Json& request) {
    const int me = turn.player.id;
    Letter& invitation = found(findIf(turn.player.letters, [&](const Letter& letter) {
        return letter.key == request["mkk"].text() && letter.subtype == INVITATION;
    }));
    require(!invitation.used);
    const int allianceId = Json::tryParse(invitation.text).value_or(Json())["aid"].toInt();
    Alliance& alliance = found(findValue(turn.realm.alliances, allianceId), Refusal::NO_SUCH_ALLIANCE);
    require(!alliance.members.contains(me), Refusal::IN_AN_ALLIANCE);
    require(std::ranges::any_of(alliance.invitations, [&](const AllianceRequest& each) { return each.player == me; }),
            Refusal::REQUEST_WITHDRAWN);
    require(static_cast<int>(alliance.members.size()) < turn.rules["common"]["maxAllianceMembers"].toInt(),
            Refusal::ALLIANCE_FULL);
    if (const Alliance* present = allianceOf(turn.realm, me)) {
        Alliance& former = turn.realm.alliances.at(present->id);
        require(former.members.at(me) != Alliance::LEADER, Refusal::LEADER_CANNOT_LEAVE);
        leaveAlliance(turn, former, me);
    }
    admit(turn.realm, alliance, me, Alliance::SOLDIER);
    invitation.used = true;
    invitation.unread = false;
}

} // namespace

std::string newMailKey(Turn& turn) {
    // The realm's own keys are "k" and a number that grows for everything that has one.
    return turn.newKey().substr(1);
}

Letter& fileLetter(Turn& turn, Player& player, Letter letter) {
    auto& letters = player.letters;
    letter.key = newMailKey(turn);
    const auto place = std::ranges::upper_bound(letters, letter.sent, {}, &Letter::sent);
    const auto index = place - letters.begin();
    letters.insert(place, std::move(letter));
    for (auto later = letters.begin() + index + 1; later != letters.end(); ++later) {
        std::string key = newMailKey(turn);
        // A letter that names itself, as an invitation does, names its new key.
        if (Json payload = Json::tryParse(later->text).value_or(Json());
            payload.isObject() && payload["mkk"].text() == later->key) {
            payload.set("mkk", key);
            later->text = payload.dump();
        }
        later->key = std::move(key);
    }
    return letters[static_cast<std::size_t>(index)];
}

Feature mailFeature() {
    return {.requests = {{"act.mlr", readMails}, {"act.mld", removeMails}, {"act.rac", acceptInvitation}},
            .show = show};
}

} // namespace qm::sandbox
