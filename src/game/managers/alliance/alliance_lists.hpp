#pragma once

#include "game/core/events/server/alliance.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/protocol/decoders/alliance_decoder.hpp"
#include "game/protocol/server.hpp"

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

/// `build` makes a record of one of a push's `entries`, or null of one that is to be dropped.
template <class Record, class Entries, class Build, class Events>
void AllianceManager::mirror(List<Record> list, Entries AllianceDataPlugin::*entries, Build build,
                             const Events& events) {
    listenAsMember(events.add.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        SharedList<Record> records;
        for (const auto& entry : data.*entries) {
            if (auto record = build(entry)) records.push_back(std::move(record));
        }
        alliance.*list = std::move(records);
        dispatch(events.add.notice);
    });
    listenAsMember(events.insert.push, [=](model::AllianceInfo& alliance, const AllianceDataPlugin& data) {
        if ((alliance.*list).absent()) return;
        for (const auto& entry : data.*entries) {
            if (const auto record = build(entry)) dispatch(events.insert.notice, (alliance.*list).emplace_back(record));
        }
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
