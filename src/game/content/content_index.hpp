#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm::content {

/// Where the index leads a logical path: the hash name and the size in bytes.
struct IndexEntry {
    std::string hash;
    int size;
};

/// By the path below the root, with backslashes.
using IndexTable = std::unordered_map<std::string, IndexEntry>;

struct ContentIndex {
    IndexTable table;
    /// The hash names that would leave the content folder, in the index's order; their entries are left out.
    std::vector<std::string> refusedHashes;
};

/// Reads the index: an array of entries {"file", "hash", "size"}, read as `Json::toString` and `Json::toInt` read a
/// member (a missing one is "" or 0, of two equal keys the later counts, others are ignored, as is any item that is
/// not an object but for its empty entry). Of two entries for one file the later counts. Empty for text that is not
/// JSON or not an array. The table is filled from the parser's events, without a document in between.
std::optional<ContentIndex> readIndex(std::string_view text);

} // namespace qm::content
