#pragma once

#include <string_view>
#include <utility>

namespace qm {

template <class Value>
using LookupRow = std::pair<std::string_view, Value>;

/// What a small table of constants holds under `key`: 0 or empty when it has no such row.
template <class Value, std::size_t SIZE>
constexpr Value lookUp(const LookupRow<Value> (&table)[SIZE], std::string_view key) {
    for (const auto& [name, value] : table) {
        if (name == key) return value;
    }
    return {};
}

} // namespace qm
