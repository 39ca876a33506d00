#pragma once

#include <chrono>

namespace qm::BuildNumber {

/// The Mondays to Fridays after `from`, up to and including `to`.
int businessDaysElapsed(std::chrono::sys_days from, std::chrono::sys_days to);

/// What the developer console shows: it grows by one on every working day of the device's calendar.
int getVersion();

} // namespace qm::BuildNumber
