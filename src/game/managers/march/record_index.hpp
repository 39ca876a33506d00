#pragma once

#include "game/model/shared_lists.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace qm {

/// The records of one of the player's lists by key, for the length of one push. A push of a few records walks the
/// list for each; one of many looks each up by its key, so that its cost grows with the records it brings and not
/// with them times those that the list holds. Every change that the push makes to the list goes through here.
template <class Record>
class Index {
public:
    /// From this many records in a push on, the list is indexed.
    static constexpr std::size_t INDEXED_FROM = 16;

    Index(SharedList<Record>& list, std::size_t pushed) : _list(&list), _indexed(pushed >= INDEXED_FROM) { rebuild(); }

    SharedList<Record>& list() const { return *_list; }

    /// The first record of the key, in the list's order, for which `matches` holds.
    template <class Matches>
    std::shared_ptr<Record> first(const std::string& key, Matches matches) const {
        const auto each = [&](const SharedList<Record>& records) -> std::shared_ptr<Record> {
            for (const auto& record : records) {
                if (record && record->key == key && matches(*record)) return record;
            }
            return nullptr;
        };
        if (!_indexed) return each(*_list);
        const auto found = _byKey.find(key);
        return found == _byKey.end() ? nullptr : each(found->second);
    }
    std::shared_ptr<Record> first(const std::string& key) const {
        return first(key, [](const Record&) { return true; });
    }

    void append(std::shared_ptr<Record> record) {
        if (_indexed) _byKey[record->key].push_back(record);
        _list->push_back(std::move(record));
    }

    /// Takes the record out of the list. What a push has just added is found at once, from the end.
    void remove(const std::shared_ptr<Record>& record) {
        if (const auto at = std::find(_list->rbegin(), _list->rend(), record); at != _list->rend())
            _list->erase(std::next(at).base());
        forget(record);
    }

    /// Lets the oldest records go beyond `most`, in one pass, and hands them to `gone` in their order, once the list
    /// no longer holds them. Gives how many went.
    template <class Gone>
    std::size_t keepNewest(std::size_t most, Gone gone) {
        const SharedList<Record> dropped = takeOldest(*_list, most);
        for (const auto& record : dropped) forget(record);
        for (const auto& record : dropped) gone(record);
        return dropped.size();
    }

private:
    void forget(const std::shared_ptr<Record>& record) {
        if (!_indexed || !record) return;
        if (const auto found = _byKey.find(record->key); found != _byKey.end()) {
            std::erase(found->second, record);
            if (found->second.empty()) _byKey.erase(found);
        }
    }

    void rebuild() {
        _byKey.clear();
        if (!_indexed) return;
        for (const auto& record : *_list) {
            if (record) _byKey[record->key].push_back(record);
        }
    }

    SharedList<Record>* _list;
    bool _indexed;
    std::unordered_map<std::string, SharedList<Record>> _byKey;
};

} // namespace qm
