#pragma once

namespace qm::sandbox {

/// The job that runs while the day's free spin is used up.
inline constexpr const char* WHEEL_REST = "wheelRest";

} // namespace qm::sandbox
