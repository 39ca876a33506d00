#pragma once

#include "game/core/events/server/alliance.hpp"
#include "game/core/logger.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/protocol/decoders/alliance_decoder.hpp"
#include "game/protocol/server.hpp"

#include <fmt/format.h>

#include <unordered_set>

/// What the alliance manager's source files share: how a list of the alliance is fetched and then kept up.
namespace qm {

/// The three pushes of one list, each with the notice that follows it.
template <class Record>
struct AllianceListEvents {
    template <class... Payload>
    struct Step {
        Event<ServerStream::Bus, AllianceDataPlugin> push;
        Event<ManagerStream::Bus, Payload...> notice;
    };

    Step<> add;                      ///< the whole list
    Step<SharedList<Record>> insert; ///< the records that one push added
    Step<SharedList<Record>> remove; ///< the records that one push took out, or that the list let go
};

/// What identifies an entry of a list, stored or decoded.
inline constexpr Overloaded ALLIANCE_ENTRY_KEY{
    [](const UserDataObject& member) { return member.id; },
    [](const std::shared_ptr<UserDataObject>& member) { return member->id; },
    [](const auto& entry) -> const std::string& { return entry.key; },
};

template <class Push, class Action>
void AllianceManager::listenAsMember(const Push& push, Action action) {
    listen(push, [this, action](const AllianceDataPlugin& data) {
        if (const auto alliance = own()) action(*alliance, data);
    });
}

/// `build` makes a record of one of a push's `entries`, or null of one that is to be dropped. The list holds one
/// record of a key, and at most `most()` of them, which a server may send any number of: an entry of a key at hand is
/// left out, and beyond the size the oldest go, with a line in the log. Each push changes the list in one pass and
/// raises one notice of all that it added, and one of all that it took out, however many they are.
template <class Record, class Entries, class Build, class Events, class Most>
void AllianceManager::mirror(List<Record> list, Entries AllianceDataPlugin::*entries, Build build, const Events& events,
                             Most most, std::string_view what) {
    using Key = std::decay_t<decltype(ALLIANCE_ENTRY_KEY(std::declval<const Record&>()))>;
    const auto note = [what = std::string(what)](std::size_t again, std::size_t beyond, std::size_t limit) {
        if (again > 0) Logger::addMsg(fmt::format("{} {} came again; kept the ones at hand", again, what));
        logBeyond(beyond, what, limit);
    };
    // The records of the entries whose keys are new to `known`, the first of each key, and of them the newest
    // `limit` only: the older ones are neither built nor kept. Counts the entries left out in `again` and `beyond`.
    const auto newest = [build](const Entries& all, std::unordered_set<Key>& known, std::size_t limit,
                                std::size_t& again, std::size_t& beyond) {
        std::vector<const typename Entries::value_type*> fresh;
        for (const auto& entry : all) {
            if constexpr (requires { entry == nullptr; }) {
                if (entry == nullptr) continue;
            }
            if (known.insert(ALLIANCE_ENTRY_KEY(entry)).second) {
                fresh.push_back(&entry);
            } else {
                ++again;
            }
        }
        SharedList<Record> made;
        auto entry = fresh.rbegin();
        for (; entry != fresh.rend() && made.size() < limit; ++entry) {
            if (auto record = build(**entry)) made.push_back(std::move(record));
        }
        beyond += static_cast<std::size_t>(fresh.rend() - entry);
        std::ranges::reverse(made);
        return made;
    };
    listenAsMember(events.add.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        std::unordered_set<Key> known;
        const std::size_t limit = most();
        std::size_t again = 0, beyond = 0;
        alliance.*list = newest(data.*entries, known, limit, again, beyond);
        note(again, beyond, limit);
        dispatch(events.add.notice);
    });
    listenAsMember(events.insert.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        auto& records = alliance.*list;
        if (records.absent()) return;
        std::unordered_set<Key> known;
        known.reserve(records.size());
        for (const auto& record : records) known.insert(ALLIANCE_ENTRY_KEY(*record));
        const std::size_t limit = most();
        std::size_t again = 0, beyond = 0;
        SharedList<Record> added = newest(data.*entries, known, limit, again, beyond);
        const std::size_t room = records.size() + added.size() > limit ? records.size() + added.size() - limit : 0;
        const auto cut = records.begin() + static_cast<std::ptrdiff_t>(std::min(room, records.size()));
        SharedList<Record> dropped(records.begin(), cut);
        records.erase(records.begin(), cut);
        records.insert(records.end(), added.begin(), added.end());
        note(again, beyond + dropped.size(), limit);
        if (!dropped.empty()) dispatch(events.remove.notice, dropped);
        if (!added.empty()) dispatch(events.insert.notice, added);
    });
    listenAsMember(events.remove.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        auto& records = alliance.*list;
        if (records.absent() || (data.*entries).empty()) return;
        std::unordered_set<Key> gone;
        for (const auto& entry : data.*entries) {
            if constexpr (requires { entry == nullptr; }) {
                if (entry == nullptr) continue;
            }
            gone.insert(ALLIANCE_ENTRY_KEY(entry));
        }
        SharedList<Record> removed;
        std::erase_if(records, [&](const std::shared_ptr<Record>& record) {
            if (!gone.erase(ALLIANCE_ENTRY_KEY(*record))) return false;
            removed.push_back(record);
            return true;
        });
        if (!removed.empty()) dispatch(events.remove.notice, removed);
    });
}

/// Once the list is there the pushes keep it current, and the intent asks for nothing.
template <class Intent, class Record>
void AllianceManager::fetchOnce(const Intent& intent, List<Record> list, void (AlliancePlugin::*fetch)()) {
    listen(intent, [this, list, fetch] {
        if (const auto alliance = own(); alliance && (*alliance.*list).absent()) (request().*fetch)();
    });
}

} // namespace qm
