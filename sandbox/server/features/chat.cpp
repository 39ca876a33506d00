#include "sandbox/server/features/chat.hpp"

#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/items.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

// The chat.
namespace qm::sandbox {
namespace {

constexpr int HELP_CHANNEL = 1;
constexpr int ALLIANCE_CHANNEL = 2;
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
    // A line stands in the player's chat as it was first told him. Worded anew once the realm speaks another language
    // to him, it would stand there twice; the lines said from then on come in that language.
    constexpr Feed CHAT_LINES{.add = "usr.cht", .once = true};
    const auto showLines = [&](const std::vector<ChatLine>& lines) {
        for (const ChatLine& line : lines) {
            const Json message = Json::tryParse(line.message).value_or(Json());
            // Nothing of whom the player has blocked, nor, once he takes him off the list, what he said before.
            if (player.blocked.contains(message["u"].toInt())) {
                view.withheld(CHAT_LINES, line.key);
                continue;
            }
            const bool isRealms = message["m"].isObject() || message["f"].isObject();
            view.row(CHAT_LINES, line.key, {{"m", isRealms ? wordedRecord(view, message).dump() : line.message}});
        }
    };
    showLines(view.realm.chat);
    if (const Alliance* alliance = allianceOf(view.realm, player.id)) showLines(alliance->chat);
}

/// Into the speaker's alliance, which alone hears it; the line comes back as the others' do.
void sendAllianceLine(Turn& turn, const Json& request) {
    const Json line = Json::tryParse(request["m"].text()).value_or(Json());
    require(!text::trim(line["m"].text()).empty());
    require(allianceOf(turn.realm, turn.player.id) != nullptr, Refusal::NO_ALLIANCE);
    sayInAlliance(turn, turn.player, line["m"].text());
    turn.answer = nullptr;
}

/// The name colour of a rank in the alliance's chat.
int rankColor(int rank) {
    if (rank == Alliance::LEADER) return 0xFAAF23;
    if (rank == Alliance::DEPUTY) return 0xFAEC2C;
    return 0;
}

/// `words` are a player's text, or the realm's phrase as its record.
Json lineOf(const Realm& realm, const Player& speaker, int channel, Json words) {
    const City* home = findValue(speaker.cities, MAIN_CITY);
    const Alliance* alliance = allianceOf(realm, speaker.id);
    return Json::object({{"t", channel},
                         {"m", std::move(words)},
                         {"u", speaker.id},
                         {"f", speaker.firstName},
                         {"l", speaker.lastName},
                         {"p", speaker.photo},
                         {"a", speaker.staff},
                         {"v", hasJob(speaker, VIP_STATUS) ? 1 : 0},
                         {"k", alliance ? "[" + alliance->tag + "] " : std::string()},
                         {"x", home ? home->x : 0},
                         {"y", home ? home->y : 0}});
}

Json typedWords(std::string_view words) {
    return text::substr(text::sanitized(text::trim(words)), 0, MAX_LINE_LENGTH);
}

void keep(Turn& turn, std::vector<ChatLine>& lines, const Json& line) {
    lines.push_back({turn.newKey(), line.dump()});
    if (lines.size() > LINES_KEPT) lines.erase(lines.begin());
}

void intoAlliance(Turn& turn, const Player& speaker, Json words) {
    const Alliance* found = allianceOf(turn.realm, speaker.id);
    if (!found) return;
    Alliance& alliance = turn.realm.alliances.at(found->id);
    Json line = lineOf(turn.realm, speaker, ALLIANCE_CHANNEL, std::move(words));
    line.add("nc", rankColor(valueAt(alliance.members, speaker.id, 0)));
    keep(turn, alliance.chat, line);
}

} // namespace

Json chatLine(const Realm& realm, const Player& speaker, int channel, std::string_view words) {
    return lineOf(realm, speaker, channel, typedWords(words));
}

void say(Turn& turn, const Player& speaker, int channel, std::string_view words) {
    keep(turn, turn.realm.chat, lineOf(turn.realm, speaker, channel, typedWords(words)));
}

void say(Turn& turn, const Player& speaker, int channel, const Phrase& words) {
    keep(turn, turn.realm.chat, lineOf(turn.realm, speaker, channel, phraseRecord(words)));
}

void heraldSays(Turn& turn, const Phrase& words) {
    Json line = lineOf(turn.realm, {.staff = true}, 0, phraseRecord(words));
    line.set("f", phraseRecord(said("words.herald")));
    keep(turn, turn.realm.chat, line);
}

void sayInAlliance(Turn& turn, const Player& speaker, std::string_view words) {
    intoAlliance(turn, speaker, typedWords(words));
}

void sayInAlliance(Turn& turn, const Player& speaker, const Phrase& words) {
    intoAlliance(turn, speaker, phraseRecord(words));
}

Feature chatFeature() {
    return {
        .requests = {{"usr.cht", sendLine}, {"act.bns", banSelf}, {"aln.cht", sendAllianceLine}},
        .show = show,
    };
}

} // namespace qm::sandbox
