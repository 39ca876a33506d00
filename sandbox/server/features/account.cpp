/*
 * Keeps the player's own record up to date and ties it to social accounts. Most handlers only
 * write fields of the player, which show later describes to the client. Linking and restoring work
 * instead on the realm's links, a map from social id to login id shared by all players, and send
 * their answer themselves.
 */
#include "platform/base/crypto.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/world.hpp"

// The player's name, settings, news and linked account, and the requests that only report something.
namespace qm::sandbox {
namespace {

constexpr std::size_t MAX_SETTINGS_SIZE = 64 << 10;

void rename(Turn& turn, const Json& request) {
    turn.player.firstName = checkedName(request["fn"]);
    // An empty last name skips the check and clears the old one; an empty first name still has to
    // face checkedName.
    turn.player.lastName = request["ln"].text().empty() ? "" : checkedName(request["ln"]);
    countDeed(turn, Goal::RENAME_PLAYER);
}

void saveSettings(Turn& turn, const Json& request) {
    // The size is tested first, so a text that is too long is not parsed at all.
    const std::string& settings = request["s"].text();
    // What is stored comes back at every login, where a text that is no JSON would be a fault.
    require(settings.size() <= MAX_SETTINGS_SIZE && Json::tryParse(settings).value_or(Json()).isObject());
    turn.player.settings = settings;
    // The language is asked of the player, so the new settings must be stored before this. Where
    // none is chosen, the voice keeps the language it had.
    if (const std::string chosen = chosenLanguage(turn.player); !chosen.empty()) turn.player.voice.language = chosen;
    turn.realm.language = languageOf(turn.player);
}

void allowReinforcements(Turn& turn, const Json& request) {
    turn.player.allowsReinforcements = request["a"].toBool();
}

void readNews(Turn& turn, const Json& request) {
    const int id = request["nid"].toInt();
    // Only news that the rules know is recorded, so made-up numbers cannot fill the list.
    require(!Rules::record(turn.rules.ofNetwork("news", "nws"), id).isNull());
    turn.player.newsRead.insert(id);
}

std::string socialId(const Json& request) {
    std::string id = request["fid"].toString();
    require(!id.empty());
    return id;
}

void link(Turn& turn, const Json& request) {
    // The order of the tests keeps the map one to one: first whether the social id is taken, by
    // this login or another, then whether this login already has a different social id.
    auto& links = turn.realm.links;
    const std::string& own = turn.player.loginId;
    if (const std::string* linked = findValue(links, socialId(request))) {
        if (*linked == own) return turn.tell("fbc.ara");
        const auto* other =
            findIf(turn.realm.players, [&](const auto& each) { return each.second.loginId == *linked; });
        // Level 1 stands in when no player has the login id, as can happen after restore has just
        // drawn one.
        return turn.tell("fbc.apa", {{"lid", *linked}, {"ul", other ? other->second.level : 1}});
    }
    if (findIf(links, [&](const auto& each) { return each.second == own; })) return turn.tell("fbc.cnl");
    links[socialId(request)] = own;
    turn.tell("fbc.sca");
}

/// A social account that is not linked yet gets a fresh login id, and with it a new player.
void restore(Turn& turn, const Json& request) {
    // An entry that exists is kept, and the new id is dropped. Sixteen random bytes make 32 hex
    // digits.
    const auto entry = turn.realm.links.try_emplace(socialId(request), toHex(crypto::randomBytes(16))).first;
    turn.tell("fbc.rtd", {{"lid", entry->second}});
}

void show(View& view) {
    const Player& player = view.player;
    // An echo of one change could undo the next.
    if (!player.settings.empty()) view.atLogin("usr.uss", {{"s", player.settings}});
    view.value("rac.upd", {{"acc", player.allowsReinforcements}});
    if (player.staff) view.value("usr.adm", {});

    Json read = Json::array();
    for (const int id : player.newsRead) read.push(Json::object({{"nid", id}}));
    view.value("usr.rns", {{"nws", read}});
    // Sent only while no news has been read, and not before the tutorial is complete.
    if (player.tutorialComplete && player.newsRead.empty()) view.atLogin("usr.nws", {});
}

} // namespace

Feature accountFeature() {
    return {
        .requests = {{"act.gch", acknowledge},
                     {"act.unm", rename},
                     {"act.uss", saveSettings},
                     {"act.rcp", allowReinforcements},
                     {"act.nws", readNews},
                     {"fbc.add", link},
                     {"fbc.res", restore},
                     {"act.fph", acknowledge},
                     {"bit.dbw", acknowledge},
                     {"bit.ddt", acknowledge},
                     {"bit.dst", acknowledge},
                     {"bit.qpo", acknowledge}},
        .show = show,
    };
}

} // namespace qm::sandbox
