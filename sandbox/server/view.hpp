#pragma once

#include "sandbox/server/turn.hpp"

#include <optional>
#include <span>

namespace qm::sandbox {

/// The commands that keep one of the client's collections in step. Their texts must be literals.
struct Feed {
    std::string_view add;
    /// Without one, a changed row is removed and added again.
    std::string_view update;
    /// Without one, the client keeps the row.
    std::string_view remove;
    /// The key of the list of rows. Without one, a row's fields stand in the command itself.
    std::string_view field;
    /// The field holds one row and not a list.
    bool single = false;
    /// Rows that join a collection the client holds already, where `add` would replace the whole of it.
    std::string_view insert{};
    /// Fields of a single row that stand beside `field` in the command rather than in it.
    std::span<const std::string_view> beside{};
    /// Where given, the only fields whose change is a change of the row: the client takes the others with the row's
    /// addition alone, as the mailbox's update only marks a mail read.
    std::span<const std::string_view> changing{};
    /// The client keeps a row as it was first told, as the chat keeps its lines as they were said: a change of it is
    /// sent neither as an update nor as the row again.
    bool once = false;
    /// Where given, the only fields that the client takes from an update, as the bookmarks' takes the flag and the
    /// note alone: a change of another field sends the row again with `add`, which the client takes in place of the
    /// one that it holds.
    std::span<const std::string_view> carried{};
};

/// A field's value that is sent as the seconds left, and that counts as changed only when its end moves.
Json until(Time end);
/// Its twin: sent as the seconds gone since `start`, and changed only when the start moves.
Json since(Time start);

/// All that a client should know at one moment. No handler writes a push: the features describe the state, and the
/// difference from what the client was told before is what is sent. Logging in is the difference from nothing.
class Snapshot {
public:
    /// A command that is sent again whenever it changes. A `cityId` is sent as "cid".
    void value(std::string_view name, Json::Members fields, int cityId = 0);
    /// A command that is only part of the whole state, and never a change.
    void atLogin(std::string_view name, Json::Members fields);
    void row(const Feed& feed, std::string key, Json::Members fields, int cityId = 0);
    /// A row of a feed told `once` that the client is not to hear of: neither now nor when it shows later.
    void withheld(const Feed& feed, std::string key, int cityId = 0);
    /// A row that the client follows for as long as it is the last of its feed that it heard of, as its tutorial's
    /// guidance follows the last quest: sent again after the others whenever another row of its feed goes, comes or
    /// changes. One a feed, and only of a feed with updates; a feed without them takes it as a plain row.
    void leadingRow(const Feed& feed, std::string key, Json::Members fields, int cityId = 0);
    /// A row for each count above 0.
    void counts(const Feed& feed, const Counts& counts, const char* idKey, const char* countKey, int cityId = 0);

    /// Removals come first, last feed first, so that a building's countdown goes before the building does. Then come
    /// additions and updates, in the order in which the feeds were first written.
    Json::Items changesSince(const Snapshot& told, Time now) const;

private:
    struct Section {
        Feed feed;
        int cityId = 0;
        /// By key, in the order written.
        Json rows;
        std::optional<std::string> leader;
    };

    Section& sectionOf(const Feed& feed, int cityId);
    const Json& rowsLike(const Section& other) const;

    std::vector<Section> _sections;
    Json::Items _loginCommands;
};

/// The lists that a connection has asked for, by the command that carries each: from then on they are part of what it
/// is told, and so sent again whenever they change.
using Watched = std::set<std::string, std::less<>>;
inline const Watched NOTHING_WATCHED;

/// What a feature describes, and from what.
struct View : Snapshot {
    View(const Rules& rules, const Realm& realm, const Player& player, const Watched& watched = NOTHING_WATCHED)
        : rules(rules), realm(realm), player(player), watched(watched) {}

    bool watches(std::string_view list) const { return watched.contains(list); }

    const Rules& rules;
    const Realm& realm;
    const Player& player;
    const Watched& watched;
};

} // namespace qm::sandbox
