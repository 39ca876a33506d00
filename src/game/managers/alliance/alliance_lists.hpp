#pragma once

#include "game/core/events/server/alliance.hpp"
#include "game/core/logger.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/protocol/decoders/alliance_decoder.hpp"
#include "game/protocol/server.hpp"

#include <fmt/format.h>

#include <set>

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

    Step<> add; ///< the whole list
    Step<std::shared_ptr<Record>> insert;
    Step<std::shared_ptr<Record>> remove;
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
/// left out, and beyond the size the oldest go, with a line in the log.
template <class Record, class Entries, class Build, class Events, class Most>
void AllianceManager::mirror(List<Record> list, Entries AllianceDataPlugin::*entries, Build build, const Events& events,
                             Most most, std::string_view what) {
    using Key = std::decay_t<decltype(ALLIANCE_ENTRY_KEY(std::declval<const Record&>()))>;
    const auto note = [what = std::string(what)](std::size_t again, std::size_t beyond, std::size_t limit) {
        if (again > 0) Logger::addMsg(fmt::format("{} {} came again; kept the ones at hand", again, what));
        if (beyond > 0) Logger::addMsg(fmt::format("{} {} beyond the {} kept; the oldest went", beyond, what, limit));
    };
    listenAsMember(events.add.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        SharedList<Record> records;
        std::set<Key> known;
        std::size_t again = 0;
        for (const auto& entry : data.*entries) {
            auto record = build(entry);
            if (!record) continue;
            if (!known.insert(ALLIANCE_ENTRY_KEY(*record)).second) {
                ++again;
                continue;
            }
            records.push_back(std::move(record));
        }
        const std::size_t limit = most();
        const std::size_t beyond = records.size() > limit ? records.size() - limit : 0;
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(beyond));
        note(again, beyond, limit);
        alliance.*list = std::move(records);
        dispatch(events.add.notice);
    });
    listenAsMember(events.insert.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        auto& records = alliance.*list;
        if (records.absent()) return;
        std::set<Key> known;
        for (const auto& record : records) known.insert(ALLIANCE_ENTRY_KEY(*record));
        const std::size_t limit = most();
        std::size_t again = 0, beyond = 0;
        for (const auto& entry : data.*entries) {
            const auto record = build(entry);
            if (!record) continue;
            if (!known.insert(ALLIANCE_ENTRY_KEY(*record)).second) {
                ++again;
                continue;
            }
            dispatch(events.insert.notice, records.emplace_back(record));
            if (records.size() <= limit) continue;
            const auto oldest = records.front();
            records.erase(records.begin());
            known.erase(ALLIANCE_ENTRY_KEY(*oldest));
            ++beyond;
            dispatch(events.remove.notice, oldest);
        }
        note(again, beyond, limit);
    });
    listenAsMember(events.remove.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        for (const auto& entry : data.*entries) {
            const auto record = takeFirstWith(alliance.*list, ALLIANCE_ENTRY_KEY, ALLIANCE_ENTRY_KEY(entry));
            if (record) dispatch(events.remove.notice, record);
        }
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
