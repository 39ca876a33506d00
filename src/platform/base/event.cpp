/*
 * Keeps one row per event key in a vector sorted by hash, so that a look-up is a binary search
 * followed by a short walk over rows whose hashes collide. Adding a listener makes the row on
 * first use; the other calls treat a missing row as an event without listeners.
 */
#include "platform/base/event.hpp"

#include <algorithm>

namespace qm {

namespace {

auto firstWithHash(auto& rows, const EventKey& key) {
    return std::partition_point(rows.begin(), rows.end(), [&](const auto& row) { return row.key.hash < key.hash; });
}

auto* listenersIn(auto& rows, const EventKey& key) {
    auto row = firstWithHash(rows, key);
    while (row != rows.end() && row->key.hash == key.hash && row->key != key) ++row;
    return row != rows.end() && row->key.hash == key.hash ? &row->listeners : nullptr;
}

} // namespace

Token Dispatcher::add(const EventKey& key, Scope& owner, ListenerList::Function function, int priority, ListenerId id) {
    auto* listeners = listenersIn(_rows, key);
    // The new row goes in front of any with the same hash, which keeps the order that the search
    // needs.
    if (!listeners) listeners = &_rows.insert(firstWithHash(_rows, key), Row{key, {}})->listeners;
    return listeners->add(owner, std::move(function), priority, id);
}

void Dispatcher::call(const EventKey& key, const void* payload, const bool* stop) const {
    if (const auto* listeners = listenersIn(_rows, key)) listeners->call(payload, stop);
}

Token Dispatcher::find(const EventKey& key, const Scope& owner, ListenerId id) const {
    const auto* listeners = listenersIn(_rows, key);
    return listeners ? listeners->find(owner, id) : Token();
}

bool Dispatcher::hasListeners(const EventKey& key) const {
    const auto* listeners = listenersIn(_rows, key);
    return listeners && !listeners->empty();
}

std::size_t Dispatcher::listenerCount() const {
    std::size_t count = 0;
    for (const auto& row : _rows) count += row.listeners.size();
    return count;
}

void Dispatcher::clear(const EventKey& key) {
    if (auto* listeners = listenersIn(_rows, key)) listeners->clear();
}

void Dispatcher::clear() {
    // The rows are taken out first, so that whatever clearing sets off meets an empty dispatcher
    // and not the vector being walked.
    for (auto& row : std::exchange(_rows, {})) row.listeners.clear();
}

} // namespace qm
