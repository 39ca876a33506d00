#include "game/services/services.hpp"

#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/analytics/back_office_manager.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "game/services/notifications/notifications_manager.hpp"
#include "game/services/social/facebook_mobile_manager.hpp"
#include "game/services/social/web/fb_backend.hpp"
#include "game/services/social/web/java_script.hpp"
#include "game/services/social/web/mailru_backend.hpp"
#include "game/services/social/web/od_backend.hpp"
#include "game/services/social/web/vk_backend.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/store/mobile_services_manager.hpp"

namespace qm {

void resetServices() {
    SoundData::reset();
    AnaliticsManager::reset();
    BankAnalyticEvent::reset();
    BackOfficeManager::reset();
    MobileServicesManager::reset();
    FacebookMobileManager::reset();
    NotificationsManager::finalize();
    VkBackend::reset();
    OdBackend::reset();
    MailruBackend::reset();
    FBBackend::reset();
    JavaScript::reset();
}

} // namespace qm
