#pragma once

#include "game/protocol/records/fwd.hpp"

#include <algorithm>
#include <functional>

/// Searches in the model's lists of shared records.
namespace qm {

/// The first record that matches, or null.
template <class Record, class Predicate>
std::shared_ptr<Record> firstWhere(const SharedList<Record>& list, Predicate matches) {
    for (const auto& record : list) {
        if (matches(*record)) return record;
    }
    return nullptr;
}

/// `firstWith(user.listMarshals, &MarshalInfo::id, 3)`
template <class Record, class Member, class Value>
std::shared_ptr<Record> firstWith(const SharedList<Record>& list, Member member, const Value& value) {
    return firstWhere(list, [&](const Record& record) { return std::invoke(member, record) == value; });
}

template <class Record, class Predicate>
SharedList<Record> allWhere(const SharedList<Record>& list, Predicate matches) {
    SharedList<Record> found;
    for (const auto& record : list) {
        if (matches(*record)) found.push_back(record);
    }
    return found;
}

template <class Record, class Member, class Value>
SharedList<Record> allWith(const SharedList<Record>& list, Member member, const Value& value) {
    return allWhere(list, [&](const Record& record) { return std::invoke(member, record) == value; });
}

/// Takes the first such record out of the list and returns it, or null.
template <class Record, class Member, class Value>
std::shared_ptr<Record> takeFirstWith(SharedList<Record>& list, Member member, const Value& value) {
    auto record = firstWith(list, member, value);
    if (record) list.erase(std::find(list.begin(), list.end(), record));
    return record;
}

/// Takes the first records out of the list beyond the last `most` and returns them, oldest first.
template <class Record>
SharedList<Record> takeOldest(SharedList<Record>& list, std::size_t most) {
    if (list.size() <= most) return {};
    const auto beyond = list.begin() + static_cast<std::ptrdiff_t>(list.size() - most);
    SharedList<Record> taken(std::make_move_iterator(list.begin()), std::make_move_iterator(beyond));
    list.erase(list.begin(), beyond);
    return taken;
}

/// Stable, rising.
template <class Record, class Member>
void sortBy(SharedList<Record>& list, Member member) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return std::invoke(member, *a) < std::invoke(member, *b); });
}

} // namespace qm
