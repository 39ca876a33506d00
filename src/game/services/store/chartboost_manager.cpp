/*
 * Starts the ad network with the id and signature that belong to the platform which the network
 * itself reports.
 */
#include "game/services/store/chartboost_manager.hpp"

#include "game/core/app_settings.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/trackers.hpp"

namespace qm {

void ChartboostManager::activate() {
    const SettingsFile& file = AppSettings::file();
    AdNetwork& ads = device().ads();
    // With no default branch, a compiler can warn of a platform that has no case.
    switch (ads.platform()) {
    case AdNetwork::Platform::ANDROID_DEVICE: return ads.start(file.adNetworkAndroidId, file.adNetworkAndroidSignature);
    case AdNetwork::Platform::IOS_DEVICE: return ads.start(file.adNetworkIosId, file.adNetworkIosSignature);
    case AdNetwork::Platform::OTHER: return;
    }
}

} // namespace qm
