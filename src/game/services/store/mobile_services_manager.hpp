#pragma once

#include "game/services/store/adx_manager.hpp"
#include "game/services/store/in_app_purchases_manager.hpp"

/// Starts the device's services once a process, and keeps them across restarts.
namespace qm::MobileServicesManager {

/// Starts the Facebook SDK, attribution and the ad network, and reports the launch. Only the first call counts.
void initialize();
/// Opens the store, once the city shows. Only the first call counts.
void initializeIAP();

/// Reports one of the milestones of `AdXManager`. Dropped before `initialize`.
void submitAdXStatistic(int id, double value = 0);

/// Null before `initializeIAP`.
InAppPurchasesManager* inAppPurchases();

/// Drops the services, at the end of the process or of a test.
void reset();

} // namespace qm::MobileServicesManager
