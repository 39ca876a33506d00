#pragma once

#include "platform/base/json.hpp"
#include "sandbox/server/realm.hpp"
#include "sandbox/server/refusal.hpp"
#include "sandbox/server/rules.hpp"

namespace qm::sandbox {

/// `{"e": name, fields...}`
Json command(std::string_view name, Json::Members fields = {});

/// One step of one player, such as a request. Whoever is handed a turn changes the realm freely and throws `Refused`
/// at any point; the client is told of the changes afterwards, by comparison (view.hpp).
class Turn {
public:
    Turn(const Rules& rules, Realm& realm, Player& player) : rules(rules), realm(realm), player(player) {}

    const Rules& rules;
    Realm& realm;
    Player& player;

    /// What is news and not state, such as a pop-up. It is sent after the changes and before the answer.
    Json::Items notices;
    /// Begins as the echo of the request; null sends none.
    Json answer;
    /// Sends the answer and the notices before the changes.
    bool answerFirst = false;

    /// While an overdue job is finished, this is the time at which it ended.
    Time now() const { return player.updated; }
    /// Refuses when the player has no such city.
    City& city(int id = MAIN_CITY);
    std::string newKey();
    /// From 0 to `count` - 1, by the realm's own dice.
    int roll(int count);

    void tell(std::string_view name, Json::Members fields = {});
    /// The asking connection is told the list that `command` carries from now on, and whenever it changes (view.hpp).
    void watch(std::string_view command) { watched.emplace_back(command); }
    std::vector<std::string> watched;
    void popup(int type, Json::Members fields = {});

    Job& start(Job job);
    /// The job that a request names by its key; refuses when it has ended.
    Job& job(std::string_view kind, const Json& key);
    /// Removes jobs without finishing them.
    void cancel(std::string_view kind);
    void cancel(const Job& job);
};

/// The player's jobs of a kind, oldest first; those of one city if `cityId` is not 0.
std::vector<const Job*> jobsOf(const Player& player, std::string_view kind, int cityId = 0);
bool hasJob(const Player& player, std::string_view kind);

} // namespace qm::sandbox
