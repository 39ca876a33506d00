#pragma once

#include <map>
#include <memory>

namespace qm {

/// Shared, immutable records in the order of their keys. None is null.
template <class Record, class Key = int>
class RecordMap : public std::map<Key, std::shared_ptr<const Record>> {
public:
    /// Null when there is no such record.
    const std::shared_ptr<const Record>& operator[](const Key& key) const {
        static const std::shared_ptr<const Record> none;
        const auto found = this->find(key);
        return found != this->end() ? found->second : none;
    }

    /// A record of zeros when there is no such record.
    const Record& orEmpty(const Key& key) const {
        static const Record empty;
        const auto& record = (*this)[key];
        return record ? *record : empty;
    }

    /// Replaces an earlier record of that key.
    void put(const Key& key, Record record) {
        this->insert_or_assign(key, std::make_shared<const Record>(std::move(record)));
    }
};

} // namespace qm
