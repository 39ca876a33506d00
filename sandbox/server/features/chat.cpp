#include "sandbox/server/features/chat.hpp"

#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/items.hpp"

// The chat.
namespace qm::sandbox {
namespace {

constexpr int HELP_CHANNEL = 1;
constexpr std::size_t MAX_LINE_LENGTH = 500;
constexpr std::size_t LINES_KEPT = 20;
/// The only ban that a player can give himself: the one for a second bad word in the chat.
constexpr int SELF_BAN_TYPE = 1;
constexpr Time SELF_BAN_TIME = HOUR;

/// Of the client's line only the channel and the words are believed. The line itself is the answer.
void sendLine(Turn& turn, const Json& request) {
    const Json line = Json::tryParse(request["m"].text()).value_or(Json());
    const int channel = line["t"].toInt();
    require(channel >= 0 && channel <= HELP_CHANNEL && !text::trim(line["m"].text()).empty());
    require(!hasJob(turn.player, CHAT_BAN), Refusal::CHAT_BANNED);
    say(turn, turn.player, channel, line["m"].text());
    turn.answer = nullptr;
}

/// The client asks for it instead of sending the offending line. A ban that runs already is left as it is.
void banSelf(Turn& turn, const Json& request) {
    require(request["bt"].toInt() == SELF_BAN_TYPE);
    if (!hasJob(turn.player, CHAT_BAN)) {
        turn.start({.kind = CHAT_BAN, .amount = SELF_BAN_TYPE, .duration = SELF_BAN_TIME});
    }
}

void show(View& view) {
    const Player& player = view.player;
    for (const Job* ban : jobsOf(player, CHAT_BAN)) {
        view.row({"ban.add", "", "ban.del", "ban", true}, ban->key,
                 {{"fn", player.firstName},
                  {"ln", player.lastName},
                  {"uid", player.id},
                  {"bt", ban->amount},
                  {"d", until(ban->ends)}});
    }
    for (const ChatLine& line : view.realm.chat) view.row({"usr.cht"}, line.key, {{"m", line.message}});
}

} // namespace

void say(Turn& turn, const Player& speaker, int channel, std::string_view words) {
    const City* home = findValue(speaker.cities, MAIN_CITY);
    const Json line = Json::object({{"t", channel},
                                    {"m", text::substr(text::sanitized(words), 0, MAX_LINE_LENGTH)},
                                    {"u", speaker.id},
                                    {"f", speaker.firstName},
                                    {"l", speaker.lastName},
                                    {"p", speaker.photo},
                                    {"a", speaker.staff},
                                    {"v", hasJob(speaker, VIP_STATUS) ? 1 : 0},
                                    {"x", home ? home->x : 0},
                                    {"y", home ? home->y : 0}});
    auto& chat = turn.realm.chat;
    chat.push_back({turn.newKey(), line.dump()});
    if (chat.size() > LINES_KEPT) chat.erase(chat.begin());
}

Feature chatFeature() {
    return {
        .requests = {{"usr.cht", sendLine},
                     {"act.bns", banSelf},
                     {"aln.cht", [](Turn&, const Json&) { throw Refused{Refusal::NO_ALLIANCE}; }}},
        .show = show,
    };
}

} // namespace qm::sandbox
