#pragma once

#include "platform/base/bytes.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace qm::files {

enum class Kind {
    /// Can be fetched or made again, so it is not worth waiting for the disk.
    ORDINARY,
    /// Readable by its owner alone, and on the disk before the write returns.
    SECRET,
};

/// What lies at a path, as far as can be told without reading it.
struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const Stamp&) const = default;
    /// Null where nothing can be told.
    static std::optional<Stamp> of(const std::filesystem::path& path);
};

/// The content of a regular file.
std::optional<Bytes> read(const std::filesystem::path& path);

/// Writes a temporary file and renames it, so that a reader finds the old content or the new and never a part.
bool replace(const std::filesystem::path& path, ByteView data, Kind kind = Kind::ORDINARY);

} // namespace qm::files
