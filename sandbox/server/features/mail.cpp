#include "sandbox/server/features/mail.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/conversations.hpp"
#include "sandbox/server/features/reports.hpp"

#include <algorithm>

// The mailbox: the letters that the game sends and the reports, read and deleted by group.
namespace qm::sandbox {
namespace {

constexpr int PRIVATE_GROUP = 3;
constexpr int SYSTEM_MAIL_GROUP = 4;
constexpr int SYSTEM_MAIL_TYPE = 1;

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

void show(View& view) {
    for (const Letter& letter : view.player.letters) {
        view.row({"mal.add", "mal.upd", "mal.rmv", "mal"}, letter.key,
                 {{"mkk", letter.key},
                  {"gid", SYSTEM_MAIL_GROUP},
                  {"tid", SYSTEM_MAIL_TYPE},
                  {"p", 1},
                  {"u", letter.unread ? 1 : 0},
                  {"c", letter.sent},
                  {"t", letter.caption},
                  {"s", letter.text}});
    }
}

} // namespace

std::string newMailKey(Turn& turn) {
    // The realm's own keys are "k" and a number that grows for everything that has one.
    return turn.newKey().substr(1);
}

Feature mailFeature() {
    return {.requests = {{"act.mlr", readMails}, {"act.mld", removeMails}}, .show = show};
}

} // namespace qm::sandbox
