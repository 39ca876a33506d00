#pragma once

#include <concepts>
#include <memory>

namespace qm {

/// A shared record that is always there: where the message had none, an empty one is made at the first look. So a
/// sector of the world map does not pay for the leaders and homes that its owners' records never name.
template <class Record>
class Nested {
public:
    Nested() = default;
    Nested(std::shared_ptr<Record> record) : _record(std::move(record)) {}

    /// Never null. A record that is made here is default-initialized, see `filled`.
    const std::shared_ptr<Record>& shared() const {
        if (!_record) _record = std::make_shared_for_overwrite<Record>();
        return _record;
    }

    Record* operator->() const { return shared().get(); }
    Record& operator*() const { return *shared(); }

    template <class Target>
        requires std::convertible_to<Record*, Target*>
    operator std::shared_ptr<Target>() const {
        return shared();
    }

private:
    mutable std::shared_ptr<Record> _record;
};

} // namespace qm
