#pragma once

#include <filesystem>

#include "sandbox/pack/pack.hpp"

namespace qm::pack {

struct Summary {
    std::size_t paths = 0;
    std::size_t files = 0;
    std::size_t written = 0; ///< files that the folder did not hold yet
    std::size_t bytes = 0;
};

/// Makes `folder` what a content server holds (docs/content.md): every file under its hash name, the two indexes and
/// the version list, and each loose picture under its own path. Stored files of earlier runs that are no longer named
/// are removed; nothing else there is touched.
Summary writePack(const Pack& pack, const std::filesystem::path& folder, const Cache& cache, unsigned threads);

} // namespace qm::pack
