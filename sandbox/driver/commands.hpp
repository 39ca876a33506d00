#pragma once

#include "sandbox/driver/driver.hpp"

namespace qm::sandbox {

/// Runs one line of quillmoor-drive's language (docs/sandbox.md) and gives its answer. Throws when it cannot be done.
Json runCommand(Driver& driver, std::string_view line);

} // namespace qm::sandbox
