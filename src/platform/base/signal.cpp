/*
 * Keeps listeners in one vector sorted by priority and calls them in that order. A pass shares the
 * vector through a pointer of its own; add() notices the second holder and changes a copy, so the
 * entries under the pass stay put. Ended listeners remain as inactive entries, which do nothing
 * when called, until an add() sheds them.
 */
#include "platform/base/signal.hpp"

#include <algorithm>

namespace qm {

struct ListenerList::Entry {
    Callback<const void*> callback;
    int priority;
    ListenerId id;

    bool active() const { return callback.active(); }
};

Token ListenerList::add(Scope& owner, Function function, int priority, ListenerId id) {
    if (owner.closed()) return {};
    if (auto existing = find(owner, id); existing.active()) return existing;

    if (!_entries) {
        _entries = std::make_shared<std::vector<Entry>>();
    } else if (_entries.use_count() > 1) {
        _entries = std::make_shared<std::vector<Entry>>(*_entries);
    }
    auto& entries = *_entries;
    // Ended entries are shed just before the list would grow, which keeps adding cheap and the list bounded.
    if (entries.size() == entries.capacity()) {
        std::erase_if(entries, [](const Entry& entry) { return !entry.active(); });
    }
    // Finds the first entry of lower priority, so equals keep their order of arrival: adding 5 to
    // 9, 5, 5, 1 inserts at index 3.
    const auto place = std::partition_point(entries.begin(), entries.end(),
                                            [&](const Entry& entry) { return entry.priority >= priority; });
    return entries.insert(place, {{owner, std::move(function)}, priority, id})->callback.token();
}

Token ListenerList::find(const Scope& owner, ListenerId id) const {
    if (!_entries || id == ListenerId()) return {};
    for (const auto& entry : *_entries) {
        if (entry.callback.scope() == &owner && entry.id == id) return entry.callback.token();
    }
    return {};
}

void ListenerList::clear() {
    // Detached first, so that code run by a cancel finds the list already empty.
    if (const auto entries = std::exchange(_entries, nullptr)) {
        for (const auto& entry : *entries) entry.callback.cancel();
    }
}

void ListenerList::call(const void* payload, const bool* stop) const {
    // Keeps the entries alive even if a listener destroys this list.
    const auto entries = _entries;
    if (!entries) return;
    for (const auto& entry : *entries) {
        if (stop && *stop) return;
        entry.callback(payload);
    }
}

std::size_t ListenerList::size() const {
    return _entries ? std::ranges::count_if(*_entries, &Entry::active) : 0;
}

bool ListenerList::empty() const {
    return !_entries || std::ranges::none_of(*_entries, &Entry::active);
}

} // namespace qm
