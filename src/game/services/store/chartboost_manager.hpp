#pragma once

namespace qm::ChartboostManager {

/// Starts the ad network with the credentials for this platform; on one that has none, nothing.
void activate();

} // namespace qm::ChartboostManager
