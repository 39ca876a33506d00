#include "game/services/social/facebook_mobile_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/fb_connect.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/fb_dialog_mobile.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/services/social/mobile_data.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "platform/runtime/device.hpp"

namespace qm {
namespace {

const std::vector<std::string> PERMISSIONS{"basic_info"};

Ref<FacebookMobileManager> single;

FacebookSdk& sdk() {
    return device().facebook();
}

} // namespace

FacebookMobileManager& FacebookMobileManager::instance() {
    if (!single) single = make<FacebookMobileManagerQuorix>();
    return *single;
}

void FacebookMobileManager::reset() {
    if (single) single->finalizeServer();
    single.reset();
}

void FacebookMobileManager::initializeServer(Ref<Server> server) {
    finalizeServer();
    _server = std::move(server);
    qm::listen(_serverLink, ServerStream::FB_CONNECT_ADD, [this] {
        closeWaitDialog();
        complete.emit();
    });
    qm::listen(_serverLink, ServerStream::FB_CONNECT_OTHER_ASSOCIATED, [this](const FBConnectDataPlugin& account) {
        const std::string& question = Language::alertDialogMobile::changeSocialLevel();
        askToSwitch(StringUtils::format(question, account.userLevel, UserProxy::level()),
                    &FacebookMobileManager::restoreLinkedAccount);
    });
    qm::listen(_serverLink, ServerStream::FB_CONNECT_NEW_FB_ID, [this] {
        askToSwitch(Language::alertDialogMobile::changeSocialNew(), &FacebookMobileManager::startNewAccount);
    });
    qm::listen(_serverLink, ServerStream::FB_CONNECT_RESTORE_SUCCESS,
               [this](const FBConnectDataPlugin& account) { switchTo(account.lid); });
    qm::listen(_serverLink, ManagerStream::ERROR, [this] { closeWaitDialog(); });
    qm::listen(_serverLink, ManagerStream::WARNING, [this] { closeWaitDialog(); });
}

void FacebookMobileManager::finalizeServer() {
    _serverLink.clear();
    _server.reset();
    _waiting = false;
}

void FacebookMobileManager::openWaitDialog() {
    if (!std::exchange(_waiting, true)) PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
}

void FacebookMobileManager::closeWaitDialog() {
    if (std::exchange(_waiting, false)) PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
}

void FacebookMobileManager::askToSwitch(std::string description, void (FacebookMobileManager::*onYes)()) {
    const auto running = [self = weak(this)](void (FacebookMobileManager::*answer)()) {
        return [self, answer] {
            if (auto* manager = self.get()) (manager->*answer)();
        };
    };
    AlertDialogData alert;
    alert.caption = Language::fbDialogMobile::tabName();
    alert.description = std::move(description);
    alert.yes = {Language::common::btnYes(), running(onYes)};
    alert.no = {Language::common::btnNo(), running(&FacebookMobileManager::logout)};
    PanelManager::open(Panels::ALERT_DIALOG, std::move(alert));
}

void FacebookMobileManager::restoreLinkedAccount() {
    if (!_server) return;
    openWaitDialog();
    _server->fbConnectPlugin().restore(_facebookId);
}

void FacebookMobileManager::switchTo(const std::string& loginId) {
    if (loginId.empty()) {
        Logger::addMsg("the linked account came without its login id");
        return closeWaitDialog();
    }
    MobileData::setUUID(loginId);
    dispatch(ManagerStream::GAME_RESTART);
}

void FacebookMobileManager::startNewAccount() {
    MobileData::generateNewUUID();
    dispatch(ManagerStream::GAME_RESTART);
}

void FacebookMobileManagerQuorix::onCreate() {
    if (!sdk().isSupported()) return;
    listen(sdk().sessionOpened, &FacebookMobileManagerQuorix::onSessionOpened);
    listen(sdk().openFailed, &FacebookMobileManagerQuorix::onOpenFailed);
    listen(sdk().sessionClosed, &FacebookMobileManagerQuorix::onSessionClosed);
    listen(sdk().closeFailed, &FacebookMobileManagerQuorix::onSessionClosed);
    sdk().start(AppSettings::file().facebookApplicationId);
}

void FacebookMobileManagerQuorix::initialiseApp() {
    if (!sdk().isSupported()) return;
    sdk().start(AppSettings::file().facebookApplicationId);
    Logger::addMsg("FB initialiseApp");
}

void FacebookMobileManagerQuorix::publishInstall() {
    if (!sdk().isSupported()) return;
    sdk().publishInstall(AppSettings::file().facebookApplicationId);
    Logger::addMsg("FB publishInstall");
}

void FacebookMobileManagerQuorix::login() {
    if (!sdk().isSupported() || sdk().isSessionOpen()) return;
    _loginByRequest = true;
    sdk().openSession(PERMISSIONS);
}

void FacebookMobileManagerQuorix::logout() {
    if (sdk().isSupported()) {
        sdk().closeSession();
        forgetUser();
        if (!MobileData::isOriginalUUID()) {
            MobileData::resetUUID();
            PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
            dispatch(ManagerStream::GAME_RESTART);
        }
    }
    cancel.emit();
}

bool FacebookMobileManagerQuorix::isSessionOpen() const {
    return sdk().isSupported() && sdk().isSessionOpen();
}

void FacebookMobileManagerQuorix::onSessionOpened(const std::optional<FacebookUser>& user) {
    if (user) {
        _facebookId = user->id;
        _userName = user->userName;
        _firstName = user->firstName.value_or(_firstName);
        _lastName = user->lastName.value_or(_lastName);
    }
    if (std::exchange(_loginByRequest, false) && user && _server) {
        _server->fbConnectPlugin().add(_facebookId, _firstName, _lastName);
        openWaitDialog();
        MobileServicesManager::submitAdXStatistic(AdXManager::FBLOGIN);
    }
    complete.emit();
}

void FacebookMobileManagerQuorix::onOpenFailed() {
    _loginByRequest = false;
    cancel.emit();
}

void FacebookMobileManagerQuorix::onSessionClosed() {
    forgetUser();
    cancel.emit();
}

void FacebookMobileManagerQuorix::forgetUser() {
    _facebookId = _userName = _firstName = _lastName = "";
}

} // namespace qm
