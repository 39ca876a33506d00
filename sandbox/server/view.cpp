/*
 * Turns two descriptions of the client's state into the commands that lead from one to the other.
 * Features fill a snapshot with rows, grouped into sections by feed and city; `changesSince` then
 * matches the rows of each section by key against the snapshot told before, sorts them into
 * removed, added and updated, and lets `Writer` shape the commands. Rows keep absolute moments
 * while they are compared and get their seconds only when they are sent, so the mere passing of
 * time is no change.
 */
#include "sandbox/server/view.hpp"

#include "platform/base/containers.hpp"

#include <unordered_map>

namespace qm::sandbox {
namespace {

constexpr const char* UNTIL = "until";
constexpr const char* SINCE = "since";

/// The moments of `until` and `since` as the seconds that they are away from `now`.
Json withSecondsLeft(const Json& row, Time now) {
    // Works on a copy, and only on the row's own fields, not on objects nested deeper. At 1000, an
    // `until` of 1090 becomes 90, one of 990 becomes 0, and a `since` of 940 becomes 60.
    Json::Members fields = row.members();
    for (auto& [key, value] : fields) {
        if (value.has(UNTIL))
            value = std::max<Time>(value[UNTIL].toInt64() - now, 0);
        else if (value.has(SINCE))
            value = std::max<Time>(now - value[SINCE].toInt64(), 0);
    }
    return fields;
}

/// Writes the commands of one feed.
struct Writer {
    Json::Items& commands;
    const Feed& feed;
    int cityId;

    void write(std::string_view name, Json::Items rows) const {
        // An empty name is how a feed without `update` or `remove` stays silent about such rows.
        if (name.empty() || rows.empty()) return;
        if (!feed.field.empty() && !feed.single) {
            // Not from a list in braces, which would copy the rows.
            Json::Members fields;
            fields.push_back({std::string(feed.field), Json(std::move(rows))});
            return send(name, std::move(fields));
        }
        for (const Json& row : rows) {
            if (!feed.single) {
                send(name, row.members());
                continue;
            }
            Json inside = Json::object();
            // The row's place is taken first, so that `field` stands ahead of the fields beside
            // it; its value is filled in after the loop has sorted them.
            Json::Members fields{{std::string(feed.field), Json()}};
            for (const auto& [key, value] : row.members()) {
                if (std::ranges::find(feed.beside, key) != feed.beside.end()) {
                    fields.push_back({key, value});
                } else {
                    inside.add(key, value);
                }
            }
            fields.front().value = std::move(inside);
            send(name, std::move(fields));
        }
    }

    void send(std::string_view name, Json::Members fields) const {
        if (cityId != 0) fields.insert(fields.begin(), {"cid", cityId});
        commands.push_back(command(name, std::move(fields)));
    }
};

/// The rows of a section by key, as `Json::find` finds them (the last written of a key), so that comparing two long
/// lists takes one look-up a row and not a search.
class RowsByKey {
public:
    // Keeps views and pointers into `rows`, which must outlive this and stay unmodified. A section
    // that was never written is null and gives an empty index.
    explicit RowsByKey(const Json& rows) {
        if (!rows.isObject()) return;
        _rows.reserve(rows.size());
        for (const auto& [key, row] : rows.members()) _rows.insert_or_assign(key, &row);
    }

    const Json* find(std::string_view key) const {
        const auto found = _rows.find(key);
        return found != _rows.end() ? found->second : nullptr;
    }

private:
    std::unordered_map<std::string_view, const Json*> _rows;
};

/// Whether the client must hear of the row again: its fields differ where the feed lets a change be told.
bool changed(const Feed& feed, const Json& before, const Json& row) {
    if (feed.once) return false;
    if (feed.changing.empty()) return before != row;
    return std::ranges::any_of(feed.changing, [&](std::string_view field) { return before[field] != row[field]; });
}

/// The row changed in a field that an update of its feed does not carry, so that only the row told again tells it.
bool changedBeyondUpdate(const Feed& feed, const Json& before, const Json& row) {
    if (feed.carried.empty()) return false;
    const auto carried = [&](std::string_view field) {
        return std::ranges::find(feed.carried, field) != feed.carried.end();
    };
    const auto differs = [&](const Json& one, const Json& other) {
        return std::ranges::any_of(one.members(), [&](const Json::Member& each) {
            return !carried(each.key) && other[each.key] != each.value;
        });
    };
    // Both directions are needed: a field that only one of the rows has is seen only when that
    // row's members are walked.
    return differs(row, before) || differs(before, row);
}

/// Some row of `former` is not among `rows`.
bool anyGone(const Json& former, const Json& rows) {
    if (!former.isObject()) return false;
    const RowsByKey current(rows);
    return std::ranges::any_of(former.members(), [&](const Json::Member& each) { return !current.find(each.key); });
}

} // namespace

Json until(Time end) {
    return Json::object({{UNTIL, end}});
}

Json since(Time start) {
    return Json::object({{SINCE, start}});
}

void Snapshot::value(std::string_view name, Json::Members fields, int cityId) {
    // A section of one row under an empty key. `add` and `update` are the same command, so a
    // change sends it again whole; with no `remove`, nothing is sent when the value is no longer
    // described.
    row({.add = name, .update = name}, "", std::move(fields), cityId);
}

void Snapshot::atLogin(std::string_view name, Json::Members fields) {
    _loginCommands.push_back(command(name, std::move(fields)));
}

Snapshot::Section& Snapshot::sectionOf(const Feed& feed, int cityId) {
    // A section is known by its `add` command and city alone. The feed given first is the one
    // kept, so later calls with the same `add` should pass the same feed.
    auto* section =
        findIf(_sections, [&](const Section& each) { return each.feed.add == feed.add && each.cityId == cityId; });
    return section ? *section : _sections.emplace_back(Section{feed, cityId});
}

void Snapshot::row(const Feed& feed, std::string key, Json::Members fields, int cityId) {
    sectionOf(feed, cityId).rows.add(std::move(key), std::move(fields));
}

void Snapshot::withheld(const Feed& feed, std::string key, int cityId) {
    // The null row holds the key's place. While the key is new, `changesSince` skips it for being
    // null; once it is in the told snapshot, `once` keeps the real row from counting as a change.
    sectionOf(feed, cityId).rows.add(std::move(key), Json());
}

void Snapshot::leadingRow(const Feed& feed, std::string key, Json::Members fields, int cityId) {
    Section& section = sectionOf(feed, cityId);
    // Copied before the key is moved into the rows below. A later call for the same section takes
    // the lead over.
    if (!feed.update.empty()) section.leader = key;
    section.rows.add(std::move(key), std::move(fields));
}

void Snapshot::counts(const Feed& feed, const Counts& counts, const char* idKey, const char* countKey, int cityId) {
    for (const auto& [id, count] : counts) {
        // A count that falls to 0 leaves no row, and so is told as a removal.
        if (count > 0) row(feed, std::to_string(id), {{idKey, id}, {countKey, count}}, cityId);
    }
}

const Json& Snapshot::rowsLike(const Section& other) const {
    // Null, unlike an empty object, says that the section was not there at all, which decides
    // below between `insert` and `add`.
    static const Json none;
    const auto* section = findIf(
        _sections, [&](const Section& each) { return each.feed.add == other.feed.add && each.cityId == other.cityId; });
    return section ? section->rows : none;
}

Json::Items Snapshot::changesSince(const Snapshot& told, Time now) const {
    // A told snapshot without sections counts as a login.
    Json::Items commands = told._sections.empty() ? _loginCommands : Json::Items();
    for (auto section = told._sections.rbegin(); section != told._sections.rend(); ++section) {
        const RowsByKey current(rowsLike(*section));
        Json::Items removed;
        for (const auto& [key, row] : section->rows.members()) {
            const Json* kept = current.find(key);
            // Without an update command, a changed row is removed here in its old form and added
            // in its new one further down.
            const bool replaced = section->feed.update.empty() && kept && changed(section->feed, row, *kept);
            if (replaced || !kept) removed.push_back(withSecondsLeft(row, now));
        }
        Writer{commands, section->feed, section->cityId}.write(section->feed.remove, std::move(removed));
    }
    for (const Section& section : _sections) {
        const Json& formerRows = told.rowsLike(section);
        const RowsByKey former(formerRows);
        Json::Items added;
        Json::Items updated;
        const Json* leader = nullptr;
        const Json* leaderBefore = nullptr;
        for (const auto& [key, row] : section.rows.members()) {
            const Json* before = former.find(key);
            if (key == section.leader) {
                leader = &row;
                leaderBefore = before;
                // Held back until it is known what happened to the other rows.
                continue;
            }
            if (before ? !changed(section.feed, *before, row) : row.isNull()) continue;
            const bool updates =
                before && !section.feed.update.empty() && !changedBeyondUpdate(section.feed, *before, row);
            (updates ? updated : added).push_back(withSecondsLeft(row, now));
        }
        if (leader) {
            // It is added where it is new, and updated after the others' updates where they come after it.
            const bool othersChanged = !added.empty() || !updated.empty() || anyGone(formerRows, section.rows);
            if (!leaderBefore) added.push_back(withSecondsLeft(*leader, now));
            // With quests 1 and 2 told and 2 leading, the end of 1 sends 2 again though it is
            // unchanged. A new leader is already last among the additions, so it needs an update
            // as well only where other rows' updates would follow it.
            if (leaderBefore ? othersChanged || changed(section.feed, *leaderBefore, *leader) : !updated.empty())
                updated.push_back(withSecondsLeft(*leader, now));
        }
        const Writer writer{commands, section.feed, section.cityId};
        // Where the client holds the collection already, `add` would replace it with the new rows
        // alone.
        const bool joins = !section.feed.insert.empty() && !formerRows.isNull();
        writer.write(joins ? section.feed.insert : section.feed.add, std::move(added));
        writer.write(section.feed.update, std::move(updated));
    }
    return commands;
}

} // namespace qm::sandbox
