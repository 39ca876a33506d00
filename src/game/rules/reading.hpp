#pragma once

#include "game/rules/record_map.hpp"
#include "platform/base/json.hpp"

#include <limits>
#include <vector>

#include <fmt/format.h>

/// What the records share. Only the sources of this folder include it.
namespace qm::rules {

/// A record for each element of a list.
template <class Record>
std::vector<Record> readList(const Json& list) {
    std::vector<Record> records;
    records.reserve(list.items().size());
    for (const Json& entry : list.items()) records.emplace_back(entry);
    return records;
}

/// A record for each element of a list, under the element's `key`; `more` goes to the constructor after the element.
template <class Record, class... More>
RecordMap<Record> readMap(const Json& list, std::string_view key, const More&... more) {
    RecordMap<Record> records;
    for (const Json& entry : list.items()) records.put(entry[key].toInt(), Record(entry, more...));
    return records;
}

/// The number under `key` of each element of a list.
inline std::vector<int> readInts(const Json& list, std::string_view key) {
    std::vector<int> numbers;
    for (const Json& entry : list.items()) numbers.push_back(entry[key].toInt());
    return numbers;
}

inline double realOrNaN(const Json& value) {
    return value.isNull() ? std::numeric_limits<double>::quiet_NaN() : value.toNumber();
}

/// The path of a record's picture.
inline std::string picture(std::string_view folder, std::string_view prefix, int id) {
    return fmt::format("{}{}{}.jxr", folder, prefix, id);
}

} // namespace qm::rules
