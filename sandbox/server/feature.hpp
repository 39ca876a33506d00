#pragma once

#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"
#include "sandbox/server/view.hpp"

namespace qm::sandbox {

using Handler = void (*)(Turn& turn, const Json& request);

/// One file of features/. Every member may be left out.
struct Feature {
    /// By command.
    std::map<std::string_view, Handler> requests;
    /// By kind: what happens when a job's time is up. It has left the list by then, and for many kinds that is all.
    std::map<std::string_view, void (*)(Turn& turn, const Job& job)> jobs;
    /// Draws the consequences of whatever has changed, at the end of every turn.
    void (*settle)(Turn& turn) = nullptr;
    /// Describes the feature's part of the state.
    void (*show)(View& view) = nullptr;
};

/// The handler of a request that asks for no more than its echo, and for what has come due.
inline void acknowledge(Turn&, const Json&) {}

/// Null for an unknown command.
Handler handlerOf(std::string_view name);

/// Moves the player on to `time`, finishing each job at its own moment, and lets the features settle.
void advance(Turn& turn, Time time);

Snapshot snapshotOf(const Rules& rules, const Realm& realm, const Player& player,
                    const Watched& watched = NOTHING_WATCHED);

} // namespace qm::sandbox
