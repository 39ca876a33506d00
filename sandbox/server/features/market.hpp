#pragma once

namespace qm::sandbox {

/// The black market's proposal, numbered by `amount`: the item `subject` at half its price.
inline constexpr const char* PROPOSAL = "proposal";

} // namespace qm::sandbox
