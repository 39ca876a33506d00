/*
 * Holds the two services in references shared by the whole file; whether one is set decides if a
 * start still has to happen and if a statistic is passed on.
 */
#include "game/services/store/mobile_services_manager.hpp"

#include "game/services/social/facebook_mobile_manager.hpp"
#include "game/services/store/chartboost_manager.hpp"

namespace qm::MobileServicesManager {
namespace {

Ref<AdXManager> adX;
Ref<InAppPurchasesManager> purchases;

} // namespace

void initialize() {
    if (adX) return;
    FacebookMobileManager::instance().initialiseApp();
    adX = make<AdXManager>();
    // This loads the saved counters and must precede the launch report, which would otherwise
    // count from zero and write over them.
    adX->activate();
    adX->submitStatistic(AdXManager::START);
    ChartboostManager::activate();
}

void initializeIAP() {
    if (!purchases) purchases = make<InAppPurchasesManager>();
}

void submitAdXStatistic(int id, double value) {
    if (adX) adX->submitStatistic(id, value);
}

InAppPurchasesManager* inAppPurchases() {
    return purchases.get();
}

void reset() {
    adX.reset();
    purchases.reset();
}

} // namespace qm::MobileServicesManager
